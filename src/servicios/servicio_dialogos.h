// The dialog service ("dialog|…"), modal to the calling window. A file or folder the user picks may
// then be read and written through the file-system service.
//   dialog|save    {title?, defaultPath?, filters?: [{name, extensions: [text]}]}  → the path, or null
//   dialog|open    {title?, defaultPath?, filters?, multiple?, directory?}         → path, [path] or null
//   dialog|message {message, title?, kind?: "info"|"warning"|"error", okLabel?}    → null
//   dialog|ask     {message, title?, kind?, yesLabel?, noLabel?}                   → boolean
//   dialog|confirm {message, title?, kind?, okLabel?, cancelLabel?}                → boolean
#pragma once

#include <memory>

#include "nucleo/rutas_elegidas.h"
#include "plataforma/escritorio.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioDialogos : public Servicio {
  public:
    ServicioDialogos(std::unique_ptr<Dialogos> dialogos, RutasElegidas& elegidas);
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    void elegir(const LlamadaComando& llamada, const Contestar& contestar);
    void preguntar(const LlamadaComando& llamada, const Contestar& contestar);

    std::unique_ptr<Dialogos> dialogos_;
    RutasElegidas& elegidas_;
};

}  // namespace quorvia
