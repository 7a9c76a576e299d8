#include "plataforma/linux/flujo_cuerpo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace quorvia::linux_ {

namespace {

// The source is asked for more once what the stream holds falls below this. A read of the source
// answers everything its transfer holds, so the stream keeps about two such answers at most, and the
// transfer itself pauses while the stream is not read: the bound holds from the server to WebKit.
constexpr std::size_t kPedirBajoDe = 256 << 10;

struct Estado {
    std::unique_ptr<FuenteCuerpo> fuente;  // gone at the end, on a failure, or when closed
    std::string datos;                     // held bytes; those before `leidos` went to WebKit
    std::size_t leidos = 0;
    bool pidiendo = false;  // a read of the source is under way
    bool fin = false;
    std::string fallo;

    // WebKit's read, while it waits for bytes
    GTask* pendiente = nullptr;
    void* destino = nullptr;
    gsize cuanto = 0;
    GCancellable* cancelable = nullptr;
    gulong al_cancelar = 0;

    std::size_t retenidos() const { return datos.size() - leidos; }
};

struct QuorviaFlujoCuerpo {
    GInputStream padre;
    std::shared_ptr<Estado>* estado;  // the source's answers hold it weakly
};
struct QuorviaFlujoCuerpoClass {
    GInputStreamClass padre;
};

G_DEFINE_TYPE(QuorviaFlujoCuerpo, quorvia_flujo_cuerpo, G_TYPE_INPUT_STREAM)

std::shared_ptr<Estado>& estado_de(GInputStream* flujo) {
    return *reinterpret_cast<QuorviaFlujoCuerpo*>(flujo)->estado;
}

gsize copiar(Estado& e, void* destino, gsize cuanto) {
    const gsize n = std::min<gsize>(cuanto, e.retenidos());
    std::memcpy(destino, e.datos.data() + e.leidos, n);
    e.leidos += n;
    if (e.leidos == e.datos.size()) {
        e.datos.clear();
        e.leidos = 0;
    }
    return n;
}

void pedir_mas(const std::shared_ptr<Estado>& e);

// Answers WebKit's waiting read when there is something to answer: bytes, the end, or the failure.
void atender_pendiente(Estado& e) {
    if (!e.pendiente || (!e.retenidos() && !e.fin && e.fallo.empty())) return;
    GTask* tarea = std::exchange(e.pendiente, nullptr);
    if (e.cancelable) {
        g_cancellable_disconnect(e.cancelable, e.al_cancelar);
        g_object_unref(std::exchange(e.cancelable, nullptr));
    }
    // The answer may start WebKit's next read at once: the state is settled before.
    if (e.retenidos())
        g_task_return_int(tarea, static_cast<gssize>(copiar(e, e.destino, e.cuanto)));
    else if (!e.fallo.empty())
        g_task_return_new_error(tarea, G_IO_ERROR, G_IO_ERROR_FAILED, "%s", e.fallo.c_str());
    else
        g_task_return_int(tarea, 0);
    g_object_unref(tarea);
}

void al_llegar(const std::weak_ptr<Estado>& debil, FuenteCuerpo::Trozo trozo) {
    const auto e = debil.lock();
    if (!e) return;  // the stream is gone, and its source with it
    e->pidiendo = false;
    if (!trozo.fallo.empty()) {
        e->fallo = std::move(trozo.fallo);
    } else {
        if (e->datos.empty()) {
            e->datos = std::move(trozo.datos);
        } else {
            e->datos.erase(0, e->leidos);
            e->leidos = 0;
            e->datos += trozo.datos;
        }
        e->fin = trozo.fin;
    }
    if (e->fin || !e->fallo.empty()) e->fuente.reset();
    atender_pendiente(*e);
    pedir_mas(e);
}

void pedir_mas(const std::shared_ptr<Estado>& e) {
    if (e->pidiendo || !e->fuente || e->retenidos() >= kPedirBajoDe) return;
    e->pidiendo = true;
    e->fuente->leer([debil = std::weak_ptr<Estado>(e)](FuenteCuerpo::Trozo trozo) {
        using Llegada = std::pair<std::weak_ptr<Estado>, FuenteCuerpo::Trozo>;
        g_main_context_invoke(
            nullptr,
            [](gpointer d) -> gboolean {
                std::unique_ptr<Llegada> l(static_cast<Llegada*>(d));
                al_llegar(l->first, std::move(l->second));
                return G_SOURCE_REMOVE;
            },
            new Llegada(debil, std::move(trozo)));
    });
}

// WebKit gave up the read (the page's request was aborted): it ends with the cancellation, from the
// main loop, since a cancellable's handler may not disconnect itself.
void al_cancelar(GCancellable*, gpointer datos) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer d) -> gboolean {
            const auto e = static_cast<std::weak_ptr<Estado>*>(d)->lock();
            if (!e || !e->pendiente) return G_SOURCE_REMOVE;
            GTask* tarea = std::exchange(e->pendiente, nullptr);
            g_cancellable_disconnect(e->cancelable, e->al_cancelar);
            g_object_unref(std::exchange(e->cancelable, nullptr));
            e->fuente.reset();
            g_task_return_error_if_cancelled(tarea);
            g_object_unref(tarea);
            return G_SOURCE_REMOVE;
        },
        new std::weak_ptr<Estado>(*static_cast<std::weak_ptr<Estado>*>(datos)),
        [](gpointer d) { delete static_cast<std::weak_ptr<Estado>*>(d); });
}

