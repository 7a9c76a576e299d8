// The head of an HTTP response, read line by line as the HTTP client hands it over, and its form for
// the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/peticion_http.h"

namespace quorvia {

class LectorCabecera {
  public:
    // One line of a head with its line end: the status line, a field, a folded continuation or the
    // blank line. True when the line completed a final head; an interim head (1xx) is forgotten
    // and the next one read.
    bool leer_linea(std::string_view linea);

    bool completa() const { return completa_; }
    int estado() const { return estado_; }
    // The reason phrase as received (HTTP/2 has none).
    const std::string& texto_estado() const { return texto_estado_; }
    // Names as received, values as bytes without surrounding blanks, in arrival order.
    const CabecerasHttp& cabeceras() const { return cabeceras_; }

    std::optional<std::string> valor(std::string_view nombre) const;
    std::vector<std::string> valores(std::string_view nombre) const;

  private:
    int estado_ = 0;
    std::string texto_estado_;
    CabecerasHttp cabeceras_;
    bool completa_ = false;
};

// Bytes as the page's byte strings hold them: every byte one character (U+0000 to U+00FF), in UTF-8.
std::string utf8_de_bytes(std::string_view bytes);

// The headers the page's response shows: values as byte strings, and no "Set-Cookie" (the jar keeps
// those, and scripts never see them, as in a browser).
CabecerasHttp cabeceras_para_pagina(const CabecerasHttp& cabeceras);

}  // namespace quorvia
