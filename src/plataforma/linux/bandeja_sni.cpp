/*
 * Implements a StatusNotifierItem directly over GDBus, with its menu offered twice: exported
 * through libdbusmenu and as a local GTK menu. The constructor claims a bus name, exports the
 * object and the menu, and only then registers with a watcher that is already running. From there
 * a name watch drives the state: an appearing watcher leads to an asynchronous registration, a
 * vanishing one clears it. Hosts read properties and call methods through static handlers that get
 * the object back from their user data, so the destructor must detach these before the object
 * goes.
 */
#include "plataforma/linux/bandeja_sni.h"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "contexto/configuracion.h"

namespace quorvia::linux_ {

namespace {

// Serves both as the watcher's well-known bus name and as the interface its method is called on.
constexpr const char* kObservador = "org.kde.StatusNotifierWatcher";
constexpr const char* kRutaObservador = "/StatusNotifierWatcher";
constexpr const char* kInterfazElemento = "org.kde.StatusNotifierItem";
constexpr const char* kRutaElemento = "/StatusNotifierItem";
constexpr const char* kRutaMenu = "/MenuBar";
// Limits each method call on its own. The constructor makes up to three blocking ones
// (RequestName, GetNameOwner, RegisterStatusNotifierItem), so those can hold it for about 3 * 2000
// = 6000 ms in the worst case.
constexpr int kPlazoMs = 2000;

constexpr const char* kInterfaz = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
  </interface>
</node>)xml";

// The XML is parsed on the first call and the node is kept for the life of the process, because
// the returned interface belongs to it.
GDBusInterfaceInfo* interfaz() {
    static GDBusNodeInfo* nodo = g_dbus_node_info_new_for_xml(kInterfaz, nullptr);
    return g_dbus_node_info_lookup_interface(nodo, kInterfazElemento);
}

// Consumes the error: the message is copied before the error is freed, so the caller must not use
// its pointer afterwards. The fallback text covers a failure that set no error.
std::string texto_de(GError* error, const char* defecto) {
    std::string t = error ? error->message : defecto;
    g_clear_error(&error);
    return t;
}

// An empty array has no child to infer its type from, so the element type is given explicitly.
GVariant* sin_iconos() {
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

// The order here is the order of the entries in both menus.
const std::pair<std::string_view, const char*> kElementos[] = {
    {EstadoBandeja::abrir, "Abrir Quorvia"},
    {EstadoBandeja::salir, "Salir de Quorvia"},
};

}  // namespace

BandejaSni::BandejaSni(std::span<const unsigned char> icono_rgba, int lado_icono, Acciones acciones)
    : acciones_(std::move(acciones)), lado_icono_(lado_icono) {
    // Moves alpha from last to first in each pixel: the RGBA bytes 10 20 30 FF become FF 10 20 30.
    // The bound i + 3 < size drops an incomplete pixel at the end; with 6 bytes only the first 4
    // are used.
    for (std::size_t i = 0; i + 3 < icono_rgba.size(); i += 4)
        argb_.insert(argb_.end(), {icono_rgba[i + 3], icono_rgba[i], icono_rgba[i + 1], icono_rgba[i + 2]});

    GError* error = nullptr;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus_) throw std::runtime_error(texto_de(error, "no session bus"));
    cancelable_ = g_cancellable_new();

    // The name hosts know the item by, as the protocol's convention forms it.
    nombre_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    // The name is claimed before the watcher is contacted, because registration hands the watcher
    // this name to find the item by.
    GVariant* pedido = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", nombre_.c_str(), 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kPlazoMs, nullptr, &error);
    if (!pedido) throw std::runtime_error(texto_de(error, "cannot own the tray item's name"));
    guint32 resultado = 0;
    g_variant_get(pedido, "(u)", &resultado);
    g_variant_unref(pedido);
    // 1 is the bus's reply for having become the primary owner. Other replies count as failure,
    // including the one for a name this connection already holds.
    if (resultado != 1) throw std::runtime_error("the tray item's name " + nombre_ + " is taken");

    static const GDBusInterfaceVTable tabla{
        &BandejaSni::al_llamar, &BandejaSni::al_leer_propiedad, nullptr, {}};
    // `this` is stored as the handlers' user data, so the object must not move and has to be
    // unregistered before it is destroyed. An id of 0 means failure.
    objeto_ =
        g_dbus_connection_register_object(bus_, kRutaElemento, interfaz(), &tabla, this, nullptr, &error);
    if (!objeto_) throw std::runtime_error(texto_de(error, "cannot export the tray item"));

