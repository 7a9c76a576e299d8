/*
 * Converts the vault's clients to one flat byte sequence and back, and derives the ids they are
 * looked up by. serializar_estado writes through Escritor and leer_estado reads through Lector,
 * field by field in the same order, so a change to one side must be made on the other. Nothing in
 * the bytes names a field; only position gives meaning. Lector checks the remaining length before
 * each read, and malformed input ends in ErrorEstadoBoveda before a state is returned.
 */
#include "nucleo/estado_boveda.h"

#include <sodium.h>

#include <algorithm>

namespace quorvia {

Duracion Duracion::desde_epoca(std::chrono::system_clock::time_point t) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    // Times before the epoch become zero, since the fields are unsigned; 1,500,000,000 ns gives 1
    // second and 500,000,000 nanos.
    if (ns < 0) return {};
    return {static_cast<std::uint64_t>(ns / 1'000'000'000), static_cast<std::uint32_t>(ns % 1'000'000'000)};
}

// The pointer refers into the clientes vector, so adding or removing a client can invalidate it.
// Null when no id matches.
ClienteBoveda* EstadoBoveda::cliente(const IdCliente& id) {
    const auto it = std::find_if(clientes.begin(), clientes.end(), [&](const auto& c) { return c.id == id; });
    return it == clientes.end() ? nullptr : &*it;
}

IdCliente identificador_cliente(std::string_view nombre) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    const auto* n = reinterpret_cast<const unsigned char*>(nombre.data());
    crypto_auth_hmacsha512_state st;
    // No salt or random value goes in, so a name gives the same id on every run and a stored
    // client can be found again.
    crypto_auth_hmacsha512_init(&st, n, nombre.size());
    crypto_auth_hmacsha512_update(&st, n, nombre.size());
    std::array<std::uint8_t, crypto_auth_hmacsha512_BYTES> mac{};
    crypto_auth_hmacsha512_final(&st, mac.data());
    IdCliente id{};
    std::copy_n(mac.begin(), id.size(), id.begin());
    return id;
}

namespace {

// The state holds the secrets in the clear, so its buffer grows only through reservar_borrando.
class Escritor {
  public:
    explicit Escritor(Bytes& b) : b_(b) {}
    void u8(std::uint8_t v) {
        // Reserved first so that push_back does not reallocate on its own and leave old contents
        // behind unwiped.
        reservar_borrando(b_, 1);
        b_.push_back(v);
    }
    void u32(std::uint32_t v) {
        reservar_borrando(b_, 4);
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) b_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        reservar_borrando(b_, 8);
        for (int i = 0; i < 8; ++i) b_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void bytes(std::span<const std::uint8_t> v) {
        u64(v.size());
        crudos(v);
    }
    // Writes no count, so on its own it suits only fields whose width the reader knows, such as
    // the 24-byte client id.
    void crudos(std::span<const std::uint8_t> v) {
        reservar_borrando(b_, v.size());
        b_.insert(b_.end(), v.begin(), v.end());
    }
    void duracion(const Duracion& d) {
        u64(d.segundos);
        u32(d.nanos);
    }
    void opcional(const std::optional<Duracion>& d) {
        u8(d ? 1 : 0);
        if (d) duracion(*d);
    }

  private:
    Bytes& b_;
};

class Lector {
  public:
    explicit Lector(std::span<const std::uint8_t> d) : d_(d) {}
    bool fin() const { return i_ == d_.size(); }

