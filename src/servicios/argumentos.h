// Argument readings the platform services share, on top of LectorArgumentos (same fault texts).
#pragma once

#include <string>
#include <vector>

#include "nucleo/lector_argumentos.h"

namespace quorvia {

// The default serves only when `opcional` finds nothing; a value that is there goes through
// `texto`, never silently replaced.
inline std::string texto_o(const LectorArgumentos& a, std::string_view clave, std::string defecto = {}) {
    return a.opcional(clave) ? a.texto(clave) : std::move(defecto);
}

inline bool booleano_o(const LectorArgumentos& a, std::string_view clave, bool defecto) {
    return a.opcional(clave) ? a.booleano(clave) : defecto;
}

// Keeps the array's order; an empty array gives an empty list. One wrong element spoils the whole:
// ["a", 1] ends in a fault, not in a list with just "a".
inline std::vector<std::string> lista_textos(const LectorArgumentos& a, std::string_view clave) {
    const auto& v = a.valor(clave);
    if (!v.is_array()) a.fallar(clave, "expected an array of strings, found " + describir_tipo(v));
    std::vector<std::string> r;
    for (const auto& e : v) {
        if (!e.is_string())
            a.fallar(clave, "expected an array of strings, found " + describir_tipo(e) + " in it");
        r.push_back(e.get<std::string>());
    }
    return r;
}

}  // namespace quorvia
