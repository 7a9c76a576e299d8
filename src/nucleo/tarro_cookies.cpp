/*
 * Keeps the cookies that servers set, chooses those to send back, and turns the lasting ones into
 * JSON text and back. guardar reads the URL and the Set-Cookie line into a Cookie and hands it to
 * insertar; cargar_archivo sends every usable file entry through the same insertar, so
 * replacement, expiry and limits follow one set of rules. cabecera_cookie and contenido_archivo
 * only read the jar. These operations share cookies_ under cerrojo_, and the caller passes the
 * current time, so nothing here reads a clock.
 */
#include "nucleo/tarro_cookies.h"

#include <glib.h>
#include <libpsl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "nucleo/json_estricto.h"

namespace quorvia {

namespace {

using Cookie = TarroCookies::Cookie;
using namespace std::chrono;

// RFC 3339 has four-digit years; later expiries are brought back to its last second.
constexpr Instante kUltimoInstante =
    sys_days(year{9999} / December / 31) + hours{23} + minutes{59} + seconds{59};
// What Max-Age of zero or less sets: a time earlier than any clock reading.
constexpr Instante kYaCaducada = Instante::min();

struct UrlPeticion {
    bool segura = false;
    std::string host;  // lower case, IDN in ASCII
    std::string ruta;  // percent escapes kept, as they go on the wire
    bool host_es_ip = false;
};

std::string minusculas(std::string_view texto) {
    std::string copia(texto);
    std::transform(copia.begin(), copia.end(), copia.begin(),
                   [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
    return copia;
}

bool iguales_sin_caja(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return g_ascii_tolower(x) == g_ascii_tolower(y);
           });
}

std::string_view recortar(std::string_view texto) {
    const auto es_espacio = [](char c) { return c == ' ' || c == '\t'; };
    while (!texto.empty() && es_espacio(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && es_espacio(texto.back())) texto.remove_suffix(1);
    return texto;
}

// The host in the form cookies compare it: ASCII (IDN converted) and lower case.
std::optional<std::string> host_canonico(const char* host) {
    if (!host || !*host) return std::nullopt;
    std::unique_ptr<char, decltype(&g_free)> ascii(g_hostname_to_ascii(host), &g_free);
    if (!ascii) return std::nullopt;
    return minusculas(ascii.get());
}

// Reads http and https URLs; any other scheme, a bad URL or a missing host gives nothing, and the
// jar then neither stores nor sends.
std::optional<UrlPeticion> leer_url(std::string_view url) {
    const std::string texto(url);
    // The path stays encoded so that an escaped %2F is not mistaken for a separator when paths are
    // compared.
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(
        g_uri_parse(texto.c_str(), G_URI_FLAGS_ENCODED_PATH, nullptr), &g_uri_unref);
    if (!uri) return std::nullopt;
    const std::string_view esquema = g_uri_get_scheme(uri.get());
    const bool segura = iguales_sin_caja(esquema, "https");
    if (!segura && !iguales_sin_caja(esquema, "http")) return std::nullopt;
    auto host = host_canonico(g_uri_get_host(uri.get()));
    if (!host) return std::nullopt;
    UrlPeticion resultado{segura, std::move(*host), g_uri_get_path(uri.get()), false};
    if (resultado.ruta.empty()) resultado.ruta = "/";
    resultado.host_es_ip = g_hostname_is_ip_address(resultado.host.c_str());
    return resultado;
}

// RFC 6265 5.1.3
bool dominio_coincide(const UrlPeticion& url, std::string_view dominio) {
    if (url.host == dominio) return true;
    return !url.host_es_ip && url.host.size() > dominio.size() && url.host.ends_with(dominio) &&
           url.host[url.host.size() - dominio.size() - 1] == '.';
}

// RFC 6265 5.1.4
std::string ruta_por_defecto(std::string_view ruta_url) {
    // /docs/a gives /docs and so does /docs/, while /docs gives /.
    if (ruta_url.empty() || ruta_url.front() != '/') return "/";
    const auto ultima = ruta_url.rfind('/');
    return ultima == 0 ? "/" : std::string(ruta_url.substr(0, ultima));
}

// Cookie path /docs matches /docs and /docs/a but not /docs2; /docs/ already ends at a boundary.
// ruta_cookie must not be empty, as back() needs a character; both ways of making a cookie give it
// a leading slash.
bool ruta_coincide(std::string_view ruta_peticion, std::string_view ruta_cookie) {
    if (!ruta_peticion.starts_with(ruta_cookie)) return false;
    return ruta_peticion.size() == ruta_cookie.size() || ruta_cookie.back() == '/' ||
           ruta_peticion[ruta_cookie.size()] == '/';
}

// --- cookie dates (RFC 6265 5.1.1) -------------------------------------------------------------

bool es_delimitador(unsigned char c) {
    // Digits, letters and the colon 0x3A are left out of the ranges, so 10:18:14 stays one token.
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

bool es_digito(char c) {
    return c >= '0' && c <= '9';
}

// Reads `minimo` to `maximo` digits from the front of `texto`; nothing when there are fewer or more.
std::optional<int> digitos(std::string_view& texto, std::size_t minimo, std::size_t maximo) {
    std::size_t n = 0;
    int valor = 0;
    while (n < texto.size() && es_digito(texto[n])) {
        // Failing at the first digit too many keeps 1994 from being read as day 19, and bounds
        // valor to maximo digits.
        if (++n > maximo) return std::nullopt;
        valor = valor * 10 + (texto[n - 1] - '0');
    }
    if (n < minimo) return std::nullopt;
    texto.remove_prefix(n);
    return valor;
}

// A token "ends" where the grammar allows: at its end or at a non-digit followed by anything.
bool fin_de_campo(std::string_view resto) {
    return resto.empty() || !es_digito(resto.front());
}

// Takes three fields of one or two digits with colons between, so 8:5:9 is valid; text after the
// third field is ignored. Ranges are left to fecha_cookie, so 99:00:00 passes here and fails
// there.
std::optional<std::array<int, 3>> hora_de(std::string_view token) {
    std::array<int, 3> partes{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (token.empty() || token.front() != ':') return std::nullopt;
            token.remove_prefix(1);
        }
        const auto campo = digitos(token, 1, 2);
        if (!campo) return std::nullopt;
        partes[i] = *campo;
    }
    if (!fin_de_campo(token)) return std::nullopt;
    return partes;
}

std::optional<int> numero_de(std::string_view token, std::size_t minimo, std::size_t maximo) {
    const auto valor = digitos(token, minimo, maximo);
    if (!valor || !fin_de_campo(token)) return std::nullopt;
    return valor;
}

std::optional<unsigned> mes_de(std::string_view token) {
    static constexpr std::array<std::string_view, 12> kMeses = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3) return std::nullopt;
    for (unsigned i = 0; i < kMeses.size(); ++i) {
        if (iguales_sin_caja(token.substr(0, 3), kMeses[i])) return i + 1;
    }
    return std::nullopt;
}

// Wed, 09 Jun 2021 10:18:14 GMT splits into six tokens: 09 becomes the day, Jun the month, 2021
// the year and 10:18:14 the time, while Wed and GMT fit nothing and are skipped. Each field keeps
// its first match.
std::optional<Instante> fecha_cookie(std::string_view texto) {
    std::optional<std::array<int, 3>> hora;
    std::optional<int> dia;
    std::optional<unsigned> mes;
    std::optional<int> anio;
    std::size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && es_delimitador(static_cast<unsigned char>(texto[i]))) ++i;
        const std::size_t inicio = i;
        while (i < texto.size() && !es_delimitador(static_cast<unsigned char>(texto[i]))) ++i;
        const std::string_view token = texto.substr(inicio, i - inicio);
        if (token.empty()) continue;
        // The time must be tried before the day: numero_de would read 10:18:14 as 10, because it
        // allows a non-digit after the number. With two short numbers, the first is the day and
        // the second the year.
        if (!hora && (hora = hora_de(token))) continue;
        if (!dia && (dia = numero_de(token, 1, 2))) continue;
        if (!mes && (mes = mes_de(token))) continue;
        if (!anio) anio = numero_de(token, 2, 4);
    }
    if (!hora || !dia || !mes || !anio) return std::nullopt;
    // Two-digit years: 94 becomes 1994 and 21 becomes 2021. Three-digit years stay as they are and
    // fall to the 1601 limit below.
    if (*anio >= 70 && *anio <= 99) *anio += 1900;
    if (*anio >= 0 && *anio <= 69) *anio += 2000;
    const auto [h, m, s] = *hora;
    if (*dia < 1 || *dia > 31 || *anio < 1601 || h > 23 || m > 59 || s > 59) return std::nullopt;
    const year_month_day fecha{year{*anio}, month{*mes}, day{static_cast<unsigned>(*dia)}};
    if (!fecha.ok()) return std::nullopt;  // 31 April and the like
    return sys_days(fecha) + hours{h} + minutes{m} + seconds{s};
}

