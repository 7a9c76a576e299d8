// The constant application context, built once on a start-up thread before the event loop runs.
#pragma once

#include <span>

#include "contexto/configuracion.h"
#include "contexto/tabla_permisos.h"
#include "nucleo/recursos_web.h"

namespace quorvia {

struct ContextoAplicacion {
    const TablaRecursos& recursos;
    std::span<const unsigned char> icono_rgba;  // 32 x 32, 8-bit RGBA
    const TablaPermisos& permisos;              // with the command and global scopes
};

const TablaRecursos& tabla_recursos_incrustada();
ContextoAplicacion crear_contexto_aplicacion(const TablaRecursos& recursos);

}  // namespace quorvia
