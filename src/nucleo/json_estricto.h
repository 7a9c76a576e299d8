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

// True when arrays and objects in `texto` nest deeper than `limite` levels. Checked on the text before
// it is parsed, so that input from a file or a server cannot build a value whose serialisation or
// destruction recurses deeper than a thread's stack.
bool anidado_mas_de(std::string_view texto, std::size_t limite);

// The nesting allowed in JSON the host reads from the network or from its files.
inline constexpr std::size_t kProfundidadJsonMaxima = 128;

}  // namespace quorvia
