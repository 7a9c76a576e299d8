/*
 * Runs the GTK main loop and owns what lives on it: the web context, the windows, the tray item
 * and the services. The handlers are registered first; running then leads through the activate
 * signal to a single set-up step, which prepares the web context, configures the services and
 * starts listening for second starts. Commands and requests for bodies are offered to the services
 * in turn until one takes them. Other threads reach the windows by queueing work on the main loop,
 * and leaving the loop starts an ordered shutdown that drains the workers before the windows go.
 */
#include "plataforma/linux/aplicacion_gtk.h"

#include <iostream>

#include "nucleo/mensaje_puente.h"
#include "nucleo/posiciones_guionizadas.h"
#include "plataforma/linux/ajustes_prueba.h"
#include "plataforma/linux/automatizacion.h"
#include "plataforma/linux/carpeta_extension.h"
#include "plataforma/linux/esquema_recursos.h"
#include "plataforma/linux/geolocalizacion_web.h"
#include "plataforma/linux/instancia/carpetas.h"

namespace quorvia::linux_ {

// The dispatcher's function captures this object and puts its tasks on the worker queue, so the
// object must stay at one address for as long as the dispatcher is used.
AplicacionGtk::AplicacionGtk(std::vector<std::string> argumentos)
    : argumentos_(std::move(argumentos)),
      despachador_([this](std::function<void()> tarea) { trabajo_.encolar(std::move(tarea)); }) {
    // The window class desktops match against the installed entry, whatever the binary is called.
    g_set_prgname(std::string(configuracion::kPaquete.nombre_paquete).c_str());
}

AplicacionGtk::~AplicacionGtk() {
    // Windows are built on the web context and the application, so they go before our references
    // to both. The two pointers are still null when the loop was never run.
    ventanas_.clear();
    bandeja_.reset();
    if (contexto_web_) g_object_unref(contexto_web_);
    if (app_) g_object_unref(app_);
}

// Only a pointer to the instance is kept, so it must outlive the run, which stops it after the
// loop. The handler must be callable, because it is invoked without a check.
void AplicacionGtk::registrar_instancia_unica(InstanciaUnica& instancia, AlSegundoInicio al_segundo_inicio) {
    instancia_ = &instancia;
    al_segundo_inicio_ = std::move(al_segundo_inicio);
}

// Without a handler, the close callback given to each window answers false.
void AplicacionGtk::registrar_manejador_ventanas(AlCerrarVentana al_cerrar) {
    al_cerrar_ = std::move(al_cerrar);
}
// The step runs once, after every service has been configured; an error text from it ends the
// program with code 1.
void AplicacionGtk::fijar_configuracion(PasoConfiguracion paso) {
    configurar_ = std::move(paso);
}

int AplicacionGtk::ejecutar(const ContextoAplicacion& contexto) {
    // Kept as a pointer and read during set-up and when the tray is made, so the context must
    // outlive those uses.
    contexto_ = &contexto;

    // Uniqueness is ours (lock and socket above), not GApplication's D-Bus name.
    app_ = gtk_application_new(std::string(configuracion::kIdentificador).c_str(), G_APPLICATION_NON_UNIQUE);
    // Registers with the session manager at start-up, so that its end-of-session query reaches us.
    g_object_set(app_, "register-session", TRUE, nullptr);
    g_signal_connect_swapped(app_, "activate", G_CALLBACK(+[](AplicacionGtk* a) { a->al_iniciar(); }), this);
    // The bridge must exist before the loop runs, because activation happens inside
    // g_application_run and building a window dereferences it.
    puente_ =
        std::make_unique<PuenteComandos>(nueva_clave_invocacion(), despachador_, contexto.permisos, this);

    const int estado = g_application_run(G_APPLICATION(app_), 0, nullptr);
    if (instancia_) instancia_->detener();
    // Services leave in the reverse of the order in which they were configured. After a failed
    // set-up this also reaches services that were never configured, so al_salir has to cope with
    // that.
    for (auto it = servicios_.rbegin(); it != servicios_.rend(); ++it) (*it)->al_salir();
    // Worker tasks may still use the services and wait for the UI thread: keep the main context
    // turning until the pool has drained, before anything they use is destroyed.
    std::atomic<bool> drenado = false;
    // Stopping the pool waits for its tasks, and a task may be waiting for this thread; doing it
    // here directly would leave both waiting for each other.
    std::thread cierre([this, &drenado] {
        trabajo_.detener();
        drenado = true;
        // The loop below blocks until something happens on the main context. The flag is set
        // before the wake-up, so the woken loop sees it and ends.
        g_main_context_wakeup(nullptr);
    });
    while (!drenado) g_main_context_iteration(nullptr, TRUE);
    cierre.join();
    ventanas_.clear();
    // A failure reported by GApplication wins; otherwise the code given to salir counts, so
    // salir(3) after a normal run returns 3.
    return estado != 0 ? estado : codigo_salida_.load();
}

void AplicacionGtk::fijar_icono_predeterminado() {
    const auto rgba = contexto_->icono_rgba;
    // The bytes are wrapped without a copy, so the pixels must stay valid as long as GTK keeps the
    // icon.
    GBytes* bytes = g_bytes_new_static(rgba.data(), rgba.size());
    // Each pixel takes four bytes, one per RGBA channel, so a row is four times the side: a side
    // of 32 would mean 128 bytes per row and 4096 in all.
    GdkPixbuf* icono =
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, configuracion::kLadoIcono,
                                  configuracion::kLadoIcono, configuracion::kLadoIcono * 4);
    gtk_window_set_default_icon(icono);
    g_object_unref(icono);
    g_bytes_unref(bytes);
}

