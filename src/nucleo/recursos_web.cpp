/*
 * Turns the path a web view asks for into an embedded file, its bytes and its content type.
 * resolver_peticion cleans and decodes the path, then tries a few keys in turn through
 * TablaRecursos::buscar; the entry found gives the offset and sizes that comprimido and expandir
 * use on the shared data block. tipo_contenido works apart from the table, on the requested path
 * and the bytes. The table holds only views and a pointer, so the arrays behind them must outlive
 * it.
 */
#include "nucleo/recursos_web.h"

#include <brotli/decode.h>
#include <glib.h>

#include <array>

namespace quorvia {

TablaRecursos::TablaRecursos(std::span<const EntradaRecurso> entradas, std::span<const std::int32_t> ranuras,
                             std::uint64_t semilla, const unsigned char* datos)
    : entradas_(entradas), ranuras_(ranuras), semilla_(semilla), datos_(datos) {}

const EntradaRecurso* TablaRecursos::buscar(std::string_view ruta) const {
    // A power-of-two size makes the mask all ones: 8 slots give 7, and a hash ending in binary
    // 1101 starts at slot 5. The same mask wraps the probe from slot 7 back to 0.
    const auto mascara = ranuras_.size() - 1;
    auto ranura = hash_ruta(ruta, semilla_) & mascara;
    // Linear probing: a path lives in its slot or in the next ones, up to the first empty slot.
    for (std::size_t probadas = 0; probadas < ranuras_.size(); ++probadas, ranura = (ranura + 1) & mascara) {
        const auto indice = ranuras_[ranura];
        // An empty slot ends the probe chain, so the path is not in the table; going on would only
        // meet other chains.
        if (indice < 0) return nullptr;
        const auto& e = entradas_[static_cast<std::size_t>(indice)];
        if (e.ruta == ruta) return &e;
    }
    return nullptr;
}

std::span<const unsigned char> TablaRecursos::comprimido(const EntradaRecurso& e) const {
    return {datos_ + e.desplazamiento, e.tamano_comprimido};
}

std::optional<std::vector<unsigned char>> TablaRecursos::expandir(const EntradaRecurso& e) const {
    std::vector<unsigned char> salida(e.tamano_original);
    // In: the room in the buffer; out: the bytes written. A stream that expands to fewer bytes
    // than the entry states is refused like a broken one.
    std::size_t tamano = salida.size();
    const auto datos = comprimido(e);
    if (BrotliDecoderDecompress(datos.size(), datos.data(), &tamano, salida.data()) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        tamano != e.tamano_original)
        return std::nullopt;
    return salida;
}

std::string decodificar_porcentajes(std::string_view texto) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // %41 gives 4 * 16 + 1 = 65, the letter A. An escape cut short or with a non-hex digit,
        // such as %4 at the end or %zz, is kept as it stands.
        if (texto[i] == '%' && i + 2 < texto.size()) {
            const int a = hex(texto[i + 1]), b = hex(texto[i + 2]);
            if (a >= 0 && b >= 0) {
                bytes.push_back(static_cast<char>(a * 16 + b));
                i += 2;
                continue;
            }
        }
        bytes.push_back(texto[i]);
    }
    // Checked only once all bytes are there, because one character may span several escapes:
    // %C3%B1 is a single ñ.
    gchar* valido = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    std::string resultado(valido);
    g_free(valido);
    return resultado;
}

const EntradaRecurso* resolver_peticion(const TablaRecursos& tabla, std::string_view ruta_url) {
    // Cut before decoding, so that an escaped %3F stays part of the file name instead of starting
    // a query.
    if (const auto corte = ruta_url.find_first_of("?#"); corte != std::string_view::npos)
        ruta_url = ruta_url.substr(0, corte);
    if (!ruta_url.empty() && ruta_url.back() == '/') ruta_url.remove_suffix(1);
    std::string ruta = decodificar_porcentajes(ruta_url);
    if (!ruta.empty() && ruta.front() == '/') ruta.erase(0, 1);
    if (ruta.empty()) ruta = "index.html";

    // The table keys carry the leading "/".
    for (const std::string& candidata :
         {"/" + ruta, "/" + ruta + ".html", "/" + ruta + "/index.html", std::string("/index.html")}) {
        if (const auto* e = tabla.buscar(candidata)) return e;
    }
    return nullptr;
}

namespace {

std::string_view por_firma(std::span<const unsigned char> c) {
    auto empieza = [&](std::initializer_list<unsigned char> firma) {
        return c.size() >= firma.size() && std::equal(firma.begin(), firma.end(), c.begin());
    };
    if (empieza({0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a})) return "image/png";
    if (empieza({0xff, 0xd8, 0xff})) return "image/jpeg";
    if (empieza({0x00, 0x00, 0x01, 0x00})) return "image/vnd.microsoft.icon";
    if (empieza({'G', 'I', 'F', '8'})) return "image/gif";
    if (c.size() >= 12 && empieza({'R', 'I', 'F', 'F'}) && std::equal(c.begin() + 8, c.begin() + 12, "WEBP"))
        return "image/webp";
    if (empieza({'w', 'O', 'F', '2'})) return "font/woff2";
    if (empieza({'%', 'P', 'D', 'F', '-'})) return "application/pdf";
    return {};
}

// Only the last path part counts: /v1.2/datos has no extension and becomes text/html. The
// comparison is case-sensitive.
std::string_view por_extension(std::string_view ruta) {
    const auto barra = ruta.rfind('/');
    const auto nombre = barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
    const auto punto = nombre.rfind('.');
    if (punto == std::string_view::npos) return "text/html";
    const auto ext = nombre.substr(punto);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> tipos{{
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".html", "text/html"},
        {".svg", "image/svg+xml"},
        {".ico", "image/vnd.microsoft.icon"},
        {".json", "application/json"},
        {".csv", "text/csv"},
        {".txt", "text/plain"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".woff2", "font/woff2"},
        {".wasm", "application/wasm"},
        {".xml", "application/xml"},
    }};
    for (const auto& [e, t] : tipos)
        if (e == ext) return t;
    return "text/html";  // the start page answers every router path
}

}  // namespace

std::string tipo_contenido(std::string_view ruta_pedida, std::span<const unsigned char> contenido) {
    const auto ext = por_extension(ruta_pedida);
    // SVG is text without a fixed signature, so the extension settles it before the bytes are
    // looked at.
    if (ext == "image/svg+xml") return std::string(ext);
    const auto firma = por_firma(contenido);
    return std::string(firma.empty() ? ext : firma);
}

}  // namespace quorvia
