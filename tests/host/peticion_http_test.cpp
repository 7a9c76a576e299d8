/*
 * Checks the rules an HTTP request obeys before it is sent, on each redirect and when its response
 * header is read back. preparar_peticion validates and cleans what the page supplied, and
 * siguiente_salto turns a request, a status and a Location into the next request, or into nothing
 * when the response is final. Each hop starts from the request returned by the previous one, so
 * whatever was removed stays removed. LectorCabecera is fed the header line by line until it
 * reports the end, and cabeceras_para_pagina filters and re-encodes headers for the page.
 */
#include <gtest/gtest.h>

#include "nucleo/cabecera_respuesta.h"
#include "nucleo/peticion_http.h"

using namespace quorvia;

namespace {

// A scope of the development server's two names, as the permission table writes it.
std::optional<std::string> en_ambito(std::string_view url) {
    // The closing slash is part of the prefix, so the port has to match in full: 8021 fails, and
    // so would 80201. A URL in scope is returned unchanged, and an empty result refuses it.
    for (std::string_view origen : {"http://127.0.0.1:8020/", "http://localhost:8020/"})
        if (url.starts_with(origen)) return std::string(url);
    return std::nullopt;
}

// Three credentials, one header that describes the body and one neutral header, so each redirect
// rule removes a recognisable subset. The order counts, because the tests compare lists of names.
const CabecerasHttp kCredenciales = {{"Authorization", "Bearer t"},
                                     {"Proxy-Authorization", "Basic p"},
                                     {"Cookie", "propia=1"},
                                     {"Content-Type", "application/json"},
                                     {"X-Otra", "1"}};

PeticionHttp peticion(std::string metodo, bool con_cuerpo = false) {
    // Without con_cuerpo the body is absent, which is a different state from a present but empty
    // one.
    return {"http://127.0.0.1:8020/a/b?c=1", std::move(metodo), kCredenciales,
            con_cuerpo ? std::optional(std::vector<std::uint8_t>{1, 2, 3}) : std::nullopt};
}

std::vector<std::string> nombres(const CabecerasHttp& cabeceras) {
    std::vector<std::string> r;
    for (const auto& c : cabeceras) r.push_back(c.first);
    return r;
}

}  // namespace

TEST(PeticionHttp, PreparaLaPeticionDeLaPagina) {
    // Names are compared without regard to case, so "transfer-encoding" is dropped along with
    // Host, Content-Length and Accept-Encoding, while Cookie stays. Blanks around a value are
    // trimmed, an empty value is kept, and the UTF-8 pair c3 b1 becomes the single byte f1. The
    // body bytes 0 and 255 must come through untouched.
    const auto p = preparar_peticion("http://127.0.0.1:8020/", "post",
                                     {{"X-Uno", "  con blancos\t"},
                                      {"X-Latin", "a\xc3\xb1o"},  // "año" as the page's byte string
                                      {"X-Vacia", ""},
                                      {"Host", "otro.example"},
                                      {"Content-Length", "99"},
                                      {"transfer-encoding", "chunked"},
                                      {"Accept-Encoding", "br"},
                                      {"Cookie", "propia=1"}},
                                     std::vector<std::uint8_t>{0, 255});
    EXPECT_EQ(p.metodo, "POST");
    const CabecerasHttp esperadas = {
        {"X-Uno", "con blancos"}, {"X-Latin", "a\xf1o"}, {"X-Vacia", ""}, {"Cookie", "propia=1"}};
    EXPECT_EQ(p.cabeceras, esperadas);
    EXPECT_EQ(p.cuerpo, (std::vector<std::uint8_t>{0, 255}));
    // PATCH and custom methods are taken as written, like the standard request object does
    EXPECT_EQ(preparar_peticion("u", "patch", {}, {}).metodo, "patch");
    EXPECT_EQ(preparar_peticion("u", "Propfind", {}, {}).metodo, "Propfind");
}

