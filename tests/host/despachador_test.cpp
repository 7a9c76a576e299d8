/*
 * Tests a command dispatcher and the message bridge in front of it without a real window or
 * thread. The dispatcher tests hand calls straight to `despachar_comando` and collect the answers
 * through a callback, with a manual queue in place of the worker. The bridge tests send JSON text
 * with a page URI and a window label, and compare the JSON that comes back, or the absence of an
 * answer. Both groups build their dispatcher with `con_comandos`, whose handlers refer to a queue
 * and a log owned by each test, so those two are declared before it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "contexto/tabla_permisos.h"
#include "nucleo/despachador.h"
#include "nucleo/lector_argumentos.h"
#include "nucleo/mensaje_puente.h"
#include "nucleo/puente_comandos.h"

using namespace quorvia;
using nlohmann::json;

namespace {

// Worker tasks are queued here and run when the test says so, to show what runs off the UI thread.
struct TrabajoManual {
    std::deque<std::function<void()>> cola;
    EjecutorTrabajo ejecutor() {
        // The returned executor keeps `this`, so the object must stay in place and outlive each
        // dispatcher built with it.
        return [this](std::function<void()> t) { cola.push_back(std::move(t)); };
    }
    void ejecutar_todo() {
        while (!cola.empty()) {
            // The task leaves the queue before it runs, so a task that queues another one does not
            // disturb the element in use, and the loop picks up the new one too.
            auto t = std::move(cola.front());
            cola.pop_front();
            t();
        }
    }
};

// Registers three commands answered on the UI thread and one on the worker. `registro` is captured
// by reference and shows which calls got through a handler body.
Despachador con_comandos(TrabajoManual& trabajo, std::vector<std::string>& registro) {
    Despachador d(trabajo.ejecutor());
    d.registrar("set_tray_texts", HiloComando::Ui, [&registro](const LlamadaComando& l) {
        LectorArgumentos a(l.nombre, l.argumentos);
        // Both reads come before the log entry, so a bad argument leaves the log untouched. Their
        // order also decides which name an error carries: an array in place of the object is
        // reported against `abrir`, the first one read.
        const auto abrir = a.texto("abrir");
        const auto salir = a.texto("salir");
        registro.push_back(abrir + "/" + salir);
        return Respuesta::exito();
    });
    d.registrar("set_autostart_enabled", HiloComando::Ui, [](const LlamadaComando& l) {
        return Respuesta::exito(LectorArgumentos(l.nombre, l.argumentos).booleano("enabled"));
    });
    d.registrar("ampliar_ventana", HiloComando::Trabajo, [](const LlamadaComando& l) {
        LectorArgumentos a(l.nombre, l.argumentos);
        return Respuesta::exito(a.numero("ancho") + a.numero("alto"));
    });
    // The explicit return type is needed because a body that only throws would be deduced as
    // returning void. The exception's text, `roto`, becomes the error of the answer.
    d.registrar("falla", HiloComando::Ui,
                [](const LlamadaComando&) -> Respuesta { throw std::runtime_error("roto"); });
    return d;
}

}  // namespace

// The commands in this table are registered for the UI thread, so each answer must be there when
// `despachar_comando` returns; the queue is never run.
TEST(Despachador, ArgumentosYSusTextosDeError) {
    TrabajoManual trabajo;
    std::vector<std::string> registro;
    const auto d = con_comandos(trabajo, registro);
    struct Caso {
        std::string comando;
        json args;
        bool ok;
        json valor;
        std::string error;
    };
    // An explicit null counts as a missing key, while a value of the wrong type gets its own text
    // naming the expected and the found type.
    const std::vector<Caso> casos = {
        {"set_tray_texts", {{"abrir", "Open"}, {"salir", "Quit"}}, true, nullptr, ""},
        {"set_tray_texts",
         {{"abrir", "Open"}},
         false,
         nullptr,
         "invalid args `salir` for command `set_tray_texts`: missing required key salir"},
        {"set_tray_texts",
         {{"abrir", 5}, {"salir", "Quit"}},
         false,
         nullptr,
         "invalid args `abrir` for command `set_tray_texts`: expected a string, found a number"},
        {"set_tray_texts",
         {{"abrir", nullptr}, {"salir", "Quit"}},
         false,
         nullptr,
         "invalid args `abrir` for command `set_tray_texts`: missing required key abrir"},
        {"set_tray_texts", json::array({"Open", "Quit"}), false, nullptr,
         "invalid args `abrir` for command `set_tray_texts`: expected a JSON object of arguments, found an "
         "array"},
        {"set_autostart_enabled",
         {{"enabled", "true"}},
         false,
         nullptr,
         "invalid args `enabled` for command `set_autostart_enabled`: expected a boolean, found a string"},
        {"set_autostart_enabled", {{"enabled", true}}, true, true, ""},
        {"falla", json::object(), false, nullptr, "roto"},
    };
    for (const auto& c : casos) {
        std::optional<Respuesta> r;
        // True means the name was known and the call was taken, not that it succeeded: the rows
        // with bad arguments return true as well.
        ASSERT_TRUE(d.despachar_comando({c.comando, c.args, "main"}, [&](Respuesta x) { r = std::move(x); }));
        ASSERT_TRUE(r) << c.comando;
        EXPECT_EQ(r->ok, c.ok) << c.args.dump();
        EXPECT_EQ(r->valor, c.valor) << c.args.dump();
        EXPECT_EQ(r->error, c.error) << c.args.dump();
    }
    // only the complete call reached the body; the failed ones changed nothing
    EXPECT_EQ(registro, std::vector<std::string>{"Open/Quit"});
}

TEST(Despachador, AsincronosLeenArgumentosEnElTrabajoYContestanUnaVez) {
    TrabajoManual trabajo;
    std::vector<std::string> registro;
    const auto d = con_comandos(trabajo, registro);
    std::vector<Respuesta> respuestas;
    const auto contestar = [&](Respuesta r) { respuestas.push_back(std::move(r)); };
    ASSERT_TRUE(
        d.despachar_comando({"ampliar_ventana", {{"ancho", 1000}, {"alto", 0.5}}, "main"}, contestar));
    ASSERT_TRUE(d.despachar_comando({"ampliar_ventana", {{"ancho", "x"}}, "main"}, contestar));
    // The second call has a bad `ancho`, yet it is not answered here either, which shows that
    // arguments are read inside the queued task and not at dispatch.
    EXPECT_TRUE(respuestas.empty());
    trabajo.ejecutar_todo();
    ASSERT_EQ(respuestas.size(), 2u);
    EXPECT_EQ(respuestas[0].valor, 1000.5);  // an integer JSON number is accepted as a number
    EXPECT_EQ(respuestas[1].error,
              "invalid args `ancho` for command `ampliar_ventana`: expected a number, found a string");
}

TEST(Despachador, NombreDesconocidoNoSeAtiende) {
    TrabajoManual trabajo;
    std::vector<std::string> registro;
    const auto d = con_comandos(trabajo, registro);
    // Names match case-sensitively. An unknown one returns false without calling the callback,
    // which leaves the answer to the caller.
    EXPECT_FALSE(d.despachar_comando({"Set_Tray_Texts", json::object(), "main"}, [](Respuesta) { FAIL(); }));
}

namespace {
struct ServiciosFalsos : ServiciosPuente {
    std::vector<LlamadaComando> vistas;
    bool atender(const LlamadaComando& l, const Contestar& c) override {
        // The call is recorded before its name is looked at, so calls this fake declines can still
        // be counted and inspected.
        vistas.push_back(l);
        if (l.nombre != "deep-link|get_current") return false;
        c(Respuesta::exito("quorvia://x"));
        return true;
    }
};
}  // namespace

// `contestada` is the expected return value of `atender`. `exit_app` is not registered here, yet
// foreign origins get the ACL text and not "not found", so permission is settled before the name
// is looked up.
TEST(Puente, ComprobacionesDeCadaLlamada) {
    TrabajoManual trabajo;
    std::vector<std::string> registro;
    const auto d = con_comandos(trabajo, registro);
    ServiciosFalsos servicios;
    const PuenteComandos puente("clave-buena", d, tabla_permisos(), &servicios);
    const std::string propia = "quorvia-app://quorvia.localhost/index.html";
    const auto mensaje = [](std::string clave, std::string comando, json args = json::object()) {
        return json{{"k", clave}, {"c", comando}, {"a", args}}.dump();
    };
    struct Caso {
        std::string texto;
        std::string uri;
        bool contestada;
        std::string respuesta;  // the JSON the page receives
    };
    const std::vector<Caso> casos = {
        {mensaje("clave-buena", "nada"), propia, true, R"({"err":"Command nada not found"})"},
        {mensaje("clave-buena", "set_tray_texts", {{"abrir", "a"}, {"salir", "b"}}), propia, true,
         R"({"ok":null})"},
        {mensaje("clave-buena", "deep-link|get_current"), propia, true, R"({"ok":"quorvia://x"})"},
        // granted, but no service of this build serves it
        {mensaje("clave-buena", "fs|read_file"), propia, true, R"({"err":"Command fs|read_file not found"})"},
        // not in the permission table
        {mensaje("clave-buena", "fs|rename"), propia, true,
         R"({"err":"Command fs|rename not allowed by ACL"})"},
        {mensaje("clave-buena", "process|restart"), propia, true,
         R"({"err":"Command process|restart not allowed by ACL"})"},
        // foreign origins, look-alikes included, may call nothing
        {mensaje("clave-buena", "exit_app"), "https://example.com/", true,
         R"({"err":"Command exit_app not allowed by ACL"})"},
        {mensaje("clave-buena", "exit_app"), "quorvia-app://quorvia.localhost.example.com/", true,
         R"({"err":"Command exit_app not allowed by ACL"})"},
        {mensaje("clave-buena", "exit_app"), "quorvia-app://quorvia.localhost:8080/", true,
         R"({"err":"Command exit_app not allowed by ACL"})"},
        {mensaje("clave-buena", "exit_app"), "", true, R"({"err":"Command exit_app not allowed by ACL"})"},
        // a wrong key or an unreadable message is dropped without an answer
        {mensaje("clave-mala", "exit_app"), propia, false, ""},
        {mensaje("", "exit_app"), propia, false, ""},
        {"no es json", propia, false, ""},
        {R"({"k":"clave-buena","c":5})", propia, false, ""},
    };
    for (const auto& c : casos) {
        std::optional<std::string> recibida;
        const bool atendida = puente.atender(c.texto, c.uri, "main",
                                             [&](Respuesta r) { recibida = escribir_respuesta_puente(r); });
        EXPECT_EQ(atendida, c.contestada) << c.texto << " @ " << c.uri;
        // A dropped message leaves `recibida` empty and compares equal to "", so the return value
        // checked above is what tells it apart from an answer.
        EXPECT_EQ(recibida.value_or(""), c.respuesta) << c.texto << " @ " << c.uri;
    }
}

TEST(Puente, LosServiciosSoloVenLoQueLaTablaConcedeALaVentana) {
    TrabajoManual trabajo;
    std::vector<std::string> registro;
    const auto d = con_comandos(trabajo, registro);
    ServiciosFalsos servicios;
    const PuenteComandos puente("k", d, tabla_permisos(), &servicios);
    const std::string propia = "quorvia-app://quorvia.localhost/index.html";
    const auto llamar = [&](std::string comando, std::string etiqueta, std::string uri) {
        std::string recibida;
        puente.atender(json{{"k", "k"}, {"c", comando}, {"a", json::object()}}.dump(), uri, etiqueta,
                       [&](Respuesta r) { recibida = escribir_respuesta_puente(r); });
        return recibida;
    };
    // The label must be `main` or start with `panel-`; the next list shows that the hyphen and the
    // letter case both count.
    for (const char* etiqueta : {"main", "panel-x", "panel-informe-1700000000000"})
        EXPECT_EQ(llamar("deep-link|get_current", etiqueta, propia), R"({"ok":"quorvia://x"})") << etiqueta;
    for (const char* etiqueta : {"panel", "panelx", "Main", "", "otra"})
        EXPECT_EQ(llamar("deep-link|get_current", etiqueta, propia),
                  R"({"err":"Command deep-link|get_current not allowed by ACL"})")
            << etiqueta;
    EXPECT_EQ(llamar("deep-link|get_current", "main", "about:blank"),
              R"({"err":"Command deep-link|get_current not allowed by ACL"})");
    // Three accepted labels give three records; the five refused labels and the `about:blank` page
    // add none.
    ASSERT_EQ(servicios.vistas.size(), 3u);  // the refused calls never reached a service

    // a granted call arrives with its command scope and its service's global scope
    llamar("opener|open_path", "panel-x", propia);
    // This refers into the `vistas` vector, so another call through the bridge could reallocate it
    // and leave the reference dangling. The fake declines `opener|open_path`, but it has already
    // stored the call.
    const auto& ambito = servicios.vistas.back().ambito;
    ASSERT_EQ(ambito.permitir.size(), 2u);
    EXPECT_EQ(ambito.permitir[0].patron, "$TEMP/quorvia-downloads/*");
    EXPECT_EQ(ambito.permitir_global.size(), 6u);
}

// Two keys made in a row must differ, and the page script must contain its key verbatim, since
// messages without the right key are dropped.
TEST(Puente, ClavesDeInvocacionSonNuevasEnCadaArranque) {
    const auto a = nueva_clave_invocacion(), b = nueva_clave_invocacion();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    EXPECT_NE(script_puente(a).find(a), std::string::npos);
}
