/*
 * Checks the snapshot format of the vault from the state's bytes up to the file on disk. A state
 * is serialised, compressed as an LZ4 block, encrypted as an age file with a passphrase and put
 * behind a seven-byte header; reading undoes these layers in reverse. The expected bytes are built
 * by hand, and liblz4 and the age tool serve as independent judges, so a mistake made alike in
 * writing and reading would still show. Damaged copies then aim at one layer at a time, and the
 * last tests cover reading and replacing the file itself.
 */
#include <gtest/gtest.h>

#include <lz4.h>
#include <sys/stat.h>

#include <string>

#include "nucleo/bloque_lz4.h"
#include "nucleo/instantanea_boveda.h"
#include "soporte_boveda.h"

using namespace quorvia;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The scrypt work factor as an exponent: 2^10 = 1024 rounds, which keeps the tests quick. It
// stands in the age header as " 10", the text that the work factor case below replaces.
constexpr int kRapido = 10;
// A text key so that the age tool, which reads passphrases from a terminal, can type it.
const std::string kClaveTexto = "0123456789abcdef0123456789abcdef";

// Little-endian, lowest byte first: 1767225600 is 0x6955b900 and becomes 00 b9 55 69 00 00 00 00.
void u64(Bytes& b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// An eight-byte length and then the bytes, with no terminator: "remember_me" takes 8 + 11 = 19
// bytes.
void cadena(Bytes& b, const std::string& s) {
    u64(b, s.size());
    b.insert(b.end(), s.begin(), s.end());
}

const std::string kJson = R"({"uri":"https://app.example","yqid":"persona","rmt":"token"})";

// One client with one record and no expiry. estado_esperado() spells out the same state, so a
// change here needs the same change there.
EstadoBoveda estado_del_programa() {
    EstadoBoveda e;
    ClienteBoveda c;
    c.id = identificador_cliente("quorvia");
    c.creado = {1767225600, 250};
    c.registros.emplace(Bytes{'r', 'e', 'm', 'e', 'm', 'b', 'e', 'r', '_', 'm', 'e'},
                        RegistroBoveda{BytesBorrables(Bytes(kJson.begin(), kJson.end())), std::nullopt});
    e.clientes.push_back(std::move(c));
    return e;
}

// The state of this program written out by hand, field by field; the id is what `openssl dgst -sha512
// -hmac quorvia` gives for "quorvia".
Bytes estado_esperado() {
    Bytes b;
    // The number of clients.
    u64(b, 1);
    const char* id = "dceb3d96e9dea7dca703833c677720d2b2398b74533f4cbe";
    // Two hexadecimal digits make one byte, so the 48 digits give 24 bytes, starting with 0xdc.
    for (int i = 0; i < 48; i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(id + i, 2), nullptr, 16)));
    u64(b, 0);  // keys
    u64(b, 0);  // secret vaults
    u64(b, 1);  // records
    cadena(b, "remember_me");
    cadena(b, kJson);
    b.push_back(0);  // no expiry
    b.push_back(0);  // no scan interval
    u64(b, 1767225600);
    u32(b, 250);
    b.push_back(0);  // never scanned
    return b;
}

// Drops the five letters of "PARTI" and the two version bytes, leaving a plain age file. The input
// must have at least those seven bytes.
Bytes sin_cabecera(const Bytes& instantanea) {
    return Bytes(instantanea.begin() + 7, instantanea.end());
}

