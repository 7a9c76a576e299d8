// The path service ("path|…"): the folder variables and lexical path arithmetic, on the UI thread.
//   path|resolve_directory {directory: "$TEMP" | "$APPDATA" | "$DOCUMENT"} → the folder's path
//   path|join {paths: [text]}, path|resolve {paths: [text]}                → a path
//   path|normalize, path|dirname, path|extname, path|is_absolute {path}    → a path, text or boolean
//   path|basename {path, ext?}                                             → the last part
#pragma once

#include "nucleo/ambitos.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioRutas : public Servicio {
  public:
    explicit ServicioRutas(CarpetasAmbito carpetas) : carpetas_(std::move(carpetas)) {}
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    Respuesta responder(const LlamadaComando& llamada) const;
    CarpetasAmbito carpetas_;
};

}  // namespace quorvia
