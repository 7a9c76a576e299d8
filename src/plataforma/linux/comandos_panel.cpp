/*
 * Opens, closes and grows windows on behalf of pages. Opening and growing run as worker commands
 * that pass their window work through en_ui to the UI thread, while closing is registered for the
 * UI thread and acts directly. A label prefix marks the panels, which lets a second request find
 * the open one and lets closing pick them out. A panel disables the window that asked for it, and
 * the panel's destruction enables it again.
 */
#include "plataforma/linux/comandos_panel.h"

#include <cmath>
#include <future>

#include "nucleo/crecimiento_ventana.h"
#include "nucleo/lector_argumentos.h"
#include "nucleo/mensaje_puente.h"
#include "plataforma/linux/aplicacion_gtk.h"

namespace quorvia::linux_ {

namespace {

constexpr std::string_view kPrefijoPanel = "panel-";

// Worker-side commands do their window work on the UI thread and wait for its answer.
Respuesta en_ui(AplicacionGtk& app, std::function<Respuesta()> trabajo) {
    // Shared, so the queued work owns the promise as well as this frame does.
    auto promesa = std::make_shared<std::promise<Respuesta>>();
    auto futuro = promesa->get_future();
    app.en_hilo_ui([promesa, trabajo = std::move(trabajo)] {
        // An exception becomes a failed answer here; otherwise it would escape into the UI
        // thread's loop and the waiting worker would not get its text.
        try {
            promesa->set_value(trabajo());
        } catch (const std::exception& e) {
            promesa->set_value(Respuesta::fallo(e.what()));
        }
    });
    // Blocks until the work has run, so en_ui is meant for worker threads only.
    return futuro.get();
}

Respuesta abrir_panel(AplicacionGtk& app, const std::string& llamante, const std::string& etiqueta,
                      const std::string& ruta, const std::string& titulo, double ancho, double alto) {
    const std::string nombre = std::string(kPrefijoPanel) + etiqueta;
    // One window per label: a panel already open is brought forward as it stands, and the new
    // route, title and size are ignored.
    if (auto* existente = app.ventana_web(nombre)) {
        existente->desminimizar();
        existente->mostrar();
        existente->enfocar();
        return Respuesta::exito();
    }
    // The caller can have closed between its request and this turn of the UI thread.
    auto* propietaria = app.ventana_web(llamante);
    if (!propietaria) return Respuesta::fallo("the calling window " + llamante + " no longer exists");
    GError* error = nullptr;
    // The route is resolved against the caller's current page: from /app/inicio, the route ajustes
    // gives /app/ajustes.
    gchar* url = g_uri_resolve_relative(propietaria->uri().c_str(), ruta.c_str(), G_URI_FLAGS_NONE, &error);
    if (!url) {
        // The text is copied out before the error that holds it is freed.
        std::string t = error->message;
        g_error_free(error);
        return Respuesta::fallo(t);
    }
    // An absolute route could name any site: a panel, which the page's bridge serves, shows only ours.
    if (!es_origen_local(url, configuracion::kOrigenLocal)) {
        std::string t = std::string("a panel window shows only the program's own pages, not ") + url;
        g_free(url);
        return Respuesta::fallo(t);
    }
    OpcionesVentana opciones{
        .etiqueta = nombre,
        .titulo = titulo,
        .ancho = static_cast<int>(std::lround(ancho)),
        .alto = static_cast<int>(std::lround(alto)),
        .ancho_minimo = 800,
        .alto_minimo = 600,
        .visible = true,
        .url = url,
        .automatizada = false,
        .propietaria = propietaria->gtk(),
        .al_destruir =
            [&app, llamante] {
                // Looked up again by label instead of kept as a pointer, since the opener may be
                // gone before its panel is.
                if (auto* p = app.ventana_web(llamante)) {
                    p->habilitar(true);
                    p->enfocar();
                }
            },
    };
    g_free(url);
    app.construir_ventana(std::move(opciones));
    // Disabled only once the panel is built: if construir_ventana throws, en_ui answers a failure
    // and the caller's window still takes input.
    propietaria->habilitar(false);
    return Respuesta::exito();
}

// Measures in physical pixels, while GTK works in logical ones: each value is multiplied by the
// scale, so 800 x 600 at scale 2 becomes 1600 x 1200. The values are widened to 64 bits before
// multiplying.
MedidasVentana medir(GtkWindow* w) {
    MedidasVentana m;
    // Null until the window is realized. Then it does not count as full screen, its frame falls
    // back to the inner size at 0,0 and the work area stays as MedidasVentana starts it.
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w));
    m.maximizada = gtk_window_is_maximized(w);
    m.pantalla_completa = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
    const int escala = gtk_widget_get_scale_factor(GTK_WIDGET(w));
    m.escala = escala;
    int iw = 0, ih = 0;
    gtk_window_get_size(w, &iw, &ih);
    m.interior_ancho = std::int64_t{iw} * escala;
    m.interior_alto = std::int64_t{ih} * escala;
    GdkRectangle marco{0, 0, iw, ih};
    if (gdk) gdk_window_get_frame_extents(gdk, &marco);
    m.exterior_ancho = std::int64_t{marco.width} * escala;
    m.exterior_alto = std::int64_t{marco.height} * escala;
    m.x = std::int64_t{marco.x} * escala;
    m.y = std::int64_t{marco.y} * escala;
    if (gdk) {
        if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk)) {
            GdkRectangle a;
            gdk_monitor_get_workarea(monitor, &a);
            m.area_trabajo = Rectangulo{std::int64_t{a.x} * escala, std::int64_t{a.y} * escala,
                                        std::int64_t{a.width} * escala, std::int64_t{a.height} * escala};
        }
    }
    return m;
}

