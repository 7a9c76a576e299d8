/*
 * Carries out desktop requests through GIO, GTK and libnotify: opening URIs, showing a file in its
 * folder, asking with dialogs and posting notifications. Operations that can fail answer nothing
 * on success and an error text otherwise. The dialogs return at once and report through a
 * callback, whose state lives on the heap until their signal handlers free it. The notifier puts
 * its server queries and its notifications behind one lock.
 */
#include "plataforma/linux/escritorio_gtk.h"

#include <gtk/gtk.h>
#include <libnotify/notify.h>

#include <iostream>
#include <memory>

#include "contexto/configuracion.h"
#include "plataforma/linux/aplicacion_gtk.h"

namespace quorvia::linux_ {

namespace {

// Takes ownership: the error is freed here and must not be used afterwards. A null error gives a
// general text.
std::string texto_error(GError* e) {
    std::string t = e ? e->message : "unknown error";
    if (e) g_error_free(e);
    return t;
}

std::optional<std::string> lanzar(const char* uri) {
    GdkAppLaunchContext* lanzamiento = gdk_display_get_app_launch_context(gdk_display_get_default());
    GError* error = nullptr;
    const bool ok = g_app_info_launch_default_for_uri(uri, G_APP_LAUNCH_CONTEXT(lanzamiento), &error);
    g_object_unref(lanzamiento);
    if (ok) return std::nullopt;
    return texto_error(error);
}

// Null when no window has that label; GTK then shows the dialog without a parent.
GtkWindow* padre(AplicacionGtk& app, std::string_view etiqueta) {
    auto* v = app.ventana_web(etiqueta);
    return v ? v->gtk() : nullptr;
}

// Looks the label up in GTK's own translations, so the standard buttons follow the user's language
// without texts of ours.
const char* de_gtk(const char* texto) {
    return g_dgettext("gtk30", texto);
}

}  // namespace

std::optional<std::string> AbridorGio::abrir(const std::string& uri) {
    return lanzar(uri.c_str());
}

// Success means only that the request was sent. The call is asynchronous, and what fails later
// goes to the error stream instead of the caller.
std::optional<std::string> AbridorGio::mostrar_en_carpeta(const std::string& ruta) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    gchar* uri = g_filename_to_uri(ruta.c_str(), nullptr, nullptr);
    // The URI conversion is given no error to fill, so a path it refuses, such as a relative one,
    // is answered as "unknown error" when the bus is there.
    if (!bus || !uri) {
        g_free(uri);
        if (bus) g_object_unref(bus);
        return texto_error(error);
    }
    // The ^as format reads this array up to its null entry.
    const gchar* uris[] = {uri, nullptr};
    gchar* carpeta = g_path_get_dirname(ruta.c_str());
    // Worked out now because the reply comes after ruta may be gone. The string passes to the
    // reply handler, which frees it; it is null if the folder has no URI form.
    gchar* uri_carpeta = g_filename_to_uri(carpeta, nullptr, nullptr);
    g_free(carpeta);
    // The file manager selects the item; without one, the folder opens with its default handler.
    g_dbus_connection_call(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* origen, GAsyncResult* resultado, gpointer datos) {
            // Owns the folder's URI from here on, so both the success return and the fallback free
            // it.
            std::unique_ptr<gchar, decltype(&g_free)> carpeta(static_cast<gchar*>(datos), &g_free);
            GError* e = nullptr;
            if (GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origen), resultado, &e)) {
                g_variant_unref(r);
                return;
            }
            g_error_free(e);
            if (auto fallo =
                    carpeta ? lanzar(carpeta.get()) : std::optional<std::string>("not a local folder"))
                std::cerr << "No se pudo mostrar el archivo en su carpeta: " << *fallo << '\n';
        },
        uri_carpeta);
    // The variant copied the string, and the pending call holds its own reference to the bus, so
    // both can be released before the reply.
    g_free(uri);
    g_object_unref(bus);
    return std::nullopt;
}