// Max-Age: an optional "-" and digits; a value too long to hold is simply very far away.
std::optional<Instante> expira_por_max_age(std::string_view valor, Instante ahora) {
    // Nothing here means the attribute is ignored, so Expires or an earlier Max-Age still counts.
    if (valor.empty() || !(es_digito(valor.front()) || valor.front() == '-')) return std::nullopt;
    const bool negativo = valor.front() == '-';
    const std::string_view cifras = negativo ? valor.substr(1) : valor;
    if (cifras.empty() || !std::all_of(cifras.begin(), cifras.end(), es_digito)) return std::nullopt;
    if (negativo) return kYaCaducada;
    const auto limite = (kUltimoInstante - ahora).count();
    long long delta = 0;
    for (const char c : cifras) {
        delta = delta * 10 + (c - '0');
        // Tested after each digit, so every multiplication starts from a delta no larger than
        // limite, and a run of a hundred nines ends here instead of overflowing.
        if (delta > limite) return kUltimoInstante;
    }
    if (delta <= 0) return kYaCaducada;
    return ahora + seconds{delta};
}

// --- Set-Cookie lines (RFC 6265 5.2 and 5.3) ---------------------------------------------------

// Control characters (other than tab) and text that is not UTF-8 make the whole line unusable; the
// file is JSON, which holds only valid text.
bool linea_aceptable(std::string_view linea) {
    const bool sin_control = std::none_of(linea.begin(), linea.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != 0x09) || u == 0x7F;
    });
    return sin_control && g_utf8_validate(linea.data(), static_cast<gssize>(linea.size()), nullptr);
}

