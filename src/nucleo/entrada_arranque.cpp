/*
 * Builds the text of a desktop entry for starting at login, and reads such text back to tell
 * whether it is switched on. entrada_arranque takes its Exec value from linea_exec_arranque and
 * lets GKeyFile lay out the file. leer_estado_entrada parses with the same GLib layer and reports
 * a parse failure in the result instead of throwing.
 */
#include "nucleo/entrada_arranque.h"

#include <glib.h>

namespace quorvia {

std::string linea_exec_arranque(std::string_view ejecutable) {
    std::string r = "\"";
    for (char c : ejecutable) {
        // Inside double quotes these four characters need a backslash: /opt/a$b becomes
        // "/opt/a\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') r += '\\';
        if (c == '%') r += '%';  // field codes start with "%"
        r += c;
    }
    return r + "\" --autostart";
}

std::string entrada_arranque(std::string_view nombre, std::string_view ejecutable) {
    GKeyFile* archivo = g_key_file_new();
    const char* grupo = G_KEY_FILE_DESKTOP_GROUP;
    g_key_file_set_string(archivo, grupo, G_KEY_FILE_DESKTOP_KEY_TYPE, G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
    g_key_file_set_string(archivo, grupo, G_KEY_FILE_DESKTOP_KEY_NAME, std::string(nombre).c_str());
    // The key-file layer escapes the backslashes the Exec quoting added.
    g_key_file_set_string(archivo, grupo, G_KEY_FILE_DESKTOP_KEY_EXEC,
                          linea_exec_arranque(ejecutable).c_str());
    g_key_file_set_string(archivo, grupo, G_KEY_FILE_DESKTOP_KEY_ICON, "quorvia");
    g_key_file_set_boolean(archivo, grupo, G_KEY_FILE_DESKTOP_KEY_TERMINAL, FALSE);
    g_key_file_set_boolean(archivo, grupo, "X-GNOME-Autostart-enabled", TRUE);
    gsize largo = 0;
    gchar* texto = g_key_file_to_data(archivo, &largo, nullptr);
    std::string r(texto, largo);
    g_free(texto);
    g_key_file_free(archivo);
    return r;
}

EstadoEntrada leer_estado_entrada(std::string_view contenido) {
    GKeyFile* archivo = g_key_file_new();
    GError* error = nullptr;
    EstadoEntrada estado;
    if (!g_key_file_load_from_data(archivo, contenido.data(), contenido.size(), G_KEY_FILE_NONE, &error)) {
        estado.error = std::string("the start-at-login entry cannot be read: ") + error->message;
        g_error_free(error);
        g_key_file_free(archivo);
        return estado;
    }
    const char* grupo = G_KEY_FILE_DESKTOP_GROUP;
    // True when the key holds false; a missing or unparsable key gives si_falta.
    const auto falso = [&](const char* clave, bool si_falta) {
        GError* e = nullptr;
        const gboolean v = g_key_file_get_boolean(archivo, grupo, clave, &e);
        if (e) {
            g_error_free(e);
            return si_falta;
        }
        return v == FALSE;
    };
    // The fallbacks settle absent keys: no Hidden counts as not hidden, and no
    // X-GNOME-Autostart-enabled counts as not switched off.
    const bool oculta = !falso(G_KEY_FILE_DESKTOP_KEY_HIDDEN, true);
    const bool apagada = falso("X-GNOME-Autostart-enabled", false);
    // Without the group both lookups take those fallbacks, so the group test is what keeps such a
    // file from counting as enabled.
    estado.activada = g_key_file_has_group(archivo, grupo) && !oculta && !apagada;
    g_key_file_free(archivo);
    return estado;
}

}  // namespace quorvia
