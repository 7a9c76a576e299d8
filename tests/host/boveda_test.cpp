/*
 * Exercises the password file, the salt and the Argon2id key, the vault's commands and the opening
 * done ahead of the page, against real files in a temporary folder per test. Entorno holds one
 * Boveda with a clock the test can move, and fills in the snapshot path and client for most
 * commands. The calls follow the page's order: initialize, load_client or create_client, records,
 * then save. To check what reached the disk, tests build a second Boveda over the same folder and
 * salt, or call initialize again on the first.
 */
#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "nucleo/boveda.h"
#include "nucleo/clave_boveda.h"
#include "nucleo/fichero_clave.h"
#include "soporte_boveda.h"

using namespace quorvia;
using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Given to each Boveda in these tests, so a snapshot written by one instance is read back by
// another with the same setting.
constexpr int kRapido = 10;

// --- the password file ------------------------------------------------------------------------

TEST(FicheroClave, PrimerUsoCreaUnaContrasenaYLuegoLaDevuelveIgual) {
    prueba::CarpetaTemporal dir;
    const auto ruta = dir / "sub/carpeta/vault.key";  // the folders are created on the way
    std::ostringstream progreso;
    const auto r = obtener_o_crear_contrasena_boveda(ruta, progreso);
    ASSERT_TRUE(r.ok) << r.error;
    const auto texto = r.valor.get<std::string>();
    // 32 bytes in Base64 take eleven groups of four characters, 44 in all. The last group covers
    // two bytes instead of three, which leaves exactly one '=' at the end.
    EXPECT_EQ(texto.size(), 44u);
    EXPECT_TRUE(texto.ends_with("="));
    // One byte more than the 32 expected, so a password that is too long shows up as n = 33
    // instead of just filling the buffer.
    unsigned char bytes[33];
    std::size_t n = 0;
    // With a null end pointer, sodium_base642bin fails unless it used up the whole text, so stray
    // characters after the password are caught too.
    EXPECT_EQ(sodium_base642bin(bytes, sizeof bytes, texto.data(), texto.size(), nullptr, &n, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    EXPECT_EQ(n, 32u);
    EXPECT_EQ(prueba::leer_texto(ruta), texto) << "no line end";
    // All permission bits are compared, so access for the group or others fails the test as much
    // as a missing owner bit: the mode has to be exactly 0600.
    EXPECT_EQ(std::filesystem::status(ruta).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The same stream is passed again, so the exact comparison below also shows that the second
    // call only read the file and generated nothing.
    const auto otra = obtener_o_crear_contrasena_boveda(ruta, progreso);
    EXPECT_EQ(otra.valor, texto);
    EXPECT_EQ(progreso.str(),
              "PASSWORD FILE -> NO EXISTE, GENERANDO NUEVA\nPASSWORD FILE -> NUEVA GUARDADA\n"
              "PASSWORD FILE -> RECUPERADA\n");
}

// leer_contrasena_boveda answers a missing file and an empty one alike, with nothing, and leaves
// the disk as it was. Once obtener_o_crear_contrasena_boveda has filled the file, both functions
// have to give the same bytes.
TEST(FicheroClave, LaLecturaDelArranqueNuncaCreaLaContrasena) {
    prueba::CarpetaTemporal dir;
    const auto ruta = dir / "vault.key";
    EXPECT_FALSE(leer_contrasena_boveda(ruta));
    EXPECT_FALSE(std::filesystem::exists(ruta));
    prueba::escribir(ruta, Bytes{});
    EXPECT_FALSE(leer_contrasena_boveda(ruta)) << "an empty file holds none";
    std::ostringstream progreso;
    const auto guardada = obtener_o_crear_contrasena_boveda(ruta, progreso).valor.get<std::string>();
    const auto leida = leer_contrasena_boveda(ruta);
    ASSERT_TRUE(leida);
    // The access object gets a name so that it lives while both iterators into its bytes are in
    // use.
    const auto acceso = leida->leer();
    EXPECT_EQ(std::string(acceso.bytes().begin(), acceso.bytes().end()), guardada);
}

// The file is written first and the password asked for afterwards. Any content, even one line end,
// comes back unchanged; a size of zero counts as no password, and the new one has to be in the
// file as well as in the answer.
TEST(FicheroClave, ContenidosExistentes) {
    const struct {
        const char* que;
        std::string contenido;
        bool se_conserva;
    } casos[] = {
        {"only a line end is not empty", "\n", true},
        {"a text is taken as it is, untrimmed", " clave con espacios \n", true},
        {"an empty file gets a new password", "", false},
    };
    for (const auto& c : casos) {
        prueba::CarpetaTemporal dir;
        const auto ruta = dir / "vault.key";
        prueba::escribir(ruta, c.contenido);
        std::ostringstream progreso;
        const auto r = obtener_o_crear_contrasena_boveda(ruta, progreso);
        ASSERT_TRUE(r.ok) << c.que;
        if (c.se_conserva) {
            EXPECT_EQ(r.valor, c.contenido) << c.que;
        } else {
            EXPECT_EQ(r.valor.get<std::string>().size(), 44u) << c.que;
            EXPECT_EQ(prueba::leer_texto(ruta), r.valor.get<std::string>()) << c.que;
        }
    }
}

// The start of each text names the step that failed: reading, creating the folder or deleting.
// Only the refusal of special files is compared in full.
TEST(FicheroClave, ErroresConSusTextos) {
    prueba::CarpetaTemporal dir;
    std::ostringstream progreso;
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so this file can be opened but its
    // content is still an error.
    prueba::escribir(dir / "no-utf8", std::string("\xff\xfe", 2));
    EXPECT_TRUE(obtener_o_crear_contrasena_boveda(dir / "no-utf8", progreso)
                    .error.starts_with("Error leyendo fichero: "));
    // A directory in the place of the file cannot be read as text.
    std::filesystem::create_directory(dir / "carpeta.key");
    EXPECT_TRUE(obtener_o_crear_contrasena_boveda(dir / "carpeta.key", progreso)
                    .error.starts_with("Error leyendo fichero: "));
    // A file in the place of its folder.
    prueba::escribir(dir / "archivo", "x");
    EXPECT_TRUE(obtener_o_crear_contrasena_boveda(dir / "archivo/vault.key", progreso)
                    .error.starts_with("Error creando directorio: "));
    EXPECT_TRUE(borrar_contrasena_boveda(dir / "carpeta.key", progreso)
                    .error.starts_with("Error eliminando fichero: "));
    // A FIFO in its place would wait for a writer for ever; it is refused at once, and so is a device.
    ASSERT_EQ(mkfifo((dir / "fifo.key").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end of file, so reading it to the end would not return
    // either.
    for (const std::string& ruta : {dir / "fifo.key", std::string("/dev/zero")}) {
        EXPECT_EQ(obtener_o_crear_contrasena_boveda(ruta, progreso).error,
                  "Error leyendo fichero: not a regular file")
            << ruta;
        EXPECT_FALSE(leer_contrasena_boveda(ruta)) << ruta;
    }
}

// Deleting an absent file succeeds with a null value and prints nothing; deleting a present one
// gives the same null but reports it. The next request then generates a password again, which must
// not be the old one.
TEST(FicheroClave, BorrarLaContrasena) {
    prueba::CarpetaTemporal dir;
    const auto ruta = dir / "vault.key";
    std::ostringstream progreso;
    const auto ausente = borrar_contrasena_boveda(ruta, progreso);
    EXPECT_TRUE(ausente.ok);
    EXPECT_TRUE(ausente.valor.is_null());
    EXPECT_EQ(progreso.str(), "");

    const auto primera = obtener_o_crear_contrasena_boveda(ruta, progreso).valor.get<std::string>();
    const auto r = borrar_contrasena_boveda(ruta, progreso);
    EXPECT_TRUE(r.ok && r.valor.is_null());
    EXPECT_FALSE(std::filesystem::exists(ruta));
    EXPECT_TRUE(progreso.str().ends_with("PASSWORD FILE -> ELIMINADA\n"));
    const auto segunda = obtener_o_crear_contrasena_boveda(ruta, progreso).valor.get<std::string>();
    EXPECT_NE(segunda, primera);
    // progreso has gathered the output of all the calls in this test, so these two searches cover
    // creating, deleting and creating again.
    EXPECT_EQ(progreso.str().find(primera), std::string::npos) << "the password reached the output";
    EXPECT_EQ(progreso.str().find(segunda), std::string::npos) << "the password reached the output";
}

// --- the salt and the key -----------------------------------------------------------------------

TEST(ClaveBoveda, LaSalSeCreaUnaVezYLaClaveEsLaDelArgon2idDeReferencia) {
    prueba::CarpetaTemporal dir;
    const auto ruta = dir / "salt.txt";
    const auto sal = leer_o_crear_sal(ruta);
    EXPECT_EQ(sal.size(), 32u);
    EXPECT_EQ(prueba::leer(ruta), sal);
    // The second call has to find the saved salt: a new one would give another key for the same
    // password, and earlier snapshots would no longer open.
    EXPECT_EQ(leer_o_crear_sal(ruta), sal);
    EXPECT_NE(sal, Bytes(32, 0));

    // The reference tool takes the salt as a text: a 32-character one stands for the raw bytes.
    const std::string sal_texto = "0123456789abcdef0123456789abcdef";
    // Only Base64 characters, so the text passes unchanged through the shell's single quotes.
    // printf '%s' adds no line end, which argon2 would hash as part of the password.
    const std::string contrasena = "dXJhbmRvbSBwYXNzd29yZCBvZiA0NCBjaGFyYWN0ZXI=";
    // The options ask for Argon2id with 2 passes, 19456 KiB of memory, one lane and 32 bytes of
    // output in hex. clave_argon2id has to work with the same values, or the two keys differ.
    FILE* p =
        popen(("printf '%s' '" + contrasena + "' | argon2 " + sal_texto + " -id -t 2 -k 19456 -p 1 -l 32 -r")
                  .c_str(),
              "r");
    ASSERT_NE(p, nullptr);
    // The tool prints 64 hex digits and a line end. fgets keeps the line end, and substr(0, 64)
    // drops it before the comparison.
    char hex[80] = {};
    ASSERT_NE(fgets(hex, sizeof hex, p), nullptr);
    pclose(p);
    const auto clave =
        clave_argon2id(MemoriaSegura::copiar(contrasena), Bytes(sal_texto.begin(), sal_texto.end()));
    // 64 hex digits for 32 bytes, and the NUL that sodium_bin2hex writes after them.
    char nuestro[65];
    {
        // The inner block ends the access to the key as soon as its hex form exists.
        auto k = clave.leer();
        sodium_bin2hex(nuestro, sizeof nuestro, k.bytes().data(), k.bytes().size());
    }
    EXPECT_EQ(std::string(hex).substr(0, 64), nuestro);
}

// Tries an empty file and the sizes just below and above 32. Unlike an empty password file, an
// empty salt file is an error and is not filled: the function throws and leaves the file alone.
TEST(ClaveBoveda, UnaSalQueNoTiene32BytesFalla) {
    for (const std::size_t n : {0u, 31u, 33u}) {
        prueba::CarpetaTemporal dir;
        prueba::escribir(dir / "salt.txt", Bytes(n, 1));
        EXPECT_THROW(leer_o_crear_sal(dir / "salt.txt"), std::runtime_error) << n;
        EXPECT_EQ(prueba::leer(dir / "salt.txt").size(), n) << "left as it was";
    }
}

// --- the vault service's commands ---------------------------------------------------------------

struct Entorno {
    // Declared first because the members below build their paths from it; it is therefore also
    // destroyed last, after the vault that works inside the folder.
    prueba::CarpetaTemporal dir;
    std::string hold = dir / "vault.hold";
    std::chrono::system_clock::time_point ahora = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1};
    // The lambda reads ahora through this object at each call, so changing that field moves the
    // vault's time without waiting. It also ties the vault to this object's address, so an Entorno
    // must not be copied or moved.
    Boveda boveda{dir.ruta(), dir / "salt.txt", kRapido, [this] { return ahora; }};

    // Turns an exception into a failed Respuesta, so the tests check thrown and returned errors in
    // the same way.
    Respuesta llamar(const std::string& comando, json args) {
        try {
            return boveda.ejecutar({"vault|" + comando, std::move(args), "main"});
        } catch (const std::exception& e) {
            return Respuesta::fallo(e.what());
        }
    }
    // args is taken by value because two fields are added to it; they replace any the caller gave
    // under the same names.
    Respuesta con_cliente(const std::string& comando, json args = json::object()) {
        args["snapshotPath"] = hold;
        args["client"] = "quorvia";
        return llamar(comando, std::move(args));
    }
    // What the page's remember-me store does to open the vault.
    Respuesta abrir(const std::string& contrasena) {
        auto r = llamar("initialize", {{"snapshotPath", hold}, {"password", contrasena}});
        if (!r.ok) return r;
        // initialize succeeds without a snapshot too, so the missing client is what marks a new
        // vault. Only then is the client created and the vault saved, and the answer is that of
        // the save.
        if (!con_cliente("load_client").ok) {
            con_cliente("create_client");
            return llamar("save", {{"snapshotPath", hold}});
        }
        return r;
    }
};

// Record values travel as JSON arrays of numbers, one per byte.
const json kValor = json::array({123, 34, 97, 34, 125});

TEST(ServicioBoveda, LoGuardadoSeLeeTrasReiniciarYConOtraContrasenaNoAbre) {
    Entorno e;
    ASSERT_TRUE(e.abrir("contrasena").ok);
    EXPECT_TRUE(std::filesystem::exists(e.hold)) << "a new vault is saved at once";
    // A key that was never saved reads as null, not as an error.
    EXPECT_TRUE(e.con_cliente("get_store_record", {{"key", "remember_me"}}).valor.is_null());
    ASSERT_TRUE(e.con_cliente("save_store_record", {{"key", "remember_me"}, {"value", kValor}}).ok);
    ASSERT_TRUE(e.llamar("save", {{"snapshotPath", e.hold}}).ok);

    // A new process: same folder, same salt.
    Boveda otra(e.dir.ruta(), e.dir / "salt.txt", kRapido);
    ASSERT_TRUE(
        otra.ejecutar({"vault|initialize", {{"snapshotPath", e.hold}, {"password", "contrasena"}}, "main"})
            .ok);
    const auto leido =
        otra.ejecutar({"vault|get_store_record",
                       {{"snapshotPath", e.hold}, {"client", "quorvia"}, {"key", "remember_me"}},
                       "main"});
    EXPECT_EQ(leido.valor, kValor);

    // The wrong password meets a vault that is already open. initialize has to fail and also close
    // it, otherwise load_client below would still be answered from the earlier opening.
    const auto mala = e.llamar("initialize", {{"snapshotPath", e.hold}, {"password", "otra contrasena"}});
    EXPECT_FALSE(mala.ok);
    EXPECT_NE(mala.error.find("BadFileKey"), std::string::npos) << mala.error;
    EXPECT_FALSE(e.con_cliente("load_client").ok) << "a failed opening keeps nothing open";
}

TEST(ServicioBoveda, RegistrosClientesYCaducidad) {
    Entorno e;
    ASSERT_TRUE(e.abrir("c").ok);
    e.con_cliente("save_store_record",
                  {{"key", "k"}, {"value", kValor}, {"lifetime", {{"secs", 60}, {"nanos", 0}}}});
    EXPECT_EQ(e.con_cliente("get_store_record", {{"key", "k"}}).valor, kValor);
    // One second past the 60 seconds of the record's lifetime.
    e.ahora += std::chrono::seconds(61);
    EXPECT_TRUE(e.con_cliente("get_store_record", {{"key", "k"}}).valor.is_null()) << "expired";

    e.con_cliente("save_store_record", {{"key", "k"}, {"value", kValor}});
    // Removing gives back the value it removed, and null once the key is gone.
    EXPECT_EQ(e.con_cliente("remove_store_record", {{"key", "k"}}).valor, kValor);
    EXPECT_TRUE(e.con_cliente("remove_store_record", {{"key", "k"}}).valor.is_null());

    const auto otro = e.llamar("load_client", {{"snapshotPath", e.hold}, {"client", "otro"}});
    EXPECT_NE(otro.error.find("client not found"), std::string::npos);
    // Creating an existing client keeps its records.
    e.con_cliente("save_store_record", {{"key", "k"}, {"value", kValor}});
    e.con_cliente("create_client");
    EXPECT_EQ(e.con_cliente("get_store_record", {{"key", "k"}}).valor, kValor);
}

TEST(ServicioBoveda, LlamadasRechazadas) {
    Entorno e;
    // A snapshot path has to lie inside the data folder and must not be the password file, even
    // though that file lies there as well. The path with "/../" begins with the folder's own text,
    // so comparing the start of the string would not be enough to refuse it.
    const struct {
        const char* que;
        std::string comando;
        json args;
        const char* texto;
    } casos[] = {
        {"before initialize", "save", {{"snapshotPath", e.hold}}, "vault not initialized"},
        {"a snapshot outside the data folder",
         "initialize",
         {{"snapshotPath", "/tmp/x.hold"}, {"password", "c"}},
         "snapshot path not allowed"},
        {"a climb out of it",
         "initialize",
         {{"snapshotPath", e.dir.ruta() + "/../x.hold"}, {"password", "c"}},
         "snapshot path not allowed"},
        {"over the password file",
         "initialize",
         {{"snapshotPath", e.dir / "vault.key"}, {"password", "c"}},
         "snapshot path not allowed"},
        {"a password that is not a text",
         "initialize",
         {{"snapshotPath", e.hold}, {"password", 5}},
         "invalid args `password` for command `vault|initialize`"},
        {"a procedure", "execute_procedure", json::object(), "not available"},
    };
    // Every case has to fail, so the vault stays closed through the whole loop and is opened only
    // after it.
    for (const auto& c : casos) {
        const auto r = e.llamar(c.comando, c.args);
        EXPECT_FALSE(r.ok) << c.que;
        EXPECT_NE(r.error.find(c.texto), std::string::npos) << c.que << ": " << r.error;
    }
    ASSERT_TRUE(e.abrir("c").ok);
    // 256 is one more than a byte can hold; the 1 beside it is valid, so the element is refused
    // and not the array.
    const auto r = e.con_cliente("save_store_record", {{"key", "k"}, {"value", json::array({1, 256})}});
    EXPECT_NE(r.error.find("invalid args `value`"), std::string::npos) << r.error;
}

TEST(ServicioBoveda, UnaSalDe31BytesImpideAbrirSinParecerDanada) {
    Entorno e;
    prueba::escribir(e.dir / "salt.txt", Bytes(31, 9));
    const auto r = e.abrir("c");
    ASSERT_FALSE(r.ok);
    // BadFileKey is the sign of a wrong password and "decrypt" that of a damaged snapshot in the
    // other tests. Neither is the trouble here, so the error for a bad salt must contain none of
    // these words.
    for (const char* marca : {"BadFileKey", "failed to decode", "decrypt", "age content"})
        EXPECT_EQ(r.error.find(marca), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(e.hold));
    // Once the salt is removed, the vault opens with a new one.
    std::filesystem::remove(e.dir / "salt.txt");
    EXPECT_TRUE(e.abrir("c").ok);
}

TEST(ServicioBoveda, UnaInstantaneaDanadaNoSeAplicaEnParte) {
    Entorno e;
    ASSERT_TRUE(e.abrir("c").ok);
    e.con_cliente("save_store_record", {{"key", "k"}, {"value", kValor}});
    e.llamar("save", {{"snapshotPath", e.hold}});
    auto archivo = prueba::leer(e.hold);
    // Flips a single bit near the end. The password is right, so the error expected is about
    // decrypting and not about the key.
    archivo[archivo.size() - 5] ^= 1;
    prueba::escribir(e.hold, archivo);
    const auto r = e.llamar("initialize", {{"snapshotPath", e.hold}, {"password", "c"}});
    EXPECT_NE(r.error.find("decrypt"), std::string::npos) << r.error;
    // The record was in memory before the failed initialize, yet it must not be answered from
    // there: the failure leaves the vault closed.
    EXPECT_NE(e.con_cliente("get_store_record", {{"key", "k"}}).error.find("vault not initialized"),
              std::string::npos);
}

// --- opening ahead of the page ------------------------------------------------------------------

// A saved vault holding one record, as the last run of the program left it.
void guardar_con_registro(Entorno& e, const std::string& contrasena, const json& valor) {
    // ASSERT_TRUE returns only from this function, which is why it has to return void; the calling
    // test is marked as failed but goes on. Called twice for one Entorno, it opens the existing
    // snapshot and saves the new value over the old.
    ASSERT_TRUE(e.abrir(contrasena).ok);
    ASSERT_TRUE(e.con_cliente("save_store_record", {{"key", "remember_me"}, {"value", valor}}).ok);
    ASSERT_TRUE(e.llamar("save", {{"snapshotPath", e.hold}}).ok);
}

// What the page's store does at the start, with the service's error texts.
Respuesta abrir_y_leer(Boveda& b, const std::string& hold, const std::string& contrasena) {
    // Reads right after initialize, without load_client. A missing snapshot therefore does not
    // show in the opening but as "client not found" from the read.
    try {
        const auto r =
            b.ejecutar({"vault|initialize", {{"snapshotPath", hold}, {"password", contrasena}}, "main"});
        if (!r.ok) return r;
        return b.ejecutar({"vault|get_store_record",
                           {{"snapshotPath", hold}, {"client", "quorvia"}, {"key", "remember_me"}},
                           "main"});
    } catch (const std::exception& e) {
        return Respuesta::fallo(e.what());
    }
}

TEST(BovedaPorAdelantado, LaAperturaDelArranqueSirveALaPaginaConLaMismaContrasena) {
    Entorno e;
    guardar_con_registro(e, "contrasena", kValor);
    Boveda nueva(e.dir.ruta(), e.dir / "salt.txt", kRapido);
    // Has to run while the salt is still whole, since the key comes from the password and the salt
    // together.
    nueva.abrir_por_adelantado(e.hold, MemoriaSegura::copiar("contrasena"));
    // A key derivation now would fail: the page's opening can only have taken the one done ahead.
    prueba::escribir(e.dir / "salt.txt", Bytes(31, 9));
    const auto r = abrir_y_leer(nueva, e.hold, "contrasena");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.valor, kValor);
    // Taken once: a second opening derives the key again, and meets the broken salt.
    EXPECT_FALSE(abrir_y_leer(nueva, e.hold, "contrasena").ok);
}

TEST(BovedaPorAdelantado, SeDescartaSiLaPaginaLlegaConOtraContrasenaOElArchivoCambio) {
    const json kNuevo = json::array({1, 2, 3});
    // What the page meets: the error of its own opening, or the record it reads.
    const struct {
        const char* que;
        std::function<void(Entorno&)> entretanto;
        std::string contrasena;
        // Null when the page should read valor; otherwise a part of the error expected.
        const char* error;
        json valor;
    } casos[] = {
        {"another password of the same length", [](Entorno&) {}, "contrasenb", "BadFileKey", {}},
        {"a newer save", [&](Entorno& e) { guardar_con_registro(e, "contrasena", kNuevo); }, "contrasena",
         nullptr, kNuevo},
        {"the snapshot removed",
         [](Entorno& e) { std::filesystem::remove(e.hold); },
         "contrasena",
         "client not found",
         {}},
    };
    // Each case opens ahead, changes something through entretanto and then opens as the page does.
    // "contrasenb" differs from the first password only in its last letter, so the whole text has
    // to be compared. After the newer save, reading kNuevo and not kValor shows that the file was
    // read again.
    for (const auto& c : casos) {
        Entorno e;
        guardar_con_registro(e, "contrasena", kValor);
        Boveda nueva(e.dir.ruta(), e.dir / "salt.txt", kRapido);
        nueva.abrir_por_adelantado(e.hold, MemoriaSegura::copiar("contrasena"));
        c.entretanto(e);
        const auto r = abrir_y_leer(nueva, e.hold, c.contrasena);
        if (c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.que << ": " << r.error;
        } else {
            EXPECT_EQ(r.valor, c.valor) << c.que << ": " << r.error;
        }
    }
}

TEST(BovedaPorAdelantado, SinInstantaneaODanadaNoGuardaNadaYLaPaginaVeLoDeSiempre) {
    Entorno e;
    Boveda nueva(e.dir.ruta(), e.dir / "salt.txt", kRapido);
    nueva.abrir_por_adelantado(e.hold, MemoriaSegura::copiar("c"));
    // Without a snapshot the opening has to give up before it reaches the step that creates a
    // missing salt.
    EXPECT_FALSE(std::filesystem::exists(e.dir / "salt.txt")) << "nothing is written ahead of the page";

    guardar_con_registro(e, "c", kValor);
    auto archivo = prueba::leer(e.hold);
    archivo[archivo.size() - 5] ^= 1;
    prueba::escribir(e.hold, archivo);
    // The same Boveda tries again after its first fruitless attempt. The damaged content must not
    // be kept, so the page's own initialize is the one that reports the error.
    nueva.abrir_por_adelantado(e.hold, MemoriaSegura::copiar("c"));
    const auto r = abrir_y_leer(nueva, e.hold, "c");
    EXPECT_NE(r.error.find("decrypt"), std::string::npos) << r.error;
}

}  // namespace
