// The cookie jar of the HTTP fetch service (RFC 6265): cookies stored from the Set-Cookie lines of
// responses, the Cookie header of requests, and the ".cookies" file that keeps the persistent ones
// between starts. One jar serves every window, so every operation takes the jar's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

using Instante = std::chrono::sys_seconds;

// True when a domain (lower case, ASCII) is a public suffix such as "com", "co.uk" or "github.io": a
// cookie must not claim one as its Domain, or it would be sent to every site below it.
using VerificadorSufijos = std::function<bool(const std::string& dominio)>;

// The checker over the Public Suffix List of libpsl: the newest of its built-in copy and the system's.
VerificadorSufijos verificador_sufijos_publicos();

class TarroCookies {
  public:
    // Without a checker no Domain is refused for being a public suffix.
    explicit TarroCookies(VerificadorSufijos es_sufijo_publico = {});

    // Stores the cookie of one Set-Cookie line received in a response from `url`, replacing the one of
    // the same name, domain and path; an expiry in the past deletes that one instead. False when the
    // line is refused: malformed, not from an http(s) URL, or for a domain the URL is not in.
    bool guardar(std::string_view url, std::string_view set_cookie, Instante ahora);

    // The Cookie header value for a request to `url` ("a=1; b=2", longest paths first); empty when no
    // cookie applies.
    std::string cabecera_cookie(std::string_view url, Instante ahora) const;

    // The content of the ".cookies" file: a compact JSON array of the persistent cookies that have not
    // expired. Session cookies stay in memory only.
    std::string contenido_archivo(Instante ahora) const;

    // Replaces the jar's cookies with those of a ".cookies" content, dropping the expired ones and any
    // entry that cannot be read; of entries with the same name, domain and path the last one stays.
    // Content that is not such an array, is larger than kTamanoMaximoArchivo or nested deeper than the
    // file's entries are leaves the jar empty.
    void cargar_archivo(std::string_view contenido, Instante ahora);

    // The jar holds at most so many cookies of one domain, and so many in all; a cookie stored beyond
    // either evicts the oldest one.
    static constexpr std::size_t kMaximoPorDominio = 50;
    static constexpr std::size_t kMaximoTotal = 3000;
    static constexpr std::size_t kTamanoMaximoArchivo = 16u << 20;
    // The file's array, an entry, and its "path", "domain" or "expires" value.
    static constexpr std::size_t kProfundidadArchivo = 3;

    struct Cookie {
        std::string nombre;
        std::string valor;
        std::string linea;  // in Set-Cookie form, as received; the file keeps it as "raw_cookie"
        std::string dominio;
        bool solo_host = true;  // no Domain attribute: sent to exactly this host
        std::string ruta;
        bool ruta_de_atributo = false;
        std::optional<Instante> expira;  // none: ends with the session
        bool seguro = false;
        bool solo_http = false;
        std::uint64_t orden = 0;  // creation order, which breaks ties between paths of equal length
    };

  private:
    void insertar(Cookie cookie, Instante ahora);  // under cerrojo_

    mutable std::mutex cerrojo_;
    std::vector<Cookie> cookies_;
    std::uint64_t siguiente_orden_ = 0;
    VerificadorSufijos es_sufijo_publico_;
};

}  // namespace quorvia
