/*
 * Reports start-up moments for one window: what the page posts is printed to stderr, and each
 * mapping of the window goes to marcar_tiempo. When guion_marcas gives nothing, no handler is
 * connected and the window runs unmarked.
 */
#include "plataforma/linux/marcas_tiempo.h"

#include <cstdio>
#include <string>

namespace quorvia::linux_ {

void instalar_marcas(WebKitUserContentManager* contenido, GtkWidget* ventana, std::string_view etiqueta) {
    const auto& guion = guion_marcas();
    if (!guion) return;
    // The page posts "<name> <its own wall-clock ms>": the time it saw, not the time the message arrived.
    webkit_user_content_manager_register_script_message_handler(contenido, "quorviaMarcas");
    g_signal_connect(contenido, "script-message-received::quorviaMarcas",
                     G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* r, gpointer) {
                         gchar* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(r));
                         std::fprintf(stderr, "quorvia-marca %s\n", texto);
                         std::fflush(stderr);
                         g_free(texto);
                     }),
                     nullptr);
    // An empty script still leaves the message handler connected; only the injection is skipped.
    if (!guion->empty()) {
        WebKitUserScript* s =
            webkit_user_script_new(guion->c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(contenido, s);
        webkit_user_script_unref(s);
    }
    // The label is copied because a string_view may lack a terminating NUL and its text need not
    // outlive this call; the closure frees the copy when the handler goes. Returning FALSE lets
    // other handlers see the event.
    g_signal_connect_data(
        ventana, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer datos) -> gboolean {
            marcar_tiempo("ventana-mapeada-" + std::string(static_cast<const char*>(datos)));
            return FALSE;
        }),
        g_strndup(etiqueta.data(), etiqueta.size()), +[](gpointer d, GClosure*) { g_free(d); },
        GConnectFlags{});
}

}  // namespace quorvia::linux_