// Must run before the first window is built, because every view is created on this context. Site
// data goes below the application's data folder, or a temporary one when that is not available,
// and the cache goes below the user's cache folder.
void AplicacionGtk::preparar_contexto_web() {
    const auto datos = carpeta_datos_aplicacion().value_or(std::string(g_get_tmp_dir()) + "/quorvia");
    WebKitWebsiteDataManager* gestor = webkit_website_data_manager_new(
        "base-data-directory", (datos + "/webview").c_str(), "base-cache-directory",
        (std::string(g_get_user_cache_dir()) + "/" + std::string(configuracion::kIdentificador)).c_str(),
        nullptr);
    contexto_web_ = webkit_web_context_new_with_website_data_manager(gestor);
    // The web context holds its own reference to the manager.
    g_object_unref(gestor);
    webkit_web_context_set_cache_model(contexto_web_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    registrar_esquema_recursos(contexto_web_, contexto_->recursos);
    // Without its extension a page gets no large bodies; everything else works.
    if (const auto carpeta = carpeta_extension_web()) {
        webkit_web_context_set_web_extensions_directory(contexto_web_, carpeta->c_str());
        webkit_web_context_set_web_extensions_initialization_user_data(
            contexto_web_, g_variant_new_string((std::string(configuracion::kEsquemaLocal) + "://" +
                                                 std::string(configuracion::kHostLocal))
                                                    .c_str()));
    } else {
        std::cerr << "the web process's extension was not found beside the program\n";
    }

    if (const auto guion = ajuste_de_prueba("QUORVIA_PRUEBAS_GPS")) {
        if (auto pasos = leer_posiciones_guionizadas(*guion))
            guionizar_geolocalizacion(contexto_web_, std::move(*pasos));
        else
            std::cerr << "QUORVIA_PRUEBAS_GPS cannot be read: the location service answers\n";
    }

    // Stored before the early return because each window built later takes this value into its
    // options.
    automatizada_ = automatizacion_permitida();
    if (!automatizada_) return;
    webkit_web_context_set_automation_allowed(contexto_web_, TRUE);
    g_signal_connect(contexto_web_, "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* sesion, gpointer datos) {
                         WebKitApplicationInfo* info = webkit_application_info_new();
                         webkit_application_info_set_name(info, "quorvia");
                         webkit_application_info_set_version(info, configuracion::kPaquete.version.mayor,
                                                             configuracion::kPaquete.version.menor,
                                                             configuracion::kPaquete.version.parche);
                         webkit_automation_session_set_application_info(sesion, info);
                         webkit_application_info_unref(info);
                         // The driver's browsing context is the main window's view.
                         g_signal_connect(
                             sesion, "create-web-view",
                             G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                                 // The view is looked up when the driver asks for it, so the main
                                 // window may be built after this handler is connected; without
                                 // that window the answer is null.
                                 auto* a = static_cast<AplicacionGtk*>(d);
                                 auto it = a->ventanas_.find(configuracion::kVentanaPrincipal.etiqueta);
                                 return it == a->ventanas_.end() ? nullptr : it->second->vista();
                             }),
                             datos);
                     }),
                     this);
}