// The attributes of a line as far as they do not depend on the URL it came from.
struct LineaLeida {
    Cookie cookie;
    std::optional<std::string> dominio;  // the last non-empty Domain, without its leading "."; may be ""
    std::optional<std::string> ruta;     // the last valid Path
    std::optional<Instante> expires;
    std::optional<Instante> max_age;
};

// Splits at the first semicolon into the name=value pair and the attributes. Text without an
// equals sign or with an empty name gives nothing; a=b=c gives name a and value b=c. Unknown
// attributes are skipped, and of repeated ones the last usable counts, except for Path.
std::optional<LineaLeida> leer_linea(std::string_view linea, Instante ahora) {
    if (!linea_aceptable(linea)) return std::nullopt;
    linea = recortar(linea);
    const auto fin_par = linea.find(';');
    const std::string_view par = linea.substr(0, fin_par);
    const auto igual = par.find('=');
    if (igual == std::string_view::npos) return std::nullopt;
    LineaLeida leida;
    leida.cookie.nombre = recortar(par.substr(0, igual));
    leida.cookie.valor = recortar(par.substr(igual + 1));
    if (leida.cookie.nombre.empty()) return std::nullopt;
    // The trimmed line is kept whole, because the file stores it and cookie_de_archivo reads name,
    // value and flags from it again.
    leida.cookie.linea = linea;

    std::string_view resto =
        fin_par == std::string_view::npos ? std::string_view{} : linea.substr(fin_par + 1);
    while (!resto.empty()) {
        const auto fin = resto.find(';');
        const std::string_view atributo = resto.substr(0, fin);
        resto = fin == std::string_view::npos ? std::string_view{} : resto.substr(fin + 1);
        const auto separador = atributo.find('=');
        const std::string_view nombre = recortar(atributo.substr(0, separador));
        const std::string_view valor = separador == std::string_view::npos
                                           ? std::string_view{}
                                           : recortar(atributo.substr(separador + 1));
        if (iguales_sin_caja(nombre, "expires")) {
            if (auto fecha = fecha_cookie(valor)) leida.expires = fecha;
        } else if (iguales_sin_caja(nombre, "max-age")) {
            if (auto expira = expira_por_max_age(valor, ahora)) leida.max_age = expira;
        } else if (iguales_sin_caja(nombre, "domain")) {
            // "Domain=." leaves an empty domain, which makes the cookie host-only (RFC 6265 5.3 step 4)
            if (!valor.empty()) leida.dominio = std::string(valor.front() == '.' ? valor.substr(1) : valor);
        } else if (iguales_sin_caja(nombre, "path")) {
            // A later Path that is empty or lacks the leading slash clears an earlier good one,
            // and the default path is used.
            leida.ruta = !valor.empty() && valor.front() == '/'
                             ? std::optional<std::string>(std::string(valor))
                             : std::nullopt;
        } else if (iguales_sin_caja(nombre, "secure")) {
            leida.cookie.seguro = true;
        } else if (iguales_sin_caja(nombre, "httponly")) {
            leida.cookie.solo_http = true;
        }
    }
    // Max-Age wins over Expires, whatever their order.
    leida.cookie.expira = leida.max_age ? leida.max_age : leida.expires;
    return leida;
}

