#include "plataforma/linux/instalador_deb.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "nucleo/manifiesto_actualizacion.h"

namespace quorvia::linux_ {

namespace {

// Waits until the program has ended (its end of the pipe on standard input closes), installs the
// package, removes its folder and starts the program again. Every value arrives as an argument:
// $1 the folder, $2 the number of installer words (the package path last), then those words, then
// the program and its arguments.
constexpr const char* kGuionInstalacion = R"(carpeta=$1 n=$2
shift 2
instalador=("${@:1:$n}")
programa=("${@:$((n + 1))}")
cat >/dev/null
exec </dev/null
"${instalador[@]}" || echo "quorvia: the update could not be installed; starting the installed version" >&2
rm -rf -- "$carpeta"
exec "${programa[@]}")";

[[noreturn]] void fallar(const std::string& texto) {
    throw ErrorActualizacion(texto);
}

std::string escribir_paquete(std::span<const std::uint8_t> paquete) {
    GError* error = nullptr;
    gchar* c = g_dir_make_tmp("quorvia-actualizacion-XXXXXX", &error);  // mkdtemp: a new folder, 0700
    if (!c) {
        const std::string texto = error->message;
        g_error_free(error);
        fallar("the update package cannot be written: " + texto);
    }
    const std::string carpeta = c;
    g_free(c);
    const std::string ruta = carpeta + "/quorvia.deb";
    const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool escrito = fd >= 0;
    for (std::size_t hecho = 0; escrito && hecho < paquete.size();) {
        const auto n = write(fd, paquete.data() + hecho, paquete.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        escrito = n > 0;
        if (escrito) hecho += static_cast<std::size_t>(n);
    }
    escrito = escrito && fsync(fd) == 0;
    if (fd >= 0 && close(fd) != 0) escrito = false;
    if (!escrito) {
        const std::string texto = g_strerror(errno);
        g_remove(ruta.c_str());
        g_rmdir(carpeta.c_str());
        fallar("the update package cannot be written: " + texto);
    }
    return ruta;
}

// Starts the installation helper, detached from this process (its own session, not our child).
void iniciar_instalacion(const std::string& paquete, const std::vector<std::string>& instalador,
                         const std::vector<std::string>& argumentos) {
    gchar* programa = g_file_read_link("/proc/self/exe", nullptr);
    if (!programa) fallar("the program's own path cannot be read");
    std::vector<std::string> argv{"/bin/bash",
                                  "-c",
                                  kGuionInstalacion,
                                  "quorvia-actualizacion",
                                  paquete.substr(0, paquete.rfind('/')),
                                  std::to_string(instalador.size() + 1)};
    argv.insert(argv.end(), instalador.begin(), instalador.end());
    argv.push_back(paquete);
    argv.push_back(programa);
    g_free(programa);
    if (!argumentos.empty()) argv.insert(argv.end(), argumentos.begin() + 1, argumentos.end());

    std::vector<char*> c_argv;
    for (auto& a : argv) c_argv.push_back(a.data());
    c_argv.push_back(nullptr);

    // The write end stays open, close-on-exec, for the rest of this process: its end is the signal.
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        fallar(std::string("the installer cannot be started: ") + g_strerror(errno));
    GError* error = nullptr;
    const bool ok = g_spawn_async_with_fds(
        "/", c_argv.data(), nullptr, G_SPAWN_DEFAULT, [](gpointer) { setsid(); }, nullptr, nullptr, tubo[0],
        -1, -1, &error);
    close(tubo[0]);
    if (!ok) {
        close(tubo[1]);
        const std::string texto = error->message;
        g_error_free(error);
        fallar("the installer cannot be started: " + texto);
    }
    std::cerr << "actualizador: the package " << paquete << " is installed once the program has ended\n";
}

}  // namespace

std::vector<std::string> leer_orden_instalador(const std::string& orden) {
    gchar** palabras = nullptr;
    GError* error = nullptr;
    if (!g_shell_parse_argv(orden.c_str(), nullptr, &palabras, &error)) {
        const std::string texto = error->message;
        g_error_free(error);
        throw std::invalid_argument("the package installer command `" + orden + "` cannot be read: " + texto);
    }
    std::vector<std::string> instalador(palabras, palabras + g_strv_length(palabras));
    g_strfreev(palabras);
    return instalador;
}

void instalar_paquete_deb(std::span<const std::uint8_t> paquete, const std::vector<std::string>& instalador,
                          const std::vector<std::string>& argumentos) {
    const auto ruta = escribir_paquete(paquete);
    try {
        iniciar_instalacion(ruta, instalador, argumentos);
    } catch (const ErrorActualizacion&) {
        g_remove(ruta.c_str());
        g_rmdir(ruta.substr(0, ruta.rfind('/')).c_str());
        throw;
    }
}

}  // namespace quorvia::linux_
