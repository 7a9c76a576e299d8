/*
 * Packs a directory and its arguments into one framed message and takes such a message apart
 * again. Writing builds the text first and then puts the eight header bytes in front of it;
 * reading goes in two steps, the header, whose length tells how much text follows, and then that
 * text. No state is kept between the calls.
 */
#include "nucleo/traspaso/mensaje_traspaso.h"

#include <glib.h>

#include <algorithm>

namespace quorvia {

std::string texto_traspaso(const std::string& directorio, const std::vector<std::string>& argumentos) {
    std::string texto = directorio;
    for (const auto& a : argumentos) {
        texto += '|';
        texto += a;
    }
    // The NUL counts towards the length, so even an empty directory without arguments gives one
    // byte.
    texto.push_back('\0');
    return texto;
}

std::vector<unsigned char> trama_traspaso(const std::string& directorio,
                                          const std::vector<std::string>& argumentos) {
    const std::string texto = texto_traspaso(directorio, argumentos);
    std::vector<unsigned char> trama(8 + texto.size());
    // Shifts fix the byte order whatever the host's is: a length of 7 is written as the bytes 7,
    // 0, 0, 0.
    const auto escribir = [&](std::size_t en, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) trama[en + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    escribir(0, kEtiquetaTraspaso);
    escribir(4, static_cast<std::uint32_t>(texto.size()));
    std::copy(texto.begin(), texto.end(), trama.begin() + 8);
    return trama;
}

Traspaso leer_texto_traspaso(std::span<const unsigned char> texto) {
    // Without a NUL the whole span is the text.
    const auto fin = std::find(texto.begin(), texto.end(), '\0');
    const auto longitud = static_cast<gssize>(fin - texto.begin());
    gchar* valido = g_utf8_make_valid(reinterpret_cast<const gchar*>(texto.data()), longitud);
    const std::string completo(valido);
    g_free(valido);

    Traspaso t;
    // "/a|x|" gives the directory "/a" and the arguments "x" and ""; an empty text gives an empty
    // directory and no arguments.
    std::size_t inicio = 0;
    bool primero = true;
    while (true) {
        const auto barra = completo.find('|', inicio);
        std::string pieza =
            completo.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio);
        if (primero)
            t.directorio = std::move(pieza);
        else
            t.argumentos.push_back(std::move(pieza));
        primero = false;
        if (barra == std::string::npos) break;
        inicio = barra + 1;
    }
    return t;
}

std::optional<CabeceraTraspaso> leer_cabecera_traspaso(std::span<const unsigned char, 8> b) {
    const auto leer = [&](std::size_t en) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[en + i]) << (8 * i);
        return v;
    };
    CabeceraTraspaso c{leer(0), leer(4)};
    // A text has at least its NUL, so zero is refused; a length equal to the limit is accepted.
    if (c.longitud == 0 || c.longitud > kTamanoMaximoTraspaso) return std::nullopt;
    return c;
}

}  // namespace quorvia
