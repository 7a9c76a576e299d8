// Lexical path arithmetic on "/"-separated paths, with the results the page's path service expects
// (the familiar POSIX semantics of join, normalize, resolve, base name, folder name and extension).
// Nothing here touches the file system.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvia {

bool es_absoluta(std::string_view ruta);

// Collapses repeated "/", drops "." and resolves ".." lexically; ".." above "/" stays at "/", leading
// ".." of a relative path are kept. A trailing "/" is kept; "" gives ".".
std::string normalizar_ruta(std::string_view ruta);

// The non-empty parts joined with "/" and normalised; no parts (or all empty) give ".".
std::string unir_rutas(std::span<const std::string> partes);

// Right to left until one part is absolute, `actual` in front when none is; normalised, no trailing "/".
std::string resolver_ruta(std::span<const std::string> partes, std::string_view actual);

// The last part, trailing "/" ignored; `sufijo` is removed when it ends the name and is not all of it.
std::string nombre_base(std::string_view ruta, std::string_view sufijo = {});
// Everything before the last part: "/a/b" gives "/a", "a" gives ".", "/" gives "/".
std::string nombre_carpeta(std::string_view ruta);
// From the last "." of the last part: "a.b.c" gives ".c"; ".perfil" and "a" give "".
std::string extension(std::string_view ruta);

// Longest path and part the Linux kernel accepts (PATH_MAX including its NUL, NAME_MAX).
inline constexpr std::size_t kLongitudMaximaRuta = 4095;
inline constexpr std::size_t kLongitudMaximaParte = 255;

// The form a scope check works on: absolute, normalised, without a trailing "/"; nothing when the
// path is relative, holds a NUL byte, or is longer than the kernel would take.
std::optional<std::string> ruta_canonica_lexica(std::string_view ruta);

}  // namespace quorvia
