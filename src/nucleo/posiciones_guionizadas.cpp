/*
 * Splits a setting into scripted positions, one entry at a time from the front, and converts the
 * three numbers of each. One unreadable entry discards the whole list, while empty text gives an
 * empty list.
 */
#include "nucleo/posiciones_guionizadas.h"

#include <charconv>
#include <limits>
#include <string>

namespace quorvia {
namespace {

std::optional<double> numero(std::string_view texto) {
    if (texto == "NaN" || texto == "nan") return std::numeric_limits<double>::quiet_NaN();
    double valor = 0;
    const auto* fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor);
    // The number must use up the whole text: "1.5x" stops at the x and is refused, as is a leading
    // blank.
    if (error != std::errc() || resto != fin || texto.empty()) return std::nullopt;
    return valor;
}

}  // namespace

std::optional<std::vector<PosicionGuionizada>> leer_posiciones_guionizadas(std::string_view texto) {
    std::vector<PosicionGuionizada> posiciones;
    while (!texto.empty()) {
        const auto corte = texto.find(';');
        const std::string_view entrada = texto.substr(0, corte);
        // A closing ";" leaves nothing to read and ends the loop, but ";;" produces an empty
        // entry, which is refused.
        texto = corte == std::string_view::npos ? std::string_view() : texto.substr(corte + 1);
        if (entrada == "error") {
            posiciones.push_back({.error = true});
            continue;
        }
        const auto coma1 = entrada.find(',');
        const auto coma2 = coma1 == std::string_view::npos ? coma1 : entrada.find(',', coma1 + 1);
        if (coma2 == std::string_view::npos) return std::nullopt;
        const auto lat = numero(entrada.substr(0, coma1));
        const auto lon = numero(entrada.substr(coma1 + 1, coma2 - coma1 - 1));
        // Takes all that follows the second comma, so "1,2,3,4" fails on "3,4".
        const auto prec = numero(entrada.substr(coma2 + 1));
        if (!lat || !lon || !prec) return std::nullopt;
        posiciones.push_back({*lat, *lon, *prec, false});
    }
    return posiciones;
}

}  // namespace quorvia
