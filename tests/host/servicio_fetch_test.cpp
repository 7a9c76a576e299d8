/*
 * Drives the HTTP fetch service with the calls the bridge makes, with a mute application and with
 * work run on the calling thread. A test builds the service on a temporary folder, sets it up with
 * `configurar`, sends commands through `llamar`, and ends with `al_salir`, which also writes the
 * cookie file. Refusals are compared by their exact text. No request goes out to a server: the
 * cases stop at an argument error, at the scope, or at a request created and not sent. The last
 * test covers how an answer is turned into JSON.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "contexto/tabla_permisos.h"
#include "nucleo/mensaje_puente.h"
#include "servicios/servicio_fetch.h"

using namespace quorvia;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The service's set-up asks nothing of the application.
struct AplicacionMuda : Aplicacion {
    std::vector<std::string> args;
    Ventana* ventana(std::string_view) override { return nullptr; }
    std::vector<Ventana*> ventanas() override { return {}; }
    std::optional<EstadoBandeja> estado_bandeja() override { return std::nullopt; }
    Bandeja* bandeja() override { return nullptr; }
    const std::vector<std::string>& argumentos() const override { return args; }
    void salir(int) override {}
    void en_hilo_ui(std::function<void()> t) override { t(); }
};

class ServicioFetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two test processes that run at the same time out of each other's
        // folder. Leftovers of an earlier process with the same id are removed next.
        raiz_ = fs::path(::testing::TempDir()) / ("servicio-fetch-" + std::to_string(::getpid()));
        fs::remove_all(raiz_);
        datos_ = raiz_ / "com.varnok.quorvia";
    }
    void TearDown() override { fs::remove_all(raiz_); }

    // An absent `carpeta` stands for a system that gives no data folder. `en_trabajo` runs a task
    // before returning; `llamar` waits on a future all the same, so it does not depend on that.
    std::unique_ptr<ServicioFetch> servicio(std::optional<std::string> carpeta) {
        return std::make_unique<ServicioFetch>(ServicioFetch::Ajustes{
            .carpeta_datos = std::move(carpeta), .cliente = {}, .en_trabajo = [](std::function<void()> t) {
                t();
            }});
    }

    // As the bridge calls it: with the scope the table grants the window; waits for the answer.
    static Respuesta llamar(Servicio& s, const std::string& comando, json args,
                            const std::string& ventana = "main") {
        LlamadaComando l{comando, std::move(args), ventana};
        // `value()` throws when the table grants the window nothing for this command, so a test
        // can use this helper just with commands the table knows for that window.
        l.ambito = tabla_permisos().decidir(comando, ventana, true).value();
        // Shared, since `std::function` needs a copyable callable and a promise can only be moved.
        // It also keeps the promise alive if the answer comes after the wait below has given up.
        auto p = std::make_shared<std::promise<Respuesta>>();
        auto f = p->get_future();
        EXPECT_TRUE(s.atender(l, [p](Respuesta r) { p->set_value(std::move(r)); })) << comando;
        // A lost answer becomes a failed comparison after 20 seconds instead of a hung run.
        if (f.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            return Respuesta::fallo("no answer");
        return f.get();
    }

    fs::path raiz_, datos_;
    AplicacionMuda app_;
};

const json kPeticion = {
    {"url", "http://127.0.0.1:8020/x"}, {"method", "GET"}, {"headers", json::array()}, {"body", nullptr}};

// Throws on a timeout, because `false` is a real answer here: a name with no body behind it.
bool esperar_bool(std::future<bool>& f) {
    if (f.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        throw std::runtime_error("no answer");
    return f.get();
}

// Adds or replaces top-level keys in a copy, so kPeticion stays intact for the next case: `rid` is
// added, `url` is replaced.
json con(json base, const json& cambios) {
    base.update(cambios);
    return base;
}

}  // namespace

TEST_F(ServicioFetchTest, SinCarpetaOSinArchivoNoArranca) {
    EXPECT_EQ(servicio(std::nullopt)->configurar(app_), "could not resolve app local data path");
    fs::create_directories(raiz_);
    // A regular file where a parent folder is needed makes the creation fail for root too, which
    // removed permissions would not do.
    std::ofstream(raiz_ / "fichero") << "x";
    const auto error = servicio((raiz_ / "fichero" / "datos").string())->configurar(app_);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("could not create the data folder ")) << *error;

    // Without `configurar` the service still takes the command and answers with a failure, rather
    // than declining it.
    auto sin_configurar = servicio(datos_.string());
    EXPECT_EQ(llamar(*sin_configurar, "http|fetch", kPeticion).error, "the HTTP fetch service is not set up");
}

TEST_F(ServicioFetchTest, RechazaArgumentosYUrlsFueraDelAmbito) {
    auto s = servicio(datos_.string());
    ASSERT_EQ(s->configurar(app_), std::nullopt);
    struct Caso {
        std::string comando;
        json args;
        std::string error;
    };
    // The expected texts also show which check comes first. A body of "eA==" is good Base64 for
    // "x", so that case gets past decoding and fails on the GET method. Request 77 does not exist,
    // yet with a `bodyChannel` of the wrong type the answer is about the argument: arguments are
    // checked before the request is looked up. Ids must be positive whole numbers, so 0, -3 and
    // 1.5 are refused alike. The scope holds for a request sent at once too.
    const std::vector<Caso> casos = {
        {"http|fetch", json::object(),
         "invalid args `url` for command `http|fetch`: missing required key url"},
        {"http|fetch", con(kPeticion, {{"headers", {{"a"}}}}),
         "invalid args `headers` for command `http|fetch`: expected a list of [name, value] pairs of "
         "strings"},
        {"http|fetch", con(kPeticion, {{"headers", json::array({json::array({"a", 1})})}}),
         "invalid args `headers` for command `http|fetch`: expected a list of [name, value] pairs of "
         "strings"},
        {"http|fetch", con(kPeticion, {{"body", "no es base64!"}}),
         "invalid args `body` for command `http|fetch`: expected Base64 text"},
        {"http|fetch", con(kPeticion, {{"body", 12}}),
         "invalid args `body` for command `http|fetch`: expected Base64 text or null, found a number"},
        {"http|fetch", con(kPeticion, {{"headers", json::array({json::array({"X-A", "1\r\nX-B: 2"})})}}),
         "invalid value of header X-A"},
        {"http|fetch", con(kPeticion, {{"method", "GET"}, {"body", "eA=="}}),
         "a GET request cannot have a body"},
        {"http|fetch", con(kPeticion, {{"url", "http://127.0.0.1:8021/x"}}),
         "url not allowed on the configured scope: http://127.0.0.1:8021/x"},
        {"http|fetch", con(kPeticion, {{"url", "http://otro.example:8020/"}}),
         "url not allowed on the configured scope: http://otro.example:8020/"},
        {"http|fetch", con(kPeticion, {{"url", "file:///etc/passwd"}}),
         "url not allowed on the configured scope: file:///etc/passwd"},
        {"http|fetch_send",
         {{"rid", "1"}},
         "invalid args `rid` for command `http|fetch_send`: expected a number, found a string"},
        {"http|fetch_read_body",
         {{"rid", 1.5}},
         "invalid args `rid` for command `http|fetch_read_body`: expected a request id"},
        {"http|fetch_cancel",
         {{"rid", 0}},
         "invalid args `rid` for command `http|fetch_cancel`: expected a request id"},
        {"http|fetch_send", {{"rid", 77}}, "unknown fetch request: 77"},
        {"http|fetch", con(kPeticion, {{"rid", -3}}),
         "invalid args `rid` for command `http|fetch`: expected a request id"},
        {"http|fetch_send",
         {{"rid", 77}, {"bodyChannel", "sí"}},
         "invalid args `bodyChannel` for command `http|fetch_send`: expected a boolean, found a string"},
        {"http|fetch", con(kPeticion, {{"send", true}}),
         "invalid args `send` for command `http|fetch`: a request sent at once is named by the page's "
         "`rid`"},
        {"http|fetch", con(kPeticion, {{"rid", 5}, {"send", 1}}),
         "invalid args `send` for command `http|fetch`: expected a boolean, found a number"},
        {"http|fetch", con(kPeticion, {{"rid", 5}, {"send", true}, {"url", "http://127.0.0.1:8021/x"}}),
         "url not allowed on the configured scope: http://127.0.0.1:8021/x"},
    };
    for (const auto& c : casos) EXPECT_EQ(llamar(*s, c.comando, c.args).error, c.error) << c.args.dump();
    s->al_salir();
}

TEST_F(ServicioFetchTest, LasPeticionesSonDeSuVentanaYAcabanConSuPagina) {
    auto s = servicio(datos_.string());
    ASSERT_EQ(s->configurar(app_), std::nullopt);
    // Without a `rid` from the page the service picks the id. The request now exists but has not
    // been sent.
    const auto rid = llamar(*s, "http|fetch", kPeticion).valor;
    ASSERT_TRUE(rid.is_number_unsigned()) << rid.dump();
    const auto desconocida = "unknown fetch request: " + rid.dump();
    // another window can neither send nor end it
    EXPECT_EQ(llamar(*s, "http|fetch_send", {{"rid", rid}}, "panel-x").error, desconocida);
    // Cancelling from the wrong window answers success and changes nothing: the read below still
    // finds the request, waiting for a response.
    EXPECT_TRUE(llamar(*s, "http|fetch_cancel", {{"rid", rid}}, "panel-x").ok);
    EXPECT_TRUE(llamar(*s, "http|fetch_cancel_body", {{"rid", rid}}, "panel-x").ok);
    EXPECT_EQ(llamar(*s, "http|fetch_read_body", {{"rid", rid}}).error,
              "fetch request " + rid.dump() + " has no response yet");
    // its own page ending takes it
    s->al_terminar_pagina("main");
    EXPECT_EQ(llamar(*s, "http|fetch_send", {{"rid", rid}}).error, desconocida);
    // commands of the service it does not serve are the bridge's to refuse
    LlamadaComando otra{"http|otra", json::object(), "main"};
    // Called directly, because `llamar` counts a declined command as a failure.
    EXPECT_FALSE(s->atender(otra, [](Respuesta) {}));
    s->al_salir();
}

TEST_F(ServicioFetchTest, UnIdElegidoPorLaPaginaYLasDireccionesDeCuerpos) {
    auto s = servicio(datos_.string());
    ASSERT_EQ(s->configurar(app_), std::nullopt);
    EXPECT_EQ(llamar(*s, "http|fetch", con(kPeticion, {{"rid", 41}})).valor, 41);
    EXPECT_EQ(llamar(*s, "http|fetch", con(kPeticion, {{"rid", 41}})).error,
              "fetch request 41 already exists");
    // Ids are kept per window, so 41 is free here although "main" holds it.
    EXPECT_EQ(llamar(*s, "http|fetch", con(kPeticion, {{"rid", 41}}), "panel-x").valor, 41);
    EXPECT_EQ(llamar(*s, "http|fetch", con(kPeticion, {{"rid", 41}, {"send", true}})).error,
              "fetch request 41 already exists");

    // names below its own branch are the service's, and a made-up one names nothing
    const auto abrir = [&](std::string_view nombre) {
        auto p = std::make_shared<std::promise<bool>>();
        auto f = p->get_future();
        const bool suyo = s->abrir_cuerpo(
            nombre, "main", [p](std::unique_ptr<FuenteCuerpo> fuente) { p->set_value(fuente != nullptr); });
        return suyo ? std::optional(esperar_bool(f)) : std::nullopt;
    };
    EXPECT_EQ(abrir("otro/abc"), std::nullopt);
    // An optional holding false, which is not equal to an empty one.
    EXPECT_EQ(abrir("fetch/abc"), false);
    EXPECT_EQ(abrir("fetch/"), false);
    s->al_salir();
    EXPECT_EQ(abrir("fetch/abc"), false);  // after the exit as well
}

TEST_F(ServicioFetchTest, LeeElArchivoAlArrancarYLoGuardaAlSalir) {
    fs::create_directories(datos_);
    const auto archivo = datos_ / ".cookies";
    // Written before `configurar`, so that the set-up finds one cookie far from its expiry and one
    // long past it.
    std::ofstream(archivo)
        << R"([{"raw_cookie":"vigente=1; Path=/","path":["/",true],"domain":{"HostOnly":"127.0.0.1"},"expires":{"AtUtc":"2999-01-01T00:00:00Z"}},)"
           R"({"raw_cookie":"vieja=2; Path=/","path":["/",true],"domain":{"HostOnly":"127.0.0.1"},"expires":{"AtUtc":"2001-01-01T00:00:00Z"}}])";
    auto s = servicio(datos_.string());
    ASSERT_EQ(s->configurar(app_), std::nullopt);
    // Rewrites the file: `vigente` must survive the round trip and `vieja` must be gone, which
    // leaves one entry. No instant is passed in here, so the years 2999 and 2001 keep the outcome
    // fixed.
    s->al_salir();
    const auto escrito = json::parse(leer(archivo));
    ASSERT_EQ(escrito.size(), 1u);
    EXPECT_EQ(escrito[0]["raw_cookie"], "vigente=1; Path=/");
}

TEST(RespuestaEscrita, ElValorYaEscritoVaTalCual) {
    EXPECT_EQ(escribir_respuesta_puente(Respuesta::exito_escrito(R"({"chunk":"AAE=","done":true})")),
              R"({"ok":{"chunk":"AAE=","done":true}})");
    // a failure is still the failure, and an empty text is no value written
    auto fallida = Respuesta::fallo("mal");
    fallida.valor_escrito = "1";
    EXPECT_EQ(escribir_respuesta_puente(fallida), R"({"err":"mal"})");
    // No value of either kind was set, so the answer is null rather than a gap that would break
    // the JSON.
    EXPECT_EQ(escribir_respuesta_puente(Respuesta::exito()), R"({"ok":null})");
}
