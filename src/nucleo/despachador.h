// The dispatcher of the application's own commands: a table of names to bodies, each run on the UI
// thread or as a task on the worker pool, answering exactly once.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "nucleo/ambitos.h"
#include "nucleo/respuesta.h"

namespace quorvia {

enum class HiloComando { Ui, Trabajo };

struct LlamadaComando {
    std::string nombre;
    nlohmann::json argumentos;
    std::string etiqueta_ventana;  // label of the calling window ("main", "panel-…")
    AmbitoLlamada ambito = {};     // service commands: the scope the permission table grants
};

using CuerpoComando = std::function<Respuesta(const LlamadaComando&)>;
using Contestar = std::function<void(Respuesta)>;
using EjecutorTrabajo = std::function<void(std::function<void()>)>;

class Despachador {
  public:
    explicit Despachador(EjecutorTrabajo en_trabajo);

    void registrar(std::string nombre, HiloComando hilo, CuerpoComando cuerpo);

    // Runs the command when it is one of ours and answers through `contestar`; returns false otherwise
    // (the caller then answers "Command … not found"). Argument faults answer their text; a body that
    // throws answers with the exception's text, never crashing the host.
    bool despachar_comando(LlamadaComando llamada, Contestar contestar) const;

  private:
    struct Entrada {
        HiloComando hilo;
        CuerpoComando cuerpo;
    };
    EjecutorTrabajo en_trabajo_;
    std::map<std::string, Entrada, std::less<>> comandos_;
};

std::string texto_comando_no_encontrado(std::string_view nombre);
std::string texto_comando_no_permitido(std::string_view nombre);

}  // namespace quorvia
