/*
 * Builds, opens, loads and stores vault snapshots. Writing serialises the state, compresses it,
 * encrypts it and puts a plain header in front; reading undoes these steps in reverse and turns
 * the exceptions of the age, LZ4 and state layers into ErrorInstantanea, with a text that tells
 * decryption from decoding. The two file functions handle only bytes, so a caller loads and then
 * decodes, or encodes and then saves.
 */
#include "nucleo/instantanea_boveda.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "nucleo/archivo_atomico.h"
#include "nucleo/archivo_regular.h"
#include "nucleo/bloque_lz4.h"

namespace quorvia {

namespace {
// A snapshot is small; a file beyond this is not one of ours and is not read into memory whole.
constexpr std::uintmax_t kTamanoMaximo = 64u << 20;
}  // namespace

std::vector<std::uint8_t> escribir_instantanea(const EstadoBoveda& estado, const MemoriaSegura& clave,
                                               int factor_trabajo) {
    const BytesBorrables serie = serializar_estado(estado);
    const BytesBorrables bloque(comprimir_bloque_lz4(*serie));
    std::vector<std::uint8_t> archivo(kMagiaInstantanea.begin(), kMagiaInstantanea.end());
    // Low byte first, whatever the machine's byte order: version 3 is stored as 03 00.
    archivo.push_back(static_cast<std::uint8_t>(kVersionInstantanea & 0xff));
    archivo.push_back(static_cast<std::uint8_t>(kVersionInstantanea >> 8));
    // Compression has to come before this step, since encrypted bytes hardly compress.
    const auto age = cifrar_age_scrypt(clave, *bloque, factor_trabajo);
    archivo.insert(archivo.end(), age.begin(), age.end());
    return archivo;
}

EstadoBoveda leer_instantanea(std::span<const std::uint8_t> archivo, const MemoriaSegura& clave) {
    // Five magic bytes and two version bytes, so the age data starts at offset 7.
    const std::size_t cabecera = kMagiaInstantanea.size() + 2;
    if (archivo.size() < cabecera ||
        !std::equal(kMagiaInstantanea.begin(), kMagiaInstantanea.end(), archivo.begin()))
        throw ErrorInstantanea("failed to decode snapshot: not a vault snapshot (bad magic)");
    const unsigned version = archivo[5] | (archivo[6] << 8);
    if (version != kVersionInstantanea)
        throw ErrorInstantanea("failed to decode snapshot: unsupported snapshot version " +
                               std::to_string(version));
    // The header lies outside the encryption, so a wrong magic or version has been reported before
    // the key is tried.
    BytesBorrables bloque;
    try {
        bloque = descifrar_age_scrypt(clave, archivo.subspan(cabecera));
    } catch (const ErrorAge& e) {
        throw ErrorInstantanea(std::string("failed to decrypt snapshot: ") + e.what());
    }
    try {
        const BytesBorrables serie(expandir_bloque_lz4(*bloque));
        return leer_estado(*serie);
    } catch (const ErrorLz4& e) {
        throw ErrorInstantanea(std::string("failed to decode snapshot: ") + e.what());
    } catch (const ErrorEstadoBoveda& e) {
        throw ErrorInstantanea(std::string("failed to decode snapshot: ") + e.what());
    }
}

std::vector<std::uint8_t> leer_archivo_instantanea(const std::string& ruta) {
    const auto apertura = abrir_archivo_regular(ruta);
    if (apertura.fd < 0)
        throw ErrorInstantanea("cannot read the snapshot " + ruta + ": " + apertura.texto_error());
    const int fd = apertura.fd;
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > kTamanoMaximo) {
        close(fd);
        throw ErrorInstantanea("failed to decode snapshot: file too large");
    }
    std::vector<std::uint8_t> datos(static_cast<std::size_t>(st.st_size));
    std::size_t leidos = 0;
    // read may return fewer bytes than asked, so the loop goes on from what has arrived. An
    // interrupted call is retried; another error or an early end of file stops the loop.
    while (leidos < datos.size()) {
        const auto n = read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    close(fd);
    // Catches both a read error and a file that shrank after fstat; bytes appended since then are
    // not read.
    if (leidos != datos.size()) throw ErrorInstantanea("cannot read the snapshot " + ruta);
    return datos;
}

void guardar_instantanea(const std::string& ruta, std::span<const std::uint8_t> archivo) {
    if (auto carpeta = std::string(ruta.substr(0, ruta.rfind('/'))); !carpeta.empty())
        g_mkdir_with_parents(carpeta.c_str(), 0700);
    if (auto error = escribir_archivo_atomico(ruta, archivo))
        throw std::runtime_error("cannot save the snapshot " + ruta + ": " + *error);
}

}  // namespace quorvia