TEST(InstantaneaBoveda, ElFormatoByteAByte) {
    const auto clave = MemoriaSegura::copiar(kClaveTexto);
    const auto archivo = escribir_instantanea(estado_del_programa(), clave, kRapido);
    // The age header takes 150 bytes with a two-digit work factor: 22 for the version line, 36 for
    // the scrypt line, 44 for the wrapped key and 48 for the MAC line.
    ASSERT_GT(archivo.size(), 7u + 150u);
    EXPECT_EQ(std::string(archivo.begin(), archivo.begin() + 5), "PARTI");
    EXPECT_EQ(archivo[5], 3);
    EXPECT_EQ(archivo[6], 0);
    const auto bloque = *descifrar_age_scrypt(clave, sin_cabecera(archivo));
    const auto esperado = estado_esperado();
    // Compared before compression, so a wrong field shows up here and not as a decoding failure
    // further on.
    EXPECT_EQ(serializar_estado(estado_del_programa()).operator*(), esperado);
    // The payload is a bare LZ4 block: liblz4 expands it given the size, and so do we.
    Bytes expandido(esperado.size());
    EXPECT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(bloque.data()),
                                  reinterpret_cast<char*>(expandido.data()), static_cast<int>(bloque.size()),
                                  static_cast<int>(expandido.size())),
              static_cast<int>(esperado.size()));
    EXPECT_EQ(expandido, esperado);

    auto leido = leer_instantanea(archivo, clave);
    ASSERT_EQ(leido.clientes.size(), 1u);
    const auto& r =
        leido.clientes[0].registros.at(Bytes{'r', 'e', 'm', 'e', 'm', 'b', 'e', 'r', '_', 'm', 'e'});
    EXPECT_EQ(std::string(r.valor->begin(), r.valor->end()), kJson);
    EXPECT_EQ(leido.clientes[0].creado, (Duracion{1767225600, 250}));
}

TEST(InstantaneaBoveda, LaParteAgeCruzaConLaHerramientaAge) {
    prueba::CarpetaTemporal dir;
    const auto clave = MemoriaSegura::copiar(kClaveTexto);
    // Uses the default work factor, so the tool also has to accept what the program writes in
    // normal use.
    prueba::escribir(dir / "nuestra.age", sin_cabecera(escribir_instantanea(estado_del_programa(), clave)));
    ASSERT_EQ(prueba::en_terminal({"age", "-d", "-o", dir / "bloque", dir / "nuestra.age"}, "passphrase",
                                  kClaveTexto),
              0);
    // expandir_bloque_lz4 gets the block alone and has to find the expanded size by itself.
    EXPECT_EQ(expandir_bloque_lz4(prueba::leer(dir / "bloque")), estado_esperado());

    // A snapshot whose age part the tool wrote.
    prueba::escribir(dir / "bloque.suyo", comprimir_bloque_lz4(estado_esperado()));
    ASSERT_EQ(prueba::en_terminal({"age", "-p", "-o", dir / "suya.age", dir / "bloque.suyo"}, "assphrase",
                                  kClaveTexto),
              0);
    // The tool knows nothing of the seven-byte header, so it is put in front of the tool's output
    // by hand.
    Bytes suya = {'P', 'A', 'R', 'T', 'I', 3, 0};
    const auto age = prueba::leer(dir / "suya.age");
    suya.insert(suya.end(), age.begin(), age.end());
    const auto leido = leer_instantanea(suya, clave);
    ASSERT_EQ(leido.clientes.size(), 1u);
    EXPECT_EQ(leido.clientes[0].id, identificador_cliente("quorvia"));
}

