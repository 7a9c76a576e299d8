/*
 * Checks a minisign signature over data held in memory, using libsodium. Both the key and the
 * signature arrive as Base64 of a whole minisign file, so decoding happens twice: once for the
 * file and once for each binary line in it. leer_clave_publica_minisign yields the key id and key
 * that verificar_minisign needs. Defects leave through fallar as an ErrorMinisign, so a normal
 * return from verificar_minisign means that both signatures matched.
 */
#include "nucleo/firma_minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quorvia {

namespace {

constexpr std::string_view kComentarioNoFiable = "untrusted comment: ";
constexpr std::string_view kComentarioFiable = "trusted comment: ";
constexpr std::size_t kBytesFirma = crypto_sign_BYTES;  // 64
static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_generichash_BYTES_MAX == 64);

[[noreturn]] void fallar(std::string_view texto) {
    throw ErrorMinisign(std::string(texto));
}

void iniciar_sodium() {
    if (sodium_init() < 0) fallar("libsodium could not be initialised");
}

// Strict standard Base64; `ignorar` lists characters skipped anywhere (only for the outer layer).
std::optional<std::vector<std::uint8_t>> desde_base64(std::string_view texto, const char* ignorar) {
    // Three bytes per four characters, plus three for an incomplete last group; 56 characters
    // reserve 45 bytes, and n then gives the real count.
    std::vector<std::uint8_t> bytes(texto.size() / 4 * 3 + 3);
    std::size_t n = 0;
    // With no end pointer passed, unread characters after the Base64 make the call fail.
    if (sodium_base642bin(bytes.data(), bytes.size(), texto.data(), texto.size(), ignorar, &n, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(n);
    return bytes;
}

// The lines of a minisign file: "\n" or "\r\n" line ends, trailing empty lines dropped.
std::vector<std::string_view> lineas(std::string_view texto) {
    std::vector<std::string_view> r;
    // The pieces are views into texto, whose bytes must outlive them. "a\r\nb\n\n" gives a, b and
    // an empty line, which the last loop drops.
    while (!texto.empty()) {
        const auto fin = texto.find('\n');
        auto linea = texto.substr(0, fin);
        if (linea.ends_with('\r')) linea.remove_suffix(1);
        r.push_back(linea);
        if (fin == std::string_view::npos) break;
        texto.remove_prefix(fin + 1);
    }
    while (!r.empty() && r.back().empty()) r.pop_back();
    return r;
}

std::string_view como_texto(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> linea_binaria(std::string_view linea, std::size_t bytes) {
    // Nothing is skipped at this layer, so a stray space in the line fails just as a wrong length
    // does.
    auto b = desde_base64(linea, nullptr);
    if (!b || b->size() != bytes) fallar(kTextoCodificacionMinisign);
    return *b;
}

}  // namespace

ClavePublicaMinisign leer_clave_publica_minisign(std::string_view base64_archivo) {
    iniciar_sodium();
    const auto archivo = desde_base64(base64_archivo, " \t\r\n");
    if (!archivo) fallar(kTextoClaveNoBase64);
    const auto l = lineas(como_texto(*archivo));
    if (l.size() != 2 || !l[0].starts_with(kComentarioNoFiable)) fallar(kTextoCodificacionMinisign);
    // Two algorithm letters, an 8-byte key id and the 32-byte key: 42 bytes.
    const auto clave = linea_binaria(l[1], 2 + 8 + 32);
    if (clave[0] != 'E' || clave[1] != 'd') fallar(kTextoAlgoritmoMinisign);
    ClavePublicaMinisign r;
    std::copy_n(clave.begin() + 2, 8, r.id.begin());
    std::copy_n(clave.begin() + 10, 32, r.clave.begin());
    return r;
}

void verificar_minisign(const ClavePublicaMinisign& clave, std::string_view base64_firma,
                        std::span<const std::uint8_t> datos) {
    iniciar_sodium();
    const auto archivo = desde_base64(base64_firma, " \t\r\n");
    if (!archivo) fallar(kTextoFirmaNoBase64);
    const auto l = lineas(como_texto(*archivo));
    // The count is tested first so that the indexing stays in range. Of the first line only the
    // prefix is checked; no signature covers its text.
    if (l.size() != 4 || !l[0].starts_with(kComentarioNoFiable) || !l[2].starts_with(kComentarioFiable))
        fallar(kTextoCodificacionMinisign);
    const auto firma = linea_binaria(l[1], 2 + 8 + kBytesFirma);
    const auto global = linea_binaria(l[3], kBytesFirma);

    // ED signs the 64-byte BLAKE2b digest of the data, Ed the data itself.
    const bool prehash = firma[0] == 'E' && firma[1] == 'D';
    if (!prehash && !(firma[0] == 'E' && firma[1] == 'd')) fallar(kTextoAlgoritmoMinisign);
    // The id is compared before any signature work, so a different key gets its own error text.
    if (!std::equal(clave.id.begin(), clave.id.end(), firma.begin() + 2)) fallar(kTextoOtraClaveMinisign);
    const std::uint8_t* bytes_firma = firma.data() + 10;

    // Declared outside the if because firmado may go on pointing at it.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> resumen{};
    std::span<const std::uint8_t> firmado = datos;
    if (prehash) {
        crypto_generichash(resumen.data(), resumen.size(), datos.data(), datos.size(), nullptr, 0);
        firmado = resumen;
    }
    if (crypto_sign_verify_detached(bytes_firma, firmado.data(), firmado.size(), clave.clave.data()) != 0)
        fallar(kTextoVerificacionMinisign);

    // The trusted comment is bound to the signature by the global signature.
    std::vector<std::uint8_t> con_comentario(bytes_firma, bytes_firma + kBytesFirma);
    // The prefix is not part of what is signed: "trusted comment: v1" adds only v1 to the 64
    // signature bytes, 66 in all.
    const auto comentario = l[2].substr(kComentarioFiable.size());
    con_comentario.insert(con_comentario.end(), comentario.begin(), comentario.end());
    if (crypto_sign_verify_detached(global.data(), con_comentario.data(), con_comentario.size(),
                                    clave.clave.data()) != 0)
        fallar(kTextoVerificacionMinisign);
}

}  // namespace quorvia
