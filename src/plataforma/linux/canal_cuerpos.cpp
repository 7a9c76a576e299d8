/*
 * Streams bodies to pages as pieces of shared memory, each transfer kept under a number of the
 * channel's own. An open request creates a Transferencia and then looks for its source; from there
 * pedir reads, al_llegar stores what came, and avanzar copies it into pieces, sends them and asks
 * for more. Each answer from the page frees a slot and runs avanzar again, so the page's pace
 * governs the reading. Work that comes back later holds a weak pointer and a number instead of a
 * Transferencia, because a cancel, a failure or a destroyed view can erase it meanwhile.
 */
#include "plataforma/linux/canal_cuerpos.h"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "extension_web/mensajes_cuerpos.h"

namespace quorvia::linux_ {

namespace {

using namespace mensajes_cuerpos;

// Pieces big enough that the messages cost little beside the copies. Measured here, six of 512 kB in
// flight moved a large body about twice as fast as three of 8 MB, and hold an eighth of the memory.
constexpr std::size_t kPieza = 512 << 10;
// Together with kPieza this bounds the shared memory of one transfer: 6 x 512 kB = 3 MB.
constexpr std::size_t kPiezas = 6;  // on their way or unread by the page, at most
// A piece not yet full goes this long after its first byte: a slow trickle is not held back.
constexpr guint kEsperaPiezaMs = 5;

// The shared memory of one slot, made on first use and then reused for later pieces, so a small
// body maps just one. The destructor releases whatever preparar managed to get, also when it
// failed half-way.
struct Pieza {
    int fd = -1;
    char* memoria = nullptr;