void leer_async(GInputStream* flujo, void* destino, gsize cuanto, int, GCancellable* cancelable,
                GAsyncReadyCallback listo, gpointer datos) {
    GTask* tarea = g_task_new(flujo, cancelable, listo, datos);
    if (g_task_return_error_if_cancelled(tarea)) {
        g_object_unref(tarea);
        return;
    }
    auto& e = estado_de(flujo);
    e->pendiente = tarea;
    e->destino = destino;
    e->cuanto = cuanto;
    atender_pendiente(*e);
    if (e->pendiente && cancelable) {
        e->cancelable = G_CANCELLABLE(g_object_ref(cancelable));
        e->al_cancelar =
            g_cancellable_connect(cancelable, G_CALLBACK(al_cancelar), new std::weak_ptr<Estado>(e),
                                  [](gpointer d) { delete static_cast<std::weak_ptr<Estado>*>(d); });
    }
    pedir_mas(e);
}

gssize terminar_lectura(GInputStream*, GAsyncResult* resultado, GError** error) {
    return g_task_propagate_int(G_TASK(resultado), error);
}

// Only the asynchronous reads above are served: a blocking read would stop the main loop.
gssize leer_bloqueando(GInputStream*, void*, gsize, GCancellable*, GError** error) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "only asynchronous reads");
    return -1;
}

gboolean cerrar(GInputStream* flujo, GCancellable*, GError**) {
    estado_de(flujo)->fuente.reset();
    return TRUE;
}

void finalizar(GObject* objeto) {
    delete reinterpret_cast<QuorviaFlujoCuerpo*>(objeto)->estado;
    G_OBJECT_CLASS(quorvia_flujo_cuerpo_parent_class)->finalize(objeto);
}

void quorvia_flujo_cuerpo_class_init(QuorviaFlujoCuerpoClass* clase) {
    G_OBJECT_CLASS(clase)->finalize = finalizar;
    auto* flujo = G_INPUT_STREAM_CLASS(clase);
    flujo->read_fn = leer_bloqueando;
    flujo->read_async = leer_async;
    flujo->read_finish = terminar_lectura;
    flujo->close_fn = cerrar;
}

void quorvia_flujo_cuerpo_init(QuorviaFlujoCuerpo* flujo) {
    flujo->estado = new std::shared_ptr<Estado>(std::make_shared<Estado>());
}

}  // namespace

GInputStream* nuevo_flujo_cuerpo(std::unique_ptr<FuenteCuerpo> fuente) {
    auto* flujo = G_INPUT_STREAM(g_object_new(quorvia_flujo_cuerpo_get_type(), nullptr));
    const auto& e = estado_de(flujo);
    e->fuente = std::move(fuente);
    pedir_mas(e);  // the first bytes are on their way before WebKit asks
    return flujo;
}

}  // namespace quorvia::linux_
