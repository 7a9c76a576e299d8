/*
 * Settles geolocation for a web view: one function answers permission requests by the address the
 * view is showing, the other replaces real fixes with a scripted list of steps. The script is
 * attached to the context's geolocation manager, and the start handler, the stop handler and the
 * timer callback all work on that one copy. A start rewinds it and arms the timer, each tick sends
 * one step, and a stop disarms the timer.
 */
#include "plataforma/linux/geolocalizacion_web.h"

#include <memory>
#include <string>

#include "contexto/configuracion.h"

namespace quorvia::linux_ {
namespace {

constexpr guint kIntervaloPasosMs = 150;

// Owned by the manager's object data. `temporizador` is 0 whenever no timer is armed, which the
// handlers test before they remove a source.
struct Guion {
    std::vector<PosicionGuionizada> pasos;
    // The step the next delivery sends, and the timer that sends it while a page watches.
    std::size_t siguiente = 0;
    guint temporizador = 0;
};

gboolean entregar_paso(gpointer datos) {
    auto* gestor = WEBKIT_GEOLOCATION_MANAGER(datos);
    auto* guion = static_cast<Guion*>(g_object_get_data(G_OBJECT(gestor), "quorvia-guion"));
    // With two steps, the ticks at about 150 and 300 ms deliver them and the tick at 450 ms ends
    // here. The id is cleared because G_SOURCE_REMOVE destroys the source, and a later stop must
    // not remove it a second time.
    if (!guion || guion->siguiente >= guion->pasos.size()) {
        if (guion) guion->temporizador = 0;
        return G_SOURCE_REMOVE;
    }
    const PosicionGuionizada& paso = guion->pasos[guion->siguiente++];
    if (paso.error) {
        webkit_geolocation_manager_failed(gestor, "posición guionizada no disponible");
    } else {
        WebKitGeolocationPosition* posicion =
            webkit_geolocation_position_new(paso.latitud, paso.longitud, paso.precision);
        webkit_geolocation_manager_update_position(gestor, posicion);
        webkit_geolocation_position_free(posicion);
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void permitir_geolocalizacion_propia(WebKitWebView* vista) {
    g_signal_connect(
        vista, "permission-request",
        G_CALLBACK(+[](WebKitWebView* v, WebKitPermissionRequest* peticion, gpointer) -> gboolean {
            // FALSE passes other kinds of request on to WebKit's own handling; TRUE below marks
            // this one as settled.
            if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(peticion)) return FALSE;
            // The closing slash makes the host match as a whole: a longer host name that merely
            // begins with ours fails the prefix test.
            const std::string propio = std::string(configuracion::kEsquemaLocal) + "://" +
                                       std::string(configuracion::kHostLocal) + "/";
            const char* uri = webkit_web_view_get_uri(v);
            if (uri && std::string(uri).rfind(propio, 0) == 0)
                webkit_permission_request_allow(peticion);
            else
                webkit_permission_request_deny(peticion);
            return TRUE;
        }),
        nullptr);
}

void guionizar_geolocalizacion(WebKitWebContext* contexto, std::vector<PosicionGuionizada> pasos) {
    WebKitGeolocationManager* gestor = webkit_web_context_get_geolocation_manager(contexto);
    auto* guion = new Guion{std::move(pasos)};
    g_object_set_data_full(
        G_OBJECT(gestor), "quorvia-guion", guion, +[](gpointer d) {
            auto* g = static_cast<Guion*>(d);
            // The timer carries a bare pointer to the manager, so it must not outlive the script
            // or the manager.
            if (g->temporizador) g_source_remove(g->temporizador);
            delete g;
        });
    // Each watch started replays the script from its start; a stop ends the deliveries.
    g_signal_connect(gestor, "start", G_CALLBACK(+[](WebKitGeolocationManager* g, gpointer d) -> gboolean {
                         auto* guion = static_cast<Guion*>(d);
                         if (guion->temporizador) g_source_remove(guion->temporizador);
                         guion->siguiente = 0;
                         guion->temporizador = g_timeout_add(kIntervaloPasosMs, entregar_paso, g);
                         return TRUE;
                     }),
                     guion);
    g_signal_connect(gestor, "stop", G_CALLBACK(+[](WebKitGeolocationManager*, gpointer d) {
                         auto* guion = static_cast<Guion*>(d);
                         if (guion->temporizador) g_source_remove(guion->temporizador);
                         guion->temporizador = 0;
                     }),
                     guion);
}

}  // namespace quorvia::linux_
