// Minisign signatures checked with libsodium: the public key and the signature arrive as the Base64 of
// a minisign key file and of a minisign signature file. Both signature kinds verify: legacy ("Ed",
// Ed25519 over the bytes) and prehashed ("ED", Ed25519 over their BLAKE2b-512 digest); the global
// signature over the signature and its trusted comment must verify too.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace quorvia {

inline constexpr std::string_view kTextoCodificacionMinisign = "Invalid encoding in minisign data";
inline constexpr std::string_view kTextoOtraClaveMinisign =
    "The signature was created with a different key than the one provided";
inline constexpr std::string_view kTextoVerificacionMinisign = "The signature verification failed";
inline constexpr std::string_view kTextoAlgoritmoMinisign = "Unsupported signature algorithm";
inline constexpr std::string_view kTextoFirmaNoBase64 = "the update signature is not valid Base64";
inline constexpr std::string_view kTextoClaveNoBase64 = "the updater public key is not valid Base64";

class ErrorMinisign : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ClavePublicaMinisign {
    std::array<std::uint8_t, 8> id{};
    std::array<std::uint8_t, 32> clave{};
};

// Throws ErrorMinisign with one of the texts above.
ClavePublicaMinisign leer_clave_publica_minisign(std::string_view base64_archivo);
void verificar_minisign(const ClavePublicaMinisign& clave, std::string_view base64_firma,
                        std::span<const std::uint8_t> datos);

}  // namespace quorvia
