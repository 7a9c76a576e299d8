// The answer to one call from a page: a JSON value, or a failure text that rejects the page's promise.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace quorvia {

struct Respuesta {
    bool ok = true;
    nlohmann::json valor;  // null for commands without a result
    std::string error;

    static Respuesta exito(nlohmann::json valor = nullptr) { return {true, std::move(valor), {}}; }
    static Respuesta fallo(std::string texto) { return {false, nullptr, std::move(texto)}; }
};

}  // namespace quorvia
