/*
 * Finds a command by name and runs its body, either inside the call or through the executor given
 * at construction. Both paths go through ejecutar, which turns a std::exception into a failed
 * answer. An unknown name returns false without calling contestar.
 */
#include "nucleo/despachador.h"

#include <memory>

namespace quorvia {

std::string texto_comando_no_encontrado(std::string_view nombre) {
    return "Command " + std::string(nombre) + " not found";
}

std::string texto_comando_no_permitido(std::string_view nombre) {
    return "Command " + std::string(nombre) + " not allowed by ACL";
}

Despachador::Despachador(EjecutorTrabajo en_trabajo) : en_trabajo_(std::move(en_trabajo)) {}

void Despachador::registrar(std::string nombre, HiloComando hilo, CuerpoComando cuerpo) {
    // Registering a name again replaces its earlier entry.
    comandos_.insert_or_assign(std::move(nombre), Entrada{hilo, std::move(cuerpo)});
}

namespace {
Respuesta ejecutar(const CuerpoComando& cuerpo, const LlamadaComando& llamada) {
    try {
        return cuerpo(llamada);
    } catch (const std::exception& e) {
        return Respuesta::fallo(e.what());
    }
}
}  // namespace

bool Despachador::despachar_comando(LlamadaComando llamada, Contestar contestar) const {
    const auto it = comandos_.find(llamada.nombre);
    if (it == comandos_.end()) return false;
    const auto& entrada = it->second;
    if (entrada.hilo == HiloComando::Ui) {
        contestar(ejecutar(entrada.cuerpo, llamada));
        return true;
    }
    // The task owns its body, call and callback, so it does not depend on the table entry when it
    // runs later.
    en_trabajo_([cuerpo = entrada.cuerpo, llamada = std::move(llamada), contestar = std::move(contestar)] {
        contestar(ejecutar(cuerpo, llamada));
    });
    return true;
}

}  // namespace quorvia
