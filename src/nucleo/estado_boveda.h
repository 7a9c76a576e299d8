// The vault's state as the snapshot holds it once expanded: its clients, each with its key table,
// secret-vault table and record store. Integers little-endian and fixed-width; byte strings and tables
// preceded by a u64 count; an optional value is a byte 0 or 1 then the value; a duration is u64
// seconds and u32 nanoseconds; a time is a duration since the Unix epoch.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "nucleo/memoria_segura.h"

namespace quorvia {

class ErrorEstadoBoveda : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Duracion {
    std::uint64_t segundos = 0;
    std::uint32_t nanos = 0;
    auto operator<=>(const Duracion&) const = default;

    static Duracion desde_epoca(std::chrono::system_clock::time_point t);
};

using Bytes = std::vector<std::uint8_t>;
using IdCliente = std::array<std::uint8_t, 24>;

struct RegistroBoveda {
    BytesBorrables valor;
    std::optional<Duracion> caducidad;  // a time
};

struct SecretoBoveda {
    Bytes boveda, registro;
    BytesBorrables valor;
};

struct ClienteBoveda {
    IdCliente id{};
    std::vector<std::pair<Bytes, BytesBorrables>> claves;  // empty in this program
    std::vector<SecretoBoveda> secretos;
    std::map<Bytes, RegistroBoveda> registros;
    std::optional<Duracion> intervalo_revision;
    Duracion creado;
    std::optional<Duracion> ultima_revision;
};

struct EstadoBoveda {
    std::vector<ClienteBoveda> clientes;

    ClienteBoveda* cliente(const IdCliente& id);
};

// The first 24 bytes of HMAC-SHA512 keyed with the client's name over its name.
IdCliente identificador_cliente(std::string_view nombre);

BytesBorrables serializar_estado(const EstadoBoveda& estado);
// The whole input must be one well-formed state; anything else throws ErrorEstadoBoveda.
EstadoBoveda leer_estado(std::span<const std::uint8_t> datos);

}  // namespace quorvia
