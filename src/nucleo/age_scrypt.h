// The age file format (version 1) with one scrypt recipient stanza, over libsodium: the header and
// its HMAC-SHA256 under an HKDF-SHA256 key, the file key wrapped with ChaCha20-Poly1305 under an
// scrypt key, and the STREAM payload in 64 KiB chunks of ChaCha20-Poly1305.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "nucleo/memoria_segura.h"

namespace quorvia {

inline constexpr int kFactorTrabajoEscrituraAge = 19;
inline constexpr int kFactorTrabajoMaximoAge = 23;

class ErrorAge : public std::runtime_error {
  public:
    // `clave_incorrecta`: the passphrase does not unwrap the file key. Otherwise the file is damaged
    // or not one we accept.
    ErrorAge(bool clave_incorrecta, const std::string& detalle);
    bool clave_incorrecta() const { return clave_incorrecta_; }

  private:
    bool clave_incorrecta_;
};

std::vector<std::uint8_t> cifrar_age_scrypt(const MemoriaSegura& frase, std::span<const std::uint8_t> texto,
                                            int factor_trabajo = kFactorTrabajoEscrituraAge);

// The whole plaintext, or ErrorAge: nothing is returned before every chunk has been authenticated.
BytesBorrables descifrar_age_scrypt(const MemoriaSegura& frase, std::span<const std::uint8_t> archivo,
                                    int factor_maximo = kFactorTrabajoMaximoAge);

}  // namespace quorvia
