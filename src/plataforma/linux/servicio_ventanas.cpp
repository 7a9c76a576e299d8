/*
 * Answers a page's window commands from a table that maps each command name to a small function
 * over GTK and GDK. The lookup is by name, then the calling window is found by its label, and the
 * function's JSON, or the exception it threw, becomes the answer. GTK works in logical pixels, so
 * sizes and positions are multiplied by an integer scale factor on the way out. A window not yet
 * realized has no GdkWindow, and the helpers then give zeros or an empty state instead of failing.
 */
#include "plataforma/linux/servicio_ventanas.h"

#include <gtk/gtk.h>

#include <cmath>
#include <map>

#include "nucleo/lector_argumentos.h"
#include "plataforma/linux/aplicacion_gtk.h"

namespace quorvia::linux_ {

namespace {

using nlohmann::json;
using Consulta = std::function<json(AplicacionGtk&, VentanaWeb&, const LectorArgumentos&)>;

int escala(GtkWindow* w) {
    return gtk_widget_get_scale_factor(GTK_WIDGET(w));
}

// Logical to physical pixels: 800 x 600 at scale 2 leaves as 1600 x 1200.
json tamano(int ancho, int alto, int e) {
    return {{"width", ancho * e}, {"height", alto * e}};
}
json punto(int x, int y, int e) {
    return {{"x", x * e}, {"y", y * e}};
}

// The state lives in the GdkWindow, which exists only once the widget is realized; before that no
// bit is set, so the minimized, fullscreen and always-on-top queries answer false.
GdkWindowState estado(GtkWindow* w) {
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w));
    return g ? gdk_window_get_state(g) : GdkWindowState(0);
}

// The frame extents take in the window manager's title bar and borders, if any, which
// gtk_window_get_size leaves out. An unrealized window keeps the zeros.
GdkRectangle marco(GtkWindow* w) {
    GdkRectangle r{0, 0, 0, 0};
    if (GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(w))) gdk_window_get_frame_extents(g, &r);
    return r;
}

// Accepts a null monitor, which GDK gives when there is no primary one, and answers JSON null.
// Both rectangles are scaled by the monitor's own factor, not by that of the calling window.
json monitor(GdkMonitor* m) {
    if (!m) return nullptr;
    GdkRectangle area, trabajo;
    gdk_monitor_get_geometry(m, &area);
    gdk_monitor_get_workarea(m, &trabajo);
    const int e = gdk_monitor_get_scale_factor(m);
    const char* modelo = gdk_monitor_get_model(m);
    return {
        {"name", modelo ? json(modelo) : json(nullptr)},
        {"position", punto(area.x, area.y, e)},
        {"size", tamano(area.width, area.height, e)},
        {"workArea",
         {{"position", punto(trabajo.x, trabajo.y, e)}, {"size", tamano(trabajo.width, trabajo.height, e)}}},
        {"scaleFactor", e}};
}

