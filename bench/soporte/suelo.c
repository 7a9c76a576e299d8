/* The floor of the start-up and memory benchmarks: the least a WebKitGTK program does to show pages
 * from a custom scheme in one window.
 *   suelo FOLDER URL [BRIDGE]
 * serves the files of FOLDER under URL's scheme (any path that is not a file answers FOLDER's
 * index.html, as the program's own scheme does) and opens URL. With BRIDGE, that script is injected at
 * document start into the top frame, as the program injects its command bridge. It writes the same
 * "quorvia-marca" lines as the test binary does under QUORVIA_MARCAS (that script is injected here the
 * same way, and each file served is marked "recurso:<path>"), so that both are timed alike. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char* carpeta;
static char* origen;

static void marcar(const char* nombre) {
    fprintf(stderr, "quorvia-marca %s %.3f\n", nombre, (double)g_get_real_time() / 1000.0);
    fflush(stderr);
}

static const char* tipo_contenido(const char* ruta) {
    static const char* const tipos[][2] = {
        {".js", "text/javascript"},    {".css", "text/css"},
        {".html", "text/html"},        {".svg", "image/svg+xml"},
        {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".json", "application/json"}, {".ico", "image/vnd.microsoft.icon"},
        {".woff2", "font/woff2"},
    };
    const char* punto = strrchr(ruta, '.');
    if (punto && !strchr(punto, '/'))
        for (size_t i = 0; i < G_N_ELEMENTS(tipos); i++)
            if (strcmp(punto, tipos[i][0]) == 0) return tipos[i][1];
    return "text/html";
}

static void servir(WebKitURISchemeRequest* peticion, gpointer datos) {
    (void)datos;
    const char* ruta = webkit_uri_scheme_request_get_path(peticion);
    gchar* relativa = g_uri_unescape_string(ruta && *ruta ? ruta : "/", NULL);
    gchar* archivo = relativa ? g_build_filename(carpeta, relativa, NULL) : NULL;
    gchar* contenido = NULL;
    gsize tamano = 0;
    if (!archivo || strstr(relativa, "..") || !g_file_test(archivo, G_FILE_TEST_IS_REGULAR) ||
        !g_file_get_contents(archivo, &contenido, &tamano, NULL)) {
        g_free(relativa);
        relativa = g_strdup("/index.html");
        g_free(archivo);
        archivo = g_build_filename(carpeta, "index.html", NULL);
        g_file_get_contents(archivo, &contenido, &tamano, NULL);
    }
    gchar* marca = g_strconcat("recurso:", relativa, NULL);
    marcar(marca);
    g_free(marca);
    GInputStream* flujo = g_memory_input_stream_new_from_data(contenido, (gssize)tamano, g_free);
    WebKitURISchemeResponse* respuesta = webkit_uri_scheme_response_new(flujo, (gint64)tamano);
    webkit_uri_scheme_response_set_content_type(respuesta, tipo_contenido(relativa));
    SoupMessageHeaders* cabeceras = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(cabeceras, "Content-Type", tipo_contenido(relativa));
    soup_message_headers_append(cabeceras, "Access-Control-Allow-Origin", origen);
    webkit_uri_scheme_response_set_http_headers(respuesta, cabeceras);
    webkit_uri_scheme_request_finish_with_response(peticion, respuesta);
    g_object_unref(respuesta);
    g_object_unref(flujo);
    g_free(archivo);
    g_free(relativa);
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

static void inyectar(WebKitUserContentManager* contenido, const char* ruta) {
    gchar* guion = NULL;
    if (!ruta || !g_file_get_contents(ruta, &guion, NULL, NULL)) return;
    WebKitUserScript* s = webkit_user_script_new(guion, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
    webkit_user_content_manager_add_script(contenido, s);
    webkit_user_script_unref(s);
    g_free(guion);
}

int main(int argc, char** argv) {
    marcar("inicio");
    gtk_init(&argc, &argv);
    if (argc < 3) {
        fprintf(stderr, "usage: %s FOLDER URL [BRIDGE]\n", argv[0]);
        return 2;
    }
    carpeta = argv[1];
    gchar* esquema = g_uri_parse_scheme(argv[2]);
    const char* despues = strstr(argv[2], "://");
    const char* fin = despues ? strchr(despues + 3, '/') : NULL;
    if (!esquema || !fin) {
        fprintf(stderr, "%s: not a URL with a path: %s\n", argv[0], argv[2]);
        return 2;
    }
    origen = g_strndup(argv[2], (gsize)(fin - argv[2]));

    WebKitWebContext* contexto = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(contexto, esquema, servir, NULL, NULL);
    WebKitSecurityManager* seguridad = webkit_web_context_get_security_manager(contexto);
    webkit_security_manager_register_uri_scheme_as_secure(seguridad, esquema);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguridad, esquema);

    WebKitUserContentManager* contenido = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler(contenido, "quorviaMarcas");
    g_signal_connect(contenido, "script-message-received::quorviaMarcas", G_CALLBACK(al_mensaje), NULL);
    // the bridge first, as in the program: the page's scripts find it in place
    inyectar(contenido, argc > 3 ? argv[3] : NULL);
    inyectar(contenido, g_getenv("QUORVIA_MARCAS"));

    GtkWidget* vista = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager", contenido, NULL));
    GtkWidget* ventana = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(ventana), "Suelo");
    gtk_window_set_default_size(GTK_WINDOW(ventana), 1200, 800);
    gtk_container_add(GTK_CONTAINER(ventana), vista);
    g_signal_connect(ventana, "map-event", G_CALLBACK(al_mapear), NULL);
    g_signal_connect(ventana, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vista), argv[2]);
    gtk_widget_show_all(ventana);
    gtk_main();
    return 0;
}
