// The tray on Linux: a StatusNotifierItem of our own on the session bus, its menu exported through
// libdbusmenu-glib. The item follows the desktop's StatusNotifierWatcher: it registers whenever one
// appears, at start or later (a tray that starts after an autostarted program), and again after one
// went away and came back. Only while it is registered is there a tray to hide the main window to.
#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "plataforma/bandeja.h"

typedef struct _DbusmenuServer DbusmenuServer;
typedef struct _DbusmenuMenuitem DbusmenuMenuitem;

namespace quorvia::linux_ {

class BandejaSni : public Bandeja {
  public:
    struct Acciones {
        std::function<void(std::string_view id_elemento)> al_elegir;  // a menu item was chosen
        std::function<void()> al_activar;  // the icon was clicked (left, or middle)
    };

    // Exports the item and its menu and registers it with the watcher when one is running; throws
    // std::runtime_error with the reason when there is no session bus or the item cannot be exported.
    BandejaSni(std::span<const unsigned char> icono_rgba, int lado_icono, Acciones acciones);
    ~BandejaSni() override;
    BandejaSni(const BandejaSni&) = delete;
    BandejaSni& operator=(const BandejaSni&) = delete;

    // Registered with a watcher that is still there.
    bool registrada() const { return registrada_; }

    std::optional<std::string> fijar_texto(std::string_view id_elemento, std::string_view texto) override;

  private:
    struct Elemento {
        DbusmenuMenuitem* exportado = nullptr;  // what tray hosts show
        GtkWidget* local = nullptr;             // the menu the item pops up itself when a host asks
    };

    static void al_llamar(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* metodo,
                          GVariant* parametros, GDBusMethodInvocation* invocacion, gpointer datos);
    static GVariant* al_leer_propiedad(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                       const gchar* propiedad, GError** error, gpointer datos);
    static void al_aparecer_observador(GDBusConnection*, const gchar*, const gchar* dueno, gpointer datos);
    static void al_desaparecer_observador(GDBusConnection*, const gchar*, gpointer datos);
    void registrar_con(const std::string& dueno);
    GVariant* icono() const;

    Acciones acciones_;
    std::vector<unsigned char> argb_;  // the icon as the protocol carries it: ARGB32, big-endian
    int lado_icono_;
    GDBusConnection* bus_ = nullptr;
    std::string nombre_;
    guint objeto_ = 0;
    guint vigilancia_ = 0;
    DbusmenuServer* servidor_menu_ = nullptr;
    DbusmenuMenuitem* raiz_menu_ = nullptr;
    GtkWidget* menu_local_ = nullptr;
    std::map<std::string, Elemento, std::less<>> elementos_;
    std::string observador_;  // unique name of the watcher we are registered with; empty when none
    bool registrada_ = false;
    GCancellable* cancelable_ = nullptr;
};

}  // namespace quorvia::linux_
