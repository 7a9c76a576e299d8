// The messages of the body channel between the host's web views and the web process's extension.
#pragma once

namespace quorvia::mensajes_cuerpos {

// page -> view: (id, name) opens the body the host holds under that name for the page
inline constexpr const char* kAbrir = "cuerpos-abrir";
// page -> view: (id) the page dropped the body
inline constexpr const char* kCancelar = "cuerpos-cancelar";
// view -> page: one piece, its bytes in the message's one descriptor from offset 0
inline constexpr const char* kTrozo = "cuerpos-trozo";
inline constexpr const char* kFormaTrozo = "(ttbs)";  // id, size, end, failure ("" when none)
// page's reply to a piece: the host may reuse the piece's memory and send another
inline constexpr const char* kSeguir = "cuerpos-seguir";

// The page's global through which it opens bodies
inline constexpr const char* kNombreGlobal = "__quorviaCuerpos";

}  // namespace quorvia::mensajes_cuerpos
