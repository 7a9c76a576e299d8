/*
 * Decides whether a window may call a service command by walking the grants listed for that
 * command. The command is found first, then each grant is tested against the page's origin and the
 * window's label, and the scopes of those that count are joined. The service's global scope is
 * added last. A command without an entry, or with no grant that counts, is refused.
 */
#include "nucleo/permisos.h"

#include <algorithm>

namespace quorvia {

std::string_view servicio_de(std::string_view comando) {
    return comando.substr(0, comando.find('|'));
}

const PermisoComando* TablaPermisos::buscar(std::string_view comando) const {
    // Binary search: the table must be sorted by the same byte order as `<`, or existing commands
    // would be missed and refused.
    const auto it =
        std::lower_bound(comandos_.begin(), comandos_.end(), comando,
                         [](const PermisoComando& p, std::string_view c) { return p.comando < c; });
    return it != comandos_.end() && it->comando == comando ? &*it : nullptr;
}

const AmbitoComando* TablaPermisos::ambito(int id) const {
    for (const auto& a : ambitos_)
        if (a.id == id) return &a;
    return nullptr;
}

const AmbitoGlobal* TablaPermisos::global(std::string_view servicio) const {
    for (const auto& g : globales_)
        if (g.servicio == servicio) return &g;
    return nullptr;
}

std::optional<AmbitoLlamada> TablaPermisos::decidir(std::string_view comando, std::string_view etiqueta,
                                                    bool origen_local) const {
    const auto* permiso = buscar(comando);
    if (!permiso) return std::nullopt;
    bool cuenta_alguna = false;
    AmbitoLlamada r;
    for (const auto& c : permiso->concesiones) {
        if (c.solo_origen_local && !origen_local) continue;
        if (std::none_of(c.ventanas.begin(), c.ventanas.end(),
                         [&](std::string_view patron) { return coincide_comodin(patron, etiqueta); }))
            continue;
        // Kept apart from the scopes, because a grant with scope 0 allows the call while adding no
        // entries.
        cuenta_alguna = true;
        if (const auto* a = c.ambito ? ambito(c.ambito) : nullptr) {
            r.permitir.insert(r.permitir.end(), a->permitir.begin(), a->permitir.end());
            r.denegar.insert(r.denegar.end(), a->denegar.begin(), a->denegar.end());
        }
    }
    if (!cuenta_alguna) return std::nullopt;
    if (const auto* g = global(servicio_de(comando))) {
        r.permitir_global = g->permitir;
        r.denegar_global = g->denegar;
    }
    return r;
}

}  // namespace quorvia