    ~Pieza() {
        if (memoria) munmap(memoria, kPieza);
        if (fd >= 0) close(fd);
    }
    bool preparar() {
        if (memoria) return true;
        // The size must be set before the seals, since F_SEAL_GROW would refuse it afterwards;
        // without MFD_ALLOW_SEALING no seal could be added.
        fd = memfd_create("quorvia-cuerpo", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        // Sealed at its size: a web process that shrank the file would make our writes into it fault.
        if (fd < 0 || ftruncate(fd, kPieza) != 0 ||
            fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
            return false;
        // MAP_SHARED makes what is copied here visible through the descriptor that the message
        // carries.
        void* m = mmap(nullptr, kPieza, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (m == MAP_FAILED) return false;
        memoria = static_cast<char*>(m);
        return true;
    }
};

}  // namespace

// Must be owned by a shared_ptr: weak_from_this is how pending callbacks learn whether the channel
// is gone.
struct CanalCuerpos::Interno : std::enable_shared_from_this<CanalCuerpos::Interno> {
    struct Transferencia {
        WebKitWebView* vista;
        std::uint64_t id;                      // the page's
        std::unique_ptr<FuenteCuerpo> fuente;  // gone at the end, on a failure, or before the source is known
        std::string datos;                     // arrived, not yet in a piece; those before `leidos` are
        std::size_t leidos = 0;
        bool leyendo = false;
        bool fin = false;
        // A ring: the en_camino slots from primera on are with the page and the next one is being
        // filled. With primera 4 and en_camino 3, slots 4, 5 and 0 are out and (4 + 3) % 6 = 1 is
        // filling.
        std::array<Pieza, kPiezas> piezas;
        std::size_t primera = 0;  // the oldest piece on its way
        std::size_t en_camino = 0;
        std::size_t llena = 0;  // bytes in the piece being filled, piezas[(primera + en_camino) % kPiezas]
        guint espera = 0;       // the timer that sends a piece not yet full

        ~Transferencia() {
            if (espera) g_source_remove(espera);
        }
    };

    Abrir abrir;
    std::uint64_t ultima = 0;
    std::map<std::uint64_t, std::unique_ptr<Transferencia>> transferencias;  // by our own number

    using Clave = std::pair<std::weak_ptr<Interno>, std::uint64_t>;

    // The page picks the id, so two views may use the same one; the view is part of the key.
    Transferencia* buscar(WebKitWebView* vista, std::uint64_t id) {
        for (auto& [_, t] : transferencias)
            if (t->vista == vista && t->id == id) return t.get();
        return nullptr;
    }
    // Transfer numbers start at 1, so the 0 answered for an unlisted transfer matches nothing when
    // looked up.
    std::uint64_t numero_de(const Transferencia& t) const {
        for (const auto& [n, u] : transferencias)
            if (u.get() == &t) return n;
        return 0;
    }

    // Runs `tarea` on the UI thread for the transfer numbered so, if it is still there.
    void en_hilo_ui(std::uint64_t numero, std::function<void(Interno&, Transferencia&)> tarea) {
        struct Cita {
            Clave clave;
            std::function<void(Interno&, Transferencia&)> tarea;
        };
        // When the calling thread already owns the main context, this runs the task at once, so
        // the transfer may have changed or gone by the time en_hilo_ui returns.
        g_main_context_invoke(
            nullptr,
            [](gpointer d) -> gboolean {
                std::unique_ptr<Cita> c(static_cast<Cita*>(d));
                const auto interno = c->clave.first.lock();
                if (!interno) return G_SOURCE_REMOVE;
                const auto it = interno->transferencias.find(c->clave.second);
                if (it != interno->transferencias.end()) c->tarea(*interno, *it->second);
                return G_SOURCE_REMOVE;
            },
            new Cita{{weak_from_this(), numero}, std::move(tarea)});
    }

    void enviar(Transferencia& t, guint64 tamano, bool fin, const std::string& fallo, int fd) {
        GUnixFDList* lista = nullptr;
        // The list duplicates the descriptor: the slot keeps its own, and each side closes its
        // copy independently.
        if (fd >= 0) {
            lista = g_unix_fd_list_new();
            g_unix_fd_list_append(lista, fd, nullptr);
        }
        WebKitUserMessage* mensaje = webkit_user_message_new_with_fd_list(
            kTrozo, g_variant_new(kFormaTrozo, static_cast<guint64>(t.id), tamano, fin, fallo.c_str()),
            lista);
        if (lista) g_object_unref(lista);
        webkit_web_view_send_message_to_page(
            t.vista, mensaje, nullptr,
            [](GObject* vista, GAsyncResult* resultado, gpointer d) {
                std::unique_ptr<Clave> clave(static_cast<Clave*>(d));
                WebKitUserMessage* respuesta =
                    webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(vista), resultado, nullptr);
                if (respuesta) g_object_unref(respuesta);
                const auto interno = clave->first.lock();
                if (!interno) return;
                // The transfer may have ended or been cancelled while the piece travelled; then
                // there is no slot to free.
                const auto it = interno->transferencias.find(clave->second);
                if (it == interno->transferencias.end()) return;
                // no answer: the page is gone, and so is the transfer
                if (!respuesta) return void(interno->transferencias.erase(it));
                auto& t = *it->second;
                // The freed slot is taken to be the oldest, which relies on answers coming in
                // sending order. The sum primera + en_camino is unchanged modulo kPiezas, so a
                // piece being filled keeps its slot.
                t.primera = (t.primera + 1) % kPiezas;
                t.en_camino--;
                interno->avanzar(t);
            },
            new Clave{weak_from_this(), numero_de(t)});
    }

    // The end, or a failure: the transfer is done once it is sent.
    void acabar(Transferencia& t, const std::string& fallo) {
        // Sent before the erase because enviar reads the id and the number from t. Afterwards t no
        // longer exists, so callers return at once. On a failure, bytes not yet sent are dropped.
        enviar(t, 0, fallo.empty(), fallo, -1);
        transferencias.erase(numero_de(t));
    }

    void enviar_pieza(Transferencia& t, bool fin = false) {
        // A timer left running would later send the next piece before its own wait was over.
        if (t.espera) g_source_remove(std::exchange(t.espera, 0));
        const auto& pieza = t.piezas[(t.primera + t.en_camino) % kPiezas];
        // The slot is chosen before en_camino grows; taking llena to zero and counting the piece
        // as sent moves the filling on to the next slot.
        enviar(t, std::exchange(t.llena, 0), fin, {}, pieza.fd);
        t.en_camino++;
    }

    void avanzar(Transferencia& t) {
        // With all six slots out the filling index wraps round to primera, memory the page may
        // still be reading, so copying stops until an answer comes. Starting empty, 1,200,000
        // bytes fill two pieces of 524,288 and leave 151,424 in a third, which the timer sends
        // unless more arrives.
        while (t.en_camino < kPiezas && t.leidos < t.datos.size()) {
            auto& pieza = t.piezas[(t.primera + t.en_camino) % kPiezas];
            if (!pieza.preparar()) return acabar(t, "the body could not be held");
            const auto n = std::min(kPieza - t.llena, t.datos.size() - t.leidos);
            std::memcpy(pieza.memoria + t.llena, t.datos.data() + t.leidos, n);
            t.leidos += n;
            t.llena += n;
            if (t.llena == kPieza) enviar_pieza(t);
        }
        // The buffer is emptied only once it is wholly copied; until then leidos advances, which
        // avoids shifting the string for each piece.
        if (t.leidos == t.datos.size()) {
            t.datos.clear();
            t.leidos = 0;
        }
        if (t.fin && t.datos.empty()) {
            // An empty body, or one whose last bytes already left in a full piece, has no piece to
            // carry the end mark, so a message of size zero does.
            if (t.llena == 0) return acabar(t, {});
            if (t.en_camino == kPiezas) return;  // the last piece goes when a slot frees
            enviar_pieza(t, true);
            // Erasing unmaps and closes our side only; the descriptors duplicated into the
            // messages keep the memory alive on its way.
            return void(transferencias.erase(numero_de(t)));
        }
        if (t.llena > 0 && !t.espera) {
            t.espera = g_timeout_add_full(
                G_PRIORITY_DEFAULT, kEsperaPiezaMs,
                [](gpointer d) -> gboolean {
                    const auto* clave = static_cast<Clave*>(d);
                    const auto interno = clave->first.lock();
                    if (!interno) return G_SOURCE_REMOVE;
                    const auto it = interno->transferencias.find(clave->second);
                    if (it == interno->transferencias.end()) return G_SOURCE_REMOVE;
                    auto& t = *it->second;
                    // The source ends when this returns, so its id is forgotten first; otherwise
                    // enviar_pieza would try to remove it.
                    t.espera = 0;
                    if (t.llena > 0) interno->enviar_pieza(t);
                    interno->avanzar(t);
                    return G_SOURCE_REMOVE;
                },
                new Clave{weak_from_this(), numero_de(t)}, [](gpointer d) { delete static_cast<Clave*>(d); });
        }
        // Kept last: a source that answers from inside leer can end the transfer before pedir
        // returns.
        pedir(t);
    }

    // More from the source while what waits for a piece is less than one.
    void pedir(Transferencia& t) {
        if (t.leyendo || !t.fuente || t.datos.size() - t.leidos >= kPieza) return;
        // Set before leer, whose answer may come before it returns. It keeps a single read running
        // at a time, so chunks are appended in order.
        t.leyendo = true;
        const auto numero = numero_de(t);
        t.fuente->leer([debil = weak_from_this(), numero](FuenteCuerpo::Trozo trozo) {
            const auto interno = debil.lock();
            if (!interno) return;
            auto compartido = std::make_shared<FuenteCuerpo::Trozo>(std::move(trozo));
            interno->en_hilo_ui(numero, [compartido](Interno& i, Transferencia& t) {
                i.al_llegar(t, std::move(*compartido));
            });
        });
    }

    void al_llegar(Transferencia& t, FuenteCuerpo::Trozo trozo) {
        t.leyendo = false;
        if (!trozo.fallo.empty()) return acabar(t, trozo.fallo);
        // An empty datos has leidos at 0, so the chunk can be moved in whole; otherwise it goes
        // behind the bytes still waiting.
        if (t.datos.empty())
            t.datos = std::move(trozo.datos);
        else
            t.datos += trozo.datos;
        if (trozo.fin) {
            t.fin = true;
            // Without a source pedir does nothing, and avanzar just drains what is left.
            t.fuente.reset();
        }
        avanzar(t);
    }

    void al_abrir(WebKitWebView* vista, std::uint64_t id, const char* nombre) {
        // An id still in use by this view is ignored, and the first transfer goes on undisturbed.
        if (buscar(vista, id)) return;
        const auto numero = ++ultima;
        auto t = std::make_unique<Transferencia>();
        t->vista = vista;
        t->id = id;
        // Listed before abrir is called, since the answer looks the number up and may come from
        // within that call.
        transferencias.emplace(numero, std::move(t));
        abrir(vista, nombre, [debil = weak_from_this(), numero](std::unique_ptr<FuenteCuerpo> fuente) {
            const auto interno = debil.lock();
            if (!interno) return;
            // A std::function needs captures it can copy and a unique_ptr is not one, so a shared
            // holder carries it across threads.
            auto compartida = std::make_shared<std::unique_ptr<FuenteCuerpo>>(std::move(fuente));
            interno->en_hilo_ui(numero, [compartida](Interno& i, Transferencia& t) {
                if (!*compartida) return i.acabar(t, "unknown body");
                t.fuente = std::move(*compartida);
                i.pedir(t);
            });
        });
    }

    void al_cancelar(WebKitWebView* vista, std::uint64_t id) {
        // Nothing is sent back. Reads and answers still on their way find no transfer under the
        // number and are dropped.
        if (auto* t = buscar(vista, id)) transferencias.erase(numero_de(*t));
    }

    void al_destruir(WebKitWebView* vista) {
        std::erase_if(transferencias, [vista](const auto& par) { return par.second->vista == vista; });
    }
};

CanalCuerpos::CanalCuerpos(Abrir abrir) : interno_(std::make_shared<Interno>()) {
    interno_->abrir = std::move(abrir);
}

CanalCuerpos::~CanalCuerpos() = default;

void CanalCuerpos::atender(WebKitWebView* vista) {
    g_signal_connect(
        vista, "user-message-received",
        G_CALLBACK(+[](WebKitWebView* v, WebKitUserMessage* mensaje, gpointer d) -> gboolean {
            auto& interno = *static_cast<Interno*>(d);
            const char* nombre = webkit_user_message_get_name(mensaje);
            GVariant* p = webkit_user_message_get_parameters(mensaje);
            guint64 id = 0;
            const char* cual = nullptr;
            // The type is checked before the values are read, because g_variant_get needs a format
            // that matches the variant.
            if (g_strcmp0(nombre, kAbrir) == 0 && p && g_variant_is_of_type(p, G_VARIANT_TYPE("(ts)"))) {
                // The format &s borrows the text from the message, so cual is valid only while
                // this handler runs.
                g_variant_get(p, "(t&s)", &id, &cual);
                interno.al_abrir(v, id, cual);
            } else if (g_strcmp0(nombre, kCancelar) == 0 && p &&
                       g_variant_is_of_type(p, G_VARIANT_TYPE("(t)"))) {
                g_variant_get(p, "(t)", &id);
                interno.al_cancelar(v, id);
            } else {
                // FALSE leaves messages of other names or shapes to the remaining handlers.
                return FALSE;
            }
            return TRUE;
        }),
        interno_.get());
    g_signal_connect(vista, "destroy", G_CALLBACK(+[](WebKitWebView* v, gpointer d) {
                         static_cast<Interno*>(d)->al_destruir(v);
                     }),
                     interno_.get());
}

}  // namespace quorvia::linux_
