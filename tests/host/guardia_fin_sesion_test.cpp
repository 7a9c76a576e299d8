/*
 * Drives the set_session_end_guard command through bridge messages and checks the answer together
 * with what is left in the global stores PETICION_FIN_SESION and MOTIVO_FIN_SESION. Guardia wires
 * a dispatcher and a bridge so that a message is handled, answered and stored before llamar
 * returns. The stores are shared by the whole process, so armar_anterior has to put known values
 * in them before a case whose effect is to be judged. A last test checks
 * defecto_peticion_fin_sesion directly, with no bridge.
 */
#include <gtest/gtest.h>

#include "contexto/tabla_permisos.h"
#include "nucleo/guardia_fin_sesion.h"
#include "nucleo/mensaje_puente.h"
#include "nucleo/puente_comandos.h"

using namespace quorvia;

namespace {

constexpr const char* kPropia = "quorvia-app://quorvia.localhost/index.html";

// The command as the page reaches it: a bridge message text, so that what the parser would otherwise
// drop (a repeated key) is seen as well.
struct Guardia {
    // Tasks run at once on the calling thread. llamar depends on this, because its callback writes
    // to a local variable that is read as soon as atender returns.
    Despachador despachador{[](std::function<void()> t) { t(); }};
    // Declared after despachador because it is built from it, and members are initialised in order
    // of declaration.
    PuenteComandos puente{"clave", despachador, tabla_permisos(), nullptr};
    // The command is registered when puente already exists, so the tests rely on the bridge
    // finding commands added later.
    Guardia() { registrar_guardia_fin_sesion(despachador); }

    // Pastes `args` unparsed into the message, so "{}" gives
    // {"k":"clave","c":"set_session_end_guard","a":{}}. The result stays empty if the bridge does
    // not answer.
    std::optional<Respuesta> llamar(const std::string& args) const {
        std::optional<Respuesta> r;
        puente.atender(R"({"k":"clave","c":"set_session_end_guard","a":)" + args + "}", kPropia, "main",
                       [&](Respuesta x) { r = std::move(x); });
        return r;
    }
};

const PeticionFinSesion kAnterior{"https://antes.example/fich/salidaCierreSesion", {{"rmt", "anterior"}}};

// Fills both stores with values that no case sends, so a test can tell "left alone" from
// "overwritten" and from "cleared".
void armar_anterior() {
    PETICION_FIN_SESION.guardar(kAnterior);
    guardar_motivo_fin_sesion("antes");
}

// Builds the full error text. For example, fallo("peticion", "repeated key `rmt`") gives "invalid
// args `peticion` for command `set_session_end_guard`: repeated key `rmt`".
std::string fallo(const std::string& clave, const std::string& falta) {
    return "invalid args `" + clave + "` for command `set_session_end_guard`: " + falta;
}

}  // namespace

