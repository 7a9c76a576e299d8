/*
 * Decides whether a path or URL is covered by a call's allow and deny entries. ruta_en_ambito and
 * url_en_ambito reduce the request to one normal form, compare that form with the entries, and
 * return it, so the value checked is the value handed on. Path patterns go through
 * expandir_variable and are compared level by level; URL patterns are split by leer_patron_url and
 * compared part by part; both end in coincide_comodin. Nothing is kept between calls, but
 * resolver_enlaces reads the file system. Folders must pass through carpetas_resueltas first,
 * because requested paths are compared with their links resolved.
 */
#include "nucleo/ambitos.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "nucleo/rutas.h"

namespace quorvia {

// With "a*b" and "acab", the star first takes nothing, then grows over "c" and "a" until "b" fits
// the last character.
bool coincide_comodin(std::string_view patron, std::string_view texto) {
    // Greedy scan remembering the last "*": linear in practice, no recursion.
    std::size_t p = 0, t = 0, estrella = std::string_view::npos, desde = 0;
    while (t < texto.size()) {
        // Tested before the literal comparison, so that a "*" in the text cannot use up the
        // pattern's star as an ordinary character.
        if (p < patron.size() && patron[p] == '*') {
            estrella = p++;
            desde = t;
        } else if (p < patron.size() && patron[p] == texto[t]) {
            ++p;
            ++t;
        } else if (estrella != std::string_view::npos) {
            // The last star takes one character more and matching restarts after it. Earlier stars
            // need no second try, since their shortest match leaves the most text for what
            // follows.
            p = estrella + 1;
            t = ++desde;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == '*') ++p;
    // Stars left over match empty text, so "a*" covers "a", but "a*b" does not.
    return p == patron.size();
}

std::optional<std::string> expandir_variable(std::string_view patron, const CarpetasAmbito& carpetas) {
    const std::array<std::pair<std::string_view, const std::string*>, 3> variables{{
        {"$TEMP", &carpetas.temp},
        {"$APPDATA", &carpetas.appdata},
        {"$DOCUMENT", &carpetas.document},
    }};
    for (const auto& [nombre, valor] : variables) {
        if (!patron.starts_with(nombre)) continue;
        const auto resto = patron.substr(nombre.size());
        if (!resto.empty() && resto.front() != '/') continue;  // "$TEMPORAL" is no variable of ours
        // An unknown folder covers nothing; it must never turn into a pattern below "/".
        if (!es_absoluta(*valor)) return std::nullopt;
        // The rest still has its leading "/", so "$TEMP/x" with "/tmp" becomes "/tmp/x".
        return *valor + std::string(resto);
    }
    return std::nullopt;
}

namespace {

// Empty pieces are dropped: "/a//b/" and "/a/b" both give "a", "b", and "/" gives nothing. The
// views point into `ruta`, which must outlive them.
std::vector<std::string_view> partes(std::string_view ruta) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < ruta.size()) {
        const auto fin = std::min(ruta.find('/', i), ruta.size());
        if (fin > i) r.push_back(ruta.substr(i, fin - i));
        i = fin + 1;
    }
    return r;
}

bool coinciden_partes(std::span<const std::string_view> patron, std::span<const std::string_view> ruta) {
    // A used-up pattern covers only a used-up path; this keeps a plain folder pattern from
    // covering its children.
    if (patron.empty()) return ruta.empty();
    if (patron.front() == "**") {
        // one or more whole levels
        for (std::size_t n = 1; n <= ruta.size(); ++n)
            if (coinciden_partes(patron.subspan(1), ruta.subspan(n))) return true;
        return false;
    }
    return !ruta.empty() && coincide_comodin(patron.front(), ruta.front()) &&
           coinciden_partes(patron.subspan(1), ruta.subspan(1));
}

}  // namespace

bool coincide_patron_ruta(std::string_view patron, std::string_view ruta) {
    // partes drops the leading "/", so without this test "a/b" would compare equal to "/a/b".
    if (!es_absoluta(patron) || !es_absoluta(ruta)) return false;
    const auto p = partes(patron), r = partes(ruta);
    return coinciden_partes(p, r);
}