void AplicacionGtk::al_iniciar() {
    if (configurada_) return;  // the set-up step runs once per process
    // Set before the work starts, so a set-up that failed is not tried again by another
    // activation.
    configurada_ = true;
    g_application_hold(G_APPLICATION(app_));  // released once the set-up built its windows
    fijar_icono_predeterminado();
    // The web context has to be ready before the services and the set-up step, which receive this
    // object and may build windows.
    preparar_contexto_web();
    for (auto& s : servicios_) {
        if (auto error = s->configurar(*this)) {
            std::cerr << "error running the application: " << *error << '\n';
            codigo_salida_ = 1;
            // Quitting ends the loop even while the application is held, so the failure paths
            // return without releasing the hold. Services after the failed one are not configured.
            g_application_quit(G_APPLICATION(app_));
            return;
        }
    }
    if (configurar_) {
        if (auto error = configurar_(*this)) {
            std::cerr << "Failed to setup app: " << *error << '\n';
            codigo_salida_ = 1;
            g_application_quit(G_APPLICATION(app_));
            return;
        }
    }
    // Listening starts last, so a second start is handed over only once the services and the
    // set-up step have succeeded.
    if (instancia_)
        instancia_->escuchar([this](std::vector<std::string> args, std::string dir) {
            al_segundo_inicio_(*this, std::move(args), std::move(dir));
        });
    // From here on the loop ends by itself when no window or other hold keeps the application
    // alive.
    g_application_release(G_APPLICATION(app_));
}

std::string AplicacionGtk::url_local(std::string_view ruta) const {
    return std::string(configuracion::kEsquemaLocal) + "://" + std::string(configuracion::kHostLocal) + "/" +
           std::string(ruta);
}

// The window belongs to the map; the returned reference is valid until its entry is erased or
// replaced.
VentanaWeb& AplicacionGtk::construir_ventana(OpcionesVentana opciones) {
    opciones.automatizada = automatizada_;
    // Copied now because the options are moved into the window below, while the label is still
    // needed for the page handler and the map key.
    const std::string etiqueta = opciones.etiqueta;
    auto ventana = std::make_unique<VentanaWeb>(
        app_, contexto_web_, *puente_, std::move(opciones),
        [this](VentanaWeb& v) { return al_cerrar_ && al_cerrar_(*this, v); },
        [this](VentanaWeb& v) {
            // The window's own hook runs before the services hear that its page has ended. The
            // queued removal compares only the address and never follows the pointer, since the
            // window may already have been replaced by then.
            if (v.opciones().al_destruir) v.opciones().al_destruir();
            terminar_pagina(v.etiqueta());
            // The window is gone; drop our record of it after the signal returns.
            en_hilo_ui([this, e = v.etiqueta(), p = &v] {
                // a window opened again under the same label in the meantime stays
                if (auto it = ventanas_.find(e); it != ventanas_.end() && it->second.get() == p)
                    ventanas_.erase(it);
            });
        });
    auto& r = *ventana;
    canal_cuerpos_.atender(r.vista());
    // A new document in the view ends the page that was there before.
    using Pagina = std::pair<AplicacionGtk*, std::string>;
    // The pair is allocated for this connection and freed by its closure, so it lives as long as
    // the handler can be called.
    g_signal_connect_data(
        r.vista(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent evento, gpointer d) {
            // Until the commit the previous page is still in the view, so ending it earlier would
            // cut off a page that a failed load leaves in place.
            if (evento != WEBKIT_LOAD_COMMITTED) return;
            const auto* pagina = static_cast<Pagina*>(d);
            pagina->first->terminar_pagina(pagina->second);
        }),
        new Pagina(this, etiqueta), +[](gpointer d, GClosure*) { delete static_cast<Pagina*>(d); },
        GConnectFlags{});
    // Assigning matters when a closed window still waits for its queued removal: a plain insert
    // would keep the old entry and discard the new window.
    ventanas_.insert_or_assign(etiqueta, std::move(ventana));
    return r;
}

