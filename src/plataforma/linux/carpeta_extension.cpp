/*
 * Reads the link /proc/self/exe to learn the program's folder and answers the first of two folders
 * relative to it that exists, or nothing if neither does or the link cannot be read.
 */
#include "plataforma/linux/carpeta_extension.h"

#include <glib.h>

namespace quorvia::linux_ {

std::optional<std::string> carpeta_extension_web() {
    gchar* programa = g_file_read_link("/proc/self/exe", nullptr);
    if (!programa) return std::nullopt;
    gchar* carpeta = g_path_get_dirname(programa);
    const std::string base = carpeta;
    g_free(carpeta);
    g_free(programa);
    for (const auto& candidata : {base + "/extension-web", base + "/../lib/quorvia/extension-web"})
        if (g_file_test(candidata.c_str(), G_FILE_TEST_IS_DIR)) return candidata;
    return std::nullopt;
}

}  // namespace quorvia::linux_
