/*
 * Carries out the file commands of the page. atender picks a member function by command name and
 * runs it in a task. The operation reads its arguments, passes the path through permitida and
 * works on the path that returns, while error texts name the path as the page gave it. Operations
 * report failure by throwing, and the task turns that into the answer.
 */
#include "servicios/servicio_archivos.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "nucleo/permisos.h"
#include "nucleo/rutas.h"
#include "servicios/argumentos.h"

namespace quorvia {

namespace {

// Takes the error as a parameter so that it is read at the point of failure; building the message
// could change errno.
[[noreturn]] void fallar_sistema(std::string_view que, std::string_view ruta, int error) {
    throw std::runtime_error("failed to " + std::string(que) + " " + std::string(ruta) + ": " +
                             g_strerror(error));
}

// Owns a file descriptor and closes it on every way out, exceptions included. A negative value
// stands for a failed open and is left alone.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so a caller can close the descriptor itself and see the result without
    // the destructor closing it again.
    int soltar() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

std::string leer_bytes(const std::string& ruta, std::string_view como_la_dio) {
    // O_NOFOLLOW: the last part was resolved by the check; a link put there since is not followed.
    Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) fallar_sistema("read", como_la_dio, errno);
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) fallar_sistema("read", como_la_dio, errno);
    // Opening a folder read-only succeeds, so it has to be refused explicitly.
    if (S_ISDIR(st.st_mode)) fallar_sistema("read", como_la_dio, EISDIR);
    // Refuses an oversized file before any of it is read. The size is only a first estimate, which
    // is why the loop below checks again.
    if (static_cast<std::size_t>(st.st_size) > ServicioArchivos::kTamanoMaximoLectura)
        throw std::runtime_error("failed to read " + std::string(como_la_dio) + ": the file is larger than " +
                                 std::to_string(ServicioArchivos::kTamanoMaximoLectura >> 20) + " MiB");
    std::string datos;
    datos.reserve(static_cast<std::size_t>(st.st_size));
    char bloque[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), bloque, sizeof bloque);
        // A signal interrupted the call before any data arrived; that is no error, so read again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fallar_sistema("read", como_la_dio, errno);
        if (n == 0) break;
        datos.append(bloque, static_cast<std::size_t>(n));
        if (datos.size() > ServicioArchivos::kTamanoMaximoLectura)  // grew while we read
            fallar_sistema("read", como_la_dio, EFBIG);
    }
    return datos;
}

