// The permission table. Every command below is granted to the windows "main" and "panel-*" showing a
// page of the program's own origin; a command that is not listed is refused to every window.
//
// Wire names ("service|command") of the granted commands, by service:
//   application queries  app|bundle_type app|identifier app|name app|register_listener app|remove_listener
//                        app|supports_multiple_windows app|platform_version app|version
//   autostart            autostart|enable autostart|disable autostart|is_enabled
//   deep link            deep-link|get_current
//   dialog               dialog|ask dialog|confirm dialog|message dialog|open dialog|save
//   event channel        event|emit event|emit_to event|listen event|unlisten (two grants each)
//   file system          fs|exists (two grants, one with scope 2) fs|mkdir (two grants) fs|open
//                        fs|read_dir (two grants) fs|read_file fs|read_text_file fs|read_text_file_lines
//                        fs|read_text_file_lines_next fs|remove (scope 3) fs|write fs|write_file
//   HTTP fetch           http|fetch (4) http|fetch_cancel (5) http|fetch_send (6) http|fetch_read_body (7)
//                        http|fetch_cancel_body (8)
//   image                image|from_bytes image|from_path image|new image|rgba image|size
//   menu                 menu|append menu|create_default menu|get menu|insert menu|is_checked
//                        menu|is_enabled menu|items menu|new menu|popup menu|prepend menu|remove
//                        menu|remove_at menu|set_accelerator menu|set_as_app_menu menu|set_as_help_menu
//                        menu|set_as_window_menu menu|set_as_windows_menu menu|set_checked
//                        menu|set_enabled menu|set_icon menu|set_text menu|text
//   notification         notification|batch notification|cancel notification|check_permissions
//                        notification|create_channel notification|delete_channel notification|get_active
//                        notification|get_pending notification|is_permission_granted
//                        notification|list_channels notification|notify notification|permission_state
//                        notification|register_action_types notification|register_listener
//                        notification|remove_active notification|request_permission notification|show
//   opener               opener|open_path (scope 1) opener|open_url (two grants) opener|reveal_item_in_dir
//   path                 path|basename path|dirname path|extname path|is_absolute path|join path|normalize
//                        path|resolve path|resolve_directory
//   resource table       resources|close
//   vault                vault|create_client vault|execute_procedure vault|get_store_record
//                        vault|initialize vault|load_client vault|remove_store_record vault|save
//                        vault|save_secret vault|save_store_record
//   tray                 tray|get_by_id tray|new tray|remove_by_id tray|set_icon tray|set_icon_as_template
//                        tray|set_icon_with_as_template tray|set_menu tray|set_show_menu_on_left_click
//                        tray|set_temp_dir_path tray|set_title tray|set_tooltip tray|set_visible
//   updater              updater|check updater|download updater|download_and_install updater|install
//   web-view queries     webview|list webview|toggle_devtools webview|position webview|size
//   window               window|activity_name window|available_monitors window|close
//                        window|current_monitor window|cursor_position window|list window|inner_position
//                        window|inner_size window|toggle_maximize window|is_always_on_top
//                        window|is_closable window|is_decorated window|is_enabled window|is_focused
//                        window|is_fullscreen window|is_maximizable window|is_maximized
//                        window|is_minimizable window|is_minimized window|is_resizable window|is_visible
//                        window|monitor_from_point window|outer_position window|outer_size
//                        window|primary_monitor window|scale_factor window|scene_identifier
//                        window|set_title window|theme window|title
// Refused, hence absent: the log, process and shell services; every other command of the services
// above (file rename, copy, stat, write_text_file…; window show, hide, resize, move…).
#include "contexto/tabla_permisos.h"

#include <algorithm>
#include <array>

#include "contexto/configuracion.h"
#include "despliegue.h"

