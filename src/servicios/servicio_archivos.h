// The file-system service ("fs|…"). Every path is checked against the call's scopes (or the paths
// chosen in a dialog) in the host, then the work runs on the worker pool. Commands and arguments:
//   fs|exists          {path}                             → boolean
//   fs|mkdir           {path, recursive?}                 → null (recursive: with its parents)
//   fs|read_dir        {path}                             → [{name, isDirectory, isFile, isSymlink}]
//   fs|read_file       {path}                             → the bytes as base64 text (RFC 4648, padded)
//   fs|read_text_file  {path}                             → UTF-8 text (invalid sequences replaced)
//   fs|write_file      {path, data (base64), append?}     → null
//   fs|write           {path, contents (text), append?}   → null
//   fs|remove          {path, recursive?}                 → null
// A path outside the scopes answers "forbidden path: " + the path as given. A new file is written
// beside its target and renamed over it, so that a failed write leaves the old content whole.
#pragma once

#include "nucleo/ambitos.h"
#include "nucleo/rutas_elegidas.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioArchivos : public Servicio {
  public:
    ServicioArchivos(const CarpetasAmbito& carpetas, EjecutorTrabajo trabajo, const RutasElegidas& elegidas);

    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

    // A read larger than this fails rather than exhausting memory.
    static constexpr std::size_t kTamanoMaximoLectura = 256u << 20;

  private:
    using Operacion = Respuesta (ServicioArchivos::*)(const LlamadaComando&) const;

    std::string permitida(const LlamadaComando& llamada, const std::string& ruta) const;

    Respuesta existe(const LlamadaComando&) const;
    Respuesta crear_carpeta(const LlamadaComando&) const;
    Respuesta leer_carpeta(const LlamadaComando&) const;
    Respuesta leer_archivo(const LlamadaComando&) const;
    Respuesta leer_texto(const LlamadaComando&) const;
    Respuesta escribir_archivo(const LlamadaComando&) const;
    Respuesta escribir_texto(const LlamadaComando&) const;
    Respuesta eliminar(const LlamadaComando&) const;

    CarpetasAmbito carpetas_;  // resolved
    EjecutorTrabajo trabajo_;
    const RutasElegidas& elegidas_;
};

}  // namespace quorvia