// write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues with the
// remaining 5904.
void escribir_todo(int fd, std::string_view datos, std::string_view como_la_dio) {
    while (!datos.empty()) {
        const ssize_t n = ::write(fd, datos.data(), datos.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fallar_sistema("write", como_la_dio, errno);
        datos.remove_prefix(static_cast<std::size_t>(n));
    }
}

void escribir_bytes(const std::string& ruta, std::string_view datos, bool anadir,
                    std::string_view como_la_dio) {
    // Appending writes straight into the file, so a failure part-way leaves what was already
    // written. A file created here is readable and writable by its owner only.
    if (anadir) {
        Descriptor fd(::open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.get() < 0) fallar_sistema("write", como_la_dio, errno);
        escribir_todo(fd.get(), datos, como_la_dio);
        // close can report a late write error, so its result counts. soltar comes first so that
        // the destructor does not close the same number twice.
        if (::close(fd.soltar()) != 0) fallar_sistema("write", como_la_dio, errno);
        return;
    }
    // Beside the target, under a name of our own, then renamed over it: all of the new content or
    // none of it, and a link at the target is replaced rather than followed.
    std::string temporal = nombre_carpeta(ruta) + "/.quorvia-XXXXXX";
    // Replaces the X's in `temporal` with the name it created, which the rename and the clean-up
    // below rely on. Being in the target's folder keeps the rename within one file system.
    Descriptor fd(g_mkstemp_full(temporal.data(), O_WRONLY | O_CLOEXEC, 0600));
    if (fd.get() < 0) fallar_sistema("write", como_la_dio, errno);
    try {
        struct stat anterior {};
        // The rename brings in a new file, so the permissions of the one it replaces are copied
        // over first; a target that did not exist keeps 0600.
        if (::stat(ruta.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
            fchmod(fd.get(), anterior.st_mode & 07777);
        escribir_todo(fd.get(), datos, como_la_dio);
        // The data has to be on disk before the rename, or a crash could leave the target's name
        // on incomplete content. If the sync fails, close is skipped here and the destructor does
        // it.
        if (fdatasync(fd.get()) != 0 || ::close(fd.soltar()) != 0)
            fallar_sistema("write", como_la_dio, errno);
        if (::rename(temporal.c_str(), ruta.c_str()) != 0) fallar_sistema("write", como_la_dio, errno);
    } catch (...) {
        ::unlink(temporal.c_str());
        throw;
    }
}

// Needed because g_base64_decode reports no errors. "TQ==" passes with two padding signs and "TQ"
// fails on its length. "A===" fails because the count goes up to three, one more than is allowed.
// Empty text passes and stands for no bytes.
bool es_base64(std::string_view t) {
    if (t.size() % 4) return false;
    std::size_t relleno = 0;
    while (relleno < 3 && relleno < t.size() && t[t.size() - 1 - relleno] == '=') ++relleno;
    const auto cuerpo = t.substr(0, t.size() - relleno);
    return relleno <= 2 && std::all_of(cuerpo.begin(), cuerpo.end(),
                                       [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '/'; });
}

}  // namespace

ServicioArchivos::ServicioArchivos(const CarpetasAmbito& carpetas, EjecutorTrabajo trabajo,
                                   const RutasElegidas& elegidas)
    : carpetas_(carpetas_resueltas(carpetas)), trabajo_(std::move(trabajo)), elegidas_(elegidas) {}

bool ServicioArchivos::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    static const std::map<std::string_view, Operacion> kOperaciones{
        {"fs|exists", &ServicioArchivos::existe},
        {"fs|mkdir", &ServicioArchivos::crear_carpeta},
        {"fs|read_dir", &ServicioArchivos::leer_carpeta},
        {"fs|read_file", &ServicioArchivos::leer_archivo},
        {"fs|read_text_file", &ServicioArchivos::leer_texto},
        {"fs|write_file", &ServicioArchivos::escribir_archivo},
        {"fs|write", &ServicioArchivos::escribir_texto},
        {"fs|remove", &ServicioArchivos::eliminar},
    };
    const auto it = kOperaciones.find(llamada.nombre);
    if (it == kOperaciones.end()) return false;
    // The call and the callback are copied because the references end with atender. `this` is not
    // kept alive by the task, so the service has to outlive the tasks it queued.
    trabajo_([this, operacion = it->second, llamada, contestar] {
        try {
            contestar((this->*operacion)(llamada));
        } catch (const std::exception& e) {
            contestar(Respuesta::fallo(e.what()));
        }
    });
    return true;
}

// Two ways to be allowed: the scopes of the call, or the paths held in `elegidas_`. For the
// second, links are resolved before the comparison, so it is the real location that must be
// covered. Either way the resolved path is returned, and operations must use that one.
std::string ServicioArchivos::permitida(const LlamadaComando& llamada, const std::string& ruta) const {
    if (auto r = ruta_en_ambito(llamada.ambito, ruta, carpetas_)) return *r;
    if (const auto lexica = ruta_canonica_lexica(ruta))
        if (auto real = resolver_enlaces(*lexica); real && elegidas_.cubre(*real)) return *real;
    throw std::runtime_error(texto_ruta_prohibida(ruta));
}

Respuesta ServicioArchivos::existe(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto ruta = permitida(l, a.texto("path"));
    struct stat st {};
    // Any failure of lstat counts as "does not exist", including a parent folder that may not be
    // searched.
    return Respuesta::exito(::lstat(ruta.c_str(), &st) == 0);
}

Respuesta ServicioArchivos::crear_carpeta(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const bool con_padres = booleano_o(a, "recursive", false);
    const auto ruta = permitida(l, dada);
    // With "recursive" a folder that already exists is a success; plain mkdir fails on it. New
    // folders are open to their owner only.
    const int r = con_padres ? g_mkdir_with_parents(ruta.c_str(), 0700) : ::mkdir(ruta.c_str(), 0700);
    if (r != 0) fallar_sistema("create the folder", dada, errno);
    return Respuesta::exito();
}

Respuesta ServicioArchivos::leer_carpeta(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const auto ruta = permitida(l, dada);
    std::unique_ptr<DIR, int (*)(DIR*)> carpeta(::opendir(ruta.c_str()), &::closedir);
    if (!carpeta) fallar_sistema("read the folder", dada, errno);
    std::vector<nlohmann::json> entradas;
    while (const dirent* e = ::readdir(carpeta.get())) {
        const std::string_view nombre = e->d_name;
        if (nombre == "." || nombre == "..") continue;
        struct stat st {};
        // Links are not followed, so a link to a folder is listed as a link and not as a folder.
        if (fstatat(dirfd(carpeta.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // gone meanwhile
        entradas.push_back({{"name", nombre},
                            {"isDirectory", S_ISDIR(st.st_mode)},
                            {"isFile", S_ISREG(st.st_mode)},
                            {"isSymlink", S_ISLNK(st.st_mode)}});
    }
    // readdir gives no useful order. Names are compared byte by byte, so "Z" comes before "a".
    std::sort(entradas.begin(), entradas.end(),
              [](const auto& x, const auto& y) { return x["name"] < y["name"]; });
    return Respuesta::exito(nlohmann::json(std::move(entradas)));
}

Respuesta ServicioArchivos::leer_archivo(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const auto datos = leer_bytes(permitida(l, dada), dada);
    gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(datos.data()), datos.size());
    std::string texto(b64);
    g_free(b64);
    return Respuesta::exito(std::move(texto));
}

Respuesta ServicioArchivos::leer_texto(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const auto datos = leer_bytes(permitida(l, dada), dada);
    // Invalid UTF-8 is replaced with U+FFFD, because the answer must be valid JSON text. Writing
    // such text back would therefore not restore the original bytes; leer_archivo keeps them.
    gchar* valido = g_utf8_make_valid(datos.data(), static_cast<gssize>(datos.size()));
    std::string texto(valido);
    g_free(valido);
    return Respuesta::exito(std::move(texto));
}

Respuesta ServicioArchivos::escribir_archivo(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const auto b64 = a.texto("data");
    const bool anadir = booleano_o(a, "append", false);
    // Checked before the path and before decoding, so malformed data never touches the file.
    if (!es_base64(b64)) a.fallar("data", "expected base64 text");
    const auto ruta = permitida(l, dada);
    gsize n = 0;
    std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(b64.c_str(), &n), &g_free);
    // The length travels with the pointer because the decoded bytes may contain zeros.
    escribir_bytes(ruta, {reinterpret_cast<const char*>(bytes.get()), n}, anadir, dada);
    return Respuesta::exito();
}

Respuesta ServicioArchivos::escribir_texto(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const auto contenido = a.texto("contents");
    const bool anadir = booleano_o(a, "append", false);
    escribir_bytes(permitida(l, dada), contenido, anadir, dada);
    return Respuesta::exito();
}

Respuesta ServicioArchivos::eliminar(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto dada = a.texto("path");
    const bool recursiva = booleano_o(a, "recursive", false);
    const auto ruta = permitida(l, dada);
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0) fallar_sistema("remove", dada, errno);
    if (S_ISDIR(st.st_mode) && recursiva) {
        std::error_code error;  // links inside are removed, never followed
        std::filesystem::remove_all(ruta, error);
        if (error) fallar_sistema("remove", dada, error.value());
    } else if ((S_ISDIR(st.st_mode) ? ::rmdir(ruta.c_str()) : ::unlink(ruta.c_str())) != 0) {
        fallar_sistema("remove", dada, errno);
    }
    return Respuesta::exito();
}

}  // namespace quorvia