namespace quorvia {

namespace {

// Joins constant texts at compile time, so that the domain of the deployment settings can sit in a
// constant pattern.
template <const std::string_view&... Partes>
struct Unir {
    static constexpr auto caracteres = [] {
        std::array<char, (Partes.size() + ...)> a{};
        std::size_t i = 0;
        ((std::copy(Partes.begin(), Partes.end(), a.begin() + static_cast<std::ptrdiff_t>(i)),
          i += Partes.size()),
         ...);
        return a;
    }();
    static constexpr std::string_view texto{caracteres.data(), caracteres.size()};
};

constexpr bool es_dominio_simple(std::string_view d) {
    if (d.empty() || d.front() == '.' || d.back() == '.' || d.find('.') == std::string_view::npos)
        return false;
    for (char c : d)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
    return true;
}
// A malformed domain would widen the fetch scope ("https://*./*"): fail the build instead.
static_assert(es_dominio_simple(despliegue::kDominioWeb),
              "dominioWeb must be a bare lower-case host name such as example.com");
// The two development-server entries below are the origin of the development URL.
static_assert(configuracion::kUrlDesarrollo.starts_with("http://localhost:8020/"));

constexpr std::string_view kHttps = "https://", kHttpsSubdominio = "https://*.", kCualquierRuta = "/*";
constexpr std::string_view kAppdata = "$APPDATA/", kUnNivel = "/*", kNiveles = "/**";

constexpr std::string_view kVentanas[] = {"main", "panel-*"};

constexpr Concesion kLibre[] = {{kVentanas, true, 0}};
constexpr Concesion kLibreDosVeces[] = {{kVentanas, true, 0}, {kVentanas, true, 0}};
constexpr Concesion kExiste[] = {{kVentanas, true, 0}, {kVentanas, true, 2}};
template <int Id>
constexpr Concesion kConAmbito[] = {{kVentanas, true, Id}};

constexpr PermisoComando kDeclarados[] = {
    {"app|bundle_type", kLibre},
    {"app|identifier", kLibre},
    {"app|name", kLibre},
    {"app|register_listener", kLibre},
    {"app|remove_listener", kLibre},
    {"app|supports_multiple_windows", kLibre},
    {"app|platform_version", kLibre},
    {"app|version", kLibre},

    {"autostart|enable", kLibre},
    {"autostart|disable", kLibre},
    {"autostart|is_enabled", kLibre},

    {"deep-link|get_current", kLibre},

    {"dialog|ask", kLibre},
    {"dialog|confirm", kLibre},
    {"dialog|message", kLibre},
    {"dialog|open", kLibre},
    {"dialog|save", kLibre},

    {"event|emit", kLibreDosVeces},
    {"event|emit_to", kLibreDosVeces},
    {"event|listen", kLibreDosVeces},
    {"event|unlisten", kLibreDosVeces},

    {"fs|exists", kExiste},
    {"fs|mkdir", kLibreDosVeces},
    {"fs|open", kLibre},
    {"fs|read_dir", kLibreDosVeces},
    {"fs|read_file", kLibre},
    {"fs|read_text_file", kLibre},
    {"fs|read_text_file_lines", kLibre},
    {"fs|read_text_file_lines_next", kLibre},
    {"fs|remove", kConAmbito<3>},
    {"fs|write", kLibre},
    {"fs|write_file", kLibre},

    {"http|fetch", kConAmbito<4>},
    {"http|fetch_cancel", kConAmbito<5>},
    {"http|fetch_send", kConAmbito<6>},
    {"http|fetch_read_body", kConAmbito<7>},
    {"http|fetch_cancel_body", kConAmbito<8>},

    {"image|from_bytes", kLibre},
    {"image|from_path", kLibre},
    {"image|new", kLibre},
    {"image|rgba", kLibre},
    {"image|size", kLibre},

    {"menu|append", kLibre},
    {"menu|create_default", kLibre},
    {"menu|get", kLibre},
    {"menu|insert", kLibre},
    {"menu|is_checked", kLibre},
    {"menu|is_enabled", kLibre},
    {"menu|items", kLibre},
    {"menu|new", kLibre},
    {"menu|popup", kLibre},
    {"menu|prepend", kLibre},
    {"menu|remove", kLibre},
    {"menu|remove_at", kLibre},
    {"menu|set_accelerator", kLibre},
    {"menu|set_as_app_menu", kLibre},
    {"menu|set_as_help_menu", kLibre},
    {"menu|set_as_window_menu", kLibre},
    {"menu|set_as_windows_menu", kLibre},
    {"menu|set_checked", kLibre},
    {"menu|set_enabled", kLibre},
    {"menu|set_icon", kLibre},
    {"menu|set_text", kLibre},
    {"menu|text", kLibre},

    {"notification|batch", kLibre},
    {"notification|cancel", kLibre},
    {"notification|check_permissions", kLibre},
    {"notification|create_channel", kLibre},
    {"notification|delete_channel", kLibre},
    {"notification|get_active", kLibre},
    {"notification|get_pending", kLibre},
    {"notification|is_permission_granted", kLibre},
    {"notification|list_channels", kLibre},
    {"notification|notify", kLibre},
    {"notification|permission_state", kLibre},
    {"notification|register_action_types", kLibre},
    {"notification|register_listener", kLibre},
    {"notification|remove_active", kLibre},
    {"notification|request_permission", kLibre},
    {"notification|show", kLibre},

    {"opener|open_path", kConAmbito<1>},
    {"opener|open_url", kLibreDosVeces},
    {"opener|reveal_item_in_dir", kLibre},

    {"path|basename", kLibre},
    {"path|dirname", kLibre},
    {"path|extname", kLibre},
    {"path|is_absolute", kLibre},
    {"path|join", kLibre},
    {"path|normalize", kLibre},
    {"path|resolve", kLibre},
    {"path|resolve_directory", kLibre},

    {"resources|close", kLibre},

    {"vault|create_client", kLibre},
    {"vault|execute_procedure", kLibre},
    {"vault|get_store_record", kLibre},
    {"vault|initialize", kLibre},
    {"vault|load_client", kLibre},
    {"vault|remove_store_record", kLibre},
    {"vault|save", kLibre},
    {"vault|save_secret", kLibre},
    {"vault|save_store_record", kLibre},

    {"tray|get_by_id", kLibre},
    {"tray|new", kLibre},
    {"tray|remove_by_id", kLibre},
    {"tray|set_icon", kLibre},
    {"tray|set_icon_as_template", kLibre},
    {"tray|set_icon_with_as_template", kLibre},
    {"tray|set_menu", kLibre},
    {"tray|set_show_menu_on_left_click", kLibre},
    {"tray|set_temp_dir_path", kLibre},
    {"tray|set_title", kLibre},
    {"tray|set_tooltip", kLibre},
    {"tray|set_visible", kLibre},

    {"updater|check", kLibre},
    {"updater|download", kLibre},
    {"updater|download_and_install", kLibre},
    {"updater|install", kLibre},

    {"webview|list", kLibre},
    {"webview|toggle_devtools", kLibre},
    {"webview|position", kLibre},
    {"webview|size", kLibre},

    {"window|activity_name", kLibre},
    {"window|available_monitors", kLibre},
    {"window|close", kLibre},
    {"window|current_monitor", kLibre},
    {"window|cursor_position", kLibre},
    {"window|list", kLibre},
    {"window|inner_position", kLibre},
    {"window|inner_size", kLibre},
    {"window|toggle_maximize", kLibre},
    {"window|is_always_on_top", kLibre},
    {"window|is_closable", kLibre},
    {"window|is_decorated", kLibre},
    {"window|is_enabled", kLibre},
    {"window|is_focused", kLibre},
    {"window|is_fullscreen", kLibre},
    {"window|is_maximizable", kLibre},
    {"window|is_maximized", kLibre},
    {"window|is_minimizable", kLibre},
    {"window|is_minimized", kLibre},
    {"window|is_resizable", kLibre},
    {"window|is_visible", kLibre},
    {"window|monitor_from_point", kLibre},
    {"window|outer_position", kLibre},
    {"window|outer_size", kLibre},
    {"window|primary_monitor", kLibre},
    {"window|scale_factor", kLibre},
    {"window|scene_identifier", kLibre},
    {"window|set_title", kLibre},
    {"window|theme", kLibre},
    {"window|title", kLibre},
};

constexpr auto kComandos = [] {
    std::array<PermisoComando, std::size(kDeclarados)> a{};
    std::copy(std::begin(kDeclarados), std::end(kDeclarados), a.begin());
    std::sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.comando < y.comando; });
    return a;
}();
static_assert(kComandos.size() == 151, "the table grants 151 commands");
static_assert(std::adjacent_find(kComandos.begin(), kComandos.end(),
                                 [](const auto& x, const auto& y) { return x.comando == y.comando; }) ==
                  kComandos.end(),
              "a command is declared twice");

