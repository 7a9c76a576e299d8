/*
 * Keeps secrets in libsodium's guarded memory and wipes ordinary buffers that held them. A
 * MemoriaSegura stays inaccessible between uses; an Acceso opens it for reading or writing, and
 * its destructor closes it again. borrar and reservar_borrando do the wiping for plain vectors and
 * strings.
 */
#include "nucleo/memoria_segura.h"

#include <algorithm>
#include <stdexcept>

#include <sodium.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace quorvia {

namespace {
void iniciar_sodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

MemoriaSegura::MemoriaSegura(std::size_t tamano) : tamano_(tamano) {
    iniciar_sodium();
    // sodium_malloc(0) is allowed but gives nothing to protect; one byte keeps the code uniform.
    datos_ = static_cast<std::uint8_t*>(sodium_malloc(tamano == 0 ? 1 : tamano));
    if (!datos_) throw std::bad_alloc();
    // sodium_malloc fills new memory with a non-zero pattern; after this, content not yet written
    // reads as zeros.
    sodium_memzero(datos_, tamano == 0 ? 1 : tamano);
    sodium_mprotect_noaccess(datos_);
}

MemoriaSegura MemoriaSegura::copiar(std::span<const std::uint8_t> datos) {
    MemoriaSegura m(datos.size());
    {
        // The inner scope closes the access before `m` is returned; otherwise its destructor could
        // run on an object already moved from.
        auto a = m.escribir();
        if (!datos.empty()) std::memcpy(a.bytes().data(), datos.data(), datos.size());
    }
    return m;
}

MemoriaSegura MemoriaSegura::copiar(std::string_view texto) {
    return copiar(std::span(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()));
}

MemoriaSegura::~MemoriaSegura() {
    if (datos_) sodium_free(datos_);  // wipes before it unmaps
}

MemoriaSegura::MemoriaSegura(MemoriaSegura&& otra) noexcept : datos_(otra.datos_), tamano_(otra.tamano_) {
    otra.datos_ = nullptr;
    otra.tamano_ = 0;
}

MemoriaSegura& MemoriaSegura::operator=(MemoriaSegura&& otra) noexcept {
    if (this != &otra) {
        if (datos_) sodium_free(datos_);
        datos_ = otra.datos_;
        tamano_ = otra.tamano_;
        otra.datos_ = nullptr;
        otra.tamano_ = 0;
    }
    return *this;
}

// Accesses to one object must not overlap: the first to end closes the memory for the other as
// well.
MemoriaSegura::Acceso::Acceso(const MemoriaSegura& m, bool escritura) : m_(m) {
    if (escritura)
        sodium_mprotect_readwrite(m_.datos_);
    else
        sodium_mprotect_readonly(m_.datos_);
}

MemoriaSegura::Acceso::~Acceso() {
    sodium_mprotect_noaccess(m_.datos_);
}

void borrar(std::vector<std::uint8_t>& bytes) {
    // Capacity rather than size, so bytes left behind by an earlier shrink are wiped too.
    if (bytes.capacity() > 0) sodium_memzero(bytes.data(), bytes.capacity());
    bytes.clear();
}

void borrar(std::string& texto) {
    if (texto.capacity() > 0) sodium_memzero(texto.data(), texto.capacity());
    texto.clear();
}

void reservar_borrando(std::vector<std::uint8_t>& bytes, std::size_t adicional) {
    if (adicional > bytes.max_size() - bytes.size()) throw std::length_error("buffer too large");
    const std::size_t necesario = bytes.size() + adicional;
    if (necesario <= bytes.capacity()) return;
    // Growing the vector directly would free the old block unwiped. With 60 bytes in a capacity of
    // 64, adding 10 needs 70, so 128 are reserved.
    std::vector<std::uint8_t> nuevo;
    nuevo.reserve(std::max({necesario, bytes.capacity() * 2, std::size_t{64}}));
    nuevo.assign(bytes.begin(), bytes.end());
    borrar(bytes);
    bytes.swap(nuevo);
}

}  // namespace quorvia
