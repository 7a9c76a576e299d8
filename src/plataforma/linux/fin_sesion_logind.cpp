// logind's delay inhibitor, the last resort for a shutdown or reboot started from any desktop: taken
// while the guard is armed, so that logind's PrepareForShutdown waits for the clock-out, which is then
// bounded by logind's own delay limit (InhibitDelayMaxUSec), after which logind goes on regardless.
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <algorithm>

#include "nucleo/envio_fin_sesion.h"
#include "nucleo/guardia_fin_sesion.h"
#include "plataforma/linux/fin_sesion_comun.h"

namespace quorvia::linux_::fin_sesion {

namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kRuta = "/org/freedesktop/login1";
constexpr const char* kGestor = "org.freedesktop.login1.Manager";

struct EstadoLogind {
    GDBusConnection* bus = nullptr;
    int inhibidor = -1;
    bool pidiendo = false;  // an Inhibit call is on its way
    // logind's default until it has told its own
    std::chrono::milliseconds demora{5000};
};

EstadoLogind& logind() {
    static auto* e = new EstadoLogind;
    return *e;
}

void soltar() {
    auto& l = logind();
    if (l.inhibidor >= 0) close(l.inhibidor);
    l.inhibidor = -1;
}

void inhibir() {
    auto& l = logind();
    const auto motivo = MOTIVO_FIN_SESION.leer();
    if (!l.bus || l.inhibidor >= 0 || l.pidiendo || !motivo) return;
    l.pidiendo = true;
    g_dbus_connection_call_with_unix_fd_list(
        l.bus, kLogind, kRuta, kGestor, "Inhibit",
        g_variant_new("(ssss)", "shutdown", "Quorvia", motivo->c_str(), "delay"), G_VARIANT_TYPE("(h)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr,
        +[](GObject* bus, GAsyncResult* r, gpointer) {
            auto& l = logind();
            l.pidiendo = false;
            GUnixFDList* fds = nullptr;
            GVariant* v =
                g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(bus), &fds, r, nullptr);
            if (!v) return;  // no logind here, or it refused: no hold on shutdowns
            gint32 indice = 0;
            g_variant_get(v, "(h)", &indice);
            g_variant_unref(v);
            const int fd = fds ? g_unix_fd_list_get(fds, indice, nullptr) : -1;
            if (fds) g_object_unref(fds);
            if (fd < 0) return;
            l.inhibidor = fd;
            // disarmed meanwhile
            if (!MOTIVO_FIN_SESION.leer() && !en_curso()) soltar();
        },
        nullptr);
}

void al_preparar_apagado(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parametros, gpointer) {
    gboolean empieza = FALSE;
    g_variant_get(parametros, "(b)", &empieza);
    auto& l = logind();
    if (!empieza) {
        inhibir();  // cancelled: ready for the next one
        return;
    }
    if (l.inhibidor < 0 || en_curso()) return;
    // Within logind's delay, with a margin for the release to reach it.
    const auto margen = std::min(std::chrono::milliseconds(500), l.demora / 2);
    if (!empezar(std::min(kPlazoFinSesion, l.demora - margen))) soltar();
}

}  // namespace

void instalar_logind() {
    auto& l = logind();
    l.bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (!l.bus) return;  // no system bus: nothing holds a shutdown
    g_dbus_connection_signal_subscribe(l.bus, kLogind, kGestor, "PrepareForShutdown", kRuta, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, al_preparar_apagado, nullptr, nullptr);
    g_dbus_connection_call(
        l.bus, kLogind, kRuta, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kGestor, "InhibitDelayMaxUSec"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
        2000, nullptr,
        +[](GObject* bus, GAsyncResult* r, gpointer) {
            GVariant* v = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), r, nullptr);
            if (!v) return;
            GVariant* dentro = nullptr;
            g_variant_get(v, "(v)", &dentro);
            if (g_variant_is_of_type(dentro, G_VARIANT_TYPE_UINT64))
                logind().demora = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::microseconds(g_variant_get_uint64(dentro)));
            g_variant_unref(dentro);
            g_variant_unref(v);
        },
        nullptr);
    observar_guardia_fin_sesion([](bool armada) {
        if (armada)
            inhibir();
        else if (!en_curso())
            soltar();
    });
    al_liberar(soltar);
    inhibir();
}

}  // namespace quorvia::linux_::fin_sesion
