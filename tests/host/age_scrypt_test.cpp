#include <gtest/gtest.h>

#include <string>

#include "nucleo/age_scrypt.h"
#include "soporte_boveda.h"

using namespace quorvia;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Low work factors keep the round trips quick; the writer's default is checked on its own.
constexpr int kRapido = 10;
const std::string kFrase = "frase de paso de prueba";

Bytes patron(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return b;
}

TEST(AgeScrypt, CabeceraDe150BytesConUnaEstrofaScryptDeFactor19) {
    const auto frase = MemoriaSegura::copiar(kFrase);
    const auto archivo = cifrar_age_scrypt(frase, patron(10));
    const std::string texto(archivo.begin(), archivo.end());
    const auto fin_cabecera = texto.find("\n---") + 1;
    const auto fin_mac = texto.find('\n', fin_cabecera) + 1;
    EXPECT_EQ(fin_mac, 150u);
    EXPECT_TRUE(texto.starts_with("age-encryption.org/v1\n-> scrypt "));
    const auto estrofa = texto.substr(22, texto.find('\n', 22) - 22);
    EXPECT_TRUE(estrofa.ends_with(" 19")) << estrofa;
    // Nonce, one chunk of 10 bytes and its tag.
    EXPECT_EQ(archivo.size(), 150u + 16 + 10 + 16);
    EXPECT_EQ(*descifrar_age_scrypt(frase, archivo), patron(10));
}

TEST(AgeScrypt, IdaYVueltaEnLosBordesDeLosTrozos) {
    const auto frase = MemoriaSegura::copiar(kFrase);
    for (const std::size_t n : {0u, 1u, 65535u, 65536u, 65537u, 2u * 65536u + 5u}) {
        const auto archivo = cifrar_age_scrypt(frase, patron(n), kRapido);
        const std::size_t trozos = n == 0 ? 1 : (n + 65535) / 65536;
        EXPECT_EQ(archivo.size(), 150u + 16 + n + 16 * trozos) << n;
        EXPECT_EQ(*descifrar_age_scrypt(frase, archivo), patron(n)) << n;
    }
}

TEST(AgeScrypt, ClaveEquivocadaYArchivosDanados) {
    const auto frase = MemoriaSegura::copiar(kFrase);
    const auto bueno = cifrar_age_scrypt(frase, patron(70000), kRapido);
    try {
        descifrar_age_scrypt(MemoriaSegura::copiar("otra"), bueno);
        FAIL() << "a wrong passphrase opened the file";
    } catch (const ErrorAge& e) {
        EXPECT_TRUE(e.clave_incorrecta());
        EXPECT_NE(std::string(e.what()).find("BadFileKey"), std::string::npos);
    }
    const auto con = [&](auto cambio) {
        auto a = bueno;
        cambio(a);
        return a;
    };
    const struct {
        const char* que;
        Bytes archivo;
        const char* texto = "age content";
    } casos[] = {
        {"another format", con([](Bytes& a) { a[0] = 'b'; })},
        {"a flipped MAC", con([](Bytes& a) { a[140] ^= 1; })},
        // A changed salt gives another scrypt key: indistinguishable from a wrong passphrase.
        {"a flipped salt", con([](Bytes& a) { a[35] = a[35] == 'A' ? 'B' : 'A'; }), "BadFileKey"},
        {"cut in the header", Bytes(bueno.begin(), bueno.begin() + 100)},
        {"no payload nonce", Bytes(bueno.begin(), bueno.begin() + 160)},
        {"a flipped byte in the first chunk", con([](Bytes& a) { a[200] ^= 0x40; })},
        {"a flipped byte in the last chunk", con([](Bytes& a) { a.back() ^= 1; })},
        {"the last chunk missing", Bytes(bueno.begin(), bueno.begin() + 150 + 16 + 65536 + 16)},
        {"stray bytes after it", con([](Bytes& a) {
             a.insert(a.end(), {1, 2, 3});
         })},
        {"a second stanza", con([](Bytes& a) {
             const std::string otra = "-> X25519 abc\n\n";
             a.insert(a.begin() + 22, otra.begin(), otra.end());
         })},
    };
    for (const auto& c : casos) {
        try {
            descifrar_age_scrypt(frase, c.archivo);
            ADD_FAILURE() << c.que << " opened";
        } catch (const ErrorAge& e) {
            EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << c.que << ": " << e.what();
        }
    }
}

TEST(AgeScrypt, ElFactorDeTrabajoPorEncimaDe23SeRechazaAntesDeCalcular) {
    const auto frase = MemoriaSegura::copiar(kFrase);
    auto archivo = cifrar_age_scrypt(frase, patron(5), kRapido);
    std::string texto(archivo.begin(), archivo.end());
    const auto i = texto.find(" 10\n");
    ASSERT_NE(i, std::string::npos);
    texto.replace(i, 4, " 24\n");
    try {
        descifrar_age_scrypt(frase, Bytes(texto.begin(), texto.end()));
        FAIL();
    } catch (const ErrorAge& e) {
        EXPECT_FALSE(e.clave_incorrecta());
        EXPECT_NE(std::string(e.what()).find("work factor 24"), std::string::npos) << e.what();
    }
}

// The independent implementation: Debian's age tool, which takes a passphrase from a terminal only.
TEST(AgeScrypt, LaHerramientaAgeLeeLoNuestroYNosotrosLoSuyo) {
    prueba::CarpetaTemporal dir;
    const auto frase = MemoriaSegura::copiar(kFrase);
    const auto datos = patron(100000);
    prueba::escribir(dir / "nuestro.age", cifrar_age_scrypt(frase, datos));
    ASSERT_EQ(
        prueba::en_terminal({"age", "-d", "-o", dir / "claro", dir / "nuestro.age"}, "passphrase", kFrase),
        0);
    EXPECT_EQ(prueba::leer(dir / "claro"), datos);

    prueba::escribir(dir / "suyo.claro", patron(3000));
    ASSERT_EQ(
        prueba::en_terminal({"age", "-p", "-o", dir / "suyo.age", dir / "suyo.claro"}, "assphrase", kFrase),
        0);
    EXPECT_EQ(*descifrar_age_scrypt(frase, prueba::leer(dir / "suyo.age")), patron(3000));
}

}  // namespace