std::optional<Cookie> cookie_de_respuesta(std::string_view linea, const UrlPeticion& url, Instante ahora,
                                          const VerificadorSufijos& es_sufijo_publico) {
    auto leida = leer_linea(linea, ahora);
    if (!leida) return std::nullopt;
    Cookie cookie = std::move(leida->cookie);
    std::string dominio;
    if (leida->dominio && !leida->dominio->empty()) {
        const auto canonico = host_canonico(leida->dominio->c_str());
        if (!canonico) return std::nullopt;
        dominio = *canonico;
    }
    if (!dominio.empty() && es_sufijo_publico && es_sufijo_publico(dominio)) {
        // A public suffix is only acceptable as the host itself, and then the cookie stays on that host.
        if (dominio != url.host) return std::nullopt;
        dominio.clear();
    }
    if (dominio.empty()) {
        cookie.solo_host = true;
        cookie.dominio = url.host;
    } else {
        if (!dominio_coincide(url, dominio)) return std::nullopt;
        cookie.solo_host = false;
        cookie.dominio = std::move(dominio);
    }
    // Remembered because the path alone no longer tells whether it was given or derived, and the
    // file records both.
    cookie.ruta_de_atributo = leida->ruta.has_value();
    cookie.ruta = leida->ruta ? *leida->ruta : ruta_por_defecto(url.ruta);
    return cookie;
}

// A cookie without expira lasts for the session and is not expired at any time; one that ends
// exactly now already is.
bool caducada(const Cookie& cookie, Instante ahora) {
    return cookie.expira && *cookie.expira <= ahora;
}

// solo_host takes no part, so a host-only cookie and a domain cookie for the same domain replace
// each other.
bool misma_cookie(const Cookie& a, const Cookie& b) {
    return a.nombre == b.nombre && a.dominio == b.dominio && a.ruta == b.ruta;
}

// Drops the oldest cookie among those `elegible` picks, when there are more than `maximo` of them.
template <class Elegible>
void desalojar_sobrantes(std::vector<Cookie>& cookies, std::size_t maximo, Elegible elegible) {
    // Removes at most one cookie, so it has to run after every insertion. Age is read from orden,
    // not from the position: a replaced cookie goes to the back of the vector with its old orden.
    std::size_t cuantas = 0;
    auto mas_antigua = cookies.end();
    for (auto it = cookies.begin(); it != cookies.end(); ++it) {
        if (!elegible(*it)) continue;
        ++cuantas;
        if (mas_antigua == cookies.end() || it->orden < mas_antigua->orden) mas_antigua = it;
    }
    if (cuantas > maximo) cookies.erase(mas_antigua);
}

// --- the ".cookies" file -----------------------------------------------------------------------

std::string rfc3339(Instante instante) {
    const auto dia = floor<days>(instante);
    const year_month_day fecha{dia};
    const hh_mm_ss hora{instante - dia};
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(fecha.year()),
                  static_cast<unsigned>(fecha.month()), static_cast<unsigned>(fecha.day()),
                  static_cast<int>(hora.hours().count()), static_cast<int>(hora.minutes().count()),
                  static_cast<int>(hora.seconds().count()));
    return texto;
}

