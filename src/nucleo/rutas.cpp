/*
 * Works on paths as text in two steps: partes_normalizadas splits a path into clean parts and
 * juntar writes them back with or without the root. normalizar_ruta, resolver_ruta and
 * ruta_canonica_lexica build on that pair; the name functions cut the text directly after dropping
 * trailing slashes. Symbolic links are not followed, so ".." simply cancels the part before it.
 */
#include "nucleo/rutas.h"

#include <vector>

namespace quorvia {

namespace {

// The parts are views into ruta, which must stay alive while they are used. Relative a/../../b
// gives .. and b, because the second .. has nothing left to cancel; absolute /a/../../b gives only
// b.
std::vector<std::string_view> partes_normalizadas(std::string_view ruta, bool absoluta) {
    std::vector<std::string_view> partes;
    std::size_t i = 0;
    while (i <= ruta.size()) {
        const auto fin = std::min(ruta.find('/', i), ruta.size());
        const auto parte = ruta.substr(i, fin - i);
        i = fin + 1;
        if (parte.empty() || parte == ".") continue;
        if (parte == "..") {
            if (!partes.empty() && partes.back() != "..")
                partes.pop_back();
            else if (!absoluta)
                partes.push_back(parte);  // a relative path may climb; "/.." is "/"
            continue;
        }
        partes.push_back(parte);
    }
    return partes;
}

std::string juntar(const std::vector<std::string_view>& partes, bool absoluta) {
    std::string r = absoluta ? "/" : "";
    for (std::size_t i = 0; i < partes.size(); ++i) {
        if (i) r += '/';
        r += partes[i];
    }
    return r;
}

std::string_view sin_barras_finales(std::string_view ruta) {
    while (ruta.size() > 1 && ruta.back() == '/') ruta.remove_suffix(1);
    return ruta;
}

}  // namespace

bool es_absoluta(std::string_view ruta) {
    return !ruta.empty() && ruta.front() == '/';
}

std::string normalizar_ruta(std::string_view ruta) {
    if (ruta.empty()) return ".";
    const bool absoluta = es_absoluta(ruta);
    std::string r = juntar(partes_normalizadas(ruta, absoluta), absoluta);
    if (r.empty()) r = ".";
    // Looks at the original text, since the parts no longer show a final slash: a/../ gives ./
    // while / stays as it is.
    if (ruta.back() == '/' && r.back() != '/') r += '/';
    return r;
}

std::string unir_rutas(std::span<const std::string> partes) {
    std::string unida;
    for (const auto& p : partes) {
        if (p.empty()) continue;
        if (!unida.empty()) unida += '/';
        unida += p;
    }
    return normalizar_ruta(unida);
}

// With /x, y and ../z the text grows from the right to /x/y/../z, stops there as absolute, and
// normalises to /x/z.
std::string resolver_ruta(std::span<const std::string> partes, std::string_view actual) {
    std::string r;
    for (auto it = partes.rbegin(); it != partes.rend() && !es_absoluta(r); ++it) {
        if (it->empty()) continue;
        r = r.empty() ? *it : *it + "/" + r;
    }
    if (!es_absoluta(r)) r = std::string(actual) + (r.empty() ? "" : "/" + r);
    return juntar(partes_normalizadas(r, true), true);
}

std::string nombre_base(std::string_view ruta, std::string_view sufijo) {
    ruta = sin_barras_finales(ruta);
    if (ruta == "/") return "";
    const auto barra = ruta.rfind('/');
    auto nombre = barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
    if (!sufijo.empty() && nombre.size() > sufijo.size() && nombre.ends_with(sufijo))
        nombre.remove_suffix(sufijo.size());
    return std::string(nombre);
}

std::string nombre_carpeta(std::string_view ruta) {
    if (ruta.empty()) return ".";
    ruta = sin_barras_finales(ruta);
    const auto barra = ruta.rfind('/');
    if (barra == std::string_view::npos) return ".";
    return std::string(sin_barras_finales(barra == 0 ? "/" : ruta.substr(0, barra)));
}

std::string extension(std::string_view ruta) {
    const auto nombre = nombre_base(ruta);
    const auto punto = nombre.rfind('.');
    // The .. test is needed on its own, as the last dot of .. is at position 1 and would pass for
    // an extension.
    if (punto == std::string::npos || punto == 0 || nombre == "..") return "";
    return nombre.substr(punto);
}

std::optional<std::string> ruta_canonica_lexica(std::string_view ruta) {
    if (!es_absoluta(ruta) || ruta.find('\0') != std::string_view::npos || ruta.size() > kLongitudMaximaRuta)
        return std::nullopt;
    const auto partes = partes_normalizadas(ruta, true);
    // The part limit applies to what is left after normalising.
    for (const auto p : partes)
        if (p.size() > kLongitudMaximaParte) return std::nullopt;
    return juntar(partes, true);
}

}  // namespace quorvia
