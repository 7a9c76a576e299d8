/*
 * Permits automation when WEBKIT_INSPECTOR_SERVER is set, even to an empty value.
 */
#include <glib.h>

#include "plataforma/linux/automatizacion.h"

namespace quorvia::linux_ {
bool automatizacion_permitida() {
    return g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
}
}  // namespace quorvia::linux_
