/*
 * Packs one raw LZ4 block through liblz4 and unpacks one with a loop of its own. Each turn of the
 * loop takes a token, its literals, a two-byte offset and a match copied from the output so far.
 * Lengths are checked against the remaining input or the remaining room before anything is copied.
 */
#include "nucleo/bloque_lz4.h"

#include <lz4.h>

#include <limits>

#include "nucleo/memoria_segura.h"

namespace quorvia {

std::vector<std::uint8_t> comprimir_bloque_lz4(std::span<const std::uint8_t> datos) {
    if (datos.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE))
        throw ErrorLz4("LZ4 block input too large");
    // The check above makes this cast lossless. Empty input is valid too: it becomes a single zero
    // token, which the expander turns back into no bytes.
    const int n = static_cast<int>(datos.size());
    std::vector<std::uint8_t> salida(static_cast<std::size_t>(LZ4_compressBound(n)));
    const int escritos =
        LZ4_compress_default(reinterpret_cast<const char*>(datos.data()),
                             reinterpret_cast<char*>(salida.data()), n, static_cast<int>(salida.size()));
    if (escritos <= 0) {
        borrar(salida);
        throw ErrorLz4("LZ4 block could not be written");
    }
    salida.resize(static_cast<std::size_t>(escritos));
    return salida;
}

namespace {

// A length continued by bytes of 255 after a nibble of 15.
std::size_t leer_longitud(std::span<const std::uint8_t> b, std::size_t& i, std::size_t inicial) {
    // With 15 in the nibble, the bytes 255 and 10 give 15 + 255 + 10 = 280. A nibble of exactly 15
    // still needs a closing byte of 0.
    std::size_t n = inicial;
    if (inicial != 15) return n;
    for (;;) {
        if (i >= b.size()) throw ErrorLz4("LZ4 block truncated in a length");
        const std::uint8_t extra = b[i++];
        if (n > std::numeric_limits<std::size_t>::max() - extra) throw ErrorLz4("LZ4 length overflow");
        n += extra;
        if (extra != 255) return n;
    }
}

}  // namespace

std::vector<std::uint8_t> expandir_bloque_lz4(std::span<const std::uint8_t> bloque, std::size_t maximo) {
    BytesBorrables salida;
    auto& s = *salida;
    std::size_t i = 0;
    while (i < bloque.size()) {
        const std::uint8_t token = bloque[i++];
        const std::size_t literales = leer_longitud(bloque, i, token >> 4);
        if (literales > bloque.size() - i) throw ErrorLz4("LZ4 block truncated in its literals");
        // The output never grows past maximo, so this subtraction cannot wrap; adding the lengths
        // instead could.
        if (literales > maximo - s.size()) throw ErrorLz4("LZ4 block expands beyond its limit");
        reservar_borrando(s, literales);
        s.insert(s.end(), bloque.begin() + static_cast<std::ptrdiff_t>(i),
                 bloque.begin() + static_cast<std::ptrdiff_t>(i + literales));
        i += literales;
        if (i == bloque.size()) break;  // the usual end: a sequence of literals only
        if (bloque.size() - i < 2) throw ErrorLz4("LZ4 block truncated in a match offset");
        // The offset is little-endian: 0x34 0x12 means 0x1234 bytes back.
        const std::size_t distancia = bloque[i] | (static_cast<std::size_t>(bloque[i + 1]) << 8);
        i += 2;
        if (distancia == 0 || distancia > s.size()) throw ErrorLz4("LZ4 match points outside the block");
        // The nibble holds the length less 4, the shortest match. Token 0x12 with the literal "a"
        // and offset 1 adds six more "a".
        const std::size_t longitud = leer_longitud(bloque, i, token & 0x0f) + 4;
        if (longitud > maximo - s.size()) throw ErrorLz4("LZ4 block expands beyond its limit");
        // Byte by byte: a match may overlap the bytes it produces.
        const std::size_t desde = s.size() - distancia;
        reservar_borrando(s, longitud);
        for (std::size_t k = 0; k < longitud; ++k) s.push_back(s[desde + k]);
        // A block may end right after a match.
    }
    return std::move(*salida);
}

}  // namespace quorvia
