// The host's side of the body channel: a page of one of our views opens a body the services hold for
// it by name, and gets it in pieces of shared memory through the web process's extension, as the bytes
// arrive. At most a few pieces are on their way or unread by the page; the source waits for the rest.
// Only the UI thread uses it.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string_view>

#include "plataforma/servicio.h"

namespace quorvia::linux_ {

class CanalCuerpos {
  public:
    // Finds the body `nombre` for the page now in `vista`, handing it (or nothing, when it is not that
    // page's) to `al_abrir`, from any thread.
    using Abrir = std::function<void(WebKitWebView* vista, std::string_view nombre, AlAbrirCuerpo al_abrir)>;

    explicit CanalCuerpos(Abrir abrir);
    ~CanalCuerpos();
    CanalCuerpos(const CanalCuerpos&) = delete;
    CanalCuerpos& operator=(const CanalCuerpos&) = delete;

    // Serves the pages of `vista` until it is destroyed, which ends their transfers.
    void atender(WebKitWebView* vista);

    struct Interno;

  private:
    std::shared_ptr<Interno> interno_;
};

}  // namespace quorvia::linux_
