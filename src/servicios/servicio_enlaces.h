// Deep links of the program's scheme: the current links and the new-link event to the pages.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "plataforma/servicio.h"

namespace quorvia {

inline constexpr std::string_view kEventoEnlaceNuevo = "deep-link://new-url";

class ServicioEnlaces : public Servicio {
  public:
    std::optional<std::string> configurar(Aplicacion& app) override;
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

    // Replaces the current links with [enlace] and tells every page.
    void recibir(Aplicacion& app, const std::string& enlace);
    std::vector<std::string> actuales() const;

  private:
    mutable std::mutex cerrojo_;
    std::vector<std::string> actuales_;
};

}  // namespace quorvia