void DialogosGtk::elegir_archivos(std::string_view ventana, PeticionArchivos p,
                                  std::function<void(std::vector<std::string>)> hecho) {
    // Saving wins when both guardar and carpeta are set.
    const auto accion = p.guardar   ? GTK_FILE_CHOOSER_ACTION_SAVE
                        : p.carpeta ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* dialogo = gtk_file_chooser_native_new(
        p.titulo.empty() ? nullptr : p.titulo.c_str(), padre(app_, ventana), accion, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
    GtkFileChooser* selector = GTK_FILE_CHOOSER(dialogo);
    gtk_file_chooser_set_do_overwrite_confirmation(selector, p.guardar);
    // GTK does not allow several choices in a save dialog, so multiple counts only when opening.
    gtk_file_chooser_set_select_multiple(selector, p.multiple && !p.guardar);
    for (const auto& f : p.filtros) {
        GtkFileFilter* filtro = gtk_file_filter_new();
        gtk_file_filter_set_name(filtro, f.nombre.c_str());
        for (const auto& e : f.extensiones) {
            // Patterns are case-sensitive, so each extension goes in twice: "Png" gives *.png and
            // *.PNG, though a file ending in .Png matches neither.
            gchar* minusculas = g_utf8_strdown(e.c_str(), -1);
            gchar* mayusculas = g_utf8_strup(e.c_str(), -1);
            for (const gchar* forma : {minusculas, mayusculas})
                gtk_file_filter_add_pattern(filtro, (std::string("*.") + forma).c_str());
            g_free(minusculas);
            g_free(mayusculas);
        }
        gtk_file_chooser_add_filter(selector, filtro);
    }
    if (!p.ruta_inicial.empty()) {
        const auto& r = p.ruta_inicial;
        if (g_path_is_absolute(r.c_str()) && g_file_test(r.c_str(), G_FILE_TEST_IS_DIR)) {
            gtk_file_chooser_set_current_folder(selector, r.c_str());
        } else if (g_path_is_absolute(r.c_str())) {
            gchar* carpeta = g_path_get_dirname(r.c_str());
            gchar* nombre = g_path_get_basename(r.c_str());
            gtk_file_chooser_set_current_folder(selector, carpeta);
            if (p.guardar) gtk_file_chooser_set_current_name(selector, nombre);
            g_free(carpeta);
            g_free(nombre);
        } else if (p.guardar) {
            gtk_file_chooser_set_current_name(selector, r.c_str());
        }
    }
    g_signal_connect(dialogo, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint respuesta, gpointer datos) {
                         // Takes back the callback allocated below, which is freed once it has
                         // been called.
                         std::unique_ptr<std::function<void(std::vector<std::string>)>> hecho(
                             static_cast<std::function<void(std::vector<std::string>)>*>(datos));
                         std::vector<std::string> rutas;
                         // Cancelling or closing the dialog leaves the list empty, which is how
                         // the caller learns that nothing was chosen.
                         if (respuesta == GTK_RESPONSE_ACCEPT) {
                             GSList* elegidas = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d));
                             for (GSList* e = elegidas; e; e = e->next)
                                 rutas.emplace_back(static_cast<char*>(e->data));
                             g_slist_free_full(elegidas, g_free);
                         }
                         // Drops the reference that kept the dialog alive since its creation. The
                         // paths are already copied, and d must not be used after this.
                         g_object_unref(d);
                         (*hecho)(std::move(rutas));
                     }),
                     new std::function<void(std::vector<std::string>)>(std::move(hecho)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

void DialogosGtk::preguntar(std::string_view ventana, PeticionMensaje p, std::function<void(bool)> hecho) {
    // Error and warning decide the icon whatever the buttons; otherwise a lone accept button makes
    // it information and a choice makes it a question.
    const GtkMessageType tipo = p.tipo == TipoMensaje::Error           ? GTK_MESSAGE_ERROR
                                : p.tipo == TipoMensaje::Aviso         ? GTK_MESSAGE_WARNING
                                : p.botones == BotonesMensaje::Aceptar ? GTK_MESSAGE_INFO
                                                                       : GTK_MESSAGE_QUESTION;
    // The text goes in through "%s" so that a percent sign in it is not read as a format. The
    // dialog starts without buttons because they are added below with their own labels.
    GtkWidget* dialogo = gtk_message_dialog_new(
        padre(app_, ventana), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), tipo,
        GTK_BUTTONS_NONE, "%s", p.texto.c_str());
    // The temporary name lives until this call ends, long enough for GTK to copy it.
    gtk_window_set_title(GTK_WINDOW(dialogo), p.titulo.empty()
                                                  ? std::string(configuracion::kNombreProducto).c_str()
                                                  : p.titulo.c_str());
    const bool si_no = p.botones == BotonesMensaje::SiNo;
    // With a single button there is nothing to refuse, so the cancel button is left out.
    if (p.botones != BotonesMensaje::Aceptar)
        gtk_dialog_add_button(GTK_DIALOG(dialogo),
                              p.cancelar.empty() ? de_gtk(si_no ? "_No" : "_Cancel") : p.cancelar.c_str(),
                              GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialogo),
                          p.aceptar.empty() ? de_gtk(si_no ? "_Yes" : "_OK") : p.aceptar.c_str(),
                          GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(dialogo), GTK_RESPONSE_ACCEPT);

    // Answered once: by a button, or as "no" when the dialog goes away without one (closed, or its
    // window destroyed).
    struct Estado {
        std::function<void(bool)> hecho;
        bool contestado = false;
        void contestar(bool si) {
            // The flag is set before hecho runs, so if the callback leads back here it is not
            // called a second time.
            if (!std::exchange(contestado, true)) hecho(si);
        }
    };
    // Shared by both handlers and freed only by the destroy one, which also runs after a button
    // because the response handler destroys the dialog.
    auto* estado = new Estado{std::move(hecho)};
    g_signal_connect(dialogo, "response", G_CALLBACK(+[](GtkDialog* d, gint respuesta, gpointer datos) {
                         // The answer is given before the dialog is destroyed, as destroying it
                         // would otherwise answer "no" first. Nothing may touch datos after
                         // gtk_widget_destroy, which frees it.
                         static_cast<Estado*>(datos)->contestar(respuesta == GTK_RESPONSE_ACCEPT);
                         gtk_widget_destroy(GTK_WIDGET(d));
                     }),
                     estado);
    g_signal_connect(dialogo, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer datos) {
                         auto* e = static_cast<Estado*>(datos);
                         // Does nothing if a button has already answered.
                         e->contestar(false);
                         delete e;
                     }),
                     estado);
    gtk_widget_show(dialogo);
}

