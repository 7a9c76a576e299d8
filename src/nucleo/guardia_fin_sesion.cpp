#include "nucleo/guardia_fin_sesion.h"

#include "nucleo/lector_argumentos.h"

namespace quorvia {

Custodiado<PeticionFinSesion> PETICION_FIN_SESION;
Custodiado<std::string> MOTIVO_FIN_SESION;
std::atomic<bool> FIN_SESION_EN_CURSO{false};

namespace {
std::function<void(bool)>& observador() {
    static std::function<void(bool)> o;
    return o;
}
}  // namespace

void guardar_motivo_fin_sesion(std::optional<std::string> motivo) {
    const bool armada = motivo.has_value();
    MOTIVO_FIN_SESION.guardar(std::move(motivo));
    if (observador()) observador()(armada);
}

void desarmar_guardia_fin_sesion() {
    PETICION_FIN_SESION.guardar(std::nullopt);
    guardar_motivo_fin_sesion(std::nullopt);
}

void observar_guardia_fin_sesion(std::function<void(bool armada)> o) {
    observador() = std::move(o);
}

void registrar_guardia_fin_sesion(Despachador& d) {
    d.registrar("set_session_end_guard", HiloComando::Ui, [](const LlamadaComando& llamada) {
        const LectorArgumentos args(llamada.nombre, llamada.argumentos);
        // Both are read before anything is stored, so a fault leaves the guard as it was.
        std::optional<std::string> motivo;
        if (const auto* m = args.opcional("motivo")) {
            if (!m->is_string()) args.fallar("motivo", "expected a string, found " + describir_tipo(*m));
            motivo = m->get<std::string>();
        }
        std::optional<PeticionFinSesion> peticion;
        if (const auto* p = args.opcional("peticion")) {
            try {
                peticion = leer_peticion_fin_sesion(*p);
            } catch (const std::invalid_argument& e) {
                args.fallar("peticion", e.what());
            }
        }
        // The request first, then the reason, and no reason without a request: a call without a
        // request always disarms.
        if (!peticion) {
            desarmar_guardia_fin_sesion();
            return Respuesta::exito();
        }
        PETICION_FIN_SESION.guardar(std::move(peticion));
        guardar_motivo_fin_sesion(std::move(motivo));
        return Respuesta::exito();
    });
}

}  // namespace quorvia