// Measures the window, lets calcular_crecimiento decide in physical pixels, and converts the
// result back for GTK. Success is also the answer when there is nothing to change.
Respuesta ampliar(AplicacionGtk& app, const std::string& llamante, double ancho, double alto) {
    auto* v = app.ventana_web(llamante);
    if (!v) return Respuesta::fallo("the calling window " + llamante + " no longer exists");
    GtkWindow* w = v->gtk();
    const auto m = medir(w);
    const auto c = calcular_crecimiento(m, ancho, alto);
    const auto escala = static_cast<std::int64_t>(m.escala);
    // Rounds sizes up, so the window is not left a pixel short of what was worked out: at scale 2,
    // 1601 gives (1601 + 1) / 2 = 801, and at scale 1 a value stays as it is.
    const auto a_logico = [&](std::int64_t fisico) {
        return static_cast<int>((fisico + escala - 1) / escala);
    };
    switch (c.accion) {
        case Crecimiento::Accion::Nada:
            break;
        case Crecimiento::Accion::Maximizar:
            gtk_window_maximize(w);
            break;
        case Crecimiento::Accion::Redimensionar:
            gtk_window_resize(w, a_logico(c.ancho), a_logico(c.alto));
            if (c.mover_a) gtk_window_move(w, a_logico(c.mover_a->first), a_logico(c.mover_a->second));
            break;
    }
    return Respuesta::exito();
}

}  // namespace

void registrar_comandos_panel(AplicacionGtk& app) {
    auto& d = app.despachador();
    d.registrar("abrir_ventana_panel", HiloComando::Trabajo, [&app](const LlamadaComando& l) {
        const LectorArgumentos a(l.nombre, l.argumentos);
        auto etiqueta = a.texto("etiqueta"), ruta = a.texto("ruta"), titulo = a.texto("titulo");
        const double ancho = a.numero("ancho"), alto = a.numero("alto");
        // Capturing by reference works because en_ui does not return before the work has run, so
        // these locals and l outlive it.
        return en_ui(
            app, [&] { return abrir_panel(app, l.etiqueta_ventana, etiqueta, ruta, titulo, ancho, alto); });
    });
    d.registrar("cerrar_ventanas_panel", HiloComando::Ui, [&app](const LlamadaComando&) {
        // The prefix alone decides, so panels are closed whichever window opened them.
        for (auto* v : app.ventanas())
            if (v->etiqueta().size() >= kPrefijoPanel.size() && v->etiqueta().starts_with(kPrefijoPanel))
                v->cerrar();
        return Respuesta::exito();
    });
    d.registrar("ampliar_ventana", HiloComando::Trabajo, [&app](const LlamadaComando& l) {
        const LectorArgumentos a(l.nombre, l.argumentos);
        const double ancho = a.numero("ancho"), alto = a.numero("alto");
        return en_ui(app, [&] { return ampliar(app, l.etiqueta_ventana, ancho, alto); });
    });
}

}  // namespace quorvia::linux_