NotificadorLibnotify::NotificadorLibnotify() {
    // libnotify needs the program's name before its other calls.
    notify_init(std::string(configuracion::kNombreProducto).c_str());
}

NotificadorLibnotify::~NotificadorLibnotify() {
    notify_uninit();
}

// Callers must hold cerrojo_. It is separate from hay_servidor so that mostrar can check and show
// under one hold of the lock.
bool NotificadorLibnotify::hay_servidor_sin_cerrojo() {
    char *nombre = nullptr, *fabricante = nullptr, *version = nullptr, *version_protocolo = nullptr;
    // Whether the server answers is the test; the strings are asked for because the call fills
    // them, and are freed unread.
    const bool responde = notify_get_server_info(&nombre, &fabricante, &version, &version_protocolo);
    g_free(nombre);
    g_free(fabricante);
    g_free(version);
    g_free(version_protocolo);
    return responde;
}

bool NotificadorLibnotify::hay_servidor() {
    std::lock_guard l(cerrojo_);
    return hay_servidor_sin_cerrojo();
}

std::optional<std::string> NotificadorLibnotify::mostrar(const std::string& titulo,
                                                         const std::string& cuerpo) {
    std::lock_guard l(cerrojo_);
    // Checked first so that a missing server gets a clear text of its own instead of a bus error.
    if (!hay_servidor_sin_cerrojo()) return "no notification server answers on the session bus";
    NotifyNotification* n =
        notify_notification_new(titulo.c_str(), cuerpo.empty() ? nullptr : cuerpo.c_str(), nullptr);
    GError* error = nullptr;
    const bool ok = notify_notification_show(n, &error);
    // Only our handle goes; a notification already shown stays with the server.
    g_object_unref(n);
    if (ok) return std::nullopt;
    return texto_error(error);
}

}  // namespace quorvia::linux_
