/*
 * Works out the folders of the Linux layer from GLib and the environment. The runtime folder falls
 * back to a per-user one in the temporary folder, and the scope folders reuse the application-data
 * path.
 */
#include "plataforma/linux/instancia/carpetas.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "contexto/configuracion.h"

namespace quorvia::linux_ {

std::optional<std::string> carpeta_datos_aplicacion() {
    const char* base = g_get_user_data_dir();
    if (!base || !*base) return std::nullopt;
    return std::string(base) + "/" + std::string(configuracion::kIdentificador);
}

std::optional<std::string> carpeta_ejecucion() {
    if (const char* xdg = g_getenv("XDG_RUNTIME_DIR"); xdg && *xdg) return std::string(xdg);
    // Without a runtime folder, make our own; refuse one that another user could have planted.
    const std::string carpeta = std::string(g_get_tmp_dir()) + "/" +
                                std::string(configuracion::kIdentificador) + "-" + std::to_string(getuid());
    // The result is ignored because the folder may exist from an earlier start; the check below
    // decides in both cases. lstat does not follow a symbolic link, so a link is refused as no
    // directory, and a mode such as 0750 is refused for its group bits.
    mkdir(carpeta.c_str(), 0700);
    struct stat st {};
    if (lstat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 0077) != 0)
        return std::nullopt;
    return carpeta;
}

CarpetasAmbito carpetas_ambito() {
    const char* documentos = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    return {
        .temp = g_get_tmp_dir(),
        .appdata = carpeta_datos_aplicacion().value_or(""),
        .document = documentos && *documentos ? documentos : std::string(g_get_home_dir()) + "/Documents",
    };
}

}  // namespace quorvia::linux_