std::optional<Instante> leer_rfc3339(const std::string& texto) {
    // Without a default time zone, a text that names none is refused. Fractions of a second are
    // dropped by the conversion to Unix time.
    std::unique_ptr<GDateTime, decltype(&g_date_time_unref)> fecha(
        g_date_time_new_from_iso8601(texto.c_str(), nullptr), &g_date_time_unref);
    if (!fecha) return std::nullopt;
    return Instante{seconds{g_date_time_to_unix(fecha.get())}};
}

// Rebuilds a cookie from one entry as contenido_archivo writes it. Name, value and the two flags
// come from the raw line; domain, path and expiry come from the entry's own fields, because the
// line alone does not tell which host sent it. An entry of another shape gives nothing and is
// skipped by the loader.
std::optional<Cookie> cookie_de_archivo(const nlohmann::json& entrada, Instante ahora) {
    if (!entrada.is_object()) return std::nullopt;
    const auto linea = entrada.find("raw_cookie");
    const auto ruta = entrada.find("path");
    const auto dominio = entrada.find("domain");
    const auto expira = entrada.find("expires");
    if (linea == entrada.end() || !linea->is_string() || ruta == entrada.end() || !ruta->is_array() ||
        ruta->size() != 2 || !(*ruta)[0].is_string() || !(*ruta)[1].is_boolean() ||
        dominio == entrada.end() || !dominio->is_object() || dominio->size() != 1 ||
        !dominio->begin()->is_string() || expira == entrada.end() || !expira->is_object() ||
        !expira->contains("AtUtc") || !expira->at("AtUtc").is_string()) {
        return std::nullopt;
    }
    const auto leida = leer_linea(linea->get<std::string>(), ahora);
    const auto instante = leer_rfc3339(expira->at("AtUtc").get<std::string>());
    // an expired entry still counts: it deletes an earlier one of the same name, domain and path
    if (!leida || !instante) return std::nullopt;
    Cookie cookie = leida->cookie;
    const std::string clase = dominio->begin().key();
    if (clase != "HostOnly" && clase != "Suffix") return std::nullopt;
    cookie.solo_host = clase == "HostOnly";
    cookie.dominio = minusculas(dominio->begin()->get<std::string>());
    cookie.ruta = (*ruta)[0].get<std::string>();
    cookie.ruta_de_atributo = (*ruta)[1].get<bool>();
    if (cookie.dominio.empty() || !cookie.ruta.starts_with('/')) return std::nullopt;
    // The stored instant replaces the one from the line: Max-Age=3600 would otherwise start a new
    // hour at every load.
    cookie.expira = *instante;
    return cookie;
}

}  // namespace

VerificadorSufijos verificador_sufijos_publicos() {
    // Loaded once for the life of the process; lookups on it are safe from any thread.
    static const psl_ctx_t* const lista = [] {
        const psl_ctx_t* ctx = psl_latest(nullptr);
        return ctx ? ctx : psl_builtin();
    }();
    if (!lista) throw std::runtime_error("the public suffix list is not available");
    return [](const std::string& dominio) {
        return psl_is_public_suffix2(lista, dominio.c_str(), PSL_TYPE_ANY) != 0;
    };
}

TarroCookies::TarroCookies(VerificadorSufijos es_sufijo_publico)
    : es_sufijo_publico_(std::move(es_sufijo_publico)) {}

// Both texts are read before the lock is taken, so other threads wait only for the insertion. True
// means the line was accepted, not that a cookie is now stored: an expired one just deletes its
// predecessor.
bool TarroCookies::guardar(std::string_view url, std::string_view set_cookie, Instante ahora) {
    const auto origen = leer_url(url);
    if (!origen) return false;
    auto cookie = cookie_de_respuesta(set_cookie, *origen, ahora, es_sufijo_publico_);
    if (!cookie) return false;

    std::lock_guard cerrojo(cerrojo_);
    insertar(std::move(*cookie), ahora);
    return true;
}

