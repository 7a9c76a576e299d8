/*
 * Runs vault commands on the worker pool, so a caller gets its answer from a worker thread and not
 * from within `atender`. Tasks capture the shared `boveda_` pointer, not the service, and so may
 * finish after the service is gone.
 */
#include "servicios/servicio_boveda.h"

#include "nucleo/memoria_segura.h"

namespace quorvia {

ServicioBoveda::ServicioBoveda(std::string carpeta_datos, std::string ruta_sal, EjecutorTrabajo trabajo)
    : boveda_(std::make_shared<Boveda>(std::move(carpeta_datos), std::move(ruta_sal))),
      trabajo_(std::move(trabajo)) {}

bool ServicioBoveda::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    if (!Boveda::es_comando(llamada.nombre)) return false;
    // The init-capture makes a non-const copy, and `mutable` lets the task overwrite the password
    // inside it. Wiping comes after the try block, so it follows a failed command as well as a
    // successful one.
    trabajo_([boveda = boveda_, llamada = LlamadaComando(llamada), contestar]() mutable {
        try {
            contestar(boveda->ejecutar(llamada));
        } catch (const std::exception& e) {
            contestar(Respuesta::fallo(e.what()));
        }
        // Our copy of the call held the vault password.
        if (auto it = llamada.argumentos.find("password"); it != llamada.argumentos.end() && it->is_string())
            borrar(it->get_ref<std::string&>());
    });
    return true;
}

void ServicioBoveda::abrir_por_adelantado(std::string ruta_instantanea,
                                          std::function<std::optional<MemoriaSegura>()> contrasena) {
    trabajo_([boveda = boveda_, ruta = std::move(ruta_instantanea), contrasena = std::move(contrasena)] {
        if (auto c = contrasena()) boveda->abrir_por_adelantado(ruta, std::move(*c));
    });
}

}  // namespace quorvia