// Called for every committed document, the first one included, and again when the window is
// destroyed, so a service can hear of the same label several times.
void AplicacionGtk::terminar_pagina(const std::string& etiqueta) {
    for (auto& s : servicios_) s->al_terminar_pagina(etiqueta);
}

// A body goes only to the page now in one of our live windows, showing the local origin, and only if
// the service gave it to that window: everything else, like an unknown or spent name, is nothing.
void AplicacionGtk::abrir_cuerpo(WebKitWebView* vista, std::string_view nombre,
                                 const AlAbrirCuerpo& al_abrir) {
    const VentanaWeb* ventana = nullptr;
    for (const auto& [_, v] : ventanas_)
        if (v->viva() && v->vista() == vista) ventana = v.get();
    // The address is read at the moment of the request, so a window that has since moved to
    // another origin gets nothing.
    if (!ventana || !es_origen_local(ventana->uri(), configuracion::kOrigenLocal)) return al_abrir(nullptr);
    // A service that returns true has taken over the answer; one that returns false must not have
    // called al_abrir, or it would be called twice.
    for (auto& s : servicios_)
        if (s->abrir_cuerpo(nombre, ventana->etiqueta(), al_abrir)) return;
    al_abrir(nullptr);
}

// Needs the context set by ejecutar. A second call replaces the earlier item and invalidates
// references to it.
BandejaSni& AplicacionGtk::crear_bandeja(BandejaSni::Acciones acciones) {
    bandeja_ =
        std::make_unique<BandejaSni>(contexto_->icono_rgba, configuracion::kLadoIcono, std::move(acciones));
    return *bandeja_;
}

// A closed window can stay in the map until its queued removal runs, so it is treated as absent
// here.
VentanaWeb* AplicacionGtk::ventana_web(std::string_view etiqueta) {
    const auto it = ventanas_.find(etiqueta);
    return it == ventanas_.end() || !it->second->viva() ? nullptr : it->second.get();
}

Ventana* AplicacionGtk::ventana(std::string_view etiqueta) {
    return ventana_web(etiqueta);
}

std::vector<Ventana*> AplicacionGtk::ventanas() {
    std::vector<Ventana*> r;
    for (auto& [_, v] : ventanas_)
        if (v->viva()) r.push_back(v.get());
    return r;
}

std::optional<EstadoBandeja> AplicacionGtk::estado_bandeja() {
    // An item that no watcher shows is no tray to come back from.
    if (!bandeja_ || !bandeja_->registrada()) return std::nullopt;
    return EstadoBandeja{*bandeja_};
}

void AplicacionGtk::salir(int codigo) {
    // Stored before the quit is queued, so the code is in place when the loop ends; with several
    // calls the last stored code counts.
    codigo_salida_ = codigo;
    en_hilo_ui([this] { g_application_quit(G_APPLICATION(app_)); });
}

// The default priority puts the task ahead of GTK's redraws instead of waiting for an idle loop.
void AplicacionGtk::en_hilo_ui(std::function<void()> tarea) {
    // Always queued, never run in place: callers may be inside a signal of the object they touch.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer d) -> gboolean {
            (*static_cast<std::function<void()>*>(d))();
            // Each task runs once; removing the source also triggers the deletion of the heap copy
            // of the function.
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(tarea)),
        [](gpointer d) { delete static_cast<std::function<void()>*>(d); });
}

// The order of the services decides when two could answer the same call. False means that none
// took it and the reply is still owed.
bool AplicacionGtk::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    for (auto& s : servicios_)
        if (s->atender(llamada, contestar)) return true;
    return false;
}

}  // namespace quorvia::linux_
