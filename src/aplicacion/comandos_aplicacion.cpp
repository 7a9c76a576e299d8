/*
 * Registers the page commands that end the program with code 0, bring the main window forward and
 * relabel the tray menu. The handlers run on the UI thread and hold app by reference, so app must
 * outlive them.
 */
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
        // Also while no watcher shows the item yet: it shows the page's texts once one appears.
        auto* bandeja = app.bandeja();
        // Without a tray there is nothing to relabel, and the page still gets success.
        if (!bandeja) return Respuesta::exito();
        // The first text that fails ends the command with its error.
        if (auto error = bandeja->fijar_texto(EstadoBandeja::abrir, abrir)) return Respuesta::fallo(*error);
        if (auto error = bandeja->fijar_texto(EstadoBandeja::salir, salir)) return Respuesta::fallo(*error);
        return Respuesta::exito();
    });
}

}  // namespace quorvia
