/*
 * Pins down the cookie jar's rules: which Set-Cookie lines it takes, which cookies a later request
 * carries and in what order, and what its file holds. Time is passed in on the calls, so expiry is
 * tested by moving an instant past `kAhora` instead of waiting. The parameterised suites take one
 * line or one file through a fresh jar: `guardar` or `cargar_archivo` fills it, then
 * `cabecera_cookie` and `contenido_archivo` show what it kept. The other tests need several steps:
 * replacement, a restart from the file, threads, and the limits per domain and in total.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <thread>

#include "nucleo/tarro_cookies.h"

using namespace quorvia;
using namespace std::chrono;

namespace {

// Noon UTC, the base of the expected times below: `Max-Age=3600` ends at 13:00.
const Instante kAhora = sys_days{year{2026} / March / 1} + hours{12};
// Deep enough for a default path of `/api/v1`: the URL's path up to its last slash, without that
// slash.
const std::string kLogin = "https://app.quorvia.example/api/v1/login";

TarroCookies tarro() {
    return TarroCookies(verificador_sufijos_publicos());
}

// `guardada` is checked apart from `cabecera`, as a cookie may be kept and still not travel to
// this URL. An empty `cabecera` means that the request carries no cookie.
struct CasoEnvio {
    const char* que;
    std::string origen;      // URL of the response that carried the line
    std::string set_cookie;  // the Set-Cookie line
    bool guardada;
    std::string destino;   // URL of a later request
    std::string cabecera;  // what that request carries
};

void PrintTo(const CasoEnvio& caso, std::ostream* os) {
    *os << caso.que;
}

class Envio : public testing::TestWithParam<CasoEnvio> {};

TEST_P(Envio, GuardaYEnviaComoDiceElCaso) {
    const auto& caso = GetParam();
    auto t = tarro();
    EXPECT_EQ(t.guardar(caso.origen, caso.set_cookie, kAhora), caso.guardada);
    EXPECT_EQ(t.cabecera_cookie(caso.destino, kAhora), caso.cabecera);
}

const std::string kApp = "https://app.quorvia.example";

// With the default path `/api/v1` from kLogin, `/api/v1/fichas` gets the cookie and `/api/v2/x`
// does not. `Path=/api` matches whole segments, so `/apix` is out. A Domain has to cover the
// answering host and must not be a public suffix, as `github.io` is for `a.github.io`; when the
// suffix is the host itself, as `localhost`, the cookie stays on that host. A Secure cookie is
// stored but held back on http. Cases are named by index, because `que` holds spaces and
// GoogleTest names take just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TarroCookies, Envio,
    testing::Values(
        // paths
        CasoEnvio{"default path, below it", kLogin, "a=1", true, kApp + "/api/v1/fichas", "a=1"},
        CasoEnvio{"default path, itself", kLogin, "a=1", true, kApp + "/api/v1", "a=1"},
        CasoEnvio{"default path, beside it", kLogin, "a=1", true, kApp + "/api/v2/x", ""},
        CasoEnvio{"default path of a top-level page", kApp + "/login", "a=1", true, kApp + "/otra", "a=1"},
        CasoEnvio{"path, below it", kLogin, "a=1; Path=/api", true, kApp + "/api/x", "a=1"},
        CasoEnvio{"path, a longer name is not below it", kLogin, "a=1; Path=/api", true, kApp + "/apix", ""},
        CasoEnvio{"path with a slash, its parent", kLogin, "a=1; Path=/api/", true, kApp + "/api", ""},
        CasoEnvio{"path without a leading slash gives the default", kLogin, "a=1; Path=api", true,
                  kApp + "/api/v1/x", "a=1"},
        CasoEnvio{"the last path wins", kLogin, "a=1; Path=/a; Path=/b", true, kApp + "/b", "a=1"},
        // domains
        CasoEnvio{"host-only, another host", kLogin, "a=1; Path=/", true, "https://eu1.quorvia.example/", ""},
        CasoEnvio{"host-only, the port does not matter", "http://127.0.0.1:8020/x", "a=1; Path=/", true,
                  "http://127.0.0.1:9000/", "a=1"},
        CasoEnvio{"domain, a sibling host", kLogin, "a=1; Path=/; Domain=quorvia.example", true,
                  "https://eu1.quorvia.example/", "a=1"},
        CasoEnvio{"domain, the domain itself", kLogin, "a=1; Path=/; Domain=.QUORVIA.Example", true,
                  "https://quorvia.example/", "a=1"},
        CasoEnvio{"domain, not at a label boundary", kLogin, "a=1; Path=/; Domain=quorvia.example", true,
                  "https://xquorvia.example/", ""},
        CasoEnvio{"an empty domain is ignored", kLogin, "a=1; Path=/; Domain=", true,
                  "https://eu1.quorvia.example/", ""},
        CasoEnvio{"a domain of only a dot is host-only, here", kLogin, "a=1; Path=/; Domain=.", true,
                  kApp + "/", "a=1"},
        CasoEnvio{"... and nowhere else", kLogin, "a=1; Path=/; Domain=.", true,
                  "https://eu1.quorvia.example/", ""},
        CasoEnvio{"a later lone dot undoes a domain", kLogin, "a=1; Path=/; Domain=quorvia.example; Domain=.",
                  true, "https://eu1.quorvia.example/", ""},
        CasoEnvio{"a later domain overrides a lone dot", kLogin,
                  "a=1; Path=/; Domain=.; Domain=quorvia.example", true, "https://eu1.quorvia.example/",
                  "a=1"},
        CasoEnvio{"domain of another site", kLogin, "a=1; Domain=otra.example", false, kApp + "/", ""},
        CasoEnvio{"domain below the host", kLogin, "a=1; Domain=eu1.app.quorvia.example", false, kApp + "/",
                  ""},
        CasoEnvio{"domain that is a public suffix", "https://app.example.com/", "a=1; Domain=com", false,
                  "https://otra.com/", ""},
        CasoEnvio{"domain that is a private public suffix", "https://a.github.io/", "a=1; Domain=github.io",
                  false, "https://b.github.io/", ""},
        CasoEnvio{"a public suffix that is the host stays on the host", "http://localhost:8020/",
                  "a=1; Domain=localhost", true, "http://localhost:8020/", "a=1"},
        CasoEnvio{"... and goes nowhere else", "http://localhost:8020/", "a=1; Domain=localhost", true,
                  "http://a.localhost/", ""},
        CasoEnvio{"domain of an address", "http://127.0.0.1/", "a=1; Domain=0.0.1", false,
                  "http://127.0.0.1/", ""},
        CasoEnvio{"an international host", "https://\xc3\x89xample.es/", "a=1", true,
                  "https://xn--xample-9ua.es/", "a=1"},
        // Secure
        CasoEnvio{"secure, over https", kLogin, "a=1; Path=/; Secure", true, kApp + "/", "a=1"},
        CasoEnvio{"secure, over http", kLogin, "a=1; Path=/; Secure", true, "http://app.quorvia.example/",
                  ""},
        // the line itself
        CasoEnvio{"blanks around the name and value", kLogin, "  a =  b c  ; Path=/", true, kApp + "/",
                  "a=b c"},
        CasoEnvio{"a value with '='", kLogin, "t=x=y==; Path=/", true, kApp + "/", "t=x=y=="},
        CasoEnvio{"no '='", kLogin, "sin-igual; Path=/", false, kApp + "/", ""},
        CasoEnvio{"no name", kLogin, " =1; Path=/", false, kApp + "/", ""},
        CasoEnvio{"a control character", kLogin, std::string("a=1\x01; Path=/"), false, kApp + "/", ""},
        CasoEnvio{"not UTF-8", kLogin, "a=\xff; Path=/", false, kApp + "/", ""},
        CasoEnvio{"from a URL that is not http", "ftp://app.quorvia.example/", "a=1", false, kApp + "/", ""},
        CasoEnvio{"from text that is no URL", "no es una url", "a=1", false, kApp + "/", ""},
        CasoEnvio{"to a URL that is not http", kLogin, "a=1; Path=/", true, "ws://app.quorvia.example/", ""}),
    [](const testing::TestParamInfo<CasoEnvio>& info) { return "caso_" + std::to_string(info.index); });

TEST(TarroCookies, OrdenaPorRutaYLuegoPorCreacionYLaSustitucionConservaElSitio) {
    auto t = tarro();
    // All four carry the same instant, so their creation order has to come from the order of the
    // calls.
    for (const char* linea : {"a=1; Path=/", "b=2; Path=/api", "c=3; Path=/", "a=2; Path=/api/v1"}) {
        ASSERT_TRUE(t.guardar(kLogin, linea, kAhora));
    }
    // Longest path first: `/api/v1`, then `/api`, then the two on `/`, where `a` was created
    // before `c`. The two cookies named `a` differ in path and live side by side.
    EXPECT_EQ(t.cabecera_cookie(kApp + "/api/v1/x", kAhora), "a=2; b=2; a=1; c=3");
    // Same name, domain and path as the first line, so this replaces `a=1` and keeps its place
    // before `c=3`; a new cookie would go last.
    ASSERT_TRUE(t.guardar(kLogin, "a=9; Path=/", kAhora));
    EXPECT_EQ(t.cabecera_cookie(kApp + "/api/v1/x", kAhora), "a=2; b=2; a=9; c=3");
    // Same name, domain and path as a host-only cookie: one cookie, now for the whole domain.
    ASSERT_TRUE(t.guardar(kLogin, "c=4; Path=/; Domain=app.quorvia.example", kAhora));
    // `/api` and `/api/v1` do not match here, which leaves one `a` and one `c`. A second `c` would
    // mean that host-only took part in a cookie's identity.
    EXPECT_EQ(t.cabecera_cookie(kApp + "/", kAhora), "a=9; c=4");
}

// `despues` moves the request, while the file is written at kAhora in each case. That is why
// `Max-Age=3600` after 3600 seconds is not sent and still has an `expira`.
struct CasoExpiracion {
    std::string set_cookie;
    seconds despues;     // when the next request goes out, after now
    bool enviada;        // is it carried then?
    std::string expira;  // its "AtUtc" in the file now; empty: not in the file
};

void PrintTo(const CasoExpiracion& caso, std::ostream* os) {
    *os << caso.set_cookie;
}

class Expiracion : public testing::TestWithParam<CasoExpiracion> {};

TEST_P(Expiracion, EnviaYEscribeSegunLaExpiracion) {
    const auto& caso = GetParam();
    auto t = tarro();
    // A line that is already expired must be accepted too: it is how a server deletes a cookie.
    ASSERT_TRUE(t.guardar(kLogin, caso.set_cookie + "; Path=/", kAhora));
    EXPECT_EQ(t.cabecera_cookie(kApp + "/", kAhora + caso.despues), caso.enviada ? "p=1" : "");
    const auto archivo = nlohmann::json::parse(t.contenido_archivo(kAhora));
    if (caso.expira.empty()) {
        EXPECT_EQ(archivo, nlohmann::json::array());
    } else {
        ASSERT_EQ(archivo.size(), 1u);
        EXPECT_EQ(archivo[0]["expires"]["AtUtc"], caso.expira);
    }
}

// A cookie ends at the instant itself: sent after 3599 of 3600 seconds, not after 3600. Max-Age
// beats Expires in whichever order they come. A two-digit year 37 reads as 2037 and 99 as 1999,
// which is past. An attribute that cannot be used (`1e3`, 31 April, the year 1600) is ignored and
// leaves a session cookie, sent but not filed. A zero or negative Max-Age expires at once. One too
// large to count stops at the last second of the year 9999 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    TarroCookies, Expiracion,
    testing::Values(
        CasoExpiracion{"p=1", hours{24 * 365}, true, ""},  // a session cookie lasts the whole run
        CasoExpiracion{"p=1; Max-Age=3600", seconds{3599}, true, "2026-03-01T13:00:00Z"},
        CasoExpiracion{"p=1; Max-Age=3600", seconds{3600}, false, "2026-03-01T13:00:00Z"},
        CasoExpiracion{"p=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT", seconds{0}, true,
                       "2037-10-21T07:28:00Z"},
        CasoExpiracion{"p=1; expires=Wednesday, 21-Oct-37 07:28:00 GMT", seconds{0}, true,
                       "2037-10-21T07:28:00Z"},
        CasoExpiracion{"p=1; Expires=Wed Oct 21 07:28:00 2037", seconds{0}, true, "2037-10-21T07:28:00Z"},
        CasoExpiracion{"p=1; Expires=21 oct 2037 7:28:0", seconds{0}, true, "2037-10-21T07:28:00Z"},
        CasoExpiracion{"p=1; Expires=Sun, 06 Nov 1994 08:49:37 GMT", seconds{0}, false, ""},
        CasoExpiracion{"p=1; Expires=Wed, 21 Oct 99 07:28:00 GMT", seconds{0}, false, ""},
        CasoExpiracion{"p=1; Max-Age=60; Expires=Sun, 06 Nov 1994 08:49:37 GMT", seconds{0}, true,
                       "2026-03-01T12:01:00Z"},
        CasoExpiracion{"p=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT; Max-Age=0", seconds{0}, false, ""},
        CasoExpiracion{"p=1; Max-Age=-5", seconds{0}, false, ""},
        CasoExpiracion{"p=1; Max-Age=1e3", seconds{0}, true, ""},  // not a number: ignored
        CasoExpiracion{"p=1; Expires=Thu, 31 Apr 2037 07:28:00 GMT", seconds{0}, true, ""},  // no such day
        CasoExpiracion{"p=1; Expires=Wed, 21 Oct 1600 07:28:00 GMT", seconds{0}, true, ""},
        CasoExpiracion{"p=1; Max-Age=99999999999999999999999", seconds{0}, true, "9999-12-31T23:59:59Z"}));

TEST(TarroCookies, UnaExpiracionPasadaBorraSoloLaDelMismoNombreDominioYRuta) {
    auto t = tarro();
    ASSERT_TRUE(t.guardar(kLogin, "a=1; Path=/; Max-Age=3600", kAhora));
    // This and the next line are deletions that miss, one by path and one by domain: the stored
    // `a` belongs to app.quorvia.example, so a deletion for `quorvia.example` is about another
    // cookie.
    ASSERT_TRUE(t.guardar(kLogin, "a=x; Path=/otra; Max-Age=0", kAhora));
    ASSERT_TRUE(t.guardar(kLogin, "a=x; Path=/; Domain=quorvia.example; Max-Age=0", kAhora));
    EXPECT_EQ(t.cabecera_cookie(kApp + "/", kAhora), "a=1");
    // Matches in all three and removes the cookie. The answer is true for a deletion whether or
    // not it found something to delete.
    ASSERT_TRUE(t.guardar(kLogin, "a=x; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT", kAhora));
    EXPECT_EQ(t.cabecera_cookie(kApp + "/", kAhora), "");
    EXPECT_EQ(t.contenido_archivo(kAhora), "[]");
}

TEST(TarroCookies, ElArchivoLlevaSoloLasPersistentesVigentesConLasClavesEnOrden) {
    auto t = tarro();
    ASSERT_TRUE(t.guardar(kLogin, "sid=abc; Path=/; Max-Age=3600; HttpOnly; Secure", kAhora));
    // Without a Path attribute the file gets the default `/api/v1` with false beside it; `sid`,
    // whose path was given, has true.
    ASSERT_TRUE(
        t.guardar(kLogin, "pref=es; Domain=quorvia.example; Expires=Wed, 21 Oct 2037 07:28:00 GMT", kAhora));
    ASSERT_TRUE(t.guardar(kLogin, "sesion=1; Path=/", kAhora));
    // Compared as text rather than as parsed JSON, since the order of the keys is part of what is
    // checked. `sesion` has no expiry and is left out.
    EXPECT_EQ(t.contenido_archivo(kAhora),
              R"([{"raw_cookie":"sid=abc; Path=/; Max-Age=3600; HttpOnly; Secure","path":["/",true],)"
              R"("domain":{"HostOnly":"app.quorvia.example"},"expires":{"AtUtc":"2026-03-01T13:00:00Z"}},)"
              R"({"raw_cookie":"pref=es; Domain=quorvia.example; Expires=Wed, 21 Oct 2037 07:28:00 GMT",)"
              R"("path":["/api/v1",false],"domain":{"Suffix":"quorvia.example"},)"
              R"("expires":{"AtUtc":"2037-10-21T07:28:00Z"}}])");
    // `sid` has just reached its end and is left out, with no other call needed in between.
    EXPECT_EQ(t.contenido_archivo(kAhora + hours{1}),
              R"([{"raw_cookie":"pref=es; Domain=quorvia.example; Expires=Wed, 21 Oct 2037 07:28:00 GMT",)"
              R"("path":["/api/v1",false],"domain":{"Suffix":"quorvia.example"},)"
              R"("expires":{"AtUtc":"2037-10-21T07:28:00Z"}}])");
}

TEST(TarroCookies, ElArchivoLeidoDevuelveLasMismasCookiesSinLasDeSesion) {
    auto antes = tarro();
    for (const char* linea :
         {"sid=abc; Path=/; Max-Age=86400; Secure", "pref=es; Path=/; Domain=quorvia.example; Max-Age=86400",
          "ruta=1; Max-Age=86400", "sesion=1; Path=/"}) {
        ASSERT_TRUE(antes.guardar(kLogin, linea, kAhora));
    }
    const auto archivo = antes.contenido_archivo(kAhora);
    const auto luego = kAhora + hours{2};  // the next start

    auto despues = tarro();
    // Held before loading and not expected after it: `cargar_archivo` replaces what the jar has
    // instead of adding to it.
    ASSERT_TRUE(despues.guardar(kLogin, "vieja=1; Path=/", luego));
    despues.cargar_archivo(archivo, luego);
    // `ruta` leads with its longer path `/api/v1`; the other two keep the order they have in the
    // file.
    EXPECT_EQ(despues.cabecera_cookie(kApp + "/api/v1/x", luego), "ruta=1; sid=abc; pref=es");
    EXPECT_EQ(despues.cabecera_cookie("http://app.quorvia.example/", luego), "pref=es");
    EXPECT_EQ(despues.cabecera_cookie("https://eu1.quorvia.example/", luego), "pref=es");
    // The text is the same two hours later, so the end comes from `AtUtc`. Counting the
    // `Max-Age=86400` in `raw_cookie` again from the load would lengthen a cookie's life at each
    // start.
    EXPECT_EQ(despues.contenido_archivo(luego), archivo);
    // A cookie read from the file is replaced like any other.
    ASSERT_TRUE(despues.guardar(kLogin, "sid=nuevo; Path=/; Max-Age=0", luego));
    EXPECT_EQ(despues.cabecera_cookie(kApp + "/", luego), "pref=es");
}

struct CasoArchivo {
    const char* que;
    std::string contenido;
    std::string cabecera;  // sent to kApp + "/" after reading
};

void PrintTo(const CasoArchivo& caso, std::ostream* os) {
    *os << caso.que;
}

class Lectura : public testing::TestWithParam<CasoArchivo> {};

TEST_P(Lectura, LeeLoQueSePuedeYDejaElRestoFuera) {
    const auto& caso = GetParam();
    auto t = tarro();
    // No case expects `anterior` back, so loading discards what the jar held even when the file
    // turns out unreadable.
    ASSERT_TRUE(t.guardar(kLogin, "anterior=1; Path=/; Max-Age=60", kAhora));
    t.cargar_archivo(caso.contenido, kAhora);
    EXPECT_EQ(t.cabecera_cookie(kApp + "/", kAhora), caso.cabecera);
}

const std::string kBuena =
    R"({"raw_cookie":"b=1; Path=/","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
    R"("expires":{"AtUtc":"2030-01-01T00:00:00Z"}})";

const std::string kBuenaOtroValor =
    R"({"raw_cookie":"b=2; Path=/","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
    R"("expires":{"AtUtc":"2031-01-01T00:00:00Z"}})";
const std::string kBuenaCaducada =
    R"({"raw_cookie":"b=3; Path=/","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
    R"("expires":{"AtUtc":"2020-01-01T00:00:00Z"}})";

// A bad entry is dropped and its neighbours stay, but text that is not a JSON array, is nested too
// deeply or is too large gives an empty jar, good entry included. The large case pads a valid
// array with kTamanoMaximoArchivo spaces, so size alone can be the reason. An expiry equal to
// kAhora counts as past. Of two entries for one cookie the last decides, even when it has expired:
// then neither is sent, rather than the older value coming back.
INSTANTIATE_TEST_SUITE_P(
    TarroCookies, Lectura,
    testing::Values(
        CasoArchivo{"empty", "", ""}, CasoArchivo{"not JSON", "[{\"raw_cookie\":", ""},
        CasoArchivo{"an object", "{}", ""}, CasoArchivo{"a good entry", "[" + kBuena + "]", "b=1"},
        CasoArchivo{"a good entry among bad ones", "[1,{}," + kBuena + R"(,{"raw_cookie":"x=1"}])", "b=1"},
        CasoArchivo{"expired",
                    R"([{"raw_cookie":"b=1","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
                    R"("expires":{"AtUtc":"2026-03-01T12:00:00Z"}}])",
                    ""},
        CasoArchivo{"a session end",
                    R"([{"raw_cookie":"b=1","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
                    R"("expires":"SessionEnd"}])",
                    ""},
        CasoArchivo{"no domain",
                    R"([{"raw_cookie":"b=1","path":["/",true],"domain":"NotPresent",)"
                    R"("expires":{"AtUtc":"2030-01-01T00:00:00Z"}}])",
                    ""},
        CasoArchivo{"the same name, domain and path twice: the last one",
                    "[" + kBuena + "," + kBuenaOtroValor + "]", "b=2"},
        CasoArchivo{"... also when the last one has expired", "[" + kBuena + "," + kBuenaCaducada + "]", ""},
        CasoArchivo{"nested deeper than an entry can be", "[" + kBuena + ",[[[1]]]]", ""},
        CasoArchivo{"larger than the jar ever writes",
                    "[" + kBuena + std::string(TarroCookies::kTamanoMaximoArchivo, ' ') + "]", ""},
        CasoArchivo{"an unreadable time",
                    R"([{"raw_cookie":"b=1","path":["/",true],"domain":{"HostOnly":"app.quorvia.example"},)"
                    R"("expires":{"AtUtc":"mañana"}}])",
                    ""}),
    [](const testing::TestParamInfo<CasoArchivo>& info) { return "caso_" + std::to_string(info.index); });

TEST(TarroCookies, UnaHoraConDesfaseSeEscribeEnUtc) {
    auto t = tarro();
    t.cargar_archivo(R"([{"raw_cookie":"b=1","path":["/",true],"domain":{"Suffix":"quorvia.example"},)"
                     R"("expires":{"AtUtc":"2030-01-01T02:00:00.250+02:00"}}])",
                     kAhora);
    // 02:00:00.250 at +02:00 is 00:00:00.250 in UTC, and the fraction is dropped on writing.
    EXPECT_EQ(nlohmann::json::parse(t.contenido_archivo(kAhora))[0]["expires"]["AtUtc"],
              "2030-01-01T00:00:00Z");
}

TEST(TarroCookies, GuardarDesdeVariosHilosNoPierdeNinguna) {
    auto t = tarro();
    // Each thread fills 5 hosts (200 / 40) with 40 cookies, under the limit of 50, and the total
    // of 1600 stays under 3000. Nothing is evicted, so a lower count at the end means a lost
    // write.
    constexpr int kHilos = 8, kPorHilo = 200;
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) {
        hilos.emplace_back([&t, h] {
            for (int i = 0; i < kPorHilo; ++i) {
                // spread over hosts, each below the jar's limit per domain
                t.guardar(
                    "https://h" + std::to_string(h) + "-" + std::to_string(i / 40) + ".quorvia.example/",
                    "c" + std::to_string(h) + "_" + std::to_string(i) + "=1; Path=/; Max-Age=60", kAhora);
                // Reads are mixed with the writes so that they meet a jar being changed; the
                // result does not matter.
                t.cabecera_cookie(kApp + "/", kAhora);
            }
        });
    }
    for (auto& hilo : hilos) hilo.join();
    EXPECT_EQ(nlohmann::json::parse(t.contenido_archivo(kAhora)).size(),
              static_cast<std::size_t>(kHilos * kPorHilo));
}

}  // namespace

namespace {

// The names of the jar's cookies that a request to `url` carries.
std::vector<std::string> nombres(const TarroCookies& t, const std::string& url) {
    std::vector<std::string> r;
    const auto cabecera = t.cabecera_cookie(url, kAhora);
    // Walks "a=1; c=3": the first name ends at the `=` at 1, and the next pair starts two past the
    // separator at 3, so at 5. It needs an `=` in each pair, which `guardar` ensures by refusing
    // lines without one.
    for (std::size_t i = 0; i < cabecera.size();) {
        const auto igual = cabecera.find('=', i);
        r.push_back(cabecera.substr(i, igual - i));
        const auto fin = cabecera.find("; ", igual);
        i = fin == std::string::npos ? cabecera.size() : fin + 2;
    }
    return r;
}

// Max-Age makes the cookie persistent; without it the file would leave it out and the total
// counted below would be zero.
std::string linea(const std::string& nombre) {
    return nombre + "=1; Path=/; Max-Age=3600";
}

// Joins plain text without escaping, so `host` and `nombre` must not hold quotes or backslashes.
std::string entrada_archivo(const std::string& host, const std::string& nombre) {
    return R"({"raw_cookie":")" + linea(nombre) + R"(","path":["/",true],"domain":{"HostOnly":")" + host +
           R"("},"expires":{"AtUtc":"2030-01-01T00:00:00Z"}})";
}

}  // namespace

TEST(TarroCookies, PorDominioSeQuedanLasCincuentaMasNuevas) {
    struct Caso {
        const char* que;
        std::vector<std::string> guardadas;  // in order, on one host
        std::size_t quedan;
        std::vector<std::string> fuera;
    };
    std::vector<std::string> cincuenta;
    for (int i = 0; i < 50; ++i) cincuenta.push_back("c" + std::to_string(i));
    auto mas = [&](std::vector<std::string> extra) {
        auto v = cincuenta;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    // Storing c0 again leaves it the oldest, so c50 still pushes it out. Deleting c1 first leaves
    // 49, and c50 then fits without evicting c0: a count of 50 with c1 missing proves that nothing
    // else went.
    const std::vector<Caso> casos = {
        {"fifty fit", cincuenta, 50, {}},
        {"the fifty-first evicts the oldest", mas({"c50"}), 50, {"c0"}},
        {"a replacement keeps its age and goes first", mas({"c0", "c50"}), 50, {"c0"}},
        {"a deletion makes room", mas({"c1=; Max-Age=0", "c50"}), 50, {"c1"}},
    };
    for (const auto& caso : casos) {
        auto t = tarro();
        // A bare name becomes an ordinary line. An entry with `=` is a line of its own, given
        // `Path=/` so that a deletion hits the cookie stored on `/`.
        for (const auto& c : caso.guardadas)
            t.guardar(kLogin, c.find('=') == std::string::npos ? linea(c) : c + "; Path=/", kAhora);
        const auto n = nombres(t, kApp + "/");
        EXPECT_EQ(n.size(), caso.quedan) << caso.que;
        for (const auto& f : caso.fuera)
            EXPECT_EQ(std::count(n.begin(), n.end(), f), 0) << caso.que << ": " << f;
        // another domain is not affected
        t.guardar("https://otra.quorvia.example/", linea("x"), kAhora);
        EXPECT_EQ(nombres(t, "https://otra.quorvia.example/"), std::vector<std::string>{"x"}) << caso.que;
    }
}

TEST(TarroCookies, EnTotalSeQuedanLasTresMilMasNuevas) {
    auto t = tarro();
    // Fifty per host, so the limit per domain evicts nothing, though all the hosts share
    // `quorvia.example`.
    const auto host = [](int i) { return "h" + std::to_string(i / 50) + ".quorvia.example"; };
    // c0 to c3000 is one more than fits: c0 goes, which leaves 49 on h0, and c3000 is alone on h60
    // (3000 / 50).
    for (int i = 0; i <= 3000; ++i)
        t.guardar("https://" + host(i) + "/", linea("c" + std::to_string(i)), kAhora);
    EXPECT_EQ(nlohmann::json::parse(t.contenido_archivo(kAhora)).size(), TarroCookies::kMaximoTotal);
    EXPECT_TRUE(nombres(t, "https://" + host(0) + "/").size() == 49);
    EXPECT_EQ(nombres(t, "https://" + host(3000) + "/"), std::vector<std::string>{"c3000"});
}

TEST(TarroCookies, UnArchivoConDemasiadasDeUnDominioSeQuedaConLasUltimas) {
    std::string archivo = "[";
    // The entries share one expiry, so age has to come from their position: of c0 to c59 the first
    // ten go, which makes c9 the last one out and c10 the first one kept.
    for (int i = 0; i < 60; ++i)
        archivo += (i ? "," : "") + entrada_archivo("app.quorvia.example", "c" + std::to_string(i));
    archivo += "]";
    auto t = tarro();
    t.cargar_archivo(archivo, kAhora);
    const auto n = nombres(t, kApp + "/");
    ASSERT_EQ(n.size(), 50u);
    EXPECT_EQ(std::count(n.begin(), n.end(), "c9"), 0);
    EXPECT_EQ(std::count(n.begin(), n.end(), "c10"), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), "c59"), 1);
}
