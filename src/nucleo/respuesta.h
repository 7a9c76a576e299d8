// The answer to one call from a page: a JSON value, or a failure text that rejects the page's promise.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace quorvia {

struct Respuesta {
    bool ok = true;
    nlohmann::json valor;  // null for commands without a result
    std::string error;
    // The value already written as JSON text, in place of `valor`: a large answer (a body piece of a
    // megabyte) is not passed through the serialiser character by character on the UI thread.
    std::string valor_escrito = {};

    static Respuesta exito(nlohmann::json valor = nullptr) { return {true, std::move(valor), {}}; }
    static Respuesta exito_escrito(std::string json) { return {true, nullptr, {}, std::move(json)}; }
    static Respuesta fallo(std::string texto) { return {false, nullptr, std::move(texto)}; }
};

}  // namespace quorvia