constexpr EntradaAmbito kDescargas[] = {
    {TipoEntrada::Ruta, "$TEMP/quorvia-downloads/*"},
    {TipoEntrada::Ruta, "$TEMP/quorvia-downloads/**"},
};
constexpr EntradaAmbito kDatos[] = {
    {TipoEntrada::Ruta, Unir<kAppdata, configuracion::kIdentificador, kUnNivel>::texto},
    {TipoEntrada::Ruta, Unir<kAppdata, configuracion::kIdentificador, kNiveles>::texto},
};
constexpr EntradaAmbito kServidor[] = {
    {TipoEntrada::Url, Unir<kHttps, despliegue::kDominioWeb, kCualquierRuta>::texto},
    {TipoEntrada::Url, Unir<kHttpsSubdominio, despliegue::kDominioWeb, kCualquierRuta>::texto},
    {TipoEntrada::Url, "http://localhost:8020/*"},
    {TipoEntrada::Url, "http://127.0.0.1:8020/*"},
};

constexpr AmbitoComando kAmbitos[] = {
    {1, kDescargas, {}}, {2, kDatos, {}},    {3, kDatos, {}},    {4, kServidor, {}},
    {5, kServidor, {}},  {6, kServidor, {}}, {7, kServidor, {}}, {8, kServidor, {}},
};