// Built once, on the first call, and only read afterwards. The functions capture nothing: the
// application, the calling window and the argument reader come in as parameters.
const std::map<std::string, Consulta, std::less<>>& consultas() {
    static const std::map<std::string, Consulta, std::less<>> c{
        {"window|title",
         [](auto&, VentanaWeb& v, auto&) -> json {
             const char* t = gtk_window_get_title(v.gtk());
             // GTK gives null for a window without a title; the page gets an empty string.
             return t ? t : "";
         }},
        {"window|set_title",
         [](auto&, VentanaWeb& v, const LectorArgumentos& a) -> json {
             gtk_window_set_title(v.gtk(), a.texto("title").c_str());
             return nullptr;
         }},
        {"window|close",
         [](auto&, VentanaWeb& v, auto&) -> json {
             v.cerrar();  // as if the user closed it: the main window goes to the tray
             return nullptr;
         }},
        {"window|toggle_maximize",
         [](auto&, VentanaWeb& v, auto&) -> json {
             // The choice rests on the state GTK knows now. The window manager carries the change
             // out later, so a page that asks for is_maximized right after may still get the old
             // value.
             gtk_window_is_maximized(v.gtk()) ? gtk_window_unmaximize(v.gtk()) : gtk_window_maximize(v.gtk());
             return nullptr;
         }},
        {"window|inner_size",
         [](auto&, VentanaWeb& v, auto&) -> json {
             int ancho = 0, alto = 0;
             gtk_window_get_size(v.gtk(), &ancho, &alto);
             return tamano(ancho, alto, escala(v.gtk()));
         }},
        {"window|outer_size",
         [](auto&, VentanaWeb& v, auto&) -> json {
             const auto r = marco(v.gtk());
             return tamano(r.width, r.height, escala(v.gtk()));
         }},
        {"window|inner_position",
         [](auto&, VentanaWeb& v, auto&) -> json {
             int x = 0, y = 0;
             // Origin of the window's own GdkWindow, inside any frame the window manager adds; 0,
             // 0 while unrealized.
             if (GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(v.gtk()))) gdk_window_get_origin(g, &x, &y);
             return punto(x, y, escala(v.gtk()));
         }},
        {"window|outer_position",
         [](auto&, VentanaWeb& v, auto&) -> json {
             const auto r = marco(v.gtk());
             return punto(r.x, r.y, escala(v.gtk()));
         }},
        {"window|cursor_position",
         [](auto&, VentanaWeb& v, auto&) -> json {
             int x = 0, y = 0;
             GdkSeat* asiento = gdk_display_get_default_seat(gdk_display_get_default());
             // A display without a seat or a pointer leaves the position at 0, 0.
             if (GdkDevice* puntero = asiento ? gdk_seat_get_pointer(asiento) : nullptr)
                 gdk_device_get_position(puntero, nullptr, &x, &y);
             return punto(x, y, escala(v.gtk()));
         }},
        {"window|scale_factor", [](auto&, VentanaWeb& v, auto&) -> json { return escala(v.gtk()); }},
        {"window|is_visible",
         [](auto&, VentanaWeb& v, auto&) -> json {
             return bool(gtk_widget_get_visible(GTK_WIDGET(v.gtk())));
         }},
        {"window|is_minimized",
         [](auto&, VentanaWeb& v, auto&) -> json {
             return bool(estado(v.gtk()) & GDK_WINDOW_STATE_ICONIFIED);
         }},
        {"window|is_maximized",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_is_maximized(v.gtk())); }},
        {"window|is_focused",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_is_active(v.gtk())); }},
        {"window|is_fullscreen",
         [](auto&, VentanaWeb& v, auto&) -> json {
             return bool(estado(v.gtk()) & GDK_WINDOW_STATE_FULLSCREEN);
         }},
        {"window|is_always_on_top",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(estado(v.gtk()) & GDK_WINDOW_STATE_ABOVE); }},
        {"window|is_resizable",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_get_resizable(v.gtk())); }},
        {"window|is_maximizable",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_get_resizable(v.gtk())); }},
        {"window|is_minimizable", [](auto&, VentanaWeb&, auto&) -> json { return true; }},
        {"window|is_closable",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_get_deletable(v.gtk())); }},
        {"window|is_decorated",
         [](auto&, VentanaWeb& v, auto&) -> json { return bool(gtk_window_get_decorated(v.gtk())); }},
        {"window|is_enabled",
         [](auto&, VentanaWeb& v, auto&) -> json {
             return bool(gtk_widget_get_sensitive(GTK_WIDGET(v.gtk())));
         }},
        {"window|current_monitor",
         [](auto&, VentanaWeb& v, auto&) -> json {
             GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(v.gtk()));
             return g ? monitor(gdk_display_get_monitor_at_window(gdk_window_get_display(g), g))
                      : json(nullptr);
         }},
        {"window|primary_monitor",
         [](auto&, VentanaWeb&, auto&) -> json {
             return monitor(gdk_display_get_primary_monitor(gdk_display_get_default()));
         }},
        {"window|available_monitors",
         [](auto&, VentanaWeb&, auto&) -> json {
             json r = json::array();
             GdkDisplay* d = gdk_display_get_default();
             for (int i = 0; i < gdk_display_get_n_monitors(d); ++i)
                 r.push_back(monitor(gdk_display_get_monitor(d, i)));
             return r;
         }},
        {"window|monitor_from_point",
         [](auto&, VentanaWeb& v, const LectorArgumentos& a) -> json {
             const int e = escala(v.gtk());
             // Physical back to logical pixels, since monitor geometry is logical: at scale 2, x =
             // 2500 becomes 1250. The factor is the calling window's, as the monitor is still to
             // be found.
             const double x = a.numero("x") / e, y = a.numero("y") / e;
             GdkDisplay* d = gdk_display_get_default();
             for (int i = 0; i < gdk_display_get_n_monitors(d); ++i) {
                 GdkMonitor* m = gdk_display_get_monitor(d, i);
                 GdkRectangle r;
                 gdk_monitor_get_geometry(m, &r);
                 // The far edges are exclusive, so side-by-side monitors never both claim a point:
                 // with one of width 1920 at 0 and the next at 1920, x = 1920 belongs to the
                 // second. A point on no monitor ends in null.
                 if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return monitor(m);
             }
             return nullptr;
         }},
        {"window|theme",
         [](auto&, VentanaWeb&, auto&) -> json {
             gboolean oscuro = FALSE;
             gchar* tema = nullptr;
             g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &oscuro,
                          "gtk-theme-name", &tema, nullptr);
             gchar* minusculas = tema ? g_ascii_strdown(tema, -1) : nullptr;
             // Either sign is enough: the prefer-dark setting, or a theme name ending in "-dark"
             // in whatever case. "Adwaita-dark" is dark by its name, "Adwaita" only by the
             // setting.
             const bool r = oscuro || (minusculas && g_str_has_suffix(minusculas, "-dark"));
             // g_object_get handed over a copy of the name, so both strings are freed here; g_free
             // accepts null.
             g_free(minusculas);
             g_free(tema);
             return r ? "dark" : "light";
         }},
        {"window|list",
         [](AplicacionGtk& app, VentanaWeb&, auto&) -> json {
             json r = json::array();
             for (auto* v : app.ventanas()) r.push_back(v->etiqueta());
             return r;
         }},
        {"window|activity_name", [](auto&, VentanaWeb&, auto&) -> json { return nullptr; }},
        {"window|scene_identifier", [](auto&, VentanaWeb&, auto&) -> json { return nullptr; }},
    };
    return c;
}

}  // namespace

// False only for a name outside the table, which leaves the call unanswered for the caller to
// place elsewhere. A known name is answered here, failures included, and gives true.
bool ServicioVentanas::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const auto it = consultas().find(llamada.nombre);
    if (it == consultas().end()) return false;
    // Looked up on each call instead of kept, as the window may be gone by the time its message is
    // handled.
    auto* ventana = app_.ventana_web(llamada.etiqueta_ventana);
    if (!ventana) {
        contestar(Respuesta::fallo("the window " + llamada.etiqueta_ventana + " no longer exists"));
        return true;
    }
    // A std::exception thrown by the function, for instance while it reads its arguments, becomes
    // a failed answer with the exception's text.
    try {
        contestar(Respuesta::exito(
            it->second(app_, *ventana, LectorArgumentos(llamada.nombre, llamada.argumentos))));
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

}  // namespace quorvia::linux_