namespace {

// Views into the pattern text, valid only as long as that text is.
struct PatronUrl {
    std::string_view protocolo, host, puerto, ruta, consulta, fragmento;
};

// The URL Pattern standard's string form for the patterns of our scopes: parts that are not written
// are wildcards, except that a written host without a port means the default port, and a scheme
// without "//" has an empty host.
PatronUrl leer_patron_url(std::string_view p) {
    PatronUrl r{"", "", "", "*", "*", "*"};
    const auto dos_puntos = p.find(':');
    r.protocolo = p.substr(0, dos_puntos);
    auto resto = dos_puntos == std::string_view::npos ? std::string_view{} : p.substr(dos_puntos + 1);
    bool hay_autoridad = resto.starts_with("//");
    if (hay_autoridad) {
        resto.remove_prefix(2);
        const auto fin = std::min(resto.find_first_of("/?#"), resto.size());
        auto autoridad = resto.substr(0, fin);
        resto.remove_prefix(fin);
        if (const auto arroba = autoridad.rfind('@'); arroba != std::string_view::npos)
            autoridad.remove_prefix(arroba + 1);
        // Colons inside brackets belong to the address: "[::1]:8080" splits into "[::1]" and
        // "8080", while "[::1]" stays whole.
        const auto corchete = autoridad.rfind(']');
        const auto puerto = autoridad.rfind(':');
        if (puerto != std::string_view::npos && (corchete == std::string_view::npos || puerto > corchete)) {
            r.puerto = autoridad.substr(puerto + 1);
            autoridad = autoridad.substr(0, puerto);
        }
        r.host = autoridad;
    }
    // A missing mark is npos, the largest value, so the minimum then falls back to the other mark
    // or the end.
    const auto interrogacion = resto.find('?'), almohadilla = resto.find('#');
    const auto fin_ruta = std::min({interrogacion, almohadilla, resto.size()});
    if (fin_ruta > 0)
        r.ruta = resto.substr(0, fin_ruta);
    else if (fin_ruta < resto.size())
        r.ruta = hay_autoridad ? "/" : "";
    // A written fragment without a query demands an empty query. This must come before the next
    // step, which puts back a query that was written; a "?" after the "#" belongs to the fragment.
    if (almohadilla != std::string_view::npos) {
        r.fragmento = resto.substr(almohadilla + 1);
        r.consulta = "";
    }
    if (interrogacion != std::string_view::npos && interrogacion < almohadilla)
        r.consulta = resto.substr(interrogacion + 1, almohadilla == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : almohadilla - interrogacion - 1);
    return r;
}

int puerto_por_defecto(std::string_view esquema) {
    if (esquema == "http" || esquema == "ws") return 80;
    if (esquema == "https" || esquema == "wss") return 443;
    if (esquema == "ftp") return 21;
    return -1;
}

bool es_esquema_especial(std::string_view esquema) {
    return puerto_por_defecto(esquema) >= 0 || esquema == "file";
}

// Expects lower case and no brackets, so analizar_url lowers the host first; a capital letter
// would be refused here.
bool host_valido(std::string_view host) {
    if (host.find(':') != std::string_view::npos)  // IPv6 literal, brackets already removed
        return host.find_first_not_of("0123456789abcdef:.") == std::string_view::npos;
    if (host.empty() || host.front() == '.' || host.back() == '.' ||
        host.find("..") != std::string_view::npos)
        return false;
    return host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.") == std::string_view::npos;
}

struct LiberarUri {
    void operator()(GUri* u) const { g_uri_unref(u); }
};

}  // namespace

std::optional<UrlAnalizada> analizar_url(std::string_view url) {
    // Unsigned, because a signed char would make UTF-8 bytes negative and the control character
    // test would refuse them.
    for (const unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    // A view need not end in a null byte, which g_uri_parse needs. The loop above has already
    // refused embedded ones.
    const std::string copia(url);
    std::unique_ptr<GUri, LiberarUri> u(
        g_uri_parse(copia.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_SCHEME_NORMALIZE), nullptr));
    if (!u) return std::nullopt;

    UrlAnalizada r;
    gchar* esquema = g_ascii_strdown(g_uri_get_scheme(u.get()), -1);
    r.protocolo = esquema;
    g_free(esquema);
    if (const char* host = g_uri_get_host(u.get()); host && *host) {
        gchar* minusculas = g_ascii_strdown(host, -1);
        r.host = minusculas;
        g_free(minusculas);
        if (!host_valido(r.host)) return std::nullopt;
    }
    if (es_esquema_especial(r.protocolo) && r.protocolo != "file" && r.host.empty()) return std::nullopt;
    const int puerto = g_uri_get_port(u.get());
    if (puerto >= 0 && puerto != puerto_por_defecto(r.protocolo)) r.puerto = std::to_string(puerto);
    r.ruta = g_uri_get_path(u.get());
    if (const char* q = g_uri_get_query(u.get())) r.consulta = q;
    if (const char* f = g_uri_get_fragment(u.get())) r.fragmento = f;

    gchar* texto = g_uri_join(G_URI_FLAGS_ENCODED, r.protocolo.c_str(), g_uri_get_userinfo(u.get()),
                              r.host.empty() ? (g_uri_get_host(u.get()) ? "" : nullptr) : r.host.c_str(),
                              r.puerto.empty() ? -1 : puerto, r.ruta.c_str(), g_uri_get_query(u.get()),
                              g_uri_get_fragment(u.get()));
    r.texto = texto;
    g_free(texto);
    // Patterns write IPv6 hosts in brackets. They are added last, since host_valido and g_uri_join
    // take the bare address.
    if (r.host.find(':') != std::string::npos) r.host = "[" + r.host + "]";
    return r;
}

