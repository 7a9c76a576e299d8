#include "aplicacion/arranque.h"

#include <iostream>
#include <optional>

#include "aplicacion/actualizador.h"
#include "aplicacion/comandos_aplicacion.h"
#include "aplicacion/comandos_boveda.h"
#include "aplicacion/ventana_principal.h"
#include "contexto/contexto_aplicacion.h"
#include "nucleo/enlaces.h"
#include "nucleo/guardia_fin_sesion.h"
#include "nucleo/hilo_con_pila.h"
#include "plataforma/linux/ajustes_prueba.h"
#include "plataforma/linux/aplicacion_gtk.h"
#include "plataforma/linux/comandos_panel.h"
#include "plataforma/linux/escritorio_gtk.h"
#include "plataforma/linux/fin_sesion_gtk.h"
#include "plataforma/linux/instancia/carpetas.h"
#include "plataforma/linux/servicio_ventanas.h"
#include "servicios/arranque_automatico.h"
#include "servicios/servicio_abridor.h"
#include "servicios/servicio_aplicacion.h"
#include "servicios/servicio_archivos.h"
#include "servicios/servicio_dialogos.h"
#include "servicios/servicio_enlaces.h"
#include "servicios/servicio_eventos.h"
#include "servicios/servicio_fetch.h"
#include "servicios/servicio_notificaciones.h"
#include "servicios/servicio_rutas.h"

