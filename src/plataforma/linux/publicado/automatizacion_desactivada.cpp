/*
 * Refuses automation unconditionally, whatever the environment holds.
 */
#include "plataforma/linux/automatizacion.h"

namespace quorvia::linux_ {
bool automatizacion_permitida() {
    return false;
}
}  // namespace quorvia::linux_