    // The path must match the one the Menu property reports, since that is how hosts find the
    // exported menu.
    servidor_menu_ = dbusmenu_server_new(kRutaMenu);
    raiz_menu_ = dbusmenu_menuitem_new();
    menu_local_ = gtk_menu_new();
    g_object_ref_sink(menu_local_);
    // Builds each entry twice, once for the exported menu and once for the local one; both report
    // the same id to the same callback.
    for (auto [id, texto] : kElementos) {
        Elemento e;
        e.exportado = dbusmenu_menuitem_new();
        dbusmenu_menuitem_property_set(e.exportado, DBUSMENU_MENUITEM_PROP_LABEL, texto);
        dbusmenu_menuitem_child_append(raiz_menu_, e.exportado);
        e.local = gtk_menu_item_new_with_label(texto);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_local_), e.local);
        gtk_widget_show(e.local);
        // The items keep a bare pointer to the map's key rather than a copy. That works because
        // map nodes do not move on later insertions; erasing an entry or switching to a container
        // that relocates its keys would leave the pointers dangling.
        auto& guardado = elementos_.emplace(std::string(id), e).first->first;
        g_object_set_data(G_OBJECT(e.exportado), "quorvia-id", const_cast<char*>(guardado.c_str()));
        g_object_set_data(G_OBJECT(e.local), "quorvia-id", const_cast<char*>(guardado.c_str()));
        g_signal_connect(e.exportado, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                         G_CALLBACK(+[](DbusmenuMenuitem* m, guint, gpointer d) {
                             static_cast<BandejaSni*>(d)->acciones_.al_elegir(
                                 static_cast<const char*>(g_object_get_data(G_OBJECT(m), "quorvia-id")));
                         }),
                         this);
        g_signal_connect(e.local, "activate", G_CALLBACK(+[](GtkMenuItem* m, gpointer d) {
                             static_cast<BandejaSni*>(d)->acciones_.al_elegir(
                                 static_cast<const char*>(g_object_get_data(G_OBJECT(m), "quorvia-id")));
                         }),
                         this);
    }
    dbusmenu_server_set_root(servidor_menu_, raiz_menu_);

    // A watcher running now is asked at once, so that the set-up knows whether there is a tray; later
    // ones are followed as they come and go.
    GVariant* dueno = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetNameOwner",
                                                  g_variant_new("(s)", kObservador), G_VARIANT_TYPE("(s)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kPlazoMs, nullptr, nullptr);
    // With no owner, the call yields null and construction still succeeds; the item then waits
    // unregistered for the name watch below.
    if (dueno) {
        const gchar* unico = nullptr;
        // `unico` points into `dueno`, so that variant is released only after the call and the
        // copy into `observador_`.
        g_variant_get(dueno, "(&s)", &unico);
        // Addressed to the unique name rather than the well-known one, so the watcher that answers
        // is exactly the one recorded.
        GVariant* r =
            g_dbus_connection_call_sync(bus_, unico, kRutaObservador, kObservador,
                                        "RegisterStatusNotifierItem", g_variant_new("(s)", nombre_.c_str()),
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, kPlazoMs, nullptr, nullptr);
        if (r) {
            g_variant_unref(r);
            observador_ = unico;
            registrada_ = true;
        }
        g_variant_unref(dueno);
    }
    // The watch also reports an owner that already exists, once the main loop runs. If the
    // registration above succeeded, the handler recognises the same unique name and does nothing;
    // if it failed, this gives it a second try.
    vigilancia_ = g_bus_watch_name_on_connection(bus_, kObservador, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                 &BandejaSni::al_aparecer_observador,
                                                 &BandejaSni::al_desaparecer_observador, this, nullptr);
}

BandejaSni::~BandejaSni() {
    // Cancelling comes first: a registration still in flight then finishes with an error, and its
    // callback returns without touching this object.
    if (cancelable_) {
        g_cancellable_cancel(cancelable_);
        g_object_unref(cancelable_);
    }
    if (vigilancia_) g_bus_unwatch_name(vigilancia_);
    if (objeto_) g_dbus_connection_unregister_object(bus_, objeto_);
    if (servidor_menu_) g_object_unref(servidor_menu_);
    if (raiz_menu_) g_object_unref(raiz_menu_);
    if (menu_local_) g_object_unref(menu_local_);
    // Released last, because unregistering the object above still needs the connection.
    if (bus_) g_object_unref(bus_);
}

// Suppose the constructor registered with :1.42. A report of :1.42 returns early, whereas a later
// :1.97 is a different watcher and gets a new registration.
void BandejaSni::al_aparecer_observador(GDBusConnection*, const gchar*, const gchar* dueno, gpointer datos) {
    auto* b = static_cast<BandejaSni*>(datos);
    if (b->registrada_ && b->observador_ == dueno) return;  // the one registered with at start
    b->registrar_con(dueno);
}

// Only the record of the registration is dropped. The bus name, the object and the menu stay
// exported, so a returning watcher needs just a new registration.
void BandejaSni::al_desaparecer_observador(GDBusConnection*, const gchar*, gpointer datos) {
    auto* b = static_cast<BandejaSni*>(datos);
    b->registrada_ = false;
    b->observador_.clear();
}

