/*
 * Builds a GTK window around one WebKit view and carries commands from its page to the bridge and
 * the answers back. The constructor injects the bridge script, connects the signals and then loads
 * the page. Each text message goes to the bridge with a callback that may run on any thread and
 * moves the reply to the UI thread; events travel the other way as evaluated JavaScript. A close
 * request can be refused by the owner's callback, while destruction clears ventana_ before the
 * owner is told.
 */
#include "plataforma/linux/ventana_web.h"

#include <memory>

#include "contexto/configuracion.h"
#include "nucleo/mensaje_puente.h"
#include "plataforma/linux/geolocalizacion_web.h"
#include "plataforma/linux/marcas_tiempo.h"

namespace quorvia::linux_ {

namespace {

// Must stay equal to the detail of the "script-message-with-reply-received::quorvia" signal
// connected below, or messages arrive with no handler to take them.
constexpr const char* kManejadorPuente = "quorvia";

// A pending answer to the page. Every touch of WebKit happens on the UI thread: the answer is posted
// there when it comes from a worker, and so is the final release.
class RespuestaPendiente {
  public:
    // Takes its own references, because the answer may come long after the signal handler that
    // received these objects has returned.
    RespuestaPendiente(WebKitScriptMessageReply* r, JSCContext* c)
        : respuesta_(webkit_script_message_reply_ref(r)), contexto_(JSC_CONTEXT(g_object_ref(c))) {}
    // The two pointers are copied out because this object is gone by the time a queued callback
    // runs. On the thread that owns the main context the callback runs at once; from a worker it
    // is queued.
    ~RespuestaPendiente() {
        auto* r = respuesta_;
        auto* c = contexto_;
        g_main_context_invoke(
            nullptr,
            [](gpointer d) -> gboolean {
                auto* par = static_cast<std::pair<WebKitScriptMessageReply*, JSCContext*>*>(d);
                webkit_script_message_reply_unref(par->first);
                g_object_unref(par->second);
                delete par;
                return G_SOURCE_REMOVE;
            },
            new std::pair(r, c));
    }
    void contestar(const Respuesta& r) {
        // From bytes with their length: the engine then reads ASCII text in one fast pass, where the
        // NUL-terminated form converts character by character (a megabyte body piece took milliseconds
        // of the UI thread).
        const std::string texto = escribir_respuesta_puente(r);
        GBytes* bytes = g_bytes_new(texto.data(), texto.size());
        JSCValue* valor = jsc_value_new_string_from_bytes(contexto_, bytes);
        g_bytes_unref(bytes);
        webkit_script_message_reply_return_value(respuesta_, valor);
        g_object_unref(valor);
    }

  private:
    WebKitScriptMessageReply* respuesta_;
    JSCContext* contexto_;
};

// The callback can be copied, so its copies share one pending reply, released when the last of
// them goes, on whichever thread that is.
Contestar contestar_en_hilo_ui(std::shared_ptr<RespuestaPendiente> pendiente) {
    return [pendiente = std::move(pendiente)](Respuesta r) {
        // Already on the UI thread: answer now, without waiting for another turn of the main loop.
        if (g_main_context_is_owner(g_main_context_default())) {
            pendiente->contestar(r);
            return;
        }
        struct Tarea {
            std::shared_ptr<RespuestaPendiente> p;
            Respuesta r;
        };
        g_main_context_invoke(
            nullptr,
            [](gpointer d) -> gboolean {
                // The unique_ptr takes the task back, so the task and its share of the reply are
                // released here, on the UI thread.
                std::unique_ptr<Tarea> t(static_cast<Tarea*>(d));
                t->p->contestar(t->r);
                return G_SOURCE_REMOVE;
            },
            new Tarea{pendiente, std::move(r)});
    };
}

}  // namespace

VentanaWeb::VentanaWeb(GtkApplication* app, WebKitWebContext* contexto, const PuenteComandos& puente,
                       OpcionesVentana opciones, std::function<bool(VentanaWeb&)> al_cerrar,
                       std::function<void(VentanaWeb&)> al_destruir)
    : puente_(puente),
      opciones_(std::move(opciones)),
      al_cerrar_(std::move(al_cerrar)),
      al_destruir_(std::move(al_destruir)) {
    WebKitUserContentManager* contenido = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(contenido, kManejadorPuente,
                                                                           nullptr);
    g_signal_connect(contenido, "script-message-with-reply-received::quorvia",
                     G_CALLBACK(&VentanaWeb::al_mensaje), this);
    const std::string script = script_puente(puente_.clave());
    // Pages of other origins never see the invoke key (the bridge still checks every call's origin).
    const std::string patron_local =
        std::string(configuracion::kEsquemaLocal) + "://" + std::string(configuracion::kHostLocal) + "/*";
    const gchar* solo_origen_local[] = {patron_local.c_str(), nullptr};
    WebKitUserScript* guion =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, solo_origen_local, nullptr);
    webkit_user_content_manager_add_script(contenido, guion);
    webkit_user_script_unref(guion);

