// Secrets in memory: keys and passwords live in libsodium's guarded pages (guard pages around them,
// locked out of swap, no access while idle) and are wiped when released. Plain byte buffers that held
// a secret for a moment are wiped with `borrar` before they go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvia {

class MemoriaSegura {
  public:
    explicit MemoriaSegura(std::size_t tamano);
    // Copies `datos` in; the caller wipes its own copy.
    static MemoriaSegura copiar(std::span<const std::uint8_t> datos);
    static MemoriaSegura copiar(std::string_view texto);
    ~MemoriaSegura();
    MemoriaSegura(MemoriaSegura&& otra) noexcept;
    MemoriaSegura& operator=(MemoriaSegura&& otra) noexcept;
    MemoriaSegura(const MemoriaSegura&) = delete;
    MemoriaSegura& operator=(const MemoriaSegura&) = delete;

    std::size_t tamano() const { return tamano_; }

    // Opens the pages for the life of the guard: reading only, or reading and writing.
    class Acceso {
      public:
        Acceso(const MemoriaSegura& m, bool escritura);
        ~Acceso();
        Acceso(const Acceso&) = delete;
        Acceso& operator=(const Acceso&) = delete;
        std::span<std::uint8_t> bytes() const { return {m_.datos_, m_.tamano_}; }

      private:
        const MemoriaSegura& m_;
    };
    Acceso leer() const { return Acceso(*this, false); }
    Acceso escribir() { return Acceso(*this, true); }

  private:
    std::uint8_t* datos_ = nullptr;
    std::size_t tamano_ = 0;
};

// Wipe the whole allocation, not only the bytes in use: a buffer that shrank keeps its old tail.
void borrar(std::vector<std::uint8_t>& bytes);
void borrar(std::string& texto);

// Makes room for `adicional` more bytes in a buffer holding a secret: it grows geometrically, and the
// allocation it leaves is wiped before it is freed, where a vector's own growth would free it as is.
void reservar_borrando(std::vector<std::uint8_t>& bytes, std::size_t adicional);

// A byte buffer wiped on destruction, for plaintext that passes through.
class BytesBorrables {
  public:
    BytesBorrables() = default;
    explicit BytesBorrables(std::vector<std::uint8_t> b) : b_(std::move(b)) {}
    ~BytesBorrables() { borrar(b_); }
    BytesBorrables(BytesBorrables&& o) noexcept : b_(std::move(o.b_)) {}
    BytesBorrables& operator=(BytesBorrables&& o) noexcept {
        borrar(b_);
        b_ = std::move(o.b_);
        return *this;
    }
    BytesBorrables(const BytesBorrables&) = delete;
    BytesBorrables& operator=(const BytesBorrables&) = delete;
    std::vector<std::uint8_t>& operator*() { return b_; }
    const std::vector<std::uint8_t>& operator*() const { return b_; }
    std::vector<std::uint8_t>* operator->() { return &b_; }
    const std::vector<std::uint8_t>* operator->() const { return &b_; }

  private:
    std::vector<std::uint8_t> b_;
};

}  // namespace quorvia
