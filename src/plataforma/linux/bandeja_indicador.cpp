/*
 * Shows a tray icon with a small GTK menu through libayatana-appindicator and reports the chosen
 * entry by its id. The constructor does the work in order: it asks the session bus for a watcher,
 * builds the menu, writes the icon as a PNG and then creates the indicator from that file's name
 * and folder. Each menu item carries its id as object data, which the activation handler reads
 * back and passes to the callback. The map from id to widget serves later label changes.
 */
#include "plataforma/linux/bandeja_indicador.h"

#include <libayatana-appindicator/app-indicator.h>

#include <stdexcept>

#include "contexto/configuracion.h"

namespace quorvia::linux_ {

namespace {

// No bus, a failed call and a reply of false all come out as false, so the caller sees one answer:
// no watcher.
bool hay_observador_bandeja() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // This blocks the calling thread, for at most 2000 ms. Asking for the owner does not start a
    // watcher.
    GVariant* r = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.kde.StatusNotifierWatcher"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        2000, nullptr, &error);
    gboolean tiene = FALSE;
    if (r) {
        g_variant_get(r, "(b)", &tiene);
        g_variant_unref(r);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return tiene;
}

// The indicator takes icons by name from a theme folder, so the embedded icon is written there.
std::string escribir_icono(std::span<const unsigned char> rgba, const std::string& carpeta) {
    if (g_mkdir_with_parents(carpeta.c_str(), 0700) != 0)
        throw std::runtime_error("cannot create " + carpeta);
    // The pixbuf borrows the pixels without copying them, so `rgba` must stay alive until the
    // unref below. It must hold kLadoIcono rows of kLadoIcono * 4 bytes each.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, configuracion::kLadoIcono,
                                 configuracion::kLadoIcono, configuracion::kLadoIcono * 4, nullptr, nullptr);
    const std::string nombre = "quorvia-bandeja";
    GError* error = nullptr;
    const bool ok =
        gdk_pixbuf_save(pixbuf, (carpeta + "/" + nombre + ".png").c_str(), "png", &error, nullptr);
    g_object_unref(pixbuf);
    if (!ok) {
        std::string texto = error ? error->message : "cannot write the tray icon";
        g_clear_error(&error);
        throw std::runtime_error(texto);
    }
    return nombre;
}

}  // namespace

BandejaIndicador::BandejaIndicador(std::span<const unsigned char> icono_rgba,
                                   const std::string& carpeta_iconos, AlElegir al_elegir)
    : al_elegir_(std::move(al_elegir)) {
    // Checked before anything is built, so without a watcher no widget is created and no file is
    // written.
    if (!hay_observador_bandeja()) throw std::runtime_error("no StatusNotifierWatcher on the session bus");

    menu_ = gtk_menu_new();
    // A new widget has a floating reference; sinking it makes this object an owner, which the
    // destructor's unref relies on.
    g_object_ref_sink(menu_);
    for (auto [id, texto] : {std::pair{EstadoBandeja::abrir, "Abrir Quorvia"},
                             std::pair{EstadoBandeja::salir, "Salir de Quorvia"}}) {
        GtkWidget* elemento = gtk_menu_item_new_with_label(texto);
        // The item owns this copy of the id and g_free releases it along with the item.
        g_object_set_data_full(G_OBJECT(elemento), "quorvia-id", g_strdup(std::string(id).c_str()), g_free);
        g_signal_connect(elemento, "activate", G_CALLBACK(&BandejaIndicador::al_activar), this);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_), elemento);
        gtk_widget_show(elemento);
        elementos_.emplace(id, elemento);
    }

    // The file must be there before the indicator is created, since the indicator receives only a
    // name and a folder.
    const std::string icono = escribir_icono(icono_rgba, carpeta_iconos);
    indicador_ = app_indicator_new_with_path(
        "principal", icono.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS, carpeta_iconos.c_str());
    app_indicator_set_title(indicador_, std::string(configuracion::kNombreProducto).c_str());
    app_indicator_set_menu(indicador_, GTK_MENU(menu_));
    // Hosts open the menu on a click; a middle click brings the window back directly.
    app_indicator_set_secondary_activate_target(indicador_, elementos_.at(std::string(EstadoBandeja::abrir)));
    app_indicator_set_status(indicador_, APP_INDICATOR_STATUS_ACTIVE);
}

BandejaIndicador::~BandejaIndicador() {
    if (indicador_) g_object_unref(indicador_);
    if (menu_) g_object_unref(menu_);
}

// Success is an empty optional; an unknown id changes nothing and comes back as an error text.
std::optional<std::string> BandejaIndicador::fijar_texto(std::string_view id_elemento,
                                                         std::string_view texto) {
    const auto it = elementos_.find(id_elemento);
    if (it == elementos_.end()) return "no tray menu item " + std::string(id_elemento);
    gtk_menu_item_set_label(GTK_MENU_ITEM(it->second), std::string(texto).c_str());
    return std::nullopt;
}

void BandejaIndicador::al_activar(GtkMenuItem* elemento, gpointer datos) {
    const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(elemento), "quorvia-id"));
    if (id) static_cast<BandejaIndicador*>(datos)->al_elegir_(id);
}

}  // namespace quorvia::linux_