    std::uint8_t u8() { return tomar(1)[0]; }
    std::uint32_t u32() {
        const auto t = tomar(4);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | t[static_cast<std::size_t>(i)];
        return v;
    }
    std::uint64_t u64() {
        const auto t = tomar(8);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | t[static_cast<std::size_t>(i)];
        return v;
    }
    // A count of elements that each take at least `minimo` bytes: one that cannot fit in what is left
    // is refused before anything is allocated for it.
    std::size_t cuenta(std::size_t minimo) {
        const auto n = u64();
        // Dividing avoids the overflow that n * minimo could cause: with 100 bytes left and a
        // minimum of 24, a count of 4 passes and 5 is refused.
        if (minimo > 0 && n > (d_.size() - i_) / minimo)
            throw ErrorEstadoBoveda("vault state count too large");
        return static_cast<std::size_t>(n);
    }
    Bytes bytes() {
        const auto t = tomar(cuenta(1));
        return Bytes(t.begin(), t.end());
    }
    Duracion duracion() {
        // Braces fix left-to-right evaluation, so the seconds are read before the nanos.
        Duracion d{u64(), u32()};
        if (d.nanos >= 1'000'000'000) throw ErrorEstadoBoveda("vault state duration out of range");
        return d;
    }
    std::optional<Duracion> opcional() {
        switch (u8()) {
            case 0:
                return std::nullopt;
            case 1:
                return duracion();
            default:
                throw ErrorEstadoBoveda("vault state optional flag not 0 or 1");
        }
    }
    IdCliente id() {
        const auto t = tomar(24);
        IdCliente r{};
        std::copy(t.begin(), t.end(), r.begin());
        return r;
    }

  private:
    // Every read passes through here. i_ never exceeds the size, so the subtraction cannot wrap,
    // while i_ + n could. The result is a view into the input, not a copy.
    std::span<const std::uint8_t> tomar(std::size_t n) {
        if (n > d_.size() - i_) throw ErrorEstadoBoveda("vault state truncated");
        const auto t = d_.subspan(i_, n);
        i_ += n;
        return t;
    }
    std::span<const std::uint8_t> d_;
    std::size_t i_ = 0;
};

}  // namespace

BytesBorrables serializar_estado(const EstadoBoveda& estado) {
    BytesBorrables salida;
    Escritor e(*salida);
    e.u64(estado.clientes.size());
    for (const auto& c : estado.clientes) {
        e.crudos(c.id);
        e.u64(c.claves.size());
        for (const auto& [id, valor] : c.claves) {
            e.bytes(id);
            e.bytes(*valor);
        }
        e.u64(c.secretos.size());
        for (const auto& s : c.secretos) {
            e.bytes(s.boveda);
            e.bytes(s.registro);
            e.bytes(*s.valor);
        }
        e.u64(c.registros.size());
        // The map iterates in key order, so equal record stores give equal bytes whatever order
        // they were filled in.
        for (const auto& [clave, r] : c.registros) {
            e.bytes(clave);
            e.bytes(*r.valor);
            e.opcional(r.caducidad);
        }
        e.opcional(c.intervalo_revision);
        e.duracion(c.creado);
        e.opcional(c.ultima_revision);
    }
    return salida;
}

EstadoBoveda leer_estado(std::span<const std::uint8_t> datos) {
    Lector l(datos);
    EstadoBoveda estado;
    // The smallest client: its id, three empty tables, two absent optionals and a time.
    const auto clientes = l.cuenta(24 + 8 * 3 + 1 + 12 + 1);
    // By that sum a client takes at least 62 bytes.
    for (std::size_t i = 0; i < clientes; ++i) {
        ClienteBoveda c;
        c.id = l.id();
        if (estado.cliente(c.id)) throw ErrorEstadoBoveda("vault state repeats a client");
        // 16 is two empty byte strings, each just its 8-byte count.
        for (auto n = l.cuenta(16); n > 0; --n) {
            // Read in a statement of its own because the evaluation order of function arguments is
            // unspecified.
            auto id = l.bytes();
            c.claves.emplace_back(std::move(id), BytesBorrables(l.bytes()));
        }
        // Three byte strings, so at least three counts of 8 bytes.
        for (auto n = l.cuenta(24); n > 0; --n) {
            SecretoBoveda s;
            s.boveda = l.bytes();
            s.registro = l.bytes();
            s.valor = BytesBorrables(l.bytes());
            c.secretos.push_back(std::move(s));
        }
        // Two byte strings and the flag byte of the optional: 8 + 8 + 1.
        for (auto n = l.cuenta(17); n > 0; --n) {
            auto clave = l.bytes();
            RegistroBoveda r{BytesBorrables(l.bytes()), l.opcional()};
            if (!c.registros.emplace(std::move(clave), std::move(r)).second)
                throw ErrorEstadoBoveda("vault state repeats a record key");
        }
        c.intervalo_revision = l.opcional();
        c.creado = l.duracion();
        c.ultima_revision = l.opcional();
        estado.clientes.push_back(std::move(c));
    }
    if (!l.fin()) throw ErrorEstadoBoveda("vault state followed by stray bytes");
    return estado;
}

}  // namespace quorvia
