// The web process's side of the body channel: gives the top frame of the program's own pages
// window.__quorviaCuerpos, through which a page opens a body the host holds for it and receives it in
// pieces of shared memory, each copied once into an ArrayBuffer (JavaScriptCore keeps a page's buffers
// in its own cage, so one over foreign memory cannot be made). A piece is acknowledged, freeing the
// host's slot for the next, only while the page's stream wants more.
#include <gio/gunixfdlist.h>
#include <unistd.h>
#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "extension_web/mensajes_cuerpos.h"

namespace {

using namespace quorvia::mensajes_cuerpos;

struct Transferencia {
    JSCValue* entregar = nullptr;               // the page's function(buffer, end, failure) -> wants more
    std::vector<WebKitUserMessage*> aparcadas;  // pieces delivered while the page wanted none

    Transferencia() = default;
    Transferencia(const Transferencia&) = delete;
    Transferencia& operator=(const Transferencia&) = delete;
    ~Transferencia() {
        for (auto* m : aparcadas) {
            webkit_user_message_send_reply(m, webkit_user_message_new(kSeguir, nullptr));
            g_object_unref(m);
        }
        if (entregar) g_object_unref(entregar);
    }
};

// The transfers of one page, kept on the page
struct EstadoPagina {
    std::uint64_t ultimo = 0;
    std::map<std::uint64_t, Transferencia> transferencias;
};

WebKitWebExtension* extension_ = nullptr;
std::string origen_;  // the program's own origin, as the host gave it

EstadoPagina* estado_de(WebKitWebPage* pagina) {
    return static_cast<EstadoPagina*>(g_object_get_data(G_OBJECT(pagina), "quorvia-cuerpos"));
}

void enviar_a_vista(WebKitWebPage* pagina, const char* nombre, GVariant* parametros) {
    webkit_web_page_send_message_to_view(pagina, webkit_user_message_new(nombre, parametros), nullptr,
                                         nullptr, nullptr);
}

// Every transfer of the page ends: its document is going, and its functions with it.
void cancelar_todas(WebKitWebPage* pagina) {
    auto* e = estado_de(pagina);
    for (const auto& [id, _] : e->transferencias)
        enviar_a_vista(pagina, kCancelar, g_variant_new("(t)", static_cast<guint64>(id)));
    e->transferencias.clear();
}

WebKitWebPage* pagina_de(gpointer datos) {
    return webkit_web_extension_get_page(extension_, GPOINTER_TO_SIZE(datos));
}

double abrir(const char* nombre, JSCValue* entregar, gpointer datos) {
    auto* pagina = pagina_de(datos);
    if (!pagina || !nombre || !jsc_value_is_function(entregar)) return 0;
    auto* e = estado_de(pagina);
    const auto id = ++e->ultimo;
    e->transferencias[id].entregar = JSC_VALUE(g_object_ref(entregar));
    enviar_a_vista(pagina, kAbrir, g_variant_new("(ts)", static_cast<guint64>(id), nombre));
    return static_cast<double>(id);
}

Transferencia* transferencia(WebKitWebPage* pagina, double id) {
    auto* e = estado_de(pagina);
    const auto it = e->transferencias.find(static_cast<std::uint64_t>(id));
    return it == e->transferencias.end() ? nullptr : &it->second;
}

void seguir(double id, gpointer datos) {
    auto* pagina = pagina_de(datos);
    auto* t = pagina ? transferencia(pagina, id) : nullptr;
    if (!t) return;
    for (auto* m : t->aparcadas) {
        webkit_user_message_send_reply(m, webkit_user_message_new(kSeguir, nullptr));
        g_object_unref(m);
    }
    t->aparcadas.clear();
}

void cancelar(double id, gpointer datos) {
    auto* pagina = pagina_de(datos);
    if (!pagina || !transferencia(pagina, id)) return;
    estado_de(pagina)->transferencias.erase(static_cast<std::uint64_t>(id));
    enviar_a_vista(pagina, kCancelar, g_variant_new("(t)", static_cast<guint64>(id)));
}

// The piece's bytes in a new ArrayBuffer of the page, or null when there are none or they cannot be read.
JSCValue* bufer_de(JSCContext* contexto, WebKitUserMessage* mensaje, guint64 tamano) {
    if (tamano == 0) return jsc_value_new_null(contexto);  // the end, with no bytes
    GUnixFDList* lista = webkit_user_message_get_fd_list(mensaje);
    const int fd = lista ? g_unix_fd_list_get(lista, 0, nullptr) : -1;
    if (fd < 0) return nullptr;
    JSCValue* constructor = jsc_context_get_value(contexto, "ArrayBuffer");
    JSCValue* bufer =
        jsc_value_constructor_call(constructor, G_TYPE_DOUBLE, static_cast<double>(tamano), G_TYPE_NONE);
    g_object_unref(constructor);
    gsize cabe = 0;
    auto* destino = static_cast<char*>(jsc_value_array_buffer_get_data(bufer, &cabe));
    gsize hecho = 0;
    while (destino && cabe == tamano && hecho < tamano) {
        const ssize_t n = pread(fd, destino + hecho, tamano - hecho, static_cast<off_t>(hecho));
        if (n <= 0) break;
        hecho += static_cast<gsize>(n);
    }
    close(fd);
    if (hecho == tamano) return bufer;
    g_object_unref(bufer);
    return nullptr;
}

gboolean al_recibir(WebKitWebPage* pagina, WebKitUserMessage* mensaje, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(mensaje), kTrozo) != 0) return FALSE;
    guint64 id = 0, tamano = 0;
    gboolean fin = FALSE;
    const char* fallo = nullptr;
    GVariant* parametros = webkit_user_message_get_parameters(mensaje);
    if (!parametros || !g_variant_is_of_type(parametros, G_VARIANT_TYPE(kFormaTrozo))) return FALSE;
    g_variant_get(parametros, "(ttb&s)", &id, &tamano, &fin, &fallo);
    auto* e = estado_de(pagina);
    const auto it = e->transferencias.find(id);
    if (it == e->transferencias.end()) {
        webkit_user_message_send_reply(mensaje, webkit_user_message_new(kSeguir, nullptr));
        return TRUE;
    }
    JSCValue* entregar = JSC_VALUE(g_object_ref(it->second.entregar));
    JSCContext* contexto = jsc_value_get_context(entregar);
    JSCValue* bufer = *fallo ? nullptr : bufer_de(contexto, mensaje, tamano);
    const bool acaba = fin || !bufer;
    if (acaba) e->transferencias.erase(it);  // before the page runs: it may open another at once
    // bytes that could not be read end the transfer on the host too
    if (!bufer && !*fallo) enviar_a_vista(pagina, kCancelar, g_variant_new("(t)", id));
    JSCValue* nulo = jsc_value_new_null(contexto);
    JSCValue* respuesta =
        bufer ? jsc_value_function_call(entregar, JSC_TYPE_VALUE, bufer, G_TYPE_BOOLEAN, fin, JSC_TYPE_VALUE,
                                        nulo, G_TYPE_NONE)
              : jsc_value_function_call(entregar, JSC_TYPE_VALUE, nulo, G_TYPE_BOOLEAN, FALSE, G_TYPE_STRING,
                                        *fallo ? fallo : "the body could not be read", G_TYPE_NONE);
    g_object_unref(nulo);
    const bool quiere = respuesta && jsc_value_to_boolean(respuesta);
    if (respuesta) g_object_unref(respuesta);
    if (bufer) g_object_unref(bufer);
    g_object_unref(entregar);
    // The page's function may have ended the transfer (cancelled it) meanwhile.
    const auto sigue = e->transferencias.find(id);
    if (acaba || quiere || sigue == e->transferencias.end())
        webkit_user_message_send_reply(mensaje, webkit_user_message_new(kSeguir, nullptr));
    else
        sigue->second.aparcadas.push_back(WEBKIT_USER_MESSAGE(g_object_ref(mensaje)));
    return TRUE;
}

