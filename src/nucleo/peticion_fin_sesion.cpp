/*
 * Reads the clock-out request from JSON and then judges whether it can be sent. Reading checks
 * shape and types and throws on the first fault; the second step looks at the content of the
 * address and headers and returns a text instead. A request that was read without error can
 * therefore still have a defect, so both steps are needed before sending.
 */
#include "nucleo/peticion_fin_sesion.h"

#include <glib.h>

#include "nucleo/lector_argumentos.h"

namespace quorvia {

namespace {

std::string leer_url(const nlohmann::json& v) {
    if (!v.is_string()) throw std::invalid_argument("`url` must be a string, found " + describir_tipo(v));
    return v.get<std::string>();
}

std::vector<std::pair<std::string, std::string>> leer_cabeceras(const nlohmann::json& v) {
    if (!v.is_object())
        throw std::invalid_argument("`cabeceras` must be an object of strings, found " + describir_tipo(v));
    std::vector<std::pair<std::string, std::string>> cabeceras;
    // The JSON object holds its keys sorted, so headers come out in name order, not in the order
    // written. Names that differ in case remain separate entries.
    for (const auto& [nombre, valor] : v.items()) {
        if (!valor.is_string())
            throw std::invalid_argument("the header `" + nombre +
                                        "` in `cabeceras` must be a string, found " + describir_tipo(valor));
        cabeceras.emplace_back(nombre, valor.get<std::string>());
    }
    return cabeceras;
}

// The reference points into `objeto`, which must outlive its use.
const nlohmann::json& campo(const nlohmann::json& objeto, const char* nombre) {
    const auto it = objeto.find(nombre);
    if (it == objeto.end()) throw std::invalid_argument(std::string("missing field `") + nombre + "`");
    return *it;
}

// RFC 9110 token characters.
bool es_token(std::string_view s) {
    if (s.empty()) return false;
    for (const unsigned char c : s)
        if (!g_ascii_isalnum(c) &&
            std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
    return true;
}

// Field values: visible characters, spaces, tabs and non-ASCII bytes; no control characters, which
// would end the header line or the header block early.
bool es_valor_cabecera(std::string_view s) {
    // The byte is taken as unsigned: as a signed char, 0xC3 would be negative, fall below 0x20 and
    // be refused.
    for (const unsigned char c : s)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    return true;
}

}  // namespace

PeticionFinSesion leer_peticion_fin_sesion(const nlohmann::json& v) {
    if (v.is_object()) {
        // Both fields are looked up before either type is checked, so {"url": 5} reports the
        // missing `cabeceras`, not the wrong type of `url`.
        const auto& url = campo(v, "url");
        const auto& cabeceras = campo(v, "cabeceras");
        return {leer_url(url), leer_cabeceras(cabeceras)};
    }
    if (v.is_array()) {
        if (v.size() != 2)
            throw std::invalid_argument("expected an array of 2 elements [url, cabeceras], found " +
                                        std::to_string(v.size()));
        return {leer_url(v[0]), leer_cabeceras(v[1])};
    }
    throw std::invalid_argument("expected an object {url, cabeceras} or an array [url, cabeceras], found " +
                                describir_tipo(v));
}

std::optional<std::string> defecto_peticion_fin_sesion(const PeticionFinSesion& p) {
    // A NUL byte would cut the address short on its way to the HTTP client.
    GUri* uri = p.url.find('\0') == std::string::npos ? g_uri_parse(p.url.c_str(), G_URI_FLAGS_NONE, nullptr)
                                                      : nullptr;
    const bool url_valida = uri && g_uri_get_host(uri) && *g_uri_get_host(uri) &&
                            (g_ascii_strcasecmp(g_uri_get_scheme(uri), "http") == 0 ||
                             g_ascii_strcasecmp(g_uri_get_scheme(uri), "https") == 0);
    if (uri) g_uri_unref(uri);
    if (!url_valida) return "the URL is not an absolute http or https address";
    for (const auto& [nombre, valor] : p.cabeceras) {
        if (!es_token(nombre)) return "invalid header name `" + nombre + "`";
        if (!es_valor_cabecera(valor)) return "invalid value for the header `" + nombre + "`";
    }
    return std::nullopt;
}

}  // namespace quorvia
