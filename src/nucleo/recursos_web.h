// The embedded web application: a read-only table of Brotli-compressed files looked up through a
// perfect hash, and the rules that map a web view's request to one of its entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

struct EntradaRecurso {
    std::string_view ruta;  // below the front-end folder, with a leading "/"
    std::size_t desplazamiento;
    std::size_t tamano_comprimido;
    std::size_t tamano_original;
};

// Seeded FNV-1a, mixed; the slot of a path is its hash masked to the table's size.
constexpr std::uint64_t hash_ruta(std::string_view ruta, std::uint64_t semilla) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ semilla;
    for (char c : ruta) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    // FNV's low bits ignore the seed's high bits; the final mix spreads every bit over the slot index.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

class TablaRecursos {
  public:
    // `ranuras` has a power-of-two size, at least twice the entries; each slot holds an index into
    // `entradas` or -1. A path is in its slot or, past collisions, in the next ones (linear probing).
    TablaRecursos(std::span<const EntradaRecurso> entradas, std::span<const std::int32_t> ranuras,
                  std::uint64_t semilla, const unsigned char* datos);

    const EntradaRecurso* buscar(std::string_view ruta) const;
    std::span<const EntradaRecurso> entradas() const { return entradas_; }
    std::span<const unsigned char> comprimido(const EntradaRecurso& e) const;
    // Expands one entry; nothing is cached, so memory stays at the compressed size.
    std::optional<std::vector<unsigned char>> expandir(const EntradaRecurso& e) const;

  private:
    std::span<const EntradaRecurso> entradas_;
    std::span<const std::int32_t> ranuras_;
    std::uint64_t semilla_;
    const unsigned char* datos_;
};

struct RecursoServido {
    const EntradaRecurso* entrada;
    std::string tipo_contenido;
};

// Request path (query and fragment already dropped or not) to entry, with the start-page fallbacks.
const EntradaRecurso* resolver_peticion(const TablaRecursos& tabla, std::string_view ruta_url);

// Content type: the content's signature first, then the requested path's extension.
std::string tipo_contenido(std::string_view ruta_pedida, std::span<const unsigned char> contenido);

// Percent-decoding as UTF-8, invalid sequences replaced by U+FFFD.
std::string decodificar_porcentajes(std::string_view texto);

}  // namespace quorvia
