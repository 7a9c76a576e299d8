/*
 * Bundles the asset table, icon bytes and permissions into a context that only refers to them, so
 * they must outlive it.
 */
#include "contexto/contexto_aplicacion.h"

extern "C" const unsigned char quorvia_icono_rgba[];

namespace quorvia {

ContextoAplicacion crear_contexto_aplicacion(const TablaRecursos& recursos) {
    return ContextoAplicacion{
        .recursos = recursos,
        .icono_rgba = {quorvia_icono_rgba, configuracion::kBytesIcono},
        .permisos = tabla_permisos(),
    };
}

}  // namespace quorvia
