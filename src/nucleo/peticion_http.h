// A fetch request as the host sends it, hop by hop: the page's request checked and brought to wire
// form, and the decision whether a response redirects it and how the next hop looks.
//
// On the page a header value is a byte string (each character below U+0100 stands for one byte);
// over the bridge's JSON it travels as UTF-8, so values are turned back into bytes here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvia {

using CabeceraHttp = std::pair<std::string, std::string>;
using CabecerasHttp = std::vector<CabeceraHttp>;

// A request the host will not send, or a hop it will not take; the text reaches the page.
class ErrorPeticionHttp : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The URL in the form to request when the caller's scope covers it; nothing when it does not.
using ComprobarUrl = std::function<std::optional<std::string>(std::string_view url)>;

inline constexpr int kMaximoRedirecciones = 10;

struct PeticionHttp {
    std::string url;
    std::string metodo;
    CabecerasHttp cabeceras;  // wire form: names are tokens, values bytes without CR, LF or NUL
    std::optional<std::vector<std::uint8_t>> cuerpo;
};

bool mismo_nombre_cabecera(std::string_view a, std::string_view b);

// Headers that belong to the connection or the transfer (framing, coding, the host name), which the
// HTTP client writes itself: a caller's value for them would contradict what goes on the wire.
bool es_cabecera_del_cliente(std::string_view nombre);

// The page's request in wire form: the method a token (CONNECT, TRACE and TRACK refused), header
// values from UTF-8 to bytes with surrounding blanks removed, headers of the client dropped, and no
// body on GET or HEAD. Throws ErrorPeticionHttp naming the fault.
PeticionHttp preparar_peticion(std::string url, std::string_view metodo, const CabecerasHttp& cabeceras,
                               std::optional<std::vector<std::uint8_t>> cuerpo);

// The next hop when the response to `actual` (with `estado` and its Location header) is a redirect
// to follow: 301, 302, 303, 307 or 308 with a Location. 303, and 301 or 302 after a POST, go on as a
// GET without the body and its headers; a hop to another origin drops "Authorization",
// "Proxy-Authorization" and the caller's own "Cookie", for good. `seguidas` counts the redirects
// already followed. Nothing when the response is final; ErrorPeticionHttp when the redirect may not be
// followed: too many, a target that is not http(s) or outside the scope.
std::optional<PeticionHttp> siguiente_salto(const PeticionHttp& actual, int estado,
                                            std::optional<std::string_view> location, int seguidas,
                                            const ComprobarUrl& comprobar);

// True when both URLs have the same scheme, host and port.
bool mismo_origen(std::string_view a, std::string_view b);

// The URL as a response reports it: without its fragment.
std::string url_sin_fragmento(std::string_view url);

}  // namespace quorvia
