/*
 * Answers WebKit's requests for the local scheme out of a resource table. Registration hands
 * WebKit the handler together with a pointer to the table; each request then resolves its path to
 * an entry, expands it into memory and goes back as a 200 response or a not-found error.
 */
#include "plataforma/linux/esquema_recursos.h"

#include <libsoup/soup.h>

#include <string>

#include "contexto/configuracion.h"
#include "plataforma/linux/marcas_tiempo.h"

namespace quorvia::linux_ {

namespace {

void responder(WebKitURISchemeRequest* peticion, gpointer datos) {
    const auto& tabla = *static_cast<const TablaRecursos*>(datos);
    const char* ruta = webkit_uri_scheme_request_get_path(peticion);
    // A null path is looked up as "/", and the content type below falls back the same way.
    const auto* entrada = resolver_peticion(tabla, ruta ? ruta : "/");
    if (entrada) marcar_tiempo("recurso:" + std::string(entrada->ruta));
    auto contenido = entrada ? tabla.expandir(*entrada) : std::nullopt;
    // Covers both a path with no entry and an entry that fails to expand.
    if (!contenido) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not in the embedded assets");
        webkit_uri_scheme_request_finish_error(peticion, error);
        g_error_free(error);
        return;
    }
    // Must come before the move below, which empties `contenido`.
    const std::string tipo = tipo_contenido(ruta ? ruta : "/", *contenido);
    // The bytes are lent to GLib, not copied: the vector lives on the heap until the last GBytes
    // reference goes and the free function deletes it.
    auto* bytes = new std::vector<unsigned char>(std::move(*contenido));
    GBytes* gbytes = g_bytes_new_with_free_func(
        bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::vector<unsigned char>*>(p); },
        bytes);
    GInputStream* flujo = g_memory_input_stream_new_from_bytes(gbytes);
    WebKitURISchemeResponse* respuesta =
        webkit_uri_scheme_response_new(flujo, static_cast<gint64>(g_bytes_get_size(gbytes)));
    webkit_uri_scheme_response_set_status(respuesta, 200, "OK");
    webkit_uri_scheme_response_set_content_type(respuesta, tipo.c_str());

    SoupMessageHeaders* cabeceras = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(cabeceras, "Content-Type", tipo.c_str());
    const std::string origen =
        std::string(configuracion::kEsquemaLocal) + "://" + std::string(configuracion::kHostLocal);
    soup_message_headers_append(cabeceras, "Access-Control-Allow-Origin", origen.c_str());
    webkit_uri_scheme_response_set_http_headers(respuesta, cabeceras);  // takes ownership

    webkit_uri_scheme_request_finish_with_response(peticion, respuesta);
    // WebKit holds its own references while it reads, so only ours are dropped.
    g_object_unref(respuesta);
    g_object_unref(flujo);
    g_bytes_unref(gbytes);
}

}  // namespace

// `tabla` is kept by address with no destroy notify, so it must outlive the context's use of the
// scheme.
void registrar_esquema_recursos(WebKitWebContext* contexto, const TablaRecursos& tabla) {
    const std::string esquema(configuracion::kEsquemaLocal);
    webkit_web_context_register_uri_scheme(contexto, esquema.c_str(), responder,
                                           const_cast<TablaRecursos*>(&tabla), nullptr);
    WebKitSecurityManager* seguridad = webkit_web_context_get_security_manager(contexto);
    webkit_security_manager_register_uri_scheme_as_secure(seguridad, esquema.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguridad, esquema.c_str());
}

}  // namespace quorvia::linux_
