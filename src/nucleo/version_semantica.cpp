/*
 * Parses version text strictly into its parts, orders the parsed values and writes them back as
 * text. The parser cuts from the right, build metadata first and the pre-release second, until
 * only the three core numbers remain, and gives no value at the first part that breaks a rule. The
 * comparison relies on what the parser refuses: numeric identifiers without leading zeros can be
 * ranked by length and then as text.
 */
#include "nucleo/version_semantica.h"

#include <algorithm>
#include <charconv>

namespace quorvia {

namespace {

bool es_digito(char c) {
    return c >= '0' && c <= '9';
}
// The check for an empty text is needed because all_of accepts an empty range.
bool solo_digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), es_digito);
}
bool es_identificador(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return es_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

// A numeric part: digits without a leading zero, fitting 64 bits.
std::optional<std::uint64_t> numero(std::string_view s) {
    if (!solo_digitos(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    std::uint64_t n = 0;
    const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    // A number beyond 64 bits comes back as an error, so 18446744073709551616 is refused instead
    // of wrapping to 0.
    if (error != std::errc() || fin != s.data() + s.size()) return std::nullopt;
    return n;
}

// Empty parts are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty part,
// which the parser's checks then refuse. The parts are views into the text passed in and must not
// outlive it.
std::vector<std::string_view> partir(std::string_view s, char separador) {
    std::vector<std::string_view> partes;
    for (;;) {
        const auto p = s.find(separador);
        partes.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return partes;
        s.remove_prefix(p + 1);
    }
}

// Pre-release identifiers: numeric ones compare as numbers and rank below alphanumeric ones.
std::strong_ordering comparar_identificador(const std::string& a, const std::string& b) {
    const bool na = solo_digitos(a), nb = solo_digitos(b);
    if (na && nb) {
        // The digits are never converted, so identifiers too large for 64 bits still compare
        // correctly: "9" ranks below "10" because 1 is less than 2.
        if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros: longer is larger
        return a.compare(b) <=> 0;
    }
    if (na != nb) return na ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering operator<=>(const VersionSemantica& a, const VersionSemantica& b) {
    if (auto c = a.mayor <=> b.mayor; c != 0) return c;
    if (auto c = a.menor <=> b.menor; c != 0) return c;
    if (auto c = a.parche <=> b.parche; c != 0) return c;
    // A release ranks above every pre-release of it.
    if (a.prelanzamiento.empty() || b.prelanzamiento.empty())
        return b.prelanzamiento.size() == a.prelanzamiento.size() ? std::strong_ordering::equal
               : a.prelanzamiento.empty()                         ? std::strong_ordering::greater
                                                                  : std::strong_ordering::less;
    const auto n = std::min(a.prelanzamiento.size(), b.prelanzamiento.size());
    for (std::size_t i = 0; i < n; ++i)
        if (auto c = comparar_identificador(a.prelanzamiento[i], b.prelanzamiento[i]); c != 0) return c;
    // The shared identifiers are all equal here, so the longer list ranks higher: "1.0.0-alpha" is
    // below "1.0.0-alpha.1".
    return a.prelanzamiento.size() <=> b.prelanzamiento.size();
}

std::string VersionSemantica::texto() const {
    std::string t = std::to_string(mayor) + "." + std::to_string(menor) + "." + std::to_string(parche);
    for (std::size_t i = 0; i < prelanzamiento.size(); ++i) t += (i == 0 ? "-" : ".") + prelanzamiento[i];
    if (!compilacion.empty()) t += "+" + compilacion;
    return t;
}

std::optional<VersionSemantica> leer_version_semantica(std::string_view texto) {
    if (texto.starts_with('v')) texto.remove_prefix(1);
    VersionSemantica v;

    // This cut comes before the one at "-" because build metadata may contain hyphens: "1.0.0+a-b"
    // would otherwise seem to have a pre-release "b".
    if (const auto mas = texto.find('+'); mas != std::string_view::npos) {
        const auto compilacion = texto.substr(mas + 1);
        for (auto id : partir(compilacion, '.'))
            if (!es_identificador(id)) return std::nullopt;
        v.compilacion = std::string(compilacion);
        texto = texto.substr(0, mas);
    }
    // Only the first hyphen separates; later ones belong to the identifiers, so "1.0.0-x-y" has
    // the single identifier "x-y".
    if (const auto guion = texto.find('-'); guion != std::string_view::npos) {
        for (auto id : partir(texto.substr(guion + 1), '.')) {
            if (!es_identificador(id) || (solo_digitos(id) && id.size() > 1 && id[0] == '0'))
                return std::nullopt;
            v.prelanzamiento.emplace_back(id);
        }
        texto = texto.substr(0, guion);
    }
    const auto nucleo = partir(texto, '.');
    if (nucleo.size() != 3) return std::nullopt;
    const auto mayor = numero(nucleo[0]), menor = numero(nucleo[1]), parche = numero(nucleo[2]);
    if (!mayor || !menor || !parche) return std::nullopt;
    v.mayor = *mayor;
    v.menor = *menor;
    v.parche = *parche;
    return v;
}

}  // namespace quorvia
