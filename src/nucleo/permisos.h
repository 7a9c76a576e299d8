// The permission table's shape and the decision for one service command ("service|command"): which
// windows of which origin may call it, and with what scope.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "nucleo/ambitos.h"

namespace quorvia {

struct Concesion {
    std::span<const std::string_view> ventanas;  // label patterns, "*" standing for any text
    bool solo_origen_local;                      // every grant of this program is for local pages only
    int ambito;                                  // id of an AmbitoComando, 0 for none
};

struct PermisoComando {
    std::string_view comando;
    std::span<const Concesion> concesiones;
};

struct AmbitoComando {
    int id;
    std::span<const EntradaAmbito> permitir, denegar;
};

struct AmbitoGlobal {
    std::string_view servicio;
    std::span<const EntradaAmbito> permitir, denegar;
};

// The program's own origin, whose pages the grants are for: a scheme and a host, no port, no user.
struct OrigenLocal {
    std::string_view esquema;
    std::string_view host;
};

// The commands sorted by name; the scopes by id.
class TablaPermisos {
  public:
    constexpr TablaPermisos(std::span<const PermisoComando> comandos, std::span<const AmbitoComando> ambitos,
                            std::span<const AmbitoGlobal> globales, OrigenLocal origen = {})
        : origen_(origen), comandos_(comandos), ambitos_(ambitos), globales_(globales) {}

    const OrigenLocal& origen_local() const { return origen_; }

    const PermisoComando* buscar(std::string_view comando) const;
    std::span<const PermisoComando> comandos() const { return comandos_; }

    // Steps 2 to 4 of a call's check: the scope the service receives when a grant counts for a window
    // labelled `etiqueta` showing a page of the local origin or not; nothing when the call is refused.
    std::optional<AmbitoLlamada> decidir(std::string_view comando, std::string_view etiqueta,
                                         bool origen_local) const;

  private:
    const AmbitoComando* ambito(int id) const;
    const AmbitoGlobal* global(std::string_view servicio) const;

    OrigenLocal origen_;
    std::span<const PermisoComando> comandos_;
    std::span<const AmbitoComando> ambitos_;
    std::span<const AmbitoGlobal> globales_;
};

// The service of "service|command": the text before the first "|".
std::string_view servicio_de(std::string_view comando);

}  // namespace quorvia
