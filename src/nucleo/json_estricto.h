// JSON reading that notices what nlohmann::json drops silently: a key repeated inside one object
// (the parser keeps the last value). Callers decide whether such a text is acceptable.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

struct JsonLeido {
    nlohmann::json valor;  // discarded when the text is not JSON
    // Empty, or the keys from the outermost object down to the first key found twice in one object
    // (the last entry); arrays on the way add nothing.
    std::vector<std::string> ruta_repetida;
};

JsonLeido leer_json_estricto(std::string_view texto);

}  // namespace quorvia
