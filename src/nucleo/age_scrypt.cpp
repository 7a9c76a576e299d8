/*
 * Seals and opens age v1 files under a passphrase, using a single scrypt stanza. The passphrase
 * and a random salt give the key that wraps a 16-byte file key; HKDF then derives from the file
 * key one key for the header MAC and another for the payload, which is sealed in numbered chunks.
 * Decryption walks the same path backwards: it parses the stanza, unwraps the file key, checks the
 * MAC and only then opens the chunks. Failures leave as ErrorAge, whose flag separates a key that
 * does not open the file from damaged or unacceptable content.
 */
#include "nucleo/age_scrypt.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace quorvia {

namespace {

constexpr std::string_view kVersion = "age-encryption.org/v1\n";
constexpr std::string_view kEtiquetaScrypt = "age-encryption.org/v1/scrypt";
// Plaintext bytes per chunk. Each sealed chunk grows by the 16-byte tag, so a full one takes 65552
// bytes in the file; both directions must cut at the same places or nothing decrypts.
constexpr std::size_t kTrozo = 64 * 1024;
constexpr std::size_t kEtiquetaAead = crypto_aead_chacha20poly1305_ietf_ABYTES;
constexpr std::size_t kClaveArchivo = 16;
constexpr std::size_t kSalScrypt = 16;
constexpr std::size_t kNoncePayload = 16;
constexpr std::size_t kLineaCuerpo = 64;  // base64 characters per body line

[[noreturn]] void danado(const std::string& detalle) {
    throw ErrorAge(false, detalle);
}

std::string base64(std::span<const std::uint8_t> b) {
    // The length libsodium reports counts the terminating NUL, so 16 bytes give 23 here and 22
    // characters after the pop.
    std::string s(sodium_base64_encoded_len(b.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(s.data(), s.size(), b.data(), b.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    s.pop_back();  // the terminating NUL
    return s;
}

// Canonical unpadded base64 of exactly `n` bytes.
bool desde_base64(std::string_view texto, std::span<std::uint8_t> salida) {
    std::size_t n = 0;
    const char* fin = nullptr;
    // Given a place to store the end, libsodium stops at the first foreign character and still
    // reports success. The return below therefore also demands that the whole text was consumed
    // and the output filled: a 15-byte salt or a trailing "=" is refused.
    if (sodium_base642bin(salida.data(), salida.size(), texto.data(), texto.size(), nullptr, &n, &fin,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return false;
    return fin == texto.data() + texto.size() && n == salida.size();
}

using Clave32 = std::array<std::uint8_t, 32>;

void hmac_sha256(std::span<const std::uint8_t> clave, std::span<const std::uint8_t> mensaje,
                 std::span<std::uint8_t, 32> salida) {
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, clave.data(), clave.size());
    crypto_auth_hmacsha256_update(&st, mensaje.data(), mensaje.size());
    crypto_auth_hmacsha256_final(&st, salida.data());
    sodium_memzero(&st, sizeof st);
}

// HKDF-SHA256 (RFC 5869) with a 32-byte output: one block of the expansion.
MemoriaSegura hkdf(std::span<const std::uint8_t> entrada, std::span<const std::uint8_t> sal,
                   std::string_view info) {
    Clave32 prk{};
    const Clave32 sin_sal{};
    // Extract step: the salt is the HMAC key and the secret is the message, not the other way
    // round.
    hmac_sha256(sal.empty() ? std::span<const std::uint8_t>(sin_sal) : sal, entrada, prk);
    std::vector<std::uint8_t> mensaje(info.begin(), info.end());
    // The expansion's block counter. One SHA-256 block is exactly the 32 bytes wanted, so no
    // second round follows.
    mensaje.push_back(0x01);
    MemoriaSegura salida(32);
    {
        auto a = salida.escribir();
        hmac_sha256(prk, mensaje, std::span<std::uint8_t, 32>(a.bytes().data(), 32));
    }
    sodium_memzero(prk.data(), prk.size());
    return salida;
}

// Derives the 32-byte wrapping key. The salt given to scrypt is the label followed by the file's
// 16 bytes, 44 in all; without the label the key would differ from the one age derives. The cost
// doubles with each step of the factor, and callers check its range before calling.
MemoriaSegura clave_scrypt(const MemoriaSegura& frase, std::span<const std::uint8_t> sal, int factor) {
    std::vector<std::uint8_t> sal_completa(kEtiquetaScrypt.begin(), kEtiquetaScrypt.end());
    sal_completa.insert(sal_completa.end(), sal.begin(), sal.end());
    MemoriaSegura clave(32);
    auto f = frase.leer();
    std::array<std::uint8_t, 32> tmp{};
    // OpenSSL's scrypt rather than libsodium's: libsodium maps its 512 MB (factor 19) with
    // MAP_POPULATE, which holds the process's memory map lock while it zeroes them and so stalls
    // every thread that maps memory (the UI thread, the web engine's start) for about 300 ms.
    constexpr std::uint64_t kR = 8, kP = 1;
    const std::uint64_t n = std::uint64_t{1} << factor;
    // The exact amount OpenSSL counts for these parameters; its default ceiling is far lower and
    // would refuse normal factors. Factor 19 gives n = 524288 and 1024 * 524290 + 1024 = 536873984
    // bytes, just over 512 MiB.
    const std::uint64_t memoria = 128 * kR * (n + 2) + 128 * kR * kP;
    const int r =
        EVP_PBE_scrypt(reinterpret_cast<const char*>(f.bytes().data()), f.bytes().size(), sal_completa.data(),
                       sal_completa.size(), n, kR, kP, memoria, tmp.data(), tmp.size());
    if (r != 1) {
        // Wiped before the throw, since danado never returns to reach the wipe below.
        sodium_memzero(tmp.data(), tmp.size());
        danado("scrypt could not run (out of memory?)");
    }
    {
        auto a = clave.escribir();
        std::copy(tmp.begin(), tmp.end(), a.bytes().begin());
    }
    sodium_memzero(tmp.data(), tmp.size());
    return clave;
}

// The counter sits big-endian in bytes 3 to 10 and the last byte marks the final chunk. Counter
// 258 puts 1 in byte 9 and 2 in byte 10. Numbering the chunks makes reordering fail to decrypt,
// and the mark does the same for a file cut at a chunk boundary.
std::array<std::uint8_t, 12> nonce_trozo(std::uint64_t contador, bool ultimo) {
    std::array<std::uint8_t, 12> n{};
    for (int k = 0; k < 8; ++k) n[10 - k] = static_cast<std::uint8_t>(contador >> (8 * k));
    n[11] = ultimo ? 1 : 0;
    return n;
}

// Returns the line at pos without its newline and moves pos past it. Text with no newline left
// counts as truncated, which is also how a header longer than the searched prefix ends.
std::string_view linea(std::string_view cabecera, std::size_t& pos) {
    const auto fin = cabecera.find('\n', pos);
    if (fin == std::string_view::npos) danado("age header truncated");
    const auto l = cabecera.substr(pos, fin - pos);
    pos = fin + 1;
    return l;
}

std::span<const std::uint8_t> bytes_de(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// The message prefix follows the flag, so the text and the flag always tell the same story.
ErrorAge::ErrorAge(bool clave_incorrecta, const std::string& detalle)
    : std::runtime_error(clave_incorrecta ? "BadFileKey: " + detalle : "age content: " + detalle),
      clave_incorrecta_(clave_incorrecta) {}

std::vector<std::uint8_t> cifrar_age_scrypt(const MemoriaSegura& frase, std::span<const std::uint8_t> texto,
                                            int factor_trabajo) {
    if (sodium_init() < 0) danado("libsodium could not be initialised");
    // Factor 0 would be refused on reading, and 30 already asks scrypt for about 1 TiB.
    if (factor_trabajo < 1 || factor_trabajo > 30) danado("scrypt work factor out of range");
    MemoriaSegura clave_archivo(kClaveArchivo);
    std::array<std::uint8_t, kSalScrypt> sal{};
    randombytes_buf(sal.data(), sal.size());
    {
        auto a = clave_archivo.escribir();
        randombytes_buf(a.bytes().data(), a.bytes().size());
    }

    // Stanza: the file key sealed under the scrypt key, zero nonce (each key seals one message).
    const MemoriaSegura envoltura = clave_scrypt(frase, sal, factor_trabajo);
    std::array<std::uint8_t, kClaveArchivo + kEtiquetaAead> cuerpo{};
    const std::array<std::uint8_t, 12> cero{};
    {
        // Guards of different allocations may be open together; each allocation has its own pages.
        auto fk = clave_archivo.leer();
        auto k = envoltura.leer();
        crypto_aead_chacha20poly1305_ietf_encrypt(cuerpo.data(), nullptr, fk.bytes().data(),
                                                  fk.bytes().size(), nullptr, 0, nullptr, cero.data(),
                                                  k.bytes().data());
    }
    std::string cabecera(kVersion);
    cabecera += "-> scrypt " + base64(sal) + " " + std::to_string(factor_trabajo) + "\n";
    cabecera += base64(cuerpo) + "\n";  // 43 characters: one final short line
    // The MAC covers the header up to and including these three dashes, but not the space after
    // them, so it must be computed before the rest of the line is appended.
    cabecera += "---";

    std::array<std::uint8_t, kNoncePayload> nonce{};
    randombytes_buf(nonce.data(), nonce.size());
    // The lambda closes the read guard on the file key as soon as both keys are derived. Only the
    // payload key depends on the nonce.
    const auto [clave_mac, clave_flujo] = [&] {
        auto fk = clave_archivo.leer();
        return std::pair(hkdf(fk.bytes(), {}, "header"), hkdf(fk.bytes(), nonce, "payload"));
    }();
    Clave32 mac{};
    {
        auto k = clave_mac.leer();
        hmac_sha256(k.bytes(), bytes_de(cabecera), mac);
    }
    cabecera += " " + base64(mac) + "\n";

    std::vector<std::uint8_t> salida(cabecera.begin(), cabecera.end());
    salida.insert(salida.end(), nonce.begin(), nonce.end());
    auto k = clave_flujo.leer();
    std::uint64_t contador = 0;
    std::size_t pos = 0;
    // Runs at least once, so an empty text still yields one chunk holding just its tag. A text of
    // exactly 65536 bytes gives one final chunk, with no empty one after it; 65537 bytes give a
    // full chunk and a final one of a single byte.
    do {
        const std::size_t n = std::min(kTrozo, texto.size() - pos);
        const bool ultimo = pos + n == texto.size();
        const auto nt = nonce_trozo(contador++, ultimo);
        const std::size_t inicio = salida.size();
        salida.resize(inicio + n + kEtiquetaAead);
        crypto_aead_chacha20poly1305_ietf_encrypt(salida.data() + inicio, nullptr, texto.data() + pos, n,
                                                  nullptr, 0, nullptr, nt.data(), k.bytes().data());
        pos += n;
    } while (pos < texto.size());
    return salida;
}

BytesBorrables descifrar_age_scrypt(const MemoriaSegura& frase, std::span<const std::uint8_t> archivo,
                                    int factor_maximo) {
    if (sodium_init() < 0) danado("libsodium could not be initialised");
    // The header is text up to the MAC line; look for it in a bounded prefix only.
    const std::string_view todo(reinterpret_cast<const char*>(archivo.data()), archivo.size());
    const std::string_view cabecera = todo.substr(0, std::min<std::size_t>(todo.size(), 4096));
    std::size_t pos = 0;
    if (!cabecera.starts_with(kVersion)) danado("not an age v1 file");
    pos = kVersion.size();

    std::array<std::uint8_t, kSalScrypt> sal{};
    std::array<std::uint8_t, kClaveArchivo + kEtiquetaAead> cuerpo{};
    int factor = 0;
    int estrofas = 0;
    // Each pass reads a whole stanza or the MAC line. The MAC line's branch always returns or
    // throws, so it is the only successful way out.
    for (;;) {
        const auto l = linea(cabecera, pos);
        if (l.starts_with("--- ")) {
            // The MAC line ends the header; the MAC covers everything up to its "---".
            const std::size_t fin_mac_cubierto = pos - l.size() - 1 + 3;
            std::array<std::uint8_t, 32> mac{};
            if (!desde_base64(l.substr(4), mac)) danado("malformed header MAC");
            // Checked before scrypt runs, because without a stanza the salt, the factor and the
            // body were never filled in.
            if (estrofas != 1) danado("the file must hold exactly one scrypt stanza");

            const MemoriaSegura envoltura = clave_scrypt(frase, sal, factor);
            std::array<std::uint8_t, kClaveArchivo> fk{};
            const std::array<std::uint8_t, 12> cero{};
            {
                auto k = envoltura.leer();
                // A wrong passphrase and an altered salt, factor or body all fail this same tag
                // check and cannot be told apart, hence the shared message.
                if (crypto_aead_chacha20poly1305_ietf_decrypt(fk.data(), nullptr, nullptr, cuerpo.data(),
                                                              cuerpo.size(), nullptr, 0, cero.data(),
                                                              k.bytes().data()) != 0)
                    throw ErrorAge(true,
                                   "the key does not open this file (wrong passphrase or damaged stanza)");
            }
            const MemoriaSegura clave_mac = hkdf(fk, {}, "header");
            Clave32 esperado{};
            {
                auto k = clave_mac.leer();
                hmac_sha256(k.bytes(), bytes_de(cabecera.substr(0, fin_mac_cubierto)), esperado);
            }
            // Compared in constant time. The file key is wiped before the throw here and in the
            // nonce check below.
            if (sodium_memcmp(esperado.data(), mac.data(), mac.size()) != 0) {
                sodium_memzero(fk.data(), fk.size());
                danado("header MAC mismatch");
            }

            const std::size_t inicio_nonce = pos;
            // The subtraction cannot wrap: pos lies within the prefix, which is never longer than
            // the file.
            if (archivo.size() - inicio_nonce < kNoncePayload) {
                sodium_memzero(fk.data(), fk.size());
                danado("payload nonce truncated");
            }
            const auto nonce = archivo.subspan(inicio_nonce, kNoncePayload);
            const MemoriaSegura clave_flujo = hkdf(fk, nonce, "payload");
            sodium_memzero(fk.data(), fk.size());

            BytesBorrables texto;
            texto->reserve(archivo.size());  // no reallocation leaves plaintext behind
            auto k = clave_flujo.leer();
            std::size_t p = inicio_nonce + kNoncePayload;
            std::uint64_t contador = 0;
            for (;;) {
                const std::size_t resto = archivo.size() - p;
                if (resto < kEtiquetaAead) danado("payload truncated");
                const std::size_t n = std::min(resto, kTrozo + kEtiquetaAead);
                const bool ultimo = n == resto;
                // An empty final chunk is valid only as the first, where it stands for an empty
                // text; after others, the writer would have marked the previous chunk as last.
                if (ultimo && n == kEtiquetaAead && contador > 0) danado("last payload chunk is empty");
                const auto nt = nonce_trozo(contador++, ultimo);
                const std::size_t inicio = texto->size();
                texto->resize(inicio + n - kEtiquetaAead);
                if (crypto_aead_chacha20poly1305_ietf_decrypt(texto->data() + inicio, nullptr, nullptr,
                                                              archivo.data() + p, n, nullptr, 0, nt.data(),
                                                              k.bytes().data()) != 0)
                    danado("payload chunk failed to decrypt (damaged or truncated)");
                p += n;
                // The text is handed over only once the chunk sealed as final has authenticated; a
                // failure in any chunk throws, and the caller gets no partial text.
                if (ultimo) return texto;
            }
        }
        if (!l.starts_with("-> ")) danado("malformed stanza line");
        // Arguments: single spaces, none empty.
        std::vector<std::string_view> args;
        for (std::size_t i = 3;;) {
            const auto sp = l.find(' ', i);
            args.push_back(l.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
            if (args.back().empty()) danado("malformed stanza arguments");
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        // The body: full lines of 64 characters, ended by a shorter one (perhaps empty).
        std::string b64;
        // A body whose length is a multiple of 64 needs an empty line to end it. The scrypt body's
        // 32 bytes make 43 characters, so one line suffices.
        for (;;) {
            const auto c = linea(cabecera, pos);
            if (c.size() > kLineaCuerpo) danado("stanza body line too long");
            b64 += c;
            if (c.size() < kLineaCuerpo) break;
        }
        ++estrofas;
        if (args[0] != "scrypt") danado("only a scrypt stanza is accepted");
        // Refused before the second stanza's values could overwrite the salt and factor of the
        // first.
        if (estrofas > 1) danado("an scrypt stanza must be the only one");
        if (args.size() != 3 || !desde_base64(args[1], sal)) danado("malformed scrypt stanza");
        const auto wf = args[2];
        const auto [fin, ec] = std::from_chars(wf.data(), wf.data() + wf.size(), factor);
        // Leaves one spelling per number: "019", "+19", "19x" and "-3" are all refused. wf[0]
        // exists because empty arguments were rejected above.
        if (ec != std::errc() || fin != wf.data() + wf.size() || wf[0] == '0' || factor < 1)
            danado("malformed scrypt work factor");
        // The factor comes from the file, so the caller's limit is applied before any memory or
        // time is spent on scrypt.
        if (factor > factor_maximo)
            danado("scrypt work factor " + std::to_string(factor) + " above the limit " +
                   std::to_string(factor_maximo));
        if (!desde_base64(b64, cuerpo)) danado("malformed scrypt stanza body");
    }
}

}  // namespace quorvia
