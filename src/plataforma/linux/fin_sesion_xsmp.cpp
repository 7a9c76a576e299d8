// The X session-management protocol's client: KDE Plasma's and Xfce's session managers speak it. A
// save-yourself that ends the session starts the clock-out, and its "save yourself done" waits until
// the request has been answered or its limit passed; a checkpoint or a fast (forced) save is answered
// at once. "Die" ends the program, as the end of the session does.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <array>
#include <iostream>
#include <string>

#include "nucleo/envio_fin_sesion.h"
#include "plataforma/linux/fin_sesion_comun.h"

namespace quorvia::linux_::fin_sesion {

namespace {

struct EstadoXsmp {
    SmcConn conexion = nullptr;
    guint fuente = 0;
    bool pendiente = false;  // a save-yourself waits for its answer
};

EstadoXsmp& xsmp() {
    static auto* e = new EstadoXsmp;
    return *e;
}

void cerrar() {
    auto& x = xsmp();
    if (x.fuente) g_source_remove(x.fuente);
    x.fuente = 0;
    if (x.conexion) SmcCloseConnection(x.conexion, 0, nullptr);
    x.conexion = nullptr;
    x.pendiente = false;
}

void responder() {
    auto& x = xsmp();
    if (!x.conexion || !x.pendiente) return;
    x.pendiente = false;
    SmcSaveYourselfDone(x.conexion, True);
    IceFlush(SmcGetIceConnection(x.conexion));
}

void al_guardar(SmcConn conexion, SmPointer, int, Bool fin, int, Bool rapido) {
    auto& x = xsmp();
    // The end of the session, not a forced one: held while a clock-out runs or starts now.
    if (fin && !rapido && (en_curso() || empezar(kPlazoFinSesion))) {
        x.pendiente = true;
        return;
    }
    SmcSaveYourselfDone(conexion, True);
}

void al_morir(SmcConn, SmPointer) {
    cerrar();
    if (auto* app = aplicacion()) app->salir(0);
}

void nada(SmcConn, SmPointer) {}

// libICE's own handlers end the process on a broken connection; ours only forget it.
void sin_salir_es(IceConn) {}
void sin_salir_error(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void sin_salir_error_sm(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {}

gboolean al_leer(gint, GIOCondition, gpointer) {
    auto& x = xsmp();
    if (!x.conexion) return G_SOURCE_REMOVE;
    if (IceProcessMessages(SmcGetIceConnection(x.conexion), nullptr, nullptr) == IceProcessMessagesSuccess)
        return G_SOURCE_CONTINUE;
    x.fuente = 0;  // removed by returning
    if (x.conexion) SmcCloseConnection(x.conexion, 0, nullptr);
    x.conexion = nullptr;
    x.pendiente = false;
    return G_SOURCE_REMOVE;
}

// The properties a session manager requires of its clients. The program is never restarted by the
// session: start at login has its own entry.
void fijar_propiedades(SmcConn conexion) {
    gchar* programa = g_file_read_link("/proc/self/exe", nullptr);
    std::string ruta = programa ? programa : "quorvia";
    g_free(programa);
    std::string usuario = g_get_user_name();
    char nunca = SmRestartNever;
    SmPropValue v_ruta{static_cast<int>(ruta.size()), ruta.data()};
    SmPropValue v_usuario{static_cast<int>(usuario.size()), usuario.data()};
    SmPropValue v_estilo{1, &nunca};
    std::array<char, 32> n_programa{SmProgram}, n_reinicio{SmRestartCommand}, n_clon{SmCloneCommand},
        n_usuario{SmUserID}, n_estilo{SmRestartStyleHint};
    std::array<char, 16> t_array{SmARRAY8}, t_lista{SmLISTofARRAY8}, t_card{SmCARD8};
    SmProp p_programa{n_programa.data(), t_array.data(), 1, &v_ruta};
    SmProp p_reinicio{n_reinicio.data(), t_lista.data(), 1, &v_ruta};
    SmProp p_clon{n_clon.data(), t_lista.data(), 1, &v_ruta};
    SmProp p_usuario{n_usuario.data(), t_array.data(), 1, &v_usuario};
    SmProp p_estilo{n_estilo.data(), t_card.data(), 1, &v_estilo};
    SmProp* propiedades[] = {&p_programa, &p_reinicio, &p_clon, &p_usuario, &p_estilo};
    SmcSetProperties(conexion, static_cast<int>(std::size(propiedades)), propiedades);
}

}  // namespace

void instalar_xsmp() {
    const char* gestor = g_getenv("SESSION_MANAGER");
    if (!gestor || !*gestor) return;
    IceSetIOErrorHandler(sin_salir_es);
    IceSetErrorHandler(sin_salir_error);
    SmcSetErrorHandler(sin_salir_error_sm);
    SmcCallbacks llamadas{};
    llamadas.save_yourself.callback = al_guardar;
    llamadas.die.callback = al_morir;
    llamadas.save_complete.callback = nada;
    llamadas.shutdown_cancelled.callback = nada;
    char* id = nullptr;
    std::array<char, 256> error{};
    SmcConn conexion = SmcOpenConnection(
        nullptr, nullptr, SmProtoMajor, SmProtoMinor,
        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
        &llamadas, nullptr, &id, static_cast<int>(error.size()), error.data());
    if (!conexion) {
        std::cerr << "the X session manager could not be reached: " << error.data() << '\n';
        return;
    }
    free(id);
    auto& x = xsmp();
    x.conexion = conexion;
    fijar_propiedades(conexion);
    IceConn ice = SmcGetIceConnection(conexion);
    fcntl(IceConnectionNumber(ice), F_SETFD, FD_CLOEXEC);
    x.fuente = g_unix_fd_add(IceConnectionNumber(ice),
                             static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), al_leer, nullptr);
    al_liberar(responder);
}

}  // namespace quorvia::linux_::fin_sesion
