/*
 * Switches the program's start at login on and off through a desktop entry in the user's autostart
 * folder, and registers the commands for it. The file is the only state: it is read afresh for
 * each query, written to enable and deleted to disable. Outcomes and GLib error texts alike come
 * back as a Respuesta.
 */
#include "servicios/arranque_automatico.h"

#include <gio/gio.h>
#include <glib.h>

#include <memory>

#include "contexto/configuracion.h"
#include "nucleo/entrada_arranque.h"
#include "nucleo/lector_argumentos.h"

namespace quorvia {

namespace {

std::string carpeta_arranque() {
    return std::string(g_get_user_config_dir()) + "/autostart";
}
std::string ruta_entrada() {
    return carpeta_arranque() + "/" + std::string(configuracion::kPaquete.nombre_paquete) + ".desktop";
}

// Takes ownership of the error and frees it. Null, as when a call failed without setting one,
// gives "unknown error".
std::string texto_error(GError* e) {
    std::string t = e ? e->message : "unknown error";
    g_clear_error(&e);
    return t;
}

Respuesta esta_activado() {
    gchar* contenido = nullptr;
    gsize largo = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(ruta_entrada().c_str(), &contenido, &largo, &error)) {
        // A missing entry is a plain answer, not enabled; any other read error is a failure.
        if (g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT)) {
            g_error_free(error);
            return Respuesta::exito(false);
        }
        return Respuesta::fallo(texto_error(error));
    }
    const auto estado = leer_estado_entrada({contenido, largo});
    g_free(contenido);
    if (estado.error) return Respuesta::fallo(*estado.error);
    return Respuesta::exito(estado.activada);
}

Respuesta activar() {
    // The link leads to the running executable itself, so the entry does not depend on the
    // directory or PATH of this start.
    gchar* ejecutable = g_file_read_link("/proc/self/exe", nullptr);
    if (!ejecutable) return Respuesta::fallo("cannot find the program's own path");
    const auto texto = entrada_arranque(configuracion::kNombreProducto, ejecutable);
    g_free(ejecutable);
    // Also succeeds when the folder is already there; mode 0700 applies only to folders created
    // now.
    if (g_mkdir_with_parents(carpeta_arranque().c_str(), 0700) != 0)
        return Respuesta::fallo("cannot create " + carpeta_arranque() + ": " + g_strerror(errno));
    GError* error = nullptr;
    // g_file_set_contents writes a temporary file and renames it: a crash never leaves half an entry.
    if (!g_file_set_contents(ruta_entrada().c_str(), texto.data(), static_cast<gssize>(texto.size()), &error))
        return Respuesta::fallo(texto_error(error));
    return Respuesta::exito();
}

Respuesta desactivar() {
    GFile* archivo = g_file_new_for_path(ruta_entrada().c_str());
    GError* error = nullptr;
    const bool borrado = g_file_delete(archivo, nullptr, &error);
    g_object_unref(archivo);
    return borrado ? Respuesta::exito() : Respuesta::fallo(texto_error(error));
}

Respuesta abrir_ajustes() {
    // The desktop's start-up applications tool when there is one, else the autostart folder itself.
    if (gchar* herramienta = g_find_program_in_path("gnome-session-properties")) {
        GError* error = nullptr;
        gchar* argv[] = {herramienta, nullptr};
        const bool ok =
            g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
        // Freed only after the spawn, because argv points to it.
        g_free(herramienta);
        return ok ? Respuesta::exito() : Respuesta::fallo(texto_error(error));
    }
    // The folder may not exist before the first activation, and the launch below needs something
    // to open.
    g_mkdir_with_parents(carpeta_arranque().c_str(), 0700);
    gchar* uri = g_filename_to_uri(carpeta_arranque().c_str(), nullptr, nullptr);
    GError* error = nullptr;
    const bool ok = uri && g_app_info_launch_default_for_uri(uri, nullptr, &error);
    g_free(uri);
    return ok ? Respuesta::exito() : Respuesta::fallo(texto_error(error));
}

}  // namespace

void registrar_comandos_arranque(Despachador& d) {
    d.registrar("is_autostart_enabled", HiloComando::Ui,
                [](const LlamadaComando&) { return esta_activado(); });
    d.registrar("set_autostart_enabled", HiloComando::Ui, [](const LlamadaComando& l) {
        // One command serves both directions; disabling deletes the entry instead of marking it as
        // off.
        return LectorArgumentos(l.nombre, l.argumentos).booleano("enabled") ? activar() : desactivar();
    });
    d.registrar("get_autostart_warnings", HiloComando::Ui,
                [](const LlamadaComando&) { return Respuesta::exito(nlohmann::json::array()); });
    d.registrar("open_autostart_settings", HiloComando::Ui,
                [](const LlamadaComando&) { return abrir_ajustes(); });
}

}  // namespace quorvia
