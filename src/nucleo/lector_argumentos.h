// Reading a command's arguments by key, with the failure text the page receives:
// "invalid args `key` for command `name`: <fault>".
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvia {

class ErrorArgumentos : public std::runtime_error {
  public:
    ErrorArgumentos(std::string_view clave, std::string_view comando, std::string_view falta);
};

class LectorArgumentos {
  public:
    LectorArgumentos(std::string_view comando, const nlohmann::json& argumentos);

    std::string texto(std::string_view clave) const;
    bool booleano(std::string_view clave) const;
    double numero(std::string_view clave) const;
    // Present and not null, or absent: a missing key and JSON null both mean absent.
    const nlohmann::json* opcional(std::string_view clave) const;
    // The value under `clave`, which must be present (any type).
    const nlohmann::json& valor(std::string_view clave) const;

    [[noreturn]] void fallar(std::string_view clave, std::string_view falta) const;

  private:
    std::string comando_;
    const nlohmann::json& argumentos_;
};

// Human description of a JSON value's type for fault texts ("a string", "a number", ...).
std::string describir_tipo(const nlohmann::json& v);

}  // namespace quorvia
