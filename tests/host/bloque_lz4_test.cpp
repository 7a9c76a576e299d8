#include <gtest/gtest.h>

#include <lz4.h>
#include <lz4hc.h>
#include <algorithm>

#include <cstdio>
#include <random>

#include "nucleo/bloque_lz4.h"
#include "soporte_boveda.h"

using namespace quorvia;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes texto(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes repetido(std::size_t n) {
    Bytes b;
    const std::string frase =
        "{\"uri\":\"https://app.example\",\"yqid\":\"persona\",\"rmt\":\"0123456789\"} ";
    while (b.size() < n) b.push_back(static_cast<std::uint8_t>(frase[b.size() % frase.size()]));
    return b;
}

Bytes azar(std::size_t n) {
    std::mt19937 g(7);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(g());
    return b;
}

// Inputs around the sizes where encoders change behaviour: nothing, fewer than the 12 bytes a match
// needs before the end, a window's worth, incompressible data.
const std::vector<Bytes> kEntradas = {Bytes{},       texto("a"),      texto("abcdefghijk"),
                                      repetido(100), repetido(70000), azar(70000)};

TEST(BloqueLz4, LoQueEscribeLiblz4SeExpandeIgual) {
    for (const auto& e : kEntradas) {
        const auto bloque = comprimir_bloque_lz4(e);
        EXPECT_EQ(expandir_bloque_lz4(bloque), e) << e.size();
        // liblz4's own decoder reads our block: it is a standard one.
        Bytes salida(e.size());
        EXPECT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(bloque.data()),
                                      reinterpret_cast<char*>(salida.data()), static_cast<int>(bloque.size()),
                                      static_cast<int>(salida.size())),
                  static_cast<int>(e.size()));
        EXPECT_EQ(salida, e);

        if (e.empty()) continue;  // liblz4's HC encoder wants a buffer to read
        Bytes hc(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(e.size()))));
        const int n =
            LZ4_compress_HC(reinterpret_cast<const char*>(e.data()), reinterpret_cast<char*>(hc.data()),
                            static_cast<int>(e.size()), static_cast<int>(hc.size()), LZ4HC_CLEVEL_MAX);
        hc.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(expandir_bloque_lz4(hc), e) << "HC " << e.size();
    }
}

TEST(BloqueLz4, UnBloqueQueAcabaEnCoincidenciaSeAcepta) {
    // "abc" then a match of 9 bytes at distance 3, and nothing after it.
    const Bytes bloque = {0x35, 'a', 'b', 'c', 0x03, 0x00};
    EXPECT_EQ(expandir_bloque_lz4(bloque), texto("abcabcabcabc"));
    // The reason for our own decoder: liblz4 refuses such a block.
    char salida[12];
    EXPECT_LT(LZ4_decompress_safe(reinterpret_cast<const char*>(bloque.data()), salida, 6, 12), 0);

    // Lengths of 15 and more continue in extra bytes, literals and match alike.
    Bytes largo = {0xff, 0x01};  // 16 literals, a match of 15 + 4 + 2
    for (int i = 0; i < 16; ++i) largo.push_back(static_cast<std::uint8_t>('a' + i));
    largo.insert(largo.end(), {0x10, 0x00, 0x02});
    const auto r = expandir_bloque_lz4(largo);
    ASSERT_EQ(r.size(), 16u + 21u);
    EXPECT_EQ(r[16], 'a');
    EXPECT_EQ(r[36], 'e');
}

TEST(BloqueLz4, UnBloqueDanadoFallaSinDevolverNada) {
    const struct {
        const char* que;
        Bytes bloque;
        std::size_t maximo = 64u << 20;
    } casos[] = {
        {"literals cut short", {0x50, 'a', 'b'}},
        {"a length cut in its extra bytes", {0xf0, 0xff}},
        {"an offset cut in half", {0x10, 'a', 0x01}},
        {"offset zero", {0x10, 'a', 0x00, 0x00}},
        {"offset before the output", {0x10, 'a', 0x02, 0x00}},
        {"a match length cut in its extra bytes", {0x1f, 'a', 0x01, 0x00, 0xff}},
        {"more than the limit", {0x1f, 'a', 0x01, 0x00, 0xff, 0xff, 0x00}, 100},
    };
    for (const auto& c : casos) EXPECT_THROW(expandir_bloque_lz4(c.bloque, c.maximo), ErrorLz4) << c.que;
}

TEST(BloqueLz4, UnBloqueDeMuchasCoincidenciasSeExpandeEntero) {
    // A literal, then 300,000 matches of four bytes each repeating it: the expansion grows in place
    // rather than copying the whole output for every match.
    constexpr std::size_t kCoincidencias = 300'000;
    Bytes bloque{0x10, 'q', 0x01, 0x00};
    for (std::size_t i = 1; i < kCoincidencias; ++i) bloque.insert(bloque.end(), {0x00, 0x01, 0x00});
    const auto salida = expandir_bloque_lz4(bloque);
    ASSERT_EQ(salida.size(), 1 + 4 * kCoincidencias);
    EXPECT_TRUE(std::all_of(salida.begin(), salida.end(), [](std::uint8_t b) { return b == 'q'; }));
}

// The lz4 tool writes frames only; a frame of independent blocks carries each block as it is, behind a
// 7-byte header and a 4-byte size. Blocks cross over in both directions through such frames.
TEST(BloqueLz4, CruzaConLaHerramientaLz4) {
    prueba::CarpetaTemporal dir;
    const auto original = repetido(30000);
    prueba::escribir(dir / "entrada", original);
    ASSERT_EQ(
        std::system(
            ("lz4 -q -f -B4 -BI --no-frame-crc " + (dir / "entrada") + " " + (dir / "marco.lz4")).c_str()),
        0);
    const auto marco = prueba::leer(dir / "marco.lz4");
    ASSERT_GT(marco.size(), 15u);
    ASSERT_EQ((marco[4] & 0x08), 0) << "no content size in the header";
    const std::uint32_t tamano =
        marco[7] | (marco[8] << 8) | (marco[9] << 16) | (static_cast<std::uint32_t>(marco[10]) << 24);
    ASSERT_EQ(tamano & 0x80000000u, 0u) << "the tool stored the block compressed";
    const Bytes bloque(marco.begin() + 11, marco.begin() + 11 + tamano);
    EXPECT_EQ(expandir_bloque_lz4(bloque), original);

    const auto otro = repetido(20000);
    auto nuestro = comprimir_bloque_lz4(Bytes(otro.rbegin(), otro.rend()));
    Bytes marco_nuestro(marco.begin(), marco.begin() + 7);
    const auto n = static_cast<std::uint32_t>(nuestro.size());
    for (int i = 0; i < 4; ++i) marco_nuestro.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    marco_nuestro.insert(marco_nuestro.end(), nuestro.begin(), nuestro.end());
    marco_nuestro.insert(marco_nuestro.end(), {0, 0, 0, 0});
    prueba::escribir(dir / "nuestro.lz4", marco_nuestro);
    ASSERT_EQ(std::system(("lz4 -q -d -f " + (dir / "nuestro.lz4") + " " + (dir / "salida")).c_str()), 0);
    EXPECT_EQ(prueba::leer(dir / "salida"), Bytes(otro.rbegin(), otro.rend()));
}

}  // namespace
