// The vault snapshot "vault.hold": the magic "PARTI", the version 3 as u16 little-endian, then an age
// file (one scrypt stanza whose passphrase is the 32-byte vault key) whose payload is one raw LZ4 block
// of the serialised state.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/age_scrypt.h"
#include "nucleo/estado_boveda.h"
#include "nucleo/memoria_segura.h"

namespace quorvia {

inline constexpr std::string_view kMagiaInstantanea = "PARTI";
inline constexpr std::uint16_t kVersionInstantanea = 3;

// Every failure to open a snapshot. The texts carry "BadFileKey" (wrong key), "decrypt" and "age
// content" (damaged age data) or "failed to decode" (damaged outer layout, LZ4 block or state): the
// page resets the remembered login on them.
class ErrorInstantanea : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> escribir_instantanea(const EstadoBoveda& estado, const MemoriaSegura& clave,
                                               int factor_trabajo = kFactorTrabajoEscrituraAge);

EstadoBoveda leer_instantanea(std::span<const std::uint8_t> archivo, const MemoriaSegura& clave);

// The file at `ruta`; ErrorInstantanea when it cannot be read.
std::vector<std::uint8_t> leer_archivo_instantanea(const std::string& ruta);

// Writes through a temporary file and a rename (see archivo_atomico.h); throws std::runtime_error.
void guardar_instantanea(const std::string& ruta, std::span<const std::uint8_t> archivo);

}  // namespace quorvia