TEST(PeticionHttp, RechazaLoQueNoPuedeIrAlCable) {
    struct Caso {
        std::string metodo;
        CabecerasHttp cabeceras;
        bool con_cuerpo;
        std::string error;
    };
    // A line break in a value would end the header and begin another, so it is refused and not
    // stripped. The NUL row gives its length, 3, because a plain literal would stop at "a".
    // Methods are recognised in any case: "head" is reported as HEAD, while the refused "trace" is
    // quoted as it was written.
    const std::vector<Caso> casos = {
        {"GET", {{"X-A", "uno\r\nX-Inyectada: dos"}}, false, "invalid value of header X-A"},
        {"GET", {{"X-A", "uno\ndos"}}, false, "invalid value of header X-A"},
        {"GET", {{"X-A", std::string("a\0b", 3)}}, false, "invalid value of header X-A"},
        {"GET", {{"X-A", "\xe2\x82\xac"}}, false, "invalid value of header X-A"},  // U+20AC is no byte
        {"GET", {{"X A", "1"}}, false, "invalid header name: X A"},
        {"GET", {{"X:A", "1"}}, false, "invalid header name: X:A"},
        {"GET", {{"", "1"}}, false, "invalid header name: "},
        {"GET", {}, true, "a GET request cannot have a body"},
        {"head", {}, true, "a HEAD request cannot have a body"},
        {"CONNECT", {}, false, "HTTP method not allowed: CONNECT"},
        {"trace", {}, false, "HTTP method not allowed: trace"},
        {"GET /x HTTP/1.1", {}, false, "invalid HTTP method: GET /x HTTP/1.1"},
        {"", {}, false, "invalid HTTP method: "},
    };
    for (const auto& c : casos) {
        try {
            preparar_peticion("http://127.0.0.1:8020/", c.metodo, c.cabeceras,
                              c.con_cuerpo ? std::optional(std::vector<std::uint8_t>{1}) : std::nullopt);
            // Reached only when nothing was thrown; without it an accepted bad request would pass
            // unnoticed.
            ADD_FAILURE() << c.error << ": accepted";
        } catch (const ErrorPeticionHttp& e) {
            // c.error is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST(PeticionHttp, SiguienteSalto) {
    // An absent url means the response is final and no request follows. The fields after it are
    // then not looked at, and their defaults let those rows end early.
    struct Caso {
        const char* que;
        PeticionHttp actual;
        int estado;
        std::optional<std::string> location;
        // expected: nothing when final
        std::optional<std::string> url;
        std::string metodo = {};
        bool con_cuerpo = false;
        std::vector<std::string> cabeceras = {};
    };
    // The three header lists a hop can leave. Content-Type leaves together with the body, when the
    // method is rewritten to GET; the credentials leave when the origin changes. The two rules are
    // independent: a 307 to another host loses the credentials but keeps Content-Type, because the
    // body still goes along.
    const std::vector<std::string> todas = {"Authorization", "Proxy-Authorization", "Cookie", "Content-Type",
                                            "X-Otra"};
    const std::vector<std::string> sin_credenciales = {"Content-Type", "X-Otra"};
    const std::vector<std::string> sin_cuerpo = {"Authorization", "Proxy-Authorization", "Cookie", "X-Otra"};
    // Location is resolved against the current URL, so "d?e" from /a/b?c=1 gives /a/d?e: the last
    // segment and the old query are replaced. 301 and 302 rewrite POST but leave PUT alone,
    // whereas 303 rewrites PUT as well and spares HEAD. A HEAD after 303 keeps all five headers,
    // Content-Type included, since its method did not change.
    const std::vector<Caso> casos = {
        {"200 is final", peticion("GET"), 200, "/x", std::nullopt},
        {"a redirect without Location is final", peticion("GET"), 302, std::nullopt, std::nullopt},
        {"300 and 304 are not followed", peticion("GET"), 304, "/x", std::nullopt},
        {"relative path", peticion("GET"), 302, "d?e", "http://127.0.0.1:8020/a/d?e", "GET", false, todas},
        {"absolute path, same origin keeps the credentials", peticion("GET"), 301, "/z",
         "http://127.0.0.1:8020/z", "GET", false, todas},
        {"301 after a POST is a GET without the body", peticion("POST", true), 301, "/z",
         "http://127.0.0.1:8020/z", "GET", false, sin_cuerpo},
        {"302 after a POST is a GET without the body", peticion("POST", true), 302, "/z",
         "http://127.0.0.1:8020/z", "GET", false, sin_cuerpo},
        {"302 after a PUT keeps it", peticion("PUT", true), 302, "/z", "http://127.0.0.1:8020/z", "PUT", true,
         todas},
        {"303 after a PUT is a GET", peticion("PUT", true), 303, "/z", "http://127.0.0.1:8020/z", "GET",
         false, sin_cuerpo},
        {"303 after a HEAD stays a HEAD", peticion("HEAD"), 303, "/z", "http://127.0.0.1:8020/z", "HEAD",
         false, todas},
        {"307 keeps the method and body", peticion("POST", true), 307, "/z", "http://127.0.0.1:8020/z",
         "POST", true, todas},
        {"308 keeps the method and body", peticion("DELETE", true), 308, "/z", "http://127.0.0.1:8020/z",
         "DELETE", true, todas},
        {"another host drops the credentials", peticion("GET"), 302, "http://localhost:8020/z",
         "http://localhost:8020/z", "GET", false, sin_credenciales},
        {"307 to another host keeps the body, not the credentials", peticion("POST", true), 307,
         "//localhost:8020/z", "http://localhost:8020/z", "POST", true, sin_credenciales},
        {"the fragment is inherited",
         {"http://127.0.0.1:8020/a#f", "GET", {}, {}},
         302,
         "/z",
         "http://127.0.0.1:8020/z#f",
         "GET"},
        {"a fragment of its own wins",
         {"http://127.0.0.1:8020/a#f", "GET", {}, {}},
         302,
         "/z#g",
         "http://127.0.0.1:8020/z#g",
         "GET"},
        {"non-ASCII bytes are escaped", peticion("GET"), 302, "/a\xf1o", "http://127.0.0.1:8020/a%F1o", "GET",
         false, todas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto s = siguiente_salto(c.actual, c.estado, c.location, 0, en_ambito);
        // Presence is compared first, so that past the next line both s and c.url are known to
        // hold a value.
        ASSERT_EQ(s.has_value(), c.url.has_value());
        if (!s) continue;
        EXPECT_EQ(s->url, *c.url);
        EXPECT_EQ(s->metodo, c.metodo);
        EXPECT_EQ(s->cuerpo.has_value(), c.con_cuerpo);
        EXPECT_EQ(nombres(s->cabeceras), c.cabeceras);
    }
}

TEST(PeticionHttp, RedireccionesQueNoSeSiguen) {
    // An empty error means the redirect has to be followed; otherwise it is the exact message
    // expected. seguidas is the number of redirects already followed.
    struct Caso {
        std::string location;
        int seguidas;
        std::string error;
    };
    // The port and scheme rows show that a match on host alone does not keep a target in scope.
    // file and javascript targets lie outside en_ambito too, yet they report the scheme error, so
    // the scheme is checked before the scope. With 9 followed this one is the tenth and passes;
    // with 10 it would be the eleventh and is refused.
    const std::vector<Caso> casos = {
        {"http://127.0.0.1:8021/x", 0, "url not allowed on the configured scope: http://127.0.0.1:8021/x"},
        {"https://127.0.0.1:8020/x", 0, "url not allowed on the configured scope: https://127.0.0.1:8020/x"},
        {"http://otro.example/", 0, "url not allowed on the configured scope: http://otro.example/"},
        {"file:///etc/passwd", 0, "redirect to a URL that is not http or https: file:///etc/passwd"},
        {"javascript:alert(1)", 0, "redirect to a URL that is not http or https: javascript:alert(1)"},
        {"/decima", 9, ""},
        {"/undecima", 10, "too many redirects: more than 10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.location);
        try {
            const auto s = siguiente_salto(peticion("GET"), 302, c.location, c.seguidas, en_ambito);
            EXPECT_TRUE(c.error.empty()) << "followed";
            EXPECT_TRUE(s.has_value());
        } catch (const ErrorPeticionHttp& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST(PeticionHttp, LasCredencialesQuitadasNoVuelven) {
    auto fuera = siguiente_salto(peticion("GET"), 302, "http://localhost:8020/b", 0, en_ambito);
    ASSERT_TRUE(fuera);
    // The second hop returns to the starting origin but begins from *fuera, whose header list has
    // already lost the credentials. Passing the first request here would bring them back and prove
    // nothing.
    const auto vuelta = siguiente_salto(*fuera, 302, "http://127.0.0.1:8020/c", 1, en_ambito);
    ASSERT_TRUE(vuelta);
    EXPECT_EQ(nombres(vuelta->cabeceras), (std::vector<std::string>{"Content-Type", "X-Otra"}));
}

TEST(PeticionHttp, MismoOrigen) {
    // Scheme and host ignore case, and a missing port equals the default one, 80 for http and 443
    // for https. Text that does not parse as a URL has no origin, so it does not even match
    // itself.
    EXPECT_TRUE(mismo_origen("http://a.example/x", "HTTP://A.EXAMPLE:80/y?z"));
    EXPECT_TRUE(mismo_origen("https://a.example:443/", "https://a.example/"));
    EXPECT_FALSE(mismo_origen("http://a.example/", "https://a.example/"));
    EXPECT_FALSE(mismo_origen("http://a.example/", "http://a.example:8080/"));
    EXPECT_FALSE(mismo_origen("http://a.example/", "http://b.a.example/"));
    EXPECT_FALSE(mismo_origen("no es url", "no es url"));
}

TEST(CabeceraRespuesta, LeeLaCabeceraFinal) {
    LectorCabecera l;
    // The blank line after 100 Continue does not finish the header, because an interim response is
    // followed by the real one. An indented line continues the previous value, joined by one
    // space, giving "uno dos". The line without a colon is passed over without upsetting the
    // reader.
    for (const char* linea : {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 404 No Encontrado \r\n",
                              "Content-Type:  text/plain \r\n", "X-Doblada: uno\r\n", "   dos\r\n",
                              "Set-Cookie: a=1\r\n", "set-cookie: b=2\r\n", "sin dos puntos\r\n"})
        EXPECT_FALSE(l.leer_linea(linea)) << linea;
    EXPECT_FALSE(l.completa());
    EXPECT_TRUE(l.leer_linea("\r\n"));
    EXPECT_EQ(l.estado(), 404);
    EXPECT_EQ(l.texto_estado(), "No Encontrado");
    EXPECT_EQ(l.valor("content-type"), "text/plain");
    EXPECT_EQ(l.valor("X-Doblada"), "uno dos");
    // Both spellings of the name are collected in order of arrival, as two values and not one
    // joined string.
    EXPECT_EQ(l.valores("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(l.valor("Location"), std::nullopt);

    LectorCabecera h2;
    // An HTTP/2 status line carries no reason phrase, so the text has to come out empty and not
    // fail.
    EXPECT_FALSE(h2.leer_linea("HTTP/2 204\r\n"));
    EXPECT_TRUE(h2.leer_linea("\r\n"));
    EXPECT_EQ(h2.estado(), 204);
    EXPECT_EQ(h2.texto_estado(), "");
}

TEST(CabeceraRespuesta, LoQueVeLaPagina) {
    const CabecerasHttp recibidas = {{"Content-Type", "text/plain"},
                                     {"Set-Cookie", "sesion=secreta; HttpOnly"},
                                     {"X-Nombre", "Mu\xf1oz"},  // Latin-1 bytes from the server
                                     {"SET-COOKIE2", "x=1"}};
    const CabecerasHttp esperadas = {{"Content-Type", "text/plain"}, {"X-Nombre", "Mu\xc3\xb1oz"}};
    // Both cookie headers are withheld from the page whatever their case, and the byte f1 in the
    // other value becomes the pair c3 b1.
    EXPECT_EQ(cabeceras_para_pagina(recibidas), esperadas);
    // Bytes below 80 hex stay single and the rest take two, so four bytes become six. The lengths
    // are explicit because the text begins with a NUL.
    EXPECT_EQ(utf8_de_bytes(std::string("\x00\x7f\x80\xff", 4)), std::string("\x00\x7f\xc2\x80\xc3\xbf", 6));
}
