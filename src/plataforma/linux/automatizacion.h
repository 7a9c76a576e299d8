// Whether this binary accepts browser automation: only the test binary does, and only when a WebDriver
// started it (the driver sets WEBKIT_INSPECTOR_SERVER).
#pragma once

namespace quorvia::linux_ {
bool automatizacion_permitida();
}
