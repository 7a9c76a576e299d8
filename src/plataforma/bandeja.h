// The notification-area icon and its two menu items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvia {

class Bandeja {
  public:
    virtual ~Bandeja() = default;
    // The tray service's error text when the item's text cannot be set.
    virtual std::optional<std::string> fijar_texto(std::string_view id_elemento, std::string_view texto) = 0;
};

// The two tray menu items; registered only when the tray icon was built.
struct EstadoBandeja {
    Bandeja& bandeja;
    static constexpr std::string_view abrir = "abrir";
    static constexpr std::string_view salir = "salir";
};

}  // namespace quorvia