bool coincide_patron_url(std::string_view patron, const UrlAnalizada& url) {
    const auto p = leer_patron_url(patron);
    return coincide_comodin(p.protocolo, url.protocolo) && coincide_comodin(p.host, url.host) &&
           coincide_comodin(p.puerto, url.puerto) && coincide_comodin(p.ruta, url.ruta) &&
           coincide_comodin(p.consulta, url.consulta) && coincide_comodin(p.fragmento, url.fragmento);
}

// If only "/tmp" exists, "/tmp/a/b" loses "b", then "a", and both are put back behind the real
// path of "/tmp". The path must be absolute, so that a "/" is always found.
std::optional<std::string> resolver_enlaces(const std::string& ruta) {
    std::string existente = ruta, resto;
    for (;;) {
        char real[PATH_MAX];
        if (realpath(existente.c_str(), real)) {
            std::string r = real;
            if (!resto.empty()) r += (r == "/" ? "" : "/") + resto;
            // Following links can make the path longer than the one given.
            if (r.size() > kLongitudMaximaRuta) return std::nullopt;
            return r;
        }
        // Only a name that is truly absent may be taken as written: a dangling link, a loop or a folder
        // we may not search could lead anywhere.
        struct stat st {};
        // The first test reads realpath's errno before lstat overwrites it; the last reads lstat's
        // own.
        if (errno != ENOENT || lstat(existente.c_str(), &st) == 0 || errno != ENOENT) return std::nullopt;
        const auto barra = existente.rfind('/');
        const std::string ultima = existente.substr(barra + 1);
        resto = resto.empty() ? ultima : ultima + "/" + resto;
        existente = barra == 0 ? "/" : existente.substr(0, barra);
    }
}

// A folder that cannot be resolved becomes empty, and expandir_variable then gives no pattern for
// it.
CarpetasAmbito carpetas_resueltas(const CarpetasAmbito& c) {
    auto resolver = [](const std::string& carpeta) -> std::string {
        const auto lexica = ruta_canonica_lexica(carpeta);
        if (!lexica) return {};
        return resolver_enlaces(*lexica).value_or(std::string{});
    };
    return {resolver(c.temp), resolver(c.appdata), resolver(c.document)};
}

namespace {

template <class Coincide>
bool alguna(std::span<const EntradaAmbito> a, std::span<const EntradaAmbito> b, TipoEntrada tipo,
            Coincide coincide) {
    // The type test keeps path patterns from being read as URLs. Empty lists give false.
    for (const auto lista : {a, b})
        for (const auto& e : lista)
            if (e.tipo == tipo && coincide(e.patron)) return true;
    return false;
}

}  // namespace

std::optional<std::string> ruta_en_ambito(const AmbitoLlamada& ambito, std::string_view ruta,
                                          const CarpetasAmbito& carpetas) {
    const auto lexica = ruta_canonica_lexica(ruta);
    if (!lexica) return std::nullopt;
    const auto real = resolver_enlaces(*lexica);
    if (!real) return std::nullopt;
    const auto coincide = [&](std::string_view patron) {
        const auto expandido = expandir_variable(patron, carpetas);
        if (!expandido) return false;
        const auto canonico = ruta_canonica_lexica(*expandido);
        return canonico && coincide_patron_ruta(*canonico, *real);
    };
    // One deny match refuses, whatever the allow lists hold; with no allow match the answer is
    // also a refusal.
    if (alguna(ambito.denegar, ambito.denegar_global, TipoEntrada::Ruta, coincide)) return std::nullopt;
    if (!alguna(ambito.permitir, ambito.permitir_global, TipoEntrada::Ruta, coincide)) return std::nullopt;
    return real;
}

std::optional<UrlAnalizada> url_en_ambito(const AmbitoLlamada& ambito, std::string_view url) {
    auto analizada = analizar_url(url);
    if (!analizada) return std::nullopt;
    // Refers to `analizada` in place, so the object must not be moved or reset before both checks
    // are done.
    const auto coincide = [&](std::string_view patron) { return coincide_patron_url(patron, *analizada); };
    if (alguna(ambito.denegar, ambito.denegar_global, TipoEntrada::Url, coincide)) return std::nullopt;
    if (!alguna(ambito.permitir, ambito.permitir_global, TipoEntrada::Url, coincide)) return std::nullopt;
    return analizada;
}

// The argument goes in as passed, neither shortened nor escaped, here and in the three texts
// below.
std::string texto_ruta_prohibida(std::string_view ruta) {
    return "forbidden path: " + std::string(ruta);
}
std::string texto_url_fuera_de_ambito(std::string_view url) {
    return "url not allowed on the configured scope: " + std::string(url);
}
std::string texto_no_se_abre_ruta(std::string_view ruta) {
    return "Not allowed to open path " + std::string(ruta);
}
std::string texto_no_se_abre_url(std::string_view url) {
    return "Not allowed to open url " + std::string(url);
}

}  // namespace quorvia
