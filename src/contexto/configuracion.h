// The host's fixed configuration: every value is compiled in and checked when the program is built.
#pragma once

#include <array>
#include <string_view>

#include "despliegue.h"
#include "nucleo/permisos.h"

namespace quorvia::configuracion {

// An aggregate, so leer_version can fill it from a brace list and the assertions below can read
// its parts.
struct VersionSemantica {
    unsigned mayor = 0, menor = 0, parche = 0;
};

// Parses "major.minor.patch" (digits only); a malformed text gives no value, which fails the build below.
consteval bool leer_version(std::string_view v, VersionSemantica& salida) {
    unsigned partes[3] = {0, 0, 0};
    // Part being read, 0 to 2; it goes up at each dot.
    int indice = 0;
    bool hay_digito = false;
    for (char c : v) {
        if (c == '.') {
            if (!hay_digito || ++indice > 2) return false;
            hay_digito = false;
        } else if (c >= '0' && c <= '9') {
            // Appends one decimal digit: "12" gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
            partes[indice] = partes[indice] * 10 + static_cast<unsigned>(c - '0');
            hay_digito = true;
        } else {
            return false;
        }
    }
    // "1.1" ends with indice 1 and "1.1." without a last digit, so both fail; "1.1.6" ends with
    // indice 2 and partes {1, 1, 6}.
    if (indice != 2 || !hay_digito) return false;
    salida = {partes[0], partes[1], partes[2]};
    return true;
}
consteval VersionSemantica version_de(std::string_view v) {
    VersionSemantica s;
    // A throw reached in a consteval call is not a constant expression, so a bad version stops the
    // compilation.
    if (!leer_version(v, s)) throw "version is not a semantic version";
    return s;
}
consteval bool es_url_http(std::string_view u) {
    const bool http = u.starts_with("http://"), https = u.starts_with("https://");
    return (http || https) && u.size() > (https ? 8u : 7u) && u.find(' ') == std::string_view::npos;
}

struct RegistroVentana {
    std::string_view etiqueta;
    std::string_view pagina_inicio;
    std::string_view titulo;
    int ancho, alto;
    int ancho_minimo, alto_minimo;
    bool creada_por_la_plataforma;
    // The set-up step combines this with the hidden start, so true does not guarantee a window on
    // screen.
    bool visible;
};

struct InformacionPaquete {
    std::string_view nombre;
    VersionSemantica version;
    std::string_view descripcion;
    std::string_view nombre_paquete;
    std::string_view autores;
};

inline constexpr std::string_view kNombreProducto = "Quorvia";
inline constexpr std::string_view kVersion = "1.1.6";
inline constexpr std::string_view kIdentificador = "com.varnok.quorvia";

// The label is also the key by which the window is looked up and its close request recognised.
inline constexpr RegistroVentana kVentanaPrincipal{
    .etiqueta = "main",
    .pagina_inicio = "index.html",
    .titulo = kNombreProducto,
    .ancho = 1200,
    .alto = 800,
    .ancho_minimo = 800,
    .alto_minimo = 600,
    .creada_por_la_plataforma = false,
    .visible = true,
};

// Local origin of the embedded web application. WebKitGTK cannot serve "http" itself, so the assets
// live under a custom secure scheme; the host still ends in ".localhost".
inline constexpr std::string_view kEsquemaLocal = "quorvia-app";
inline constexpr std::string_view kHostLocal = "quorvia.localhost";
inline constexpr OrigenLocal kOrigenLocal{kEsquemaLocal, kHostLocal};

inline constexpr std::string_view kUrlDesarrollo = "http://localhost:8020/qvkelo-dev/";
inline constexpr std::string_view kCarpetaFrontend = "../dist/desktop";
inline constexpr std::array<std::string_view, 5> kIconosPaquete{
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};
inline constexpr std::array<std::string_view, 1> kEsquemasEnlace{"quorvia"};

// The version is parsed from kVersion, so text and numbers cannot differ.
inline constexpr InformacionPaquete kPaquete{
    .nombre = kNombreProducto,
    .version = version_de(kVersion),
    .descripcion = "Control de tiempos",
    .nombre_paquete = "quorvia",
    .autores = "Equipo de Quorvia",
};

inline constexpr int kLadoIcono = 32;
// Four bytes per pixel: 32 * 32 * 4 = 4096, the length given to the context's icon span.
inline constexpr std::size_t kBytesIcono = kLadoIcono * kLadoIcono * 4;

static_assert(es_url_http(kUrlDesarrollo), "the development URL must parse as an http(s) URL");
// A new kVersion needs these numbers changed with it, or the build stops.
static_assert(kPaquete.version.mayor == 1 && kPaquete.version.menor == 1 && kPaquete.version.parche == 6);
static_assert(kVentanaPrincipal.ancho >= kVentanaPrincipal.ancho_minimo &&
              kVentanaPrincipal.alto >= kVentanaPrincipal.alto_minimo);
static_assert(kHostLocal.ends_with(".localhost"));
static_assert(es_url_http(despliegue::kUrlProduccion) && es_url_http(despliegue::kUrlPruebas),
              "the deployment's server origins must be http(s) URLs");

}  // namespace quorvia::configuracion
