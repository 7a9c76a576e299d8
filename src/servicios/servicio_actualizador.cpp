/*
 * Runs the update in two calls, with the slow part of each in a task given to en_trabajo_. A check
 * stores the package it found in Estado under a number, and the install call looks that number up,
 * downloads into memory, verifies, installs and asks the application to exit. Tasks hold Estado by
 * shared_ptr and not the service itself, so they can outlive it. Once al_salir has run, they find
 * the stop flag set and no application to call.
 */
#include "servicios/servicio_actualizador.h"

#include <curl/curl.h>

#include <cmath>
#include <optional>

#include "contexto/configuracion.h"
#include "nucleo/comprobacion_actualizacion.h"
#include "nucleo/firma_minisign.h"
#include "nucleo/lector_argumentos.h"
#include "servicios/descarga_https.h"

namespace quorvia {

namespace {

constexpr std::string_view kComprobar = "updater|check";
constexpr std::string_view kDescargarEInstalar = "updater|download_and_install";

// The configured version has to parse as a semantic version, since the result is dereferenced
// directly.
VersionSemantica version_actual() {
    return *leer_version_semantica(configuracion::kVersion);
}

}  // namespace

// `cerrojo` guards the members declared after it; the two atomics are used without it, and the
// settings and the installer are const.
struct ServicioActualizador::Estado {
    Estado(AjustesActualizador a, Aplicacion& ap, InstalarPaquete i)
        : ajustes(std::move(a)), instalar(std::move(i)), app(&ap) {
        // Reference-counted by libcurl; released only when the last transfer is done with it.
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~Estado() { curl_global_cleanup(); }

    const AjustesActualizador ajustes;
    const InstalarPaquete instalar;
    std::atomic<bool> parar{false};  // the program is ending: transfers stop as soon as they can
    // Set by the one install call that may run, and cleared only when it fails; after a success
    // the program is on its way out.
    std::atomic<bool> instalando{false};

    std::mutex cerrojo;
    Aplicacion* app;  // null once the program is ending, so no task touches it after that
    // Entries are not removed, so the page can try the same handle again after a failed download.
    std::map<std::int64_t, PaqueteActualizacion> actualizaciones;
    // Starts at 1, the lowest handle that descargar_e_instalar accepts.
    std::int64_t siguiente = 1;
    Contestar sin_respuesta;  // the install call: the process ends instead of answering

    ClavePublicaMinisign clave() const {
        if (ajustes.clave_publica.empty())
            throw ErrorActualizacion("no public key is configured for updates");
        return leer_clave_publica_minisign(ajustes.clave_publica);
    }

    std::int64_t guardar(PaqueteActualizacion a) {
        std::lock_guard l(cerrojo);
        actualizaciones.emplace(siguiente, std::move(a));
        return siguiente++;
    }
    // Returns a copy, so the lock is not held during the download and the task owns its package
    // data.
    std::optional<PaqueteActualizacion> buscar(std::int64_t rid) {
        std::lock_guard l(cerrojo);
        const auto it = actualizaciones.find(rid);
        if (it == actualizaciones.end()) return std::nullopt;
        return it->second;
    }

    // Sends an event to the page of the window `etiqueta`, from the UI thread.
    void emitir(const std::string& etiqueta, const std::string& evento, nlohmann::json carga) {
        // The lock covers both the test and the use of `app`, so al_salir cannot clear it in
        // between. The window is looked up by label on the UI thread, and one that no longer
        // exists simply misses the event.
        std::lock_guard l(cerrojo);
        if (!app) return;
        Aplicacion* a = app;
        a->en_hilo_ui([a, etiqueta, evento, carga = std::move(carga)] {
            if (auto* v = a->ventana(etiqueta)) v->emitir(evento, carga);
        });
    }

    void terminar(Contestar contestar) {
        std::lock_guard l(cerrojo);
        sin_respuesta = std::move(contestar);
        if (app) app->salir(0);
    }
};

ServicioActualizador::ServicioActualizador(AjustesActualizador ajustes, Aplicacion& app,
                                           EjecutorTrabajo en_trabajo, InstalarPaquete instalar)
    : estado_(std::make_shared<Estado>(std::move(ajustes), app, std::move(instalar))),
      en_trabajo_(std::move(en_trabajo)) {}

ServicioActualizador::~ServicioActualizador() {
    al_salir();
}

// Can run twice, at exit and again from the destructor. The flag is raised before the lock is
// taken, so running transfers begin to stop without waiting for it; once the lock has been held
// here, no task can reach the application any more.
void ServicioActualizador::al_salir() {
    estado_->parar = true;
    std::lock_guard l(estado_->cerrojo);
    estado_->app = nullptr;
}

// Arguments are read before a task is queued, so bad ones are answered here; the tasks catch and
// answer their own errors.
bool ServicioActualizador::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const bool comprobacion = llamada.nombre == kComprobar;
    if (!comprobacion && llamada.nombre != kDescargarEInstalar) return false;
    try {
        if (comprobacion)
            comprobar(llamada, contestar);
        else
            descargar_e_instalar(llamada, contestar);
    } catch (const ErrorArgumentos& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

void ServicioActualizador::comprobar(const LlamadaComando& llamada, const Contestar& contestar) {
    const LectorArgumentos args(llamada.nombre, llamada.argumentos);
    long plazo = 0;
    if (const auto* t = args.opcional("timeout")) {
        // Written as a negated range so that a NaN, for which every comparison is false, is
        // refused too. The upper bound, 86400000 ms, is 24 hours.
        if (!t->is_number() || !(t->get<double>() >= 1 && t->get<double>() <= 86'400'000))
            args.fallar("timeout", "expected a number of milliseconds from 1 to 86400000, found " +
                                       (t->is_number() ? t->dump() : describir_tipo(*t)));
        plazo = std::lround(t->get<double>());
    }
    en_trabajo_([estado = estado_, plazo, contestar] {
        try {
            estado->clave();  // an unusable key fails the check before anything is fetched
            // The time-out applies to each request, not to the whole check. With no al_empezar,
            // the body is collected whatever the status, and both go to comprobar_actualizacion to
            // be judged.
            const auto pedir = [&](const std::string& url) {
                RespuestaManifiesto r;
                r.estado = pedir_https({
                    .url = url,
                    .aceptar = "application/json",
                    .plazo_ms = plazo,
                    .certificados_ca = estado->ajustes.certificados_ca,
                    .parar = &estado->parar,
                    .al_empezar = {},
                    .al_recibir =
                        [&](std::span<const char> pieza) { r.cuerpo.append(pieza.data(), pieza.size()); },
                });
                return r;
            };
            const auto actual = version_actual();
            auto m = comprobar_actualizacion(estado->ajustes.puntos_finales, actual, pedir);
            if (!m) return contestar(Respuesta::exito(nullptr));
            const auto version = m->version.texto();
            // The package is stored before the answer goes out, so the handle is already valid
            // when the page receives it.
            const auto rid = estado->guardar(m->paquete);
            contestar(Respuesta::exito({
                {"rid", rid},
                {"version", version},
                {"currentVersion", actual.texto()},
                {"date", m->fecha ? nlohmann::json(*m->fecha) : nlohmann::json(nullptr)},
                {"body", m->notas ? nlohmann::json(*m->notas) : nlohmann::json(nullptr)},
                {"rawJson", std::move(m->crudo)},
            }));
        } catch (const std::exception& e) {
            contestar(Respuesta::fallo(e.what()));
        }
    });
}

void ServicioActualizador::descargar_e_instalar(const LlamadaComando& llamada, const Contestar& contestar) {
    const LectorArgumentos args(llamada.nombre, llamada.argumentos);
    const double rid = args.numero("rid");
    const std::string evento = args.texto("onEvent");
    // Whole numbers up to 9e15 lie below 2^53 (about 9.007e15), so a double holds them exactly and
    // the cast is well defined: 3 passes, 2.5 and 0 do not.
    const bool entero = rid >= 1 && rid <= 9e15 && rid == std::floor(rid);
    const auto actualizacion = entero ? estado_->buscar(static_cast<std::int64_t>(rid)) : std::nullopt;
    if (!actualizacion) return contestar(Respuesta::fallo("no update is known by this handle"));
    // Tests and sets in one step, so two calls cannot both go on. It comes after the handle check,
    // because a return there would otherwise leave the flag set.
    if (estado_->instalando.exchange(true))
        return contestar(Respuesta::fallo("an update is already being downloaded or installed"));

    en_trabajo_([estado = estado_, a = *actualizacion, evento, etiqueta = llamada.etiqueta_ventana,
                 contestar] {
        const auto emitir = [&](nlohmann::json carga) { estado->emitir(etiqueta, evento, std::move(carga)); };
        try {
            const auto clave = estado->clave();
            if (!es_url_https(a.url))
                throw ErrorActualizacion("the update package must be downloaded over https: " + a.url);

            // The package stays in memory until it has been verified: nothing unverified is written.
            std::vector<std::uint8_t> paquete;
            // No limit on the whole time, as a large package may take long; pedir_https still ends
            // a stalled transfer.
            const long estado_http = pedir_https({
                .url = a.url,
                .aceptar = "application/octet-stream",
                .plazo_ms = 0,
                .certificados_ca = estado->ajustes.certificados_ca,
                .parar = &estado->parar,
                .al_empezar =
                    [&](long s, std::optional<std::uint64_t> longitud) {
                        // Refusing here keeps an error page out of `paquete` and sends no events.
                        // For a 404, pedir_https returns 404 and the check after the call throws.
                        if (s < 200 || s > 299) return false;
                        nlohmann::json datos = nlohmann::json::object();
                        if (longitud) datos["contentLength"] = *longitud;
                        emitir({{"event", "Started"}, {"data", std::move(datos)}});
                        return true;
                    },
                .al_recibir =
                    [&](std::span<const char> pieza) {
                        paquete.insert(paquete.end(), pieza.begin(), pieza.end());
                        // The length of this piece, not a running total: pieces of 16000 and 4000
                        // add up to a contentLength of 20000.
                        emitir({{"event", "Progress"}, {"data", {{"chunkLength", pieza.size()}}}});
                    },
            });
            if (estado_http < 200 || estado_http > 299)
                throw ErrorActualizacion("Download request failed with status: " +
                                         std::to_string(estado_http));
            // Means downloaded, not accepted: the call can still fail on the signature or in the
            // installer.
            emitir({{"event", "Finished"}});

            // Must stay before instalar: an exception here goes to the catch below and the
            // installer is not called.
            verificar_minisign(clave, a.firma, paquete);
            estado->instalar(paquete);
            estado->terminar(contestar);
        } catch (const std::exception& e) {
            // Cleared before answering, so that a retry prompted by the answer is not turned away
            // as already running.
            estado->instalando = false;
            contestar(Respuesta::fallo(e.what()));
        }
    });
}

}  // namespace quorvia