constexpr EntradaAmbito kGlobalArchivos[] = {
    {TipoEntrada::Ruta, "$TEMP/quorvia-downloads"},
    {TipoEntrada::Ruta, "$TEMP/quorvia-downloads/**"},
    {TipoEntrada::Ruta, "$APPDATA/*"},
    {TipoEntrada::Ruta, "$APPDATA/**"},
    {TipoEntrada::Ruta, "$DOCUMENT/Power BI Desktop"},
    {TipoEntrada::Ruta, "$DOCUMENT/Power BI Desktop/Custom Connectors"},
    {TipoEntrada::Ruta, "$DOCUMENT/Power BI Desktop/Custom Connectors/**"},
};
// Besides any address on the standard ports, the servers of the deployment settings, on whatever port
// they are: the sign-on pages a server points the browser at are its own. Over https on the standard
// port they add nothing; the demo settings' local service is what they open up, and only there.
static_assert(!despliegue::kUrlProduccion.ends_with('/') && !despliegue::kUrlPruebas.ends_with('/'),
              "the deployment's server origins are written without a final slash");
constexpr EntradaAmbito kGlobalAbridor[] = {
    {TipoEntrada::Url, "mailto:*"},
    {TipoEntrada::Url, "tel:*"},
    {TipoEntrada::Url, "http://*"},
    {TipoEntrada::Url, "https://*"},
    {TipoEntrada::Url, Unir<despliegue::kUrlProduccion, kCualquierRuta>::texto},
    {TipoEntrada::Url, Unir<despliegue::kUrlPruebas, kCualquierRuta>::texto},
};
constexpr AmbitoGlobal kGlobales[] = {
    {"fs", kGlobalArchivos, {}},
    {"opener", kGlobalAbridor, {}},
};

constexpr TablaPermisos kTabla{kComandos, kAmbitos, kGlobales, configuracion::kOrigenLocal};

}  // namespace

const TablaPermisos& tabla_permisos() {
    return kTabla;
}

}  // namespace quorvia
