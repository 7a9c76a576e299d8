#include "lanzador/biblioteca_anfitrion.h"

#include <dlfcn.h>
#include <glib.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace quorvia {

namespace {

// Absolute paths only: dlopen searches the loader's path for a name without a slash.
std::vector<std::string> candidatas(const std::string& carpeta_programa, const char* nombre) {
    return {carpeta_programa + "/" + nombre, carpeta_programa + "/../lib/quorvia/" + nombre};
}

}  // namespace

linux_::EntradaAnfitrion cargar_anfitrion(const char* nombre_biblioteca) {
    gchar* programa = g_file_read_link("/proc/self/exe", nullptr);
    if (!programa) {
        std::cerr << "cannot load the program library: the program's own path cannot be read\n";
        return nullptr;
    }
    gchar* carpeta = g_path_get_dirname(programa);
    const auto rutas = candidatas(carpeta, nombre_biblioteca);
    g_free(carpeta);
    g_free(programa);

    for (const auto& ruta : rutas) {
        if (access(ruta.c_str(), F_OK) != 0) continue;
        // Bound lazily, as the libraries of an executable are; a missing dependency still fails here.
        void* biblioteca = dlopen(ruta.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!biblioteca) {
            std::cerr << "cannot load the program library: " << dlerror() << '\n';
            return nullptr;
        }
        // Never closed: the host's code runs until the process ends.
        auto entrada =
            reinterpret_cast<linux_::EntradaAnfitrion>(dlsym(biblioteca, linux_::kSimboloEntradaAnfitrion));
        if (!entrada) std::cerr << "cannot load the program library: " << dlerror() << '\n';
        return entrada;
    }
    std::cerr << "cannot load the program library: " << nombre_biblioteca << " is neither at " << rutas[0]
              << " nor at " << rutas[1] << '\n';
    return nullptr;
}

}  // namespace quorvia
