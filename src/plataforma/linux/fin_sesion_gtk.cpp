#include "plataforma/linux/fin_sesion_gtk.h"

#include <gtk/gtk.h>

#include <iostream>
#include <system_error>
#include <thread>
#include <vector>

#include "nucleo/envio_fin_sesion.h"
#include "nucleo/guardia_fin_sesion.h"
#include "plataforma/linux/fin_sesion_comun.h"

namespace quorvia::linux_ {

namespace {

// UI-thread state of the hooks. Never destroyed: a detached worker may post its release after the
// application object is gone, and then finds `cerrada` set.
struct EstadoFinSesion {
    Aplicacion* app = nullptr;
    GtkApplication* gtk = nullptr;
    GtkWindow* principal = nullptr;  // null once "main" is destroyed
    guint bloqueo = 0;               // inhibitor cookie while the end of the session is held
    bool cerrada = false;            // the application shut down: GTK must not be asked anything more
    std::vector<std::function<void()>> liberar;
};

EstadoFinSesion& estado() {
    static auto* e = new EstadoFinSesion;
    return *e;
}

void soltar_bloqueo(EstadoFinSesion& e) {
    if (e.bloqueo == 0) return;
    gtk_application_uninhibit(e.gtk, e.bloqueo);
    e.bloqueo = 0;
}

void liberar_bloqueo_y_salir() {
    auto& e = estado();
    if (e.cerrada) return;
    soltar_bloqueo(e);
    for (auto& soltar : e.liberar) soltar();
    e.app->salir(0);
}

// Posted straight to the default main context, not through the application object, whose lifetime
// the worker cannot know.
void publicar_liberacion() {
    g_idle_add(
        [](gpointer) -> gboolean {
            liberar_bloqueo_y_salir();
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

void hilo_fichaje_salida(std::optional<PeticionFinSesion> peticion, std::chrono::milliseconds plazo) {
    if (peticion) {
        if (const auto error = enviar_peticion_fin_sesion(*peticion, plazo))
            std::cerr << "No se pudo fichar la salida al cerrar la sesión del sistema: " << *error
                      << std::endl;
    }
    publicar_liberacion();
}

void iniciar_fichaje_salida(std::chrono::milliseconds plazo) {
    auto peticion = PETICION_FIN_SESION.leer();
    try {
        std::thread(hilo_fichaje_salida, std::move(peticion), plazo).detach();
    } catch (const std::system_error& error) {
        std::cerr << "No se pudo fichar la salida al cerrar la sesión del sistema: " << error.what()
                  << std::endl;
        publicar_liberacion();
    }
}

void mostrar_minimizada_sin_activar(GtkWindow* ventana) {
    gtk_window_set_focus_on_map(ventana, FALSE);
    gtk_window_iconify(ventana);
    gtk_widget_show(GTK_WIDGET(ventana));
}

// "query-end": GTK answers the session manager as soon as this returns, so the hold must be in place
// by then; the inhibitor keeps the session from ending until it is released.
void subclase_fin_sesion(GtkApplication* gtk, gpointer) {
    if (fin_sesion::en_curso()) return;  // already held, and the request is on its way
    const auto motivo = MOTIVO_FIN_SESION.leer();
    if (!motivo) return;
    auto& e = estado();
    e.bloqueo = gtk_application_inhibit(gtk, e.principal, GTK_APPLICATION_INHIBIT_LOGOUT, motivo->c_str());
    if (!fin_sesion::empezar(kPlazoFinSesion)) soltar_bloqueo(e);
}

// While the application shuts down its session-manager link still works: release the hold here, as
// nothing may touch GTK's application afterwards.
void al_cerrar_aplicacion(GApplication*, gpointer) {
    auto& e = estado();
    soltar_bloqueo(e);
    e.cerrada = true;
}

}  // namespace

namespace fin_sesion {

bool en_curso() {
    return FIN_SESION_EN_CURSO.load();
}

bool empezar(std::chrono::milliseconds plazo) {
    if (FIN_SESION_EN_CURSO.load() || !MOTIVO_FIN_SESION.leer()) return false;
    if (FIN_SESION_EN_CURSO.exchange(true)) return false;
    auto& e = estado();
    if (e.principal && !gtk_widget_get_visible(GTK_WIDGET(e.principal)))
        mostrar_minimizada_sin_activar(e.principal);
    iniciar_fichaje_salida(plazo);
    return true;
}

void al_liberar(std::function<void()> soltar) {
    estado().liberar.push_back(std::move(soltar));
}

Aplicacion* aplicacion() {
    return estado().app;
}

}  // namespace fin_sesion

std::optional<std::string> instalar_subclase_fin_sesion(Aplicacion& app, VentanaWeb& principal) {
    GtkWidget* tope = gtk_widget_get_toplevel(GTK_WIDGET(principal.vista()));
    if (!GTK_IS_WINDOW(tope)) return "the main window has no native window";
    GtkApplication* gtk = gtk_window_get_application(GTK_WINDOW(tope));
    if (!gtk) return "the main window belongs to no application";
    gboolean registrada = FALSE;
    g_object_get(gtk, "register-session", &registrada, nullptr);
    if (!registrada) return "the application does not register with the session manager";

    auto& e = estado();
    if (e.gtk) return "the session-end hook is already installed";
    e.app = &app;
    e.gtk = GTK_APPLICATION(g_object_ref(gtk));
    e.principal = GTK_WINDOW(tope);
    g_signal_connect(gtk, "query-end", G_CALLBACK(subclase_fin_sesion), nullptr);
    g_signal_connect(gtk, "shutdown", G_CALLBACK(al_cerrar_aplicacion), nullptr);
    g_signal_connect(tope, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { estado().principal = nullptr; }),
                     nullptr);
    // A new document in the main window: what the page before it armed goes with it, before any script
    // of the new one runs.
    g_signal_connect(principal.vista(), "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent evento, gpointer) {
                         if (evento == WEBKIT_LOAD_COMMITTED) desarmar_guardia_fin_sesion();
                     }),
                     nullptr);
    fin_sesion::instalar_xsmp();
    fin_sesion::instalar_logind();
    return std::nullopt;
}

}  // namespace quorvia::linux_
