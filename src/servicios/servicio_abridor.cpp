/*
 * Answers the three opener commands by checking each URL or path against the scopes of the call
 * and handing only the checked form to the Abridor. Failures reach the page in two ways: as a
 * returned Respuesta::fallo, or as an exception that atender turns into one.
 */
#include "servicios/servicio_abridor.h"

#include <glib.h>

#include "servicios/argumentos.h"

namespace quorvia {

ServicioAbridor::ServicioAbridor(std::unique_ptr<Abridor> abridor, const CarpetasAmbito& carpetas)
    : abridor_(std::move(abridor)), carpetas_(carpetas_resueltas(carpetas)) {}

bool ServicioAbridor::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    if (llamada.nombre != "opener|open_url" && llamada.nombre != "opener|open_path" &&
        llamada.nombre != "opener|reveal_item_in_dir")
        return false;
    try {
        contestar(responder(llamada));
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

// Returns the path that ruta_en_ambito produced, which callers must use in place of the one they
// were given. A refusal is thrown, so no caller can go on without a permitted path.
std::string ServicioAbridor::permitida(const LlamadaComando& llamada, const std::string& ruta) const {
    auto r = ruta_en_ambito(llamada.ambito, ruta, carpetas_);
    if (!r) throw std::runtime_error(texto_no_se_abre_ruta(ruta));
    return *r;
}

Respuesta ServicioAbridor::responder(const LlamadaComando& l) {
    const LectorArgumentos a(l.nombre, l.argumentos);
    if (l.nombre == "opener|open_url") {
        const auto url = a.texto("url");
        const auto permitida = url_en_ambito(l.ambito, url);
        if (!permitida) return Respuesta::fallo(texto_no_se_abre_url(url));
        if (auto error = abridor_->abrir(permitida->texto)) return Respuesta::fallo(*error);
        return Respuesta::exito();
    }
    if (l.nombre == "opener|open_path") {
        const auto ruta = permitida(l, a.texto("path"));
        // The handler is given a file URI, not a plain path. GLib returns null for a path that is
        // not absolute; otherwise the string is ours to free, hence the copy before g_free.
        gchar* uri = g_filename_to_uri(ruta.c_str(), nullptr, nullptr);
        if (!uri) return Respuesta::fallo("cannot open " + ruta + ": not a local path");
        const std::string texto = uri;
        g_free(uri);
        if (auto error = abridor_->abrir(texto)) return Respuesta::fallo(*error);
        return Respuesta::exito();
    }
    // reveal: every path is checked before any is shown
    std::vector<std::string> rutas =
        a.opcional("paths") ? lista_textos(a, "paths") : std::vector{a.texto("path")};
    for (auto& r : rutas) r = permitida(l, r);
    // Stops at the first failure; items shown before it stay shown.
    for (const auto& r : rutas)
        if (auto error = abridor_->mostrar_en_carpeta(r)) return Respuesta::fallo(*error);
    return Respuesta::exito();
}

}  // namespace quorvia
