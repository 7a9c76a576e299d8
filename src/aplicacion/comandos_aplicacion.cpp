#include "aplicacion/comandos_aplicacion.h"

#include "aplicacion/ventana_principal.h"
#include "nucleo/lector_argumentos.h"

namespace quorvia {

void registrar_comandos_ventanas(Despachador& d, Aplicacion& app) {
    d.registrar("exit_app", HiloComando::Ui, [&app](const LlamadaComando&) {
        app.salir(0);
        return Respuesta::exito();
    });
    d.registrar("show_main_window", HiloComando::Ui, [&app](const LlamadaComando&) {
        mostrar_ventana_principal(app);
        return Respuesta::exito();
    });
    d.registrar("set_tray_texts", HiloComando::Ui, [&app](const LlamadaComando& llamada) {
        const LectorArgumentos args(llamada.nombre, llamada.argumentos);
        const auto abrir = args.texto("abrir");
        const auto salir = args.texto("salir");
        const auto estado = app.estado_bandeja();
        if (!estado) return Respuesta::exito();
        if (auto error = estado->bandeja.fijar_texto(EstadoBandeja::abrir, abrir))
            return Respuesta::fallo(*error);
        if (auto error = estado->bandeja.fijar_texto(EstadoBandeja::salir, salir))
            return Respuesta::fallo(*error);
        return Respuesta::exito();
    });
}

}  // namespace quorvia
