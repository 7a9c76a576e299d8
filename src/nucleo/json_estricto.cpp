/*
 * Parses JSON while a callback tracks the open containers and the keys seen in each, and measures
 * nesting with a character scan that builds nothing. The two are independent: a caller that wants
 * the depth limit checks it before parsing.
 */
#include "nucleo/json_estricto.h"

#include <set>

namespace quorvia {

JsonLeido leer_json_estricto(std::string_view texto) {
    struct Marco {
        bool objeto;
        std::set<std::string, std::less<>> claves;
        std::string clave;
    };
    std::vector<Marco> marcos;
    std::vector<std::string> repetida;
    using Evento = nlohmann::json::parse_event_t;
    auto vigilar = [&](int, Evento evento, nlohmann::json& valor) {
        switch (evento) {
            case Evento::object_start:
                marcos.push_back({true, {}, {}});
                break;
            case Evento::array_start:
                marcos.push_back({false, {}, {}});
                break;
            case Evento::object_end:
            case Evento::array_end:
                marcos.pop_back();
                break;
            case Evento::key: {
                auto& marco = marcos.back();
                marco.clave = valor.get<std::string>();
                // Only the first repeat is recorded. In {"a":[{"b":1,"b":2}]} the frames are an
                // object at a, an array and an object at b, so the path is a, b.
                if (!marco.claves.insert(marco.clave).second && repetida.empty())
                    for (const auto& m : marcos)
                        if (m.objeto) repetida.push_back(m.clave);
                break;
            }
            case Evento::value:
                break;
        }
        return true;
    };
    // With exceptions off, bad text gives a discarded value, and a path found before the error is
    // then dropped.
    auto valor = nlohmann::json::parse(texto, vigilar, false);
    if (valor.is_discarded()) repetida.clear();
    return {std::move(valor), std::move(repetida)};
}

bool anidado_mas_de(std::string_view texto, std::size_t limite) {
    std::size_t profundidad = 0;
    bool en_texto = false, escapado = false;
    for (const char c : texto) {
        // Brackets inside strings do not count, and a backslash hides the next character, so an
        // escaped quote does not end the string.
        if (en_texto) {
            if (escapado)
                escapado = false;
            else if (c == '\\')
                escapado = true;
            else if (c == '"')
                en_texto = false;
        } else if (c == '"') {
            en_texto = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and a third bracket returns true.
            if (++profundidad > limite) return true;
        } else if ((c == ']' || c == '}') && profundidad > 0) {
            --profundidad;
        }
    }
    return false;
}

}  // namespace quorvia
