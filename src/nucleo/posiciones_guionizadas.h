// The positions a test scripts for the web view's geolocation, as a list read from a setting:
// "latitude,longitude,accuracy" entries or "error", separated by ";".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quorvia {

struct PosicionGuionizada {
    double latitud = 0;
    double longitud = 0;
    double precision = 0;
    // This step answers a failure of the location service instead of a fix.
    bool error = false;
};

// Nothing when any entry cannot be read. Numbers are passed as written (NaN and 0 included): the web
// side decides which fixes it uses.
std::optional<std::vector<PosicionGuionizada>> leer_posiciones_guionizadas(std::string_view texto);

}  // namespace quorvia