namespace quorvia {

namespace {

using linux_::AplicacionGtk;

// The platform services the page reaches through the permission table, in the order the start-up
// registers them: opener, dialog, file system, HTTP fetch, notification, then the queries.
void registrar_servicios_plataforma(AplicacionGtk& app, RutasElegidas& elegidas) {
    const auto carpetas = linux_::carpetas_ambito();
    auto en_trabajo = [&app](std::function<void()> tarea) { app.trabajo().encolar(std::move(tarea)); };
    app.registrar_servicio(
        std::make_unique<ServicioAbridor>(std::make_unique<linux_::AbridorGio>(), carpetas));
    app.registrar_servicio(
        std::make_unique<ServicioDialogos>(std::make_unique<linux_::DialogosGtk>(app), elegidas));
    app.registrar_servicio(std::make_unique<ServicioArchivos>(carpetas, en_trabajo, elegidas));
    app.registrar_servicio(std::make_unique<ServicioFetch>(ServicioFetch::Ajustes{
        .carpeta_datos = linux_::carpeta_datos_aplicacion(),
        .cliente = {.agente = "quorvia/" + std::string(configuracion::kVersion),
                    // only the test binary honours it: its tests trust a local server of their own
                    .certificados_ca = linux_::ajuste_de_prueba("QUORVIA_PRUEBAS_CA_FETCH").value_or("")},
        .en_trabajo = en_trabajo,
    }));
    app.registrar_servicio(std::make_unique<ServicioNotificaciones>(
        std::make_unique<linux_::NotificadorLibnotify>(), en_trabajo));
    app.registrar_servicio(std::make_unique<ServicioRutas>(carpetas));
    app.registrar_servicio(std::make_unique<ServicioEventos>());
    app.registrar_servicio(std::make_unique<ServicioAplicacion>(
        std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
        std::to_string(webkit_get_micro_version())));
    app.registrar_servicio(std::make_unique<linux_::ServicioVentanas>(app));
}

std::optional<std::string> configurar_aplicacion(AplicacionGtk& app) {
    // 1. Tray: on failure the program goes on without one. An item that waits for a watcher becomes a
    // tray once one appears.
    try {
        const auto& bandeja = app.crear_bandeja({
            .al_elegir = [&app](std::string_view id) { al_evento_menu_bandeja(app, id); },
            .al_activar = [&app] { al_activar_icono_bandeja(app); },
        });
        if (!bandeja.registrada())
            std::cerr << "No se pudo crear el icono de la bandeja: la sesión no tiene todavía un área de "
                         "notificación (StatusNotifierWatcher); el icono aparecerá cuando se inicie una\n";
    } catch (const std::exception& e) {
        std::cerr << "No se pudo crear el icono de la bandeja: " << e.what() << '\n';
    }

    // 2. Hidden start, only when there is a tray to come back from.
    const bool oculto = es_inicio_oculto(app.argumentos(), app.estado_bandeja().has_value());

    // 3. The main window from its record.
    const auto& registro = configuracion::kVentanaPrincipal;
    linux_::OpcionesVentana opciones{
        .etiqueta = std::string(registro.etiqueta),
        .titulo = std::string(registro.titulo),
        .ancho = registro.ancho,
        .alto = registro.alto,
        .ancho_minimo = registro.ancho_minimo,
        .alto_minimo = registro.alto_minimo,
        .visible = registro.visible && !oculto,
        .url = app.url_local(registro.pagina_inicio),
        .automatizada = false,
        .propietaria = nullptr,
        .al_destruir = {},
    };
    try {
        auto& principal = app.construir_ventana(std::move(opciones));
        if (auto error = linux_::instalar_subclase_fin_sesion(app, principal))
            return "cannot install the session-end hook: " + *error;
    } catch (const std::exception& e) {
        return std::string("cannot build the window main: ") + e.what();
    }

    // 4. The local data folder.
    const auto datos = linux_::carpeta_datos_aplicacion();
    if (!datos || g_mkdir_with_parents(datos->c_str(), 0700) != 0) {
        // Through the event loop's end, so that every service's exit handler runs.
        std::cerr << "could not resolve app local data path\n";
        app.salir(1);
        return std::nullopt;
    }

    // 5. The vault service, its key salted by "salt.txt" of that folder; the roaming data folder is the
    // local one on this layer.
    app.registrar_servicio(crear_servicio_boveda(
        *datos, *datos, [&app](std::function<void()> tarea) { app.trabajo().encolar(std::move(tarea)); }));

    // 6. The updater service.
    return registrar_actualizador(app);
}

}  // namespace

int iniciar_aplicacion(int argc, char** argv, linux_::InstanciaUnica& instancia) {
    RutasElegidas elegidas;  // shared by the dialog and file-system services; outlives both
    AplicacionGtk app(std::vector<std::string>(argv, argv + argc));
    auto& enlaces = app.registrar_servicio(std::make_unique<ServicioEnlaces>());
    registrar_servicios_plataforma(app, elegidas);
    app.registrar_instancia_unica(
        instancia, [&enlaces](AplicacionGtk& a, std::vector<std::string> args, std::string dir) {
            al_segundo_inicio(a, enlaces, args, dir);
        });
    app.registrar_manejador_ventanas([](AplicacionGtk& a, Ventana& v) { return al_cerrar_ventana(a, v); });
    app.fijar_configuracion(configurar_aplicacion);
    registrar_comandos_ventanas(app.despachador(), app);
    registrar_comandos_arranque(app.despachador());
    linux_::registrar_comandos_panel(app);
    registrar_guardia_fin_sesion(app.despachador());
    registrar_comandos_boveda(app.despachador(), linux_::carpeta_datos_aplicacion());

    std::optional<ContextoAplicacion> contexto;
    bool fallo_contexto = false;
    if (!ejecutar_en_hilo_con_pila(kPilaContexto, [&] {
            try {
                contexto.emplace(crear_contexto_aplicacion(tabla_recursos_incrustada()));
            } catch (const std::exception&) {
                fallo_contexto = true;
            }
        })) {
        std::cerr << "unable to create thread with 8MiB stack\n";
        return 101;
    }
    if (fallo_contexto || !contexto) {
        std::cerr << "the application context failed while it was being created\n";
        return 101;
    }
    return app.ejecutar(*contexto);
}

}  // namespace quorvia
