/*
 * Looks up command arguments by key and checks their JSON type. The typed readers go through
 * valor, which goes through opcional, so arguments that are not an object, a missing key or a
 * wrong type all end in fallar and its ErrorArgumentos. Nothing is converted from text: the string
 * "5" is not accepted as a number.
 */
#include "nucleo/lector_argumentos.h"

namespace quorvia {

// For example, a number under `motivo` gives: invalid args `motivo` for command
// `set_session_end_guard`: expected a string, found a number.
ErrorArgumentos::ErrorArgumentos(std::string_view clave, std::string_view comando, std::string_view falta)
    : std::runtime_error("invalid args `" + std::string(clave) + "` for command `" + std::string(comando) +
                         "`: " + std::string(falta)) {}

std::string describir_tipo(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::binary:
            return "raw bytes";
        case nlohmann::json::value_t::discarded:
            return "an unreadable value";
    }
    return "an unknown value";
}

// The command name is copied but the arguments are only referenced, so they must outlive the
// reader.
LectorArgumentos::LectorArgumentos(std::string_view comando, const nlohmann::json& argumentos)
    : comando_(comando), argumentos_(argumentos) {}

void LectorArgumentos::fallar(std::string_view clave, std::string_view falta) const {
    throw ErrorArgumentos(clave, comando_, falta);
}

// The returned pointer aims into the caller's arguments and must not be used after they are gone.
const nlohmann::json* LectorArgumentos::opcional(std::string_view clave) const {
    if (!argumentos_.is_object())
        fallar(clave, "expected a JSON object of arguments, found " + describir_tipo(argumentos_));
    const auto it = argumentos_.find(clave);
    if (it == argumentos_.end() || it->is_null()) return nullptr;
    return &*it;
}

// A key holding null fails here as missing, because opcional gives nullptr for both.
const nlohmann::json& LectorArgumentos::valor(std::string_view clave) const {
    const auto* v = opcional(clave);
    if (!v) fallar(clave, "missing required key " + std::string(clave));
    return *v;
}

std::string LectorArgumentos::texto(std::string_view clave) const {
    const auto& v = valor(clave);
    if (!v.is_string()) fallar(clave, "expected a string, found " + describir_tipo(v));
    return v.get<std::string>();
}

bool LectorArgumentos::booleano(std::string_view clave) const {
    const auto& v = valor(clave);
    if (!v.is_boolean()) fallar(clave, "expected a boolean, found " + describir_tipo(v));
    return v.get<bool>();
}

// Integers are accepted too and become doubles; beyond 2^53 they may be rounded.
double LectorArgumentos::numero(std::string_view clave) const {
    const auto& v = valor(clave);
    if (!v.is_number()) fallar(clave, "expected a number, found " + describir_tipo(v));
    return v.get<double>();
}

}  // namespace quorvia