TEST(InstantaneaBoveda, LasInstantaneasDanadasFallanConSuTexto) {
    const auto clave = MemoriaSegura::copiar(kClaveTexto);
    const auto buena = escribir_instantanea(estado_del_programa(), clave, kRapido);
    // Gives a changed copy, so `buena` stays intact for the other cases.
    const auto con = [&](auto cambio) {
        auto a = buena;
        cambio(a);
        return a;
    };
    // Encrypts a bad block with the right key, so that it passes authentication and the fault is
    // met by the LZ4 or state decoder.
    const auto envuelta = [&](Bytes bloque) {
        Bytes a = {'P', 'A', 'R', 'T', 'I', 3, 0};
        const auto age = cifrar_age_scrypt(clave, bloque, kRapido);
        a.insert(a.end(), age.begin(), age.end());
        return a;
    };
    auto bloque = comprimir_bloque_lz4(estado_esperado());
    auto estado_largo = estado_esperado();
    estado_largo.push_back(0);
    // The flipped byte lies after the header (7), the age header (150) and the payload's 16-byte
    // nonce, so it is ciphertext and fails authentication. The 40 stray bytes at the end fail in
    // the same way. A cut at 60 bytes falls inside the scrypt line.
    const struct {
        const char* que;
        Bytes archivo;
        const char* texto;
        const MemoriaSegura* otra_clave = nullptr;
    } casos[] = {
        {"an empty file", {}, "failed to decode"},
        {"wrong magic", con([](Bytes& a) { a[0] = 'Q'; }), "failed to decode"},
        {"wrong version", con([](Bytes& a) { a[5] = 2; }), "failed to decode"},
        {"a truncated header", Bytes(buena.begin(), buena.begin() + 60), "age content"},
        {"a wrong key", buena, "BadFileKey"},
        {"work factor 24", con([](Bytes& a) {
             // Same length, so nothing else moves. Trying the key with 2^24 would end in
             // "BadFileKey"; the expected "age content" shows that the factor is refused first.
             std::string t(a.begin(), a.end());
             t.replace(t.find(" 10\n"), 4, " 24\n");
             a.assign(t.begin(), t.end());
         }),
         "age content"},
        {"a flipped payload byte", con([](Bytes& a) { a[7 + 150 + 16 + 3] ^= 0x80; }), "decrypt"},
        {"a truncated LZ4 block", envuelta(Bytes(bloque.begin(), bloque.end() - 9)), "failed to decode"},
        {"a state with stray bytes", envuelta(comprimir_bloque_lz4(estado_largo)), "failed to decode"},
        {"trailing garbage", con([](Bytes& a) { a.insert(a.end(), 40, 0xee); }), "decrypt"},
    };
    // As long as the right key, so only the content differs.
    const auto otra = MemoriaSegura::copiar(std::string(32, 'x'));
    for (const auto& c : casos) {
        try {
            leer_instantanea(c.archivo, std::string(c.que) == "a wrong key" ? otra : clave);
            ADD_FAILURE() << c.que << " opened";
        } catch (const ErrorInstantanea& e) {
            EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << c.que << ": " << e.what();
        }
    }
}

TEST(InstantaneaBoveda, SoloSeLeeUnArchivoRegularYSinEsperar) {
    prueba::CarpetaTemporal dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so reading either one naively would hang the test.
    ASSERT_EQ(mkfifo((dir / "vault.hold").c_str(), 0600), 0);
    for (const std::string& ruta : {dir / "vault.hold", std::string("/dev/zero"), dir.ruta()}) {
        try {
            leer_archivo_instantanea(ruta);
            ADD_FAILURE() << ruta << " was read";
        } catch (const ErrorInstantanea& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read the snapshot " + ruta + ": not a regular file");
        }
    }
    prueba::escribir(dir / "buena", Bytes{1, 2, 3});
    EXPECT_EQ(leer_archivo_instantanea(dir / "buena"), (Bytes{1, 2, 3}));
}

TEST(InstantaneaBoveda, GuardarPasaPorUnTemporalYUnFalloDejaLaAnterior) {
    prueba::CarpetaTemporal dir;
    const auto ruta = dir / "vault.hold";
    guardar_instantanea(ruta, Bytes{1, 2, 3});
    EXPECT_EQ(prueba::leer(ruta), (Bytes{1, 2, 3}));
    guardar_instantanea(ruta, Bytes{4, 5});
    EXPECT_EQ(prueba::leer(ruta), (Bytes{4, 5}));
    // One entry means that vault.hold is alone in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.ruta()), {}), 1) << "no temporary left";

    // A write that runs out of room (the file-size limit, which binds root too) fails the save.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // code can report.
    const auto senal = signal(SIGXFSZ, SIG_IGN);
    rlimit poco = antes;
    // Only the soft limit goes down, so it can be raised again without privileges.
    poco.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &poco);
    // 5000 bytes do not fit in 1000. EXPECT and not ASSERT, so that the limit and the signal,
    // which belong to the whole process, are restored even if this fails.
    EXPECT_THROW(guardar_instantanea(ruta, Bytes(5000, 7)), std::runtime_error);
    setrlimit(RLIMIT_FSIZE, &antes);
    signal(SIGXFSZ, senal);
    EXPECT_EQ(prueba::leer(ruta), (Bytes{4, 5}));
    // the failed save took its temporary file with it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.ruta()), {}), 1);
}

}  // namespace
