/*
 * Keeps the vault password in a file: returns the stored one or generates and saves a new one,
 * reads it without side effects, and deletes it. The creating and the read-only path share
 * leer_entero and the UTF-8 check, but the first reports an error text while the second folds its
 * read failures into an empty result. Password text in local strings goes through borrar before a
 * return, so a new exit has to do the same.
 */
#include "nucleo/fichero_clave.h"

#include <fcntl.h>
#include <glib.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "nucleo/archivo_atomico.h"
#include "nucleo/archivo_regular.h"
#include "nucleo/memoria_segura.h"

namespace quorvia {

namespace {

// In an English locale, error 2 gives "No such file or directory (os error 2)".
std::string error_sistema(int e) {
    return std::string(g_strerror(e)) + " (os error " + std::to_string(e) + ")";
}

std::string contrasena_nueva() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    std::array<std::uint8_t, 32> azar{};
    randombytes_buf(azar.data(), azar.size());
    // 32 bytes make 11 groups of 4 characters, and the encoded length counts the NUL too: 45.
    std::string texto(sodium_base64_encoded_len(azar.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(texto.data(), texto.size(), azar.data(), azar.size(), sodium_base64_VARIANT_ORIGINAL);
    texto.pop_back();  // the terminating NUL: 44 characters remain
    // These bytes are the password in another form, so they are wiped as well.
    sodium_memzero(azar.data(), azar.size());
    return texto;
}

// The whole file; its error text otherwise.
std::optional<std::string> leer_entero(const std::string& ruta, std::string& texto) {
    const auto apertura = abrir_archivo_regular(ruta);
    if (apertura.fd < 0) return apertura.no_regular ? apertura.texto_error() : error_sistema(apertura.error);
    const int fd = apertura.fd;
    char b[4096];
    for (;;) {
        const auto n = read(fd, b, sizeof b);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            const int e = errno;
            close(fd);
            sodium_memzero(b, sizeof b);
            borrar(texto);
            return error_sistema(e);
        }
        if (n == 0) break;
        texto.append(b, static_cast<std::size_t>(n));
    }
    close(fd);
    sodium_memzero(b, sizeof b);
    return std::nullopt;
}

}  // namespace

Respuesta obtener_o_crear_contrasena_boveda(const std::string& ruta, std::ostream& progreso) {
    struct stat st {};
    if (stat(ruta.c_str(), &st) == 0) {
        std::string texto;
        // An existing file that cannot be read ends in failure and is not replaced; overwriting it
        // would lose the password it holds.
        if (auto error = leer_entero(ruta, texto))
            return Respuesta::fallo("Error leyendo fichero: " + *error);
        if (!g_utf8_validate(texto.data(), static_cast<gssize>(texto.size()), nullptr)) {
            borrar(texto);
            return Respuesta::fallo("Error leyendo fichero: stream did not contain valid UTF-8");
        }
        // An empty file falls through and is filled like a missing one.
        if (!texto.empty()) {
            progreso << "PASSWORD FILE -> RECUPERADA" << std::endl;
            Respuesta r = Respuesta::exito(texto);
            borrar(texto);
            return r;
        }
    }
    progreso << "PASSWORD FILE -> NO EXISTE, GENERANDO NUEVA" << std::endl;
    std::string texto = contrasena_nueva();
    const auto carpeta = std::filesystem::path(ruta).parent_path();
    // A bare file name has no parent folder to create. Mode 0700 applies to folders made here;
    // existing ones keep theirs.
    if (!carpeta.empty() && g_mkdir_with_parents(carpeta.c_str(), 0700) != 0) {
        borrar(texto);
        return Respuesta::fallo("Error creando directorio: " + error_sistema(errno));
    }
    // Only this user may read the password; the file appears whole or not at all.
    if (auto error = escribir_archivo_atomico(
            ruta, std::span(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()), 0600)) {
        borrar(texto);
        return Respuesta::fallo("Error escribiendo fichero: " + *error);
    }
    progreso << "PASSWORD FILE -> NUEVA GUARDADA" << std::endl;
    Respuesta r = Respuesta::exito(texto);
    borrar(texto);
    return r;
}

std::optional<MemoriaSegura> leer_contrasena_boveda(const std::string& ruta) {
    std::string texto;
    // leer_entero returns a value on failure, so true here means no password; the later tests run
    // only after a complete read.
    if (leer_entero(ruta, texto) ||
        !g_utf8_validate(texto.data(), static_cast<gssize>(texto.size()), nullptr) || texto.empty()) {
        borrar(texto);
        return std::nullopt;
    }
    auto contrasena = MemoriaSegura::copiar(texto);
    borrar(texto);
    return contrasena;
}

Respuesta borrar_contrasena_boveda(const std::string& ruta, std::ostream& progreso) {
    struct stat st {};
    // lstat looks at the link itself, which is also what unlink removes, so a symbolic link whose
    // target is gone is deleted too. An absent file is a success without a progress line.
    if (lstat(ruta.c_str(), &st) != 0) return Respuesta::exito();
    if (unlink(ruta.c_str()) != 0)
        return Respuesta::fallo("Error eliminando fichero: " + error_sistema(errno));
    progreso << "PASSWORD FILE -> ELIMINADA" << std::endl;
    return Respuesta::exito();
}

}  // namespace quorvia
