/*
 * Checks the update logic from the bottom up: version parsing and ordering, then reading a
 * manifest and choosing its package, then the whole check against one or more endpoints. No
 * network is used, because comprobar_actualizacion receives its fetch function as an argument and
 * the tests pass lambdas that record each URL and return canned replies. Most tests walk a table
 * of cases and attach the case to the failure message. Error texts are compared as well, so
 * rewording one in the code under test breaks these tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "nucleo/comprobacion_actualizacion.h"
#include "nucleo/manifiesto_actualizacion.h"
#include "nucleo/version_semantica.h"

using namespace quorvia;

namespace {

// Throws on a text that does not parse, so a typo in a test's own version stops that test instead
// of passing for a result.
VersionSemantica v(std::string_view t) {
    auto r = leer_version_semantica(t);
    if (!r) throw std::runtime_error("test version " + std::string(t) + " does not parse");
    return *r;
}

// Returns the message of an ErrorActualizacion, or a marker when f finishes normally. Other
// exception types pass through and fail the test, so using this helper also checks the type of the
// error.
std::string error_de(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorActualizacion& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Build metadata after "+" and a leading "v" do not affect the order. Numeric pre-release parts
// compare as numbers, so beta.2 is below beta.11 although "11" sorts before "2" as text, and a
// pre-release is below its release.
TEST(VersionSemantica, OrdenDePrecedencia) {
    struct Caso {
        const char *a, *b;
        int orden;  // sign of a <=> b
    };
    const std::vector<Caso> casos = {
        {"1.1.6", "1.1.6", 0},
        {"v1.1.6", "1.1.6", 0},
        {"1.1.6+build.7", "1.1.6", 0},
        {"1.1.7", "1.1.6", 1},
        {"1.2.0", "1.1.6", 1},
        {"1.1.6-rc.1", "1.1.6", -1},
        {"1.1.5", "1.1.6", -1},
        {"1.10.0", "1.9.0", 1},
        {"2.0.0", "1.99.99", 1},
        // the chain of the semantic-versioning rules, each lower than the next
        {"1.0.0-alpha", "1.0.0-alpha.1", -1},
        {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
        {"1.0.0-alpha.beta", "1.0.0-beta", -1},
        {"1.0.0-beta", "1.0.0-beta.2", -1},
        {"1.0.0-beta.2", "1.0.0-beta.11", -1},
        {"1.0.0-beta.11", "1.0.0-rc.1", -1},
        {"1.0.0-rc.1", "1.0.0", -1},
        {"1.0.0-rc.1+a", "1.0.0-rc.1+b", 0},
    };
    for (const auto& c : casos) {
        const auto orden = v(c.a) <=> v(c.b);
        // A <=> result can only be compared with zero, so it is reduced to -1, 0 or 1 to match the
        // table.
        const int signo = orden < 0 ? -1 : orden > 0 ? 1 : 0;
        EXPECT_EQ(signo, c.orden) << c.a << " vs " << c.b;
        // The swapped comparison must give the opposite sign, which catches an ordering that holds
        // in one direction only.
        const auto inverso = v(c.b) <=> v(c.a);
        EXPECT_EQ(inverso < 0 ? -1 : inverso > 0 ? 1 : 0, -c.orden) << c.b << " vs " << c.a;
    }
}

// Each text breaks one rule: too few or too many numbers, leading zeros, empty or badly spelled
// suffixes, a doubled or capital "v", surrounding spaces, or a number with too many digits to
// hold.
TEST(VersionSemantica, TextosQueNoSonVersiones) {
    for (const char* t : {"", "1.1", "1.1.6.1", "01.1.6", "1.01.6", "1.1.6-", "1.1.6-rc..1", "1.1.6-01",
                          "1.1.6+", "1.1.6-rc_1", "vv1.1.6", "V1.1.6", " 1.1.6", "1.1.6 ", "1.1.x", "-1.1.6",
                          "1.1.99999999999999999999"})
        EXPECT_FALSE(leer_version_semantica(t)) << '"' << t << '"';
    // Writing a version back drops the leading "v" but keeps the build metadata, though ordering
    // ignores it.
    EXPECT_EQ(v("v1.2.3-rc.1+exp.sha.5114f85").texto(), "1.2.3-rc.1+exp.sha.5114f85");
    // Pre-release parts are split at the dots and kept as text. A lone "0" is valid, while "01" is
    // refused above.
    EXPECT_EQ(v("1.1.6-0.3.7").prelanzamiento, (std::vector<std::string>{"0", "3", "7"}));
}

TEST(ManifiestoActualizacion, LecturaYPaqueteDeEstaPlataforma) {
    const auto m =
        leer_manifiesto(R"({"version":"v1.2.0","notes":"Novedades","pub_date":"2024-05-01T10:00:00Z",
        "platforms":{"windows-x86_64-msi":{"signature":"w","url":"https://d.example/w.msi"},
                     "linux-x86_64":{"signature":"l","url":"https://d.example/l.deb"},
                     "linux-x86_64-deb":{"signature":"d","url":"https://d.example/d.deb"}}})",
                        kPlataformasActualizacion);
    EXPECT_EQ(m.version.texto(), "1.2.0");
    EXPECT_EQ(m.notas, "Novedades");
    EXPECT_EQ(m.fecha, "2024-05-01T10:00:00Z");
    EXPECT_EQ(m.paquete.url, "https://d.example/d.deb");  // the .deb key wins over the generic one
    EXPECT_EQ(m.paquete.firma, "d");
    EXPECT_EQ(m.crudo.at("notes"), "Novedades");

    // The version may come under "name" instead of "version". With only the generic key present,
    // that package is taken, and the absent notes and date stay empty rather than failing.
    const auto generico = leer_manifiesto(
        R"({"name":"1.1.7","platforms":{"linux-x86_64":{"signature":"l","url":"https://d.example/l.deb"}}})",
        kPlataformasActualizacion);
    EXPECT_EQ(generico.version.texto(), "1.1.7");
    EXPECT_EQ(generico.paquete.url, "https://d.example/l.deb");
    EXPECT_FALSE(generico.notas);
    EXPECT_FALSE(generico.fecha);

    // Without "platforms", the package is read from the top-level url and signature. The date also
    // shows that fractional seconds and a numeric offset are accepted.
    const auto sin_plataformas = leer_manifiesto(
        R"({"version":"1.1.7","url":"https://d.example/x.deb","signature":"s","pub_date":"2024-05-01T10:00:00.5+02:00"})",
        kPlataformasActualizacion);
    EXPECT_EQ(sin_plataformas.paquete.url, "https://d.example/x.deb");
    EXPECT_EQ(sin_plataformas.paquete.firma, "s");
}

TEST(ManifiestoActualizacion, ErroresConSusTextos) {
    const std::string no_deserializa = "failed to deserialize update response: ";
    struct Caso {
        const char* cuerpo;
        // Only the start is compared, because the rest of a parse error is worded by the JSON
        // library.
        std::string empieza;
    };
    // Replies that cannot be read as a manifest carry the deserialize prefix. The last three cases
    // are readable but offer no usable package, and their messages come without it. An entry for
    // this platform that lacks its signature still counts as unreadable.
    const std::vector<Caso> casos = {
        {"{broken", no_deserializa + "[json.exception.parse_error"},
        {"", no_deserializa + "[json.exception.parse_error"},
        {"[1,2]", no_deserializa + "the update response is not a JSON object"},
        {R"({"notes":"x","url":"u","signature":"s"})", no_deserializa + "missing field `version`"},
        {R"({"version":7,"url":"u","signature":"s"})", no_deserializa + "`version` is not a string"},
        {R"({"version":"1.2","url":"u","signature":"s"})",
         no_deserializa + "`1.2` is not a semantic version"},
        {R"({"version":"1.2.0","notes":5,"url":"u","signature":"s"})",
         no_deserializa + "`notes` is not a string"},
        {R"({"version":"1.2.0","pub_date":"yesterday","url":"u","signature":"s"})",
         no_deserializa + "`pub_date` is not an RFC 3339 date and time"},
        {R"({"version":"1.2.0","pub_date":"2024-05-01","url":"u","signature":"s"})",
         no_deserializa + "`pub_date` is not an RFC 3339 date and time"},
        {R"({"version":"1.2.0","platforms":[]})", no_deserializa + "`platforms` is not an object"},
        {R"({"version":"1.2.0","platforms":{"linux-x86_64":{"url":"u"}}})",
         no_deserializa + "missing field `signature` in platform `linux-x86_64`"},
        {R"({"version":"1.2.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s"}}})",
         "None of the fallback platforms `[\"linux-x86_64-deb\", \"linux-x86_64\"]` were found in the "
         "response "
         "`platforms` object"},
        {R"({"version":"1.2.0","signature":"s"})", "the `url` field was not set on the updater response"},
        {R"({"version":"1.2.0","url":"u"})", "the `signature` field was not set on the updater response"},
    };
    for (const auto& c : casos) {
        const auto e = error_de([&] { leer_manifiesto(c.cuerpo, kPlataformasActualizacion); });
        EXPECT_TRUE(e.starts_with(c.empieza)) << c.cuerpo << "\n  -> " << e;
    }
}

// Nesting is limited for the whole document, even inside a field like "x" that the reader has no
// use for. In the text case the escaped quote must not end the string for the depth count; the
// notes then hold 500 brackets, one quote and one brace, 502 characters.
TEST(ManifiestoActualizacion, UnoAnidadoSinFinOConUnNumeroDesmedidoNoSeLee) {
    const std::string no_deserializa = "failed to deserialize update response: ";
    // The enclosing object counts as a level: 127 arrays make 128 and are read, 128 arrays make
    // 129 and are refused. The null notes also show that an optional field may be null.
    const auto anidado = [](std::size_t niveles) {
        return R"({"version":"1.2.0","url":"u","signature":"s","notes":null,"x":)" +
               std::string(niveles, '[') + std::string(niveles, ']') + "}";
    };
    // the object and 127 arrays are as deep as a manifest may be
    EXPECT_EQ(leer_manifiesto(anidado(127), kPlataformasActualizacion).paquete.url, "u");
    for (const std::size_t niveles : {128u, 50'000u})
        EXPECT_EQ(error_de([&] { leer_manifiesto(anidado(niveles), kPlataformasActualizacion); }),
                  no_deserializa + "nested deeper than 128 levels")
            << niveles;
    // brackets inside texts are no nesting
    EXPECT_EQ(leer_manifiesto(R"({"version":"1.2.0","url":"u","signature":"s","notes":")" +
                                  std::string(500, '[') + R"(\"{"})",
                              kPlataformasActualizacion)
                  .notas->size(),
              502u);
    // 1e999 is beyond the range of a double. The failure must arrive as an ErrorActualizacion with
    // the usual prefix, since error_de catches nothing else.
    const auto enorme = error_de([&] {
        leer_manifiesto(R"({"version":"1.2.0","url":"u","signature":"s","x":1e999})",
                        kPlataformasActualizacion);
    });
    EXPECT_TRUE(enorme.starts_with(no_deserializa)) << enorme;
}

TEST(ComprobacionActualizacion, RespuestasDelPuntoFinal) {
    const auto actual = v("1.1.6");
    const std::string plataforma =
        R"("platforms":{"linux-x86_64-deb":{"signature":"s","url":"https://d.example/p.deb"}})";
    // A case with neither version nor error expects a normal answer that offers no update.
    struct Caso {
        const char* que;
        RespuestaManifiesto respuesta;
        std::optional<std::string> version;  // of the update, when there is one
        std::string error;                   // when the check fails
    };
    // Only a version above 1.1.6 is offered, so 1.1.6-rc.1 and 1.0.9 give nothing, and neither
    // does a 204. The last case fails although its version is older: a missing platform is
    // reported before the age of the version can settle the matter.
    const std::vector<Caso> casos = {
        {"same version", {200, R"({"version":"1.1.6",)" + plataforma + "}"}, {}, {}},
        {"same version with v", {200, R"({"version":"v1.1.6",)" + plataforma + "}"}, {}, {}},
        {"patch", {200, R"({"version":"1.1.7",)" + plataforma + "}"}, "1.1.7", {}},
        {"minor with v", {200, R"({"version":"v1.2.0",)" + plataforma + "}"}, "1.2.0", {}},
        {"pre-release of the same", {200, R"({"version":"1.1.6-rc.1",)" + plataforma + "}"}, {}, {}},
        {"downgrade", {200, R"({"version":"1.0.9",)" + plataforma + "}"}, {}, {}},
        {"no content", {204, ""}, {}, {}},
        {"not found", {404, "nope"}, {}, "Could not fetch a valid release JSON from the remote"},
        {"server error", {500, "{}"}, {}, "Could not fetch a valid release JSON from the remote"},
        {"broken JSON", {200, "{"}, {}, "failed to deserialize update response: "},
        {"foreign platform of an older version",
         {200, R"({"version":"1.0.0","platforms":{"windows-x86_64":{"signature":"s","url":"https://d/w"}}})"},
         {},
         "None of the fallback platforms"},
    };
    const std::vector<std::string> puntos{"https://d.example/latest.json"};
    for (const auto& c : casos) {
        std::vector<std::string> pedidas;
        const PedirManifiesto pedir = [&](const std::string& url) {
            pedidas.push_back(url);
            return c.respuesta;
        };
        // Both outcomes are checked against the same row: an answer where an error was expected
        // fails in the try block, and an error where an answer was expected fails in the handler.
        try {
            const auto r = comprobar_actualizacion(puntos, actual, pedir);
            EXPECT_TRUE(c.error.empty()) << c.que << ": answered instead of failing";
            EXPECT_EQ(r ? std::optional(r->version.texto()) : std::nullopt, c.version) << c.que;
        } catch (const ErrorActualizacion& e) {
            EXPECT_FALSE(c.error.empty()) << c.que << ": " << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with(c.error)) << c.que << ": " << e.what();
        }
        // The endpoint must be asked exactly once in every case, including those that fail.
        EXPECT_EQ(pedidas, puntos) << c.que;
    }
}

TEST(ComprobacionActualizacion, PuntosFinalesYTransporte) {
    const auto actual = v("1.1.6");
    std::vector<std::string> pedidas;
    // The first key is the address with its placeholders already filled in: 1.1.6, then linux,
    // x86_64 and deb. A wrongly filled address is not in the map, so at throws instead of giving a
    // reply.
    std::map<std::string, RespuestaManifiesto> respuestas{
        {"https://a.example/u?v=1.1.6&t=linux-x86_64-deb", {503, ""}},
        {"https://b.example/latest.json",
         {200, R"({"version":"1.1.7","url":"https://b/p.deb","signature":"s"})"}},
    };
    const PedirManifiesto pedir = [&](const std::string& url) {
        pedidas.push_back(url);
        if (url.starts_with("https://lento.")) throw ErrorActualizacion("Timeout was reached");
        return respuestas.at(url);
    };
    // A failing endpoint moves on to the next; placeholders are filled in.
    const std::vector<std::string> dos{
        "https://a.example/u?v={{current_version}}&t={{target}}-{{arch}}-{{bundle_type}}",
        "https://b.example/latest.json"};
    const auto r = comprobar_actualizacion(dos, actual, pedir);
    // ASSERT stops the test here, because the next line dereferences r.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->version.texto(), "1.1.7");
    // Both addresses appear, in list order: the 503 from the first did not end the check, and the
    // second was asked only once.
    EXPECT_EQ(pedidas, (std::vector<std::string>{"https://a.example/u?v=1.1.6&t=linux-x86_64-deb",
                                                 "https://b.example/latest.json"}));

    // The transport's own text reaches the page.
    const std::vector<std::string> lento{"https://lento.example/latest.json"};
    EXPECT_EQ(error_de([&] { comprobar_actualizacion(lento, actual, pedir); }), "Timeout was reached");

    // Only https, and nothing is fetched otherwise.
    pedidas.clear();
    for (const char* url :
         {"http://d.example/latest.json", "file:///etc/passwd", "https://", "latest.json"}) {
        const std::vector<std::string> uno{url};
        EXPECT_EQ(error_de([&] { comprobar_actualizacion(uno, actual, pedir); }),
                  std::string("the update endpoint must be an https URL: ") + url);
    }
    // An empty list has its own message, distinct from the one for an unsuitable address.
    EXPECT_EQ(error_de([&] { comprobar_actualizacion({}, actual, pedir); }),
              "no update endpoint is configured");
    // The list was cleared before the refused addresses, so finding it empty shows that pedir was
    // not called for them.
    EXPECT_TRUE(pedidas.empty());
}
