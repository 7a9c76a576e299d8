// The updater service: "updater|check" asks the configured endpoints for a newer version, and
// "updater|download_and_install" downloads that version's package, verifies it against the configured
// public key and hands it to the platform's installer, after which the program exits. The page holds
// an update only by its handle ("rid"); the package's address and signature stay here.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "nucleo/manifiesto_actualizacion.h"
#include "plataforma/servicio.h"

namespace quorvia {

struct AjustesActualizador {
    std::vector<std::string> puntos_finales;
    std::string clave_publica;    // Base64 of a minisign public-key file
    std::string certificados_ca;  // a CA file in place of the system's (tests only); empty: the system's
};

// Takes over a verified package: writes it where the installer reads it and starts the installation
// that runs once this process has ended. Throws ErrorActualizacion.
using InstalarPaquete = std::function<void(std::span<const std::uint8_t> paquete)>;

class ServicioActualizador : public Servicio {
  public:
    ServicioActualizador(AjustesActualizador ajustes, Aplicacion& app, EjecutorTrabajo en_trabajo,
                         InstalarPaquete instalar);
    ~ServicioActualizador() override;

    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;
    void al_salir() override;

  private:
    struct Estado;  // shared with the worker tasks, which may still run while the program ends
    void comprobar(const LlamadaComando& llamada, const Contestar& contestar);
    void descargar_e_instalar(const LlamadaComando& llamada, const Contestar& contestar);

    std::shared_ptr<Estado> estado_;
    EjecutorTrabajo en_trabajo_;
};

}  // namespace quorvia
