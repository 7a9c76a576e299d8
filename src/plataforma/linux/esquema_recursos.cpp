#include "plataforma/linux/esquema_recursos.h"

#include <libsoup/soup.h>

#include <string>

#include "contexto/configuracion.h"
#include "plataforma/linux/marcas_tiempo.h"
#include "plataforma/servicio.h"

namespace quorvia::linux_ {

namespace {

struct Esquema {
    const TablaRecursos& tabla;
    ServirCuerpo servir_cuerpo;
};

// A response's headers: the type, and nothing kept by any cache.
void responder_sin_cache(WebKitURISchemeRequest* peticion, GInputStream* flujo, gint64 largo, int estado,
                         const char* razon, const char* tipo) {
    WebKitURISchemeResponse* respuesta = webkit_uri_scheme_response_new(flujo, largo);
    webkit_uri_scheme_response_set_status(respuesta, static_cast<guint>(estado), razon);
    webkit_uri_scheme_response_set_content_type(respuesta, tipo);
    SoupMessageHeaders* cabeceras = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(cabeceras, "Content-Type", tipo);
    soup_message_headers_append(cabeceras, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(respuesta, cabeceras);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(peticion, respuesta);
    g_object_unref(respuesta);
}

void responder(WebKitURISchemeRequest* peticion, gpointer datos) {
    const auto& esquema = *static_cast<const Esquema*>(datos);
    const auto& tabla = esquema.tabla;
    const char* ruta = webkit_uri_scheme_request_get_path(peticion);
    if (ruta && std::string_view(ruta).starts_with(kPrefijoCuerpos)) return esquema.servir_cuerpo(peticion);
    const auto* entrada = resolver_peticion(tabla, ruta ? ruta : "/");
    if (entrada) marcar_tiempo("recurso:" + std::string(entrada->ruta));
    auto contenido = entrada ? tabla.expandir(*entrada) : std::nullopt;
    if (!contenido) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not in the embedded assets");
        webkit_uri_scheme_request_finish_error(peticion, error);
        g_error_free(error);
        return;
    }
    const std::string tipo = tipo_contenido(ruta ? ruta : "/", *contenido);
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
    g_object_unref(respuesta);
    g_object_unref(flujo);
    g_bytes_unref(gbytes);
}

}  // namespace

void responder_no_encontrado(WebKitURISchemeRequest* peticion) {
    GInputStream* vacio = g_memory_input_stream_new();
    responder_sin_cache(peticion, vacio, 0, 404, "Not Found", "text/plain");
    g_object_unref(vacio);
}

void responder_flujo(WebKitURISchemeRequest* peticion, GInputStream* flujo) {
    responder_sin_cache(peticion, flujo, -1, 200, "OK", "application/octet-stream");
}

void registrar_esquema_recursos(WebKitWebContext* contexto, const TablaRecursos& tabla,
                                ServirCuerpo servir_cuerpo) {
    const std::string esquema(configuracion::kEsquemaLocal);
    webkit_web_context_register_uri_scheme(contexto, esquema.c_str(), responder,
                                           new Esquema{tabla, std::move(servir_cuerpo)},
                                           [](gpointer d) { delete static_cast<Esquema*>(d); });
    WebKitSecurityManager* seguridad = webkit_web_context_get_security_manager(contexto);
    webkit_security_manager_register_uri_scheme_as_secure(seguridad, esquema.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguridad, esquema.c_str());
}

}  // namespace quorvia::linux_
