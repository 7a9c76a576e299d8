// Scopes: which files, folders and URLs a granted service command may touch. Path patterns start with
// a folder variable ("$TEMP", "$APPDATA", "$DOCUMENT"); in them "*" stands for any text within one
// folder level and "**" for one or more whole levels, and a pattern without either covers exactly
// that path (a bare folder covers the folder itself, not what is below it). URL patterns follow the
// URL Pattern standard's string form, restricted to "*" wildcards: the pattern is split into
// protocol, host, port, path, query and fragment, each compared with the parsed URL's own, so that
// "*" never spills from one part into another.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

enum class TipoEntrada { Ruta, Url };

struct EntradaAmbito {
    TipoEntrada tipo;
    std::string_view patron;
};

// What the bridge hands a service with a granted call: the command scope (the union over the
// grants that counted) and the service's global scope.
struct AmbitoLlamada {
    std::vector<EntradaAmbito> permitir, denegar;
    std::span<const EntradaAmbito> permitir_global, denegar_global;
};

// The values of the folder variables.
struct CarpetasAmbito {
    std::string temp, appdata, document;
};

// "*" stands for any text, empty included; every other character stands for itself.
bool coincide_comodin(std::string_view patron, std::string_view texto);

// The pattern with its leading folder variable replaced; nothing for an unknown variable or a pattern
// that does not start with one.
std::optional<std::string> expandir_variable(std::string_view patron, const CarpetasAmbito& carpetas);

// `patron` (variables already expanded) against `ruta`, both absolute and in canonical form.
bool coincide_patron_ruta(std::string_view patron, std::string_view ruta);

// The URL as the check saw it, parsed into the parts a pattern names.
struct UrlAnalizada {
    std::string protocolo, host, puerto, ruta, consulta, fragmento;
    std::string texto;  // the URL written back from its parts: the form a service should use
};

// Strict parsing: an absolute URL without control characters (which other parsers silently drop) or
// "\" (which they read as "/"), and for hierarchical schemes a host made only of letters, digits,
// "-", "_" and "." in non-empty labels, or an IP literal. Scheme and host in lower case, a default
// port dropped, spaces in the path percent-encoded ("tel:+34 600 000 000" is a telephone link).
std::optional<UrlAnalizada> analizar_url(std::string_view url);

bool coincide_patron_url(std::string_view patron, const UrlAnalizada& url);

// The path with every symbolic link of its longest existing prefix resolved and the rest appended;
// `ruta` is in canonical lexical form. Nothing when the existing part cannot be resolved.
std::optional<std::string> resolver_enlaces(const std::string& ruta);

// The folder variables in canonical form with links resolved, as the path checks compare them.
CarpetasAmbito carpetas_resueltas(const CarpetasAmbito& carpetas);

// Step 5 of a call's check for a path: the form the service must act on (canonical, links resolved)
// when an allow entry of the command or global scope covers it and no deny entry does. `carpetas`
// come from `carpetas_resueltas`.
std::optional<std::string> ruta_en_ambito(const AmbitoLlamada& ambito, std::string_view ruta,
                                          const CarpetasAmbito& carpetas);

// Step 5 for a URL: the URL as parsed when it is covered.
std::optional<UrlAnalizada> url_en_ambito(const AmbitoLlamada& ambito, std::string_view url);

// The refusals the page receives for a path or URL outside the scopes.
std::string texto_ruta_prohibida(std::string_view ruta);      // file system
std::string texto_url_fuera_de_ambito(std::string_view url);  // HTTP fetch
std::string texto_no_se_abre_ruta(std::string_view ruta);     // opener, paths
std::string texto_no_se_abre_url(std::string_view url);       // opener, URLs

}  // namespace quorvia
