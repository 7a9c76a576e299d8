// The HTTP fetch service: the page's "http|…" commands over the fetch client, with the cookie jar that
// every window shares and its ".cookies" file in the local data folder.
//
//   "http|fetch" {url, method, headers: [[name, value]…], body: Base64 or null, rid?} → the request's
//       id (the page's own when it gives `rid`, so that it may send without waiting for this answer);
//       the URL is checked against the call's scope here, and nothing is sent yet. With `rid` and
//       `send: true` (and `bodyChannel?`) the request is also sent, and the answer is that of
//       "http|fetch_send": one round trip for a whole small request
//   "http|fetch_send" {rid, bodyChannel?} → the final response's head {status, statusText, url,
//       headers}; with `bodyChannel` true also either `body` (Base64: the whole body, which had
//       arrived with the head; the request is over) or `bodyName`, a single-use name under which
//       the body streams to this window's page alone, through the platform's body channel
//   "http|fetch_read_body" {rid} → the next piece of the body {chunk: Base64, done}
//   "http|fetch_cancel" {rid}, "http|fetch_cancel_body" {rid} → null; the request ends, and a send
//       or read still waiting fails with "Request cancelled"
//
// Requests belong to the window that registered them and end with its page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "nucleo/archivo_cookies.h"
#include "nucleo/cliente_fetch.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioFetch : public Servicio {
  public:
    struct Ajustes {
        std::optional<std::string> carpeta_datos;  // none when the platform could not resolve it
        ClienteFetch::Ajustes cliente;
        ArchivoCookies::Ejecutor en_trabajo;  // where the background saves run
    };

    explicit ServicioFetch(Ajustes ajustes);

    std::optional<std::string> configurar(Aplicacion& app) override;
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;
    void al_terminar_pagina(const std::string& etiqueta) override;
    bool abrir_cuerpo(std::string_view nombre, const std::string& etiqueta,
                      const AlAbrirCuerpo& al_abrir) override;
    void al_salir() override;

  private:
    void registrar(const LlamadaComando& llamada, const Contestar& contestar);
    void enviar(const LlamadaComando& llamada, const Contestar& contestar);

    Ajustes ajustes_;
    std::shared_ptr<TarroCookies> tarro_;
    std::unique_ptr<ArchivoCookies> archivo_;
    // Shared with the bodies being streamed, which only ever hold it weakly.
    std::shared_ptr<ClienteFetch> cliente_;
};

}  // namespace quorvia
