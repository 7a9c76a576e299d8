/* The floor of the start-up and memory benchmarks: the least a WebKitGTK program does to show a
 * static page from a custom scheme in one window. It writes the same "quorvia-marca" lines as the
 * test binary does under QUORVIA_MARCAS (that script is injected here the same way), so both are
 * timed alike. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <webkit2/webkit2.h>

static const char pagina[] =
    "<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Suelo</title>"
    "<style>html,body{margin:0;height:100%;background:#e4e4e4;font-family:system-ui,sans-serif}"
    "main{display:flex;height:100%;align-items:center;justify-content:center}"
    "h1{font-weight:300;font-size:3rem;color:#6b6b6b}</style></head>"
    "<body><main><h1>Quorvia</h1></main></body></html>";

static void marcar(const char* nombre) {
    fprintf(stderr, "quorvia-marca %s %.3f\n", nombre, (double)g_get_real_time() / 1000.0);
    fflush(stderr);
}

static void servir(WebKitURISchemeRequest* peticion, gpointer datos) {
    (void)datos;
    GInputStream* flujo = g_memory_input_stream_new_from_data(pagina, sizeof pagina - 1, NULL);
    webkit_uri_scheme_request_finish(peticion, flujo, sizeof pagina - 1, "text/html");
    g_object_unref(flujo);
}

static void al_mensaje(WebKitUserContentManager* m, WebKitJavascriptResult* resultado, gpointer datos) {
    (void)m;
    (void)datos;
    gchar* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(resultado));
    fprintf(stderr, "quorvia-marca %s\n", texto);
    fflush(stderr);
    g_free(texto);
}

static gboolean al_mapear(GtkWidget* w, GdkEvent* e, gpointer datos) {
    (void)w;
    (void)e;
    (void)datos;
    marcar("ventana-mapeada-main");
    return FALSE;
}

int main(int argc, char** argv) {
    marcar("inicio");
    gtk_init(&argc, &argv);
    WebKitWebContext* contexto = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(contexto, "suelo", servir, NULL, NULL);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(contexto),
                                                          "suelo");

    WebKitUserContentManager* contenido = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler(contenido, "quorviaMarcas");
    g_signal_connect(contenido, "script-message-received::quorviaMarcas", G_CALLBACK(al_mensaje), NULL);
    gchar* guion = NULL;
    const char* ruta = g_getenv("QUORVIA_MARCAS");
    if (ruta && g_file_get_contents(ruta, &guion, NULL, NULL)) {
        WebKitUserScript* s = webkit_user_script_new(guion, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
        webkit_user_content_manager_add_script(contenido, s);
        webkit_user_script_unref(s);
        g_free(guion);
    }

    GtkWidget* vista = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager", contenido, NULL));
    GtkWidget* ventana = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(ventana), "Suelo");
    gtk_window_set_default_size(GTK_WINDOW(ventana), 1200, 800);
    gtk_container_add(GTK_CONTAINER(ventana), vista);
    g_signal_connect(ventana, "map-event", G_CALLBACK(al_mapear), NULL);
    g_signal_connect(ventana, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vista), "suelo://local/");
    gtk_widget_show_all(ventana);
    gtk_main();
    return 0;
}