    WebKitSettings* ajustes = webkit_settings_new_with_settings(
        "enable-developer-extras", opciones_.automatizada, "enable-write-console-messages-to-stdout",
        opciones_.automatizada, "javascript-can-access-clipboard", TRUE, nullptr);
    // The context, the content manager and the automation flag are construct-only properties, so
    // they have to be given at creation.
    vista_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto,
                                          "user-content-manager", contenido, "settings", ajustes,
                                          "is-controlled-by-automation", opciones_.automatizada, nullptr));
    // The view holds its own references; these two calls drop the constructor's.
    g_object_unref(ajustes);
    g_object_unref(contenido);
    permitir_geolocalizacion_propia(vista_);

    ventana_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_application_add_window(app, GTK_WINDOW(ventana_));
    gtk_window_set_title(GTK_WINDOW(ventana_), opciones_.titulo.c_str());
    gtk_window_set_default_size(GTK_WINDOW(ventana_), opciones_.ancho, opciones_.alto);
    GdkGeometry minimo{};
    minimo.min_width = opciones_.ancho_minimo;
    minimo.min_height = opciones_.alto_minimo;
    gtk_window_set_geometry_hints(GTK_WINDOW(ventana_), nullptr, &minimo, GDK_HINT_MIN_SIZE);
    if (opciones_.propietaria) {
        gtk_window_set_transient_for(GTK_WINDOW(ventana_), opciones_.propietaria);
        gtk_window_set_position(GTK_WINDOW(ventana_), GTK_WIN_POS_CENTER);
    }
    // The container takes over the view's floating reference, so the window owns the view.
    gtk_container_add(GTK_CONTAINER(ventana_), GTK_WIDGET(vista_));
    instalar_marcas(webkit_web_view_get_user_content_manager(vista_), ventana_, opciones_.etiqueta);
    g_signal_connect(ventana_, "delete-event", G_CALLBACK(&VentanaWeb::al_borrar), this);
    g_signal_connect(ventana_, "destroy", G_CALLBACK(&VentanaWeb::al_destruir_ventana), this);

    // Comes after the scripts and handlers are in place, so the first document already finds the
    // bridge. A window created with `visible` false loads its page all the same.
    webkit_web_view_load_uri(vista_, opciones_.url.c_str());
    gtk_widget_show(GTK_WIDGET(vista_));
    if (opciones_.visible) gtk_widget_show(ventana_);
}

VentanaWeb::~VentanaWeb() {
    // Disconnecting first keeps gtk_widget_destroy from reaching al_destruir_ventana, and through
    // it the owner's callback, with an object already being destroyed. A null ventana_ means GTK
    // destroyed the window earlier.
    if (ventana_) {
        g_signal_handlers_disconnect_by_data(ventana_, this);
        gtk_widget_destroy(ventana_);
    }
}

std::string VentanaWeb::uri() const {
    const char* u = webkit_web_view_get_uri(vista_);
    return u ? u : "";
}

void VentanaWeb::habilitar(bool habilitada) {
    gtk_widget_set_sensitive(ventana_, habilitada);
}

void VentanaWeb::mostrar() {
    gtk_widget_show(ventana_);
}
void VentanaWeb::ocultar() {
    gtk_widget_hide(ventana_);
}
void VentanaWeb::desminimizar() {
    gtk_window_deiconify(GTK_WINDOW(ventana_));
}
void VentanaWeb::enfocar() {
    gtk_window_present(GTK_WINDOW(ventana_));
}
void VentanaWeb::cerrar() {
    // Raises a delete-event, so al_borrar still gets to refuse, which a direct gtk_widget_destroy
    // would bypass.
    gtk_window_close(GTK_WINDOW(ventana_));
}

bool VentanaWeb::emitir(std::string_view evento, const nlohmann::json& carga) {
    const char* uri = webkit_web_view_get_uri(vista_);
    // Events go only to a page of the local origin; a view with no URI yet, or one showing another
    // site, gives false.
    if (!uri || !es_origen_local(uri, configuracion::kOrigenLocal)) return false;
    // Name and payload are written as JSON, so quotes in them stay inside the literal, and invalid
    // UTF-8 in the payload is replaced instead of throwing. A page that has not defined
    // __quorviaEmitir drops the event, yet the result is true: it says the script was submitted,
    // not that it ran.
    const std::string script = "window.__quorviaEmitir && window.__quorviaEmitir(" +
                               nlohmann::json(evento).dump() + ", " +
                               carga.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
    webkit_web_view_evaluate_javascript(vista_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    return true;
}

gboolean VentanaWeb::al_mensaje(WebKitUserContentManager*, JSCValue* valor,
                                WebKitScriptMessageReply* respuesta, gpointer datos) {
    auto* v = static_cast<VentanaWeb*>(datos);
    if (!jsc_value_is_string(valor)) return TRUE;
    gchar* texto = jsc_value_to_string(valor);
    // The URI is taken from the view, not from the message, so the page does not get to state its
    // own origin.
    const char* uri = webkit_web_view_get_uri(v->vista_);
    auto pendiente = std::make_shared<RespuestaPendiente>(respuesta, jsc_value_get_context(valor));
    v->puente_.atender(texto, uri ? uri : "", v->opciones_.etiqueta,
                       contestar_en_hilo_ui(std::move(pendiente)));
    g_free(texto);
    return TRUE;
}

gboolean VentanaWeb::al_borrar(GtkWidget*, GdkEvent*, gpointer datos) {
    auto* v = static_cast<VentanaWeb*>(datos);
    // TRUE stops GTK's default handling, which would destroy the window; FALSE lets it go on.
    return v->al_cerrar_(*v) ? TRUE : FALSE;
}

void VentanaWeb::al_destruir_ventana(GtkWidget*, gpointer datos) {
    auto* v = static_cast<VentanaWeb*>(datos);
    // Cleared before the callback: if that deletes v, the destructor finds no window and does not
    // destroy it a second time.
    v->ventana_ = nullptr;
    v->al_destruir_(*v);  // may delete v
}

}  // namespace quorvia::linux_