// Does not block: `registrada_` turns true only when the watcher's reply arrives through the main
// loop. The owner is copied into the request because the caller's string may be gone by then.
void BandejaSni::registrar_con(const std::string& dueno) {
    struct Pedido {
        BandejaSni* bandeja;
        std::string dueno;
    };
    g_dbus_connection_call(
        bus_, dueno.c_str(), kRutaObservador, kObservador, "RegisterStatusNotifierItem",
        g_variant_new("(s)", nombre_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kPlazoMs, cancelable_,
        +[](GObject* bus, GAsyncResult* resultado, gpointer d) {
            // Takes ownership of the request so that it is freed on the failure path as well.
            std::unique_ptr<Pedido> pedido(static_cast<Pedido*>(d));
            GError* error = nullptr;
            GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), resultado, &error);
            if (!r) {  // refused, or cancelled because the tray object is gone: nothing to record
                g_clear_error(&error);
                return;
            }
            g_variant_unref(r);
            pedido->bandeja->observador_ = pedido->dueno;
            pedido->bandeja->registrada_ = true;
        },
        new Pedido{this, dueno});
}

// Returns an array of (width, height, bytes) with a single square image, or an empty array when
// there are no pixels. `lado_icono_` is sent for both dimensions, so the pixel data has to match
// it.
GVariant* BandejaSni::icono() const {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a(iiay)"));
    if (!argb_.empty()) {
        GVariant* bytes =
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb_.data(), argb_.size(), sizeof(unsigned char));
        // The @ makes the builder take the ready-made byte array as it is, instead of expecting
        // values to build one from.
        g_variant_builder_add(&b, "(ii@ay)", lado_icono_, lado_icono_, bytes);
    }
    return g_variant_builder_end(&b);
}

// Builds a new value for each read and hands it over to GDBus. An unknown name returns null with
// the error set, which GDBus passes on to the caller.
GVariant* BandejaSni::al_leer_propiedad(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                        const gchar* propiedad, GError** error, gpointer datos) {
    const auto* b = static_cast<BandejaSni*>(datos);
    const std::string_view p = propiedad;
    const std::string titulo(configuracion::kNombreProducto);
    if (p == "Category") return g_variant_new_string("ApplicationStatus");
    if (p == "Id") return g_variant_new_string("principal");
    if (p == "Title") return g_variant_new_string(titulo.c_str());
    if (p == "Status") return g_variant_new_string("Active");
    if (p == "WindowId") return g_variant_new_int32(0);
    if (p == "IconThemePath" || p == "IconName" || p == "OverlayIconName" || p == "AttentionIconName" ||
        p == "AttentionMovieName")
        return g_variant_new_string("");
    if (p == "IconPixmap") return b->icono();
    if (p == "OverlayIconPixmap" || p == "AttentionIconPixmap") return sin_iconos();
    if (p == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", sin_iconos(), titulo.c_str(), "");
    // Not a menu only: a click activates the item, and the host shows the menu on a right click.
    if (p == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (p == "Menu") return g_variant_new_object_path(kRutaMenu);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", propiedad);
    return nullptr;
}

void BandejaSni::al_llamar(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* metodo,
                           GVariant*, GDBusMethodInvocation* invocacion, gpointer datos) {
    auto* b = static_cast<BandejaSni*>(datos);
    const std::string_view m = metodo;
    // Answers before acting, so the host is not kept waiting while the callback or the menu runs.
    // The declared methods have no output arguments, hence the null value; Scroll is acknowledged
    // and otherwise ignored.
    g_dbus_method_invocation_return_value(invocacion, nullptr);
    if (m == "Activate" || m == "SecondaryActivate") {
        // Left and middle clicks share one action, and the coordinates the host sends are not
        // used.
        b->acciones_.al_activar();
    } else if (m == "ContextMenu") {
        // Hosts that draw no menu of their own ask the item to show it.
        gtk_menu_popup_at_pointer(GTK_MENU(b->menu_local_), nullptr);
    }
}

// Changes the label in both menus, so the text is the same whether the host draws the menu or the
// item pops it up itself. An unknown id leaves both untouched and returns the reason.
std::optional<std::string> BandejaSni::fijar_texto(std::string_view id_elemento, std::string_view texto) {
    const auto it = elementos_.find(id_elemento);
    if (it == elementos_.end()) return "no tray menu item " + std::string(id_elemento);
    // A string_view need not end in a null byte, which both setters below require.
    const std::string t(texto);
    dbusmenu_menuitem_property_set(it->second.exportado, DBUSMENU_MENUITEM_PROP_LABEL, t.c_str());
    gtk_menu_item_set_label(GTK_MENU_ITEM(it->second.local), t.c_str());
    return std::nullopt;
}

}  // namespace quorvia::linux_