// The caller must hold cerrojo_. Expired cookies go first, so that they neither fill a limit nor
// pass their orden on to a newcomer.
void TarroCookies::insertar(Cookie cookie, Instante ahora) {
    std::erase_if(cookies_, [&](const Cookie& c) { return caducada(c, ahora); });
    const auto anterior = std::find_if(cookies_.begin(), cookies_.end(),
                                       [&](const Cookie& c) { return misma_cookie(c, cookie); });
    // A replacement keeps the creation time of the cookie it replaces.
    cookie.orden = anterior != cookies_.end() ? anterior->orden : siguiente_orden_++;
    if (anterior != cookies_.end()) cookies_.erase(anterior);
    // Tested only after the old cookie is gone: this is how a server deletes one, with Max-Age=0
    // or a past date.
    if (caducada(cookie, ahora)) return;
    const std::string dominio = cookie.dominio;
    cookies_.push_back(std::move(cookie));
    // Bounded as RFC 6265 5.3 allows, so that no server can grow the jar and its file without end.
    desalojar_sobrantes(cookies_, kMaximoPorDominio, [&](const Cookie& c) { return c.dominio == dominio; });
    // One insertion adds one cookie, so one removal per limit is enough. The domain limit comes
    // first, which makes a crowded domain give up its own oldest cookie before another domain
    // loses one.
    desalojar_sobrantes(cookies_, kMaximoTotal, [](const Cookie&) { return true; });
}

std::string TarroCookies::cabecera_cookie(std::string_view url, Instante ahora) const {
    const auto destino = leer_url(url);
    if (!destino) return {};
    std::vector<const Cookie*> aplicables;
    // Held until the text is built, because aplicables points into cookies_.
    std::lock_guard cerrojo(cerrojo_);
    for (const auto& c : cookies_) {
        if (caducada(c, ahora) || (c.seguro && !destino->segura)) continue;
        if (c.solo_host ? destino->host != c.dominio : !dominio_coincide(*destino, c.dominio)) continue;
        if (ruta_coincide(destino->ruta, c.ruta)) aplicables.push_back(&c);
    }
    // Longer paths first, so a cookie for /docs precedes one for /; equal lengths go by age.
    std::sort(aplicables.begin(), aplicables.end(), [](const Cookie* a, const Cookie* b) {
        return a->ruta.size() != b->ruta.size() ? a->ruta.size() > b->ruta.size() : a->orden < b->orden;
    });
    std::string cabecera;
    for (const Cookie* c : aplicables) {
        if (!cabecera.empty()) cabecera += "; ";
        cabecera += c->nombre + "=" + c->valor;
    }
    return cabecera;
}

std::string TarroCookies::contenido_archivo(Instante ahora) const {
    std::vector<const Cookie*> persistentes;
    std::lock_guard cerrojo(cerrojo_);
    for (const auto& c : cookies_) {
        if (c.expira && !caducada(c, ahora)) persistentes.push_back(&c);
    }
    // Loading numbers the entries afresh in file order, so this order carries the age of the
    // cookies over.
    std::sort(persistentes.begin(), persistentes.end(),
              [](const Cookie* a, const Cookie* b) { return a->orden < b->orden; });
    auto archivo = nlohmann::ordered_json::array();
    for (const Cookie* c : persistentes) {
        nlohmann::ordered_json dominio;
        dominio[c->solo_host ? "HostOnly" : "Suffix"] = c->dominio;
        nlohmann::ordered_json entrada;
        entrada["raw_cookie"] = c->linea;
        entrada["path"] = nlohmann::ordered_json::array({c->ruta, c->ruta_de_atributo});
        entrada["domain"] = std::move(dominio);
        entrada["expires"] = {{"AtUtc", rfc3339(*c->expira)}};
        archivo.push_back(std::move(entrada));
    }
    return archivo.dump();
}

void TarroCookies::cargar_archivo(std::string_view contenido, Instante ahora) {
    // A file larger than the jar can ever write, or nested deeper than its entries are, is damaged.
    const bool legible =
        contenido.size() <= kTamanoMaximoArchivo && !anidado_mas_de(contenido, kProfundidadArchivo);
    // With exceptions off, bad JSON gives a discarded value instead of throwing; like the null of
    // an unreadable file it is no array.
    const auto archivo = legible ? nlohmann::json::parse(contenido, nullptr, false) : nlohmann::json();
    std::lock_guard cerrojo(cerrojo_);
    // Cleared before the array test, so a damaged file leaves an empty jar, and cookies set before
    // loading are lost either way.
    cookies_.clear();
    siguiente_orden_ = 0;
    if (!archivo.is_array()) return;
    // Entries in file order, each replacing an earlier one of the same name, domain and path.
    for (const auto& entrada : archivo)
        if (auto cookie = cookie_de_archivo(entrada, ahora)) insertar(std::move(*cookie), ahora);
}

}  // namespace quorvia
