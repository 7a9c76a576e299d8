/*
 * Builds a response head from lines fed in order. A status line resets everything, fields append
 * to the list, and a blank line decides whether the head is final. Repeated fields stay separate
 * entries. Values remain raw bytes until cabeceras_para_pagina converts them for the page.
 */
#include "nucleo/cabecera_respuesta.h"

#include <charconv>

namespace quorvia {

namespace {

bool es_blanco(char c) {
    return c == ' ' || c == '\t';
}

std::string_view sin_blancos(std::string_view t) {
    while (!t.empty() && es_blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && es_blanco(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

bool LectorCabecera::leer_linea(std::string_view linea) {
    if (linea.ends_with("\r\n"))
        linea.remove_suffix(2);
    else if (linea.ends_with('\n'))
        linea.remove_suffix(1);

    if (linea.starts_with("HTTP/")) {
        // "HTTP/1.1 200 OK", "HTTP/2 200": a new head begins.
        *this = {};
        const auto espacio = linea.find(' ');
        if (espacio == std::string_view::npos) return false;
        auto resto = linea.substr(espacio + 1);
        // For "200 OK" this stores 200 and leaves " OK", trimmed to the reason. Without digits
        // estado_ stays 0, and the blank line will not complete the head.
        const auto fin = std::from_chars(resto.data(), resto.data() + resto.size(), estado_);
        resto.remove_prefix(static_cast<std::size_t>(fin.ptr - resto.data()));
        texto_estado_ = sin_blancos(resto);
        return false;
    }
    if (linea.empty()) {
        // 101 counts as final because the connection changes protocol after it and no other head
        // follows.
        if (estado_ >= 100 && estado_ < 200 && estado_ != 101) return false;  // the final head follows
        completa_ = estado_ != 0;
        return completa_;
    }
    // Tested before the search for a colon, since a continuation may contain one. A value "a"
    // followed by the line "  b" becomes "a b".
    if (es_blanco(linea.front())) {
        // An obsolete folded line continues the previous value.
        if (!cabeceras_.empty()) {
            auto& valor = cabeceras_.back().second;
            const auto resto = sin_blancos(linea);
            if (!resto.empty()) valor += (valor.empty() ? "" : " ") + std::string(resto);
        }
        return false;
    }
    // Only the first colon separates, so "Host: a:80" keeps "a:80" as its value. Lines without a
    // name are skipped.
    const auto dos_puntos = linea.find(':');
    if (dos_puntos == std::string_view::npos || dos_puntos == 0) return false;
    cabeceras_.emplace_back(std::string(sin_blancos(linea.substr(0, dos_puntos))),
                            std::string(sin_blancos(linea.substr(dos_puntos + 1))));
    return false;
}

// Gives the first match; valores gives all of them, for fields that may repeat.
std::optional<std::string> LectorCabecera::valor(std::string_view nombre) const {
    for (const auto& [n, v] : cabeceras_)
        if (mismo_nombre_cabecera(n, nombre)) return v;
    return std::nullopt;
}

std::vector<std::string> LectorCabecera::valores(std::string_view nombre) const {
    std::vector<std::string> r;
    for (const auto& [n, v] : cabeceras_)
        if (mismo_nombre_cabecera(n, nombre)) r.push_back(v);
    return r;
}

std::string utf8_de_bytes(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else {
            // Two bytes suffice up to U+00FF: 0xE9 becomes 0xC3 0xA9.
            r.push_back(static_cast<char>(0xc0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return r;
}

CabecerasHttp cabeceras_para_pagina(const CabecerasHttp& cabeceras) {
    CabecerasHttp r;
    for (const auto& [nombre, valor] : cabeceras)
        if (!mismo_nombre_cabecera(nombre, "Set-Cookie") && !mismo_nombre_cabecera(nombre, "Set-Cookie2"))
            r.emplace_back(utf8_de_bytes(nombre), utf8_de_bytes(valor));
    return r;
}

}  // namespace quorvia