TEST(GuardiaFinSesion, LecturaDeLaPeticionYLoQueQuedaGuardado) {
    const Guardia guardia;
    // An empty optional in `peticion` or `motivo` means that the store must be empty afterwards,
    // which differs from holding "".
    struct Caso {
        std::string args;
        std::string error;  // empty: answered null
        std::optional<PeticionFinSesion> peticion;
        std::optional<std::string> motivo;
    };
    const std::string url = "https://srv.example/QuorviaWeb/restkelo/fich/salidaCierreSesion";
    // The request decides what happens to the reason: {"motivo":"m"} alone clears both stores,
    // while a request with a null reason is stored and the reason cleared. Arguments that are not
    // an object at all are reported under `motivo`. In a fault nothing is half written, even when
    // the other argument was good.
    const std::vector<Caso> casos = {
        // object and array forms; other keys ignored; the same key in different objects is fine
        {R"({"motivo":"Registrando su salida","peticion":{"url":")" + url +
             R"(","cabeceras":{"Accept":"application/json","rmt":"r1","yqid":"7"}}})",
         "", PeticionFinSesion{url, {{"Accept", "application/json"}, {"rmt", "r1"}, {"yqid", "7"}}},
         "Registrando su salida"},
        {R"({"motivo":"m","peticion":[")" + url + R"(",{"rmt":"r2"}]})", "",
         PeticionFinSesion{url, {{"rmt", "r2"}}}, "m"},
        {R"({"motivo":"m","peticion":{"otra":1,"url":"u","cabeceras":{"url":"x"}}})", "",
         PeticionFinSesion{"u", {{"url", "x"}}}, "m"},
        {R"({"motivo":"","peticion":["u",{}]})", "", PeticionFinSesion{"u", {}}, ""},
        // without a request the guard is disarmed, whatever the reason; a request without a reason is
        // stored but does not arm
        {"{}", "", std::nullopt, std::nullopt},
        {R"({"motivo":"m"})", "", std::nullopt, std::nullopt},
        {R"({"motivo":"m","peticion":null})", "", std::nullopt, std::nullopt},
        {R"({"motivo":null,"peticion":["u",{}]})", "", PeticionFinSesion{"u", {}}, std::nullopt},
        {R"({"peticion":["u",{}]})", "", PeticionFinSesion{"u", {}}, std::nullopt},
        // faults: the stored guard stays as it was
        {R"({"motivo":"m","peticion":{"url":"u"}})", fallo("peticion", "missing field `cabeceras`"),
         kAnterior, "antes"},
        {R"({"motivo":"m","peticion":{"cabeceras":{}}})", fallo("peticion", "missing field `url`"), kAnterior,
         "antes"},
        {R"({"motivo":"m","peticion":{"url":5,"cabeceras":{}}})",
         fallo("peticion", "`url` must be a string, found a number"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":{"url":"u","cabeceras":["rmt","r"]}})",
         fallo("peticion", "`cabeceras` must be an object of strings, found an array"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":{"url":"u","cabeceras":{"rmt":"r","yqid":7}}})",
         fallo("peticion", "the header `yqid` in `cabeceras` must be a string, found a number"), kAnterior,
         "antes"},
        {R"({"motivo":"m","peticion":["u",{"rmt":null}]})",
         fallo("peticion", "the header `rmt` in `cabeceras` must be a string, found null"), kAnterior,
         "antes"},
        {R"({"motivo":"m","peticion":["u",{},{}]})",
         fallo("peticion", "expected an array of 2 elements [url, cabeceras], found 3"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":["u"]})",
         fallo("peticion", "expected an array of 2 elements [url, cabeceras], found 1"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":"u"})",
         fallo("peticion",
               "expected an object {url, cabeceras} or an array [url, cabeceras], found a string"),
         kAnterior, "antes"},
        {R"({"motivo":5,"peticion":["u",{}]})", fallo("motivo", "expected a string, found a number"),
         kAnterior, "antes"},
        {R"(["m",["u",{}]])", fallo("motivo", "expected a JSON object of arguments, found an array"),
         kAnterior, "antes"},
        // repeated keys, which a plain parse would settle silently in favour of the last one
        {R"({"motivo":"m","peticion":{"url":"a","url":"b","cabeceras":{}}})",
         fallo("peticion", "repeated key `url`"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":{"url":"a","cabeceras":{},"cabeceras":{}}})",
         fallo("peticion", "repeated key `cabeceras`"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":["u",{"rmt":"r1","rmt":"r2"}]})",
         fallo("peticion", "repeated key `rmt`"), kAnterior, "antes"},
        {R"({"motivo":"m","peticion":["u",{}],"peticion":null})",
         fallo("peticion", "repeated key `peticion`"), kAnterior, "antes"},
    };
    for (const auto& c : casos) {
        // Rearmed for each case, since the one before may have changed the stores. It also shows
        // that a successful "{}" really removes the old values.
        armar_anterior();
        const auto r = guardia.llamar(c.args);
        // Stops the test when there is no answer, because the lines below dereference r.
        ASSERT_TRUE(r) << c.args;
        EXPECT_EQ(r->ok, c.error.empty()) << c.args;
        EXPECT_EQ(r->error, c.error) << c.args;
        // The value is null on success and on failure alike; `ok` and `error` tell them apart.
        EXPECT_EQ(r->valor, nullptr) << c.args;
        EXPECT_EQ(PETICION_FIN_SESION.leer(), c.peticion) << c.args;
        EXPECT_EQ(MOTIVO_FIN_SESION.leer(), c.motivo) << c.args;
    }
    // Arming or disarming the guard must not mark a session end as under way.
    EXPECT_FALSE(FIN_SESION_EN_CURSO.load());
}

// Repeats the keys `c` and `a` of the message itself. Here the whole message is dropped: atender
// gives false and the callback does not run, unlike a repeated key inside the arguments, which is
// answered with an error.
TEST(GuardiaFinSesion, ClaveRepetidaFueraDeLosArgumentosDescartaElMensaje) {
    const Guardia guardia;
    armar_anterior();
    // If the last key won, both texts would run the guard command with {} and clear the stored
    // request, so the check after the loop would notice it.
    for (const std::string texto : {
             R"({"k":"clave","c":"exit_app","c":"set_session_end_guard","a":{}})",
             R"({"k":"clave","c":"set_session_end_guard","a":{"motivo":"m","peticion":["u",{}]},"a":{}})",
         }) {
        const bool atendida = guardia.puente.atender(texto, kPropia, "main", [](Respuesta) { FAIL(); });
        EXPECT_FALSE(atendida) << texto;
    }
    EXPECT_EQ(PETICION_FIN_SESION.leer(), kAnterior);
}

TEST(PeticionFinSesion, DefectosQueImpidenEnviarla) {
    struct Caso {
        PeticionFinSesion peticion;
        std::optional<std::string> defecto;
    };
    const std::string url = "https://srv.example/QuorviaWeb/restkelo/fich/salidaCierreSesion";
    const std::string no_url = "the URL is not an absolute http or https address";
    // The URL with a NUL has its length given (20 + 1 + 14 = 35 bytes), because a plain literal
    // would stop at the NUL and leave a valid address. Header values may be empty or hold tabs and
    // non-ASCII bytes, but CR, LF, NUL and 0x7f are refused. The texts name the header and leave
    // out its value, which may be a secret.
    const std::vector<Caso> casos = {
        {{url, {{"Accept", "application/json"}, {"Content-type", "application/json; charset=UTF-8"}}},
         std::nullopt},
        {{"http://127.0.0.1:8020/x", {{"X-Vacia", ""}, {"X-Tab", "a\tb"}, {"X-Acento", "añ"}}}, std::nullopt},
        {{"HTTPS://SRV.EXAMPLE/", {}}, std::nullopt},
        {{"no es una url", {}}, no_url},
        {{"/QuorviaWeb/restkelo/fich/salidaCierreSesion", {}}, no_url},
        {{"ftp://srv.example/fich", {}}, no_url},
        {{"http:///fich", {}}, no_url},
        {{std::string("https://srv.example/\0@otro.example/", 35), {}}, no_url},
        {{url, {{"Mal nombre", "x"}}}, "invalid header name `Mal nombre`"},
        {{url, {{"", "x"}}}, "invalid header name ``"},
        {{url, {{"X:Y", "x"}}}, "invalid header name `X:Y`"},
        {{url, {{"rmt", "secreto\r\nX-Inyectada: 1"}}}, "invalid value for the header `rmt`"},
        {{url, {{"rmt", std::string("secreto\0", 8)}}}, "invalid value for the header `rmt`"},
        {{url, {{"rmt", "secreto\x7f"}}}, "invalid value for the header `rmt`"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(defecto_peticion_fin_sesion(c.peticion), c.defecto) << c.peticion.url;
}
