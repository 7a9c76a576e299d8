/*
 * Checks a page's request, brings it to the form that is sent, and works out the request that
 * follows a redirect. The first request comes from `preparar_peticion`; after each response,
 * `siguiente_salto` takes the request just sent and returns a changed copy, or nothing when the
 * response is final. The caller keeps the count of redirects and supplies the scope check. Faults
 * end in an exception whose text names the cause. URL comparison and resolution rest on GLib, with
 * its strings copied or released here.
 */
#include "nucleo/peticion_http.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "nucleo/ambitos.h"

namespace quorvia {

namespace {

bool iguales_ascii(std::string_view a, std::string_view b) {
    // Equal sizes come first, since the GLib call compares at most a.size() characters and would
    // take a mere prefix for a match. Its case folding ignores the locale.
    return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool es_caracter_token(unsigned char c) {
    return g_ascii_isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool es_token(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return es_caracter_token(c); });
}

bool es_blanco_http(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view sin_blancos(std::string_view t) {
    while (!t.empty() && es_blanco_http(t.front())) t.remove_prefix(1);
    while (!t.empty() && es_blanco_http(t.back())) t.remove_suffix(1);
    return t;
}

// A byte string written as UTF-8 (every character below U+0100) back to its bytes.
std::optional<std::string> bytes_de_utf8(std::string_view texto) {
    // Validation must come before the walk, because the GLib calls below expect valid UTF-8. The
    // bytes C3 A9 (U+00E9) become the single byte E9, while U+20AC has no byte form and gives
    // nothing.
    if (!g_utf8_validate(texto.data(), static_cast<gssize>(texto.size()), nullptr)) return std::nullopt;
    std::string bytes;
    for (const char* p = texto.data(); p < texto.data() + texto.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c > 0xff) return std::nullopt;
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

struct LiberarUri {
    void operator()(GUri* u) const { g_uri_unref(u); }
};
using Uri = std::unique_ptr<GUri, LiberarUri>;

Uri analizar(std::string_view url) {
    // The flag leaves percent escapes undecoded, so an escaped delimiter is not mistaken for a
    // real one. The result is null when the URL cannot be parsed; callers test it.
    return Uri(g_uri_parse(std::string(url).c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

std::string en_minusculas(const char* t) {
    if (!t) return {};
    gchar* m = g_ascii_strdown(t, -1);
    std::string r = m;
    g_free(m);
    return r;
}

// Bytes a URL may not hold as they are (non-ASCII), percent-encoded: servers send such Locations.
std::string escapar_no_ascii(std::string_view t) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (const unsigned char c : t) {
        // ASCII passes unchanged, "%" included, so existing escapes are not escaped twice. Byte C3
        // splits into C and 3 and becomes "%C3".
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else {
            r.push_back('%');
            r.push_back(kHex[c >> 4]);
            r.push_back(kHex[c & 0xf]);
        }
    }
    return r;
}

void quitar(CabecerasHttp& cabeceras, std::initializer_list<std::string_view> nombres) {
    // Erases all entries with a matching name, whatever their case, so a header given twice leaves
    // no second copy.
    std::erase_if(cabeceras, [&](const CabeceraHttp& c) {
        return std::any_of(nombres.begin(), nombres.end(),
                           [&](std::string_view n) { return mismo_nombre_cabecera(c.first, n); });
    });
}

}  // namespace

bool mismo_nombre_cabecera(std::string_view a, std::string_view b) {
    return iguales_ascii(a, b);
}

bool es_cabecera_del_cliente(std::string_view nombre) {
    static constexpr std::array<std::string_view, 10> kDelCliente = {
        "Host",    "Content-Length", "Transfer-Encoding", "Connection", "Keep-Alive", "Upgrade", "TE",
        "Trailer", "Expect",         "Accept-Encoding"};
    return std::any_of(kDelCliente.begin(), kDelCliente.end(),
                       [&](std::string_view n) { return mismo_nombre_cabecera(n, nombre); });
}

PeticionHttp preparar_peticion(std::string url, std::string_view metodo, const CabecerasHttp& cabeceras,
                               std::optional<std::vector<std::uint8_t>> cuerpo) {
    if (!es_token(metodo)) throw ErrorPeticionHttp("invalid HTTP method: " + std::string(metodo));
    // Compared without regard to case, so "connect" is refused like "CONNECT".
    for (std::string_view prohibido : {"CONNECT", "TRACE", "TRACK"})
        if (iguales_ascii(metodo, prohibido))
            throw ErrorPeticionHttp("HTTP method not allowed: " + std::string(metodo));

    PeticionHttp p{std::move(url), std::string(metodo), {}, std::move(cuerpo)};
    // The standard methods in upper case, as the standard request object writes them.
    for (std::string_view estandar : {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"})
        if (iguales_ascii(metodo, estandar)) p.metodo = estandar;
    // Names and values are checked before the client's own headers are dropped, so a malformed
    // "Host" still fails the request. Blanks go first: a line break at the end of a value is
    // trimmed, one inside it is refused. The explicit length 3 keeps the NUL in the search set.
    for (const auto& [nombre, valor] : cabeceras) {
        if (!es_token(nombre)) throw ErrorPeticionHttp("invalid header name: " + nombre);
        auto bytes = bytes_de_utf8(sin_blancos(valor));
        if (!bytes || bytes->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            throw ErrorPeticionHttp("invalid value of header " + nombre);
        if (!es_cabecera_del_cliente(nombre)) p.cabeceras.emplace_back(nombre, std::move(*bytes));
    }
    // Tests the normalised method, so "get" is caught too. A body that is present but empty also
    // counts as a body.
    if (p.cuerpo && (p.metodo == "GET" || p.metodo == "HEAD"))
        throw ErrorPeticionHttp("a " + p.metodo + " request cannot have a body");
    return p;
}

bool mismo_origen(std::string_view a, std::string_view b) {
    const auto ua = analizar(a), ub = analizar(b);
    if (!ua || !ub) return false;
    const auto esquema = en_minusculas(g_uri_get_scheme(ua.get()));
    // A missing port stands for the scheme's default, so https without a port equals https with
    // 443. Other schemes without a port give -1.
    const auto puerto = [](GUri* u, const std::string& e) {
        const int p = g_uri_get_port(u);
        return p >= 0 ? p : e == "https" ? 443 : e == "http" ? 80 : -1;
    };
    return esquema == en_minusculas(g_uri_get_scheme(ub.get())) &&
           en_minusculas(g_uri_get_host(ua.get())) == en_minusculas(g_uri_get_host(ub.get())) &&
           puerto(ua.get(), esquema) == puerto(ub.get(), esquema);
}

std::string url_sin_fragmento(std::string_view url) {
    return std::string(url.substr(0, url.find('#')));
}

std::optional<PeticionHttp> siguiente_salto(const PeticionHttp& actual, int estado,
                                            std::optional<std::string_view> location, int seguidas,
                                            const ComprobarUrl& comprobar) {
    const bool redirige = estado == 301 || estado == 302 || estado == 303 || estado == 307 || estado == 308;
    if (!redirige || !location) return std::nullopt;
    // With 9 redirects followed a tenth is allowed; with 10 this throws.
    if (seguidas >= kMaximoRedirecciones)
        throw ErrorPeticionHttp("too many redirects: more than " + std::to_string(kMaximoRedirecciones));

    const auto referencia = escapar_no_ascii(sin_blancos(*location));
    // A relative Location is resolved against the URL of the hop just made, not the first one of
    // the chain.
    gchar* resuelta =
        g_uri_resolve_relative(actual.url.c_str(), referencia.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!resuelta) throw ErrorPeticionHttp("invalid redirect location: " + referencia);
    std::string destino = resuelta;
    g_free(resuelta);
    // A target without a fragment keeps the one of the URL it came from, as browsers do.
    if (const auto almohadilla = actual.url.find('#');
        almohadilla != std::string::npos && destino.find('#') == std::string::npos)
        destino += actual.url.substr(almohadilla);

    const auto uri = analizar(destino);
    const auto esquema = uri ? en_minusculas(g_uri_get_scheme(uri.get())) : "";
    if (esquema != "http" && esquema != "https")
        throw ErrorPeticionHttp("redirect to a URL that is not http or https: " + destino);
    // The check runs on the resolved target at each hop, so a redirect cannot leave the scope the
    // first URL was held to. The URL it returns is the one requested next.
    auto comprobada = comprobar(destino);
    if (!comprobada) throw ErrorPeticionHttp(texto_url_fuera_de_ambito(destino));

    // Starts from the current hop, not the first request, so headers dropped below stay dropped
    // even if a later redirect returns to the first origin.
    PeticionHttp siguiente = actual;
    siguiente.url = std::move(*comprobada);
    // A PUT answered with 303 becomes a GET, but with 302 it stays a PUT with its body. HEAD stays
    // HEAD, and 307 and 308 keep method and body.
    if (estado == 303 ? actual.metodo != "GET" && actual.metodo != "HEAD"
                      : (estado == 301 || estado == 302) && actual.metodo == "POST") {
        siguiente.metodo = "GET";
        siguiente.cuerpo.reset();
        quitar(siguiente.cabeceras,
               {"Content-Type", "Content-Encoding", "Content-Language", "Content-Location"});
    }
    // Credentials the caller meant for one origin never travel to another; the jar's cookies are
    // chosen again for every hop by its own rules.
    if (!mismo_origen(actual.url, siguiente.url))
        quitar(siguiente.cabeceras, {"Authorization", "Proxy-Authorization", "Cookie"});
    return siguiente;
}

}  // namespace quorvia
