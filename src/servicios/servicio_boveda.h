// The vault service ("vault|…", see nucleo/boveda.h), its work on the worker pool: key derivation,
// scrypt and file access never hold up the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "nucleo/boveda.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioBoveda : public Servicio {
  public:
    // `carpeta_datos` holds the snapshots, `ruta_sal` is "salt.txt" of the local data folder.
    ServicioBoveda(std::string carpeta_datos, std::string ruta_sal, EjecutorTrabajo trabajo);
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;
    // On a worker: Boveda::abrir_por_adelantado with the password `contrasena` gives, when it has one.
    void abrir_por_adelantado(std::string ruta_instantanea,
                              std::function<std::optional<MemoriaSegura>()> contrasena);

  private:
    std::shared_ptr<Boveda> boveda_;  // shared with the tasks still queued at exit
    EjecutorTrabajo trabajo_;
};

}  // namespace quorvia
