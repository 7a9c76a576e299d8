// The opener service ("opener|…"), on the UI thread: a URL in the system's browser or handler, a
// file with its default application, a file shown in its folder.
//   opener|open_url {url}                     → null; outside the scopes "Not allowed to open url " + url
//   opener|open_path {path}                   → null; outside the scopes "Not allowed to open path " + path
//   opener|reveal_item_in_dir {path | paths}  → null; checked like open_path
// A program to open with ("with") is not taken: only the system's default handlers are used.
#pragma once

#include <memory>

#include "nucleo/ambitos.h"
#include "plataforma/escritorio.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioAbridor : public Servicio {
  public:
    ServicioAbridor(std::unique_ptr<Abridor> abridor, const CarpetasAmbito& carpetas);
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    Respuesta responder(const LlamadaComando& llamada);
    std::string permitida(const LlamadaComando& llamada, const std::string& ruta) const;

    std::unique_ptr<Abridor> abridor_;
    CarpetasAmbito carpetas_;  // resolved
};

}  // namespace quorvia