bool es_de_origen_propio(const char* uri) {
    if (!uri) return false;
    const std::string_view u(uri);
    return u.starts_with(origen_) && (u.size() == origen_.size() || u[origen_.size()] == '/');
}

void definir(JSCValue* objeto, const char* nombre, JSCValue* valor) {
    jsc_value_object_define_property_data(objeto, nombre, JSC_VALUE_PROPERTY_ENUMERABLE, valor);
    g_object_unref(valor);
}

// A new document in a frame: only the top frame of the program's own pages gets the channel.
void al_limpiar_ventana(WebKitScriptWorld*, WebKitWebPage* pagina, WebKitFrame* marco, gpointer) {
    if (!webkit_frame_is_main_frame(marco)) return;
    cancelar_todas(pagina);
    if (!es_de_origen_propio(webkit_frame_get_uri(marco))) return;
    JSCContext* contexto = webkit_frame_get_js_context(marco);
    const gpointer id = GSIZE_TO_POINTER(webkit_web_page_get_id(pagina));
    JSCValue* canal = jsc_value_new_object(contexto, nullptr, nullptr);
    definir(canal, "abrir",
            jsc_value_new_function(contexto, "abrir", G_CALLBACK(abrir), id, nullptr, G_TYPE_DOUBLE, 2,
                                   G_TYPE_STRING, JSC_TYPE_VALUE));
    definir(canal, "seguir",
            jsc_value_new_function(contexto, "seguir", G_CALLBACK(seguir), id, nullptr, G_TYPE_NONE, 1,
                                   G_TYPE_DOUBLE));
    definir(canal, "cancelar",
            jsc_value_new_function(contexto, "cancelar", G_CALLBACK(cancelar), id, nullptr, G_TYPE_NONE, 1,
                                   G_TYPE_DOUBLE));
    JSCValue* global = jsc_context_get_global_object(contexto);
    jsc_value_object_define_property_data(global, kNombreGlobal, JSC_VALUE_PROPERTY_CONFIGURABLE, canal);
    g_object_unref(global);
    g_object_unref(canal);
    g_object_unref(contexto);
}

void al_crear_pagina(WebKitWebExtension*, WebKitWebPage* pagina, gpointer) {
    g_object_set_data_full(G_OBJECT(pagina), "quorvia-cuerpos", new EstadoPagina,
                           [](gpointer d) { delete static_cast<EstadoPagina*>(d); });
    g_signal_connect(pagina, "user-message-received", G_CALLBACK(al_recibir), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               GVariant* datos) {
    if (!datos || !g_variant_is_of_type(datos, G_VARIANT_TYPE_STRING)) return;
    extension_ = extension;
    origen_ = g_variant_get_string(datos, nullptr);
    g_signal_connect(extension, "page-created", G_CALLBACK(al_crear_pagina), nullptr);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(al_limpiar_ventana), nullptr);
}
