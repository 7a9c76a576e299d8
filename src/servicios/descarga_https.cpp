/*
 * Performs one blocking GET with libcurl and gives back the status of the final answer. A
 * Transferencia on the stack links the request to the two C callbacks: al_escribir announces the
 * answer and passes on the body, and al_progresar polls the stop flag. Both run inside
 * curl_easy_perform, on the calling thread. A caller that refuses the answer gets the status back
 * as usual, while a failed or stopped transfer throws.
 */
#include "servicios/descarga_https.h"

#include <curl/curl.h>

#include <memory>

#include "contexto/configuracion.h"
#include "nucleo/manifiesto_actualizacion.h"

namespace quorvia {

namespace {

struct Transferencia {
    const PeticionHttps& peticion;
    CURL* curl;
    bool empezada = false;
    bool detenida = false;  // by `al_empezar`
};

// Called for each piece of the body, headers already complete: the first call announces the answer.
size_t al_escribir(char* datos, size_t, size_t n, void* d) {
    // Returning CURL_WRITEFUNC_ERROR makes curl_easy_perform fail, so `detenida` is set first: it
    // lets pedir_https tell a refusal by the caller from a real write failure.
    auto* t = static_cast<Transferencia*>(d);
    if (!t->empezada) {
        t->empezada = true;
        long estado = 0;
        // libcurl reports -1 when the length is unknown, which becomes nullopt; a length of 0 is
        // passed on as 0.
        curl_off_t longitud = -1;
        curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &estado);
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
        if (t->peticion.al_empezar &&
            !t->peticion.al_empezar(estado,
                                    longitud >= 0 ? std::optional<std::uint64_t>(longitud) : std::nullopt)) {
            t->detenida = true;
            return CURL_WRITEFUNC_ERROR;
        }
    }
    if (t->peticion.al_recibir) t->peticion.al_recibir({datos, n});
    return n;
}

// A non-zero result makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. Without a flag the
// transfer is never stopped from here.
int al_progresar(void* d, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* parar = static_cast<const Transferencia*>(d)->peticion.parar;
    return parar && parar->load() ? 1 : 0;
}

}  // namespace

long pedir_https(const PeticionHttps& p) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw ErrorActualizacion("the HTTP client could not be created");
    const std::string agente =
        "quorvia-updater/" + std::string(configuracion::kVersion);  // names the updater and its version
    curl_slist* cabeceras = curl_slist_append(nullptr, ("Accept: " + p.aceptar).c_str());
    // libcurl keeps only the pointer to the list, so the list has to live until the transfer is
    // over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(cabeceras, &curl_slist_free_all);
    // Starts out empty, so that the final throw can tell whether libcurl wrote a description or
    // the generic text for the code is needed.
    char error[CURL_ERROR_SIZE] = {};
    Transferencia t{p, curl.get()};

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, p.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agente.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // Without a time-out of its own a stalled transfer still ends.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than 1 byte per second for 60 seconds ends the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    if (p.plazo_ms > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, p.plazo_ms);
    if (!p.certificados_ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, p.certificados_ca.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &al_escribir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &al_progresar);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default; without this al_progresar would not run and `parar` would
    // have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode r = curl_easy_perform(c);
    long estado = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    if (r == CURLE_OK || t.detenida) {
        // An empty body never reached the write callback: announce the answer now.
        if (r == CURLE_OK && !t.empezada && p.al_empezar) {
            curl_off_t longitud = -1;
            curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
            p.al_empezar(estado, longitud >= 0 ? std::optional<std::uint64_t>(longitud) : std::nullopt);
        }
        return estado;
    }
    if (r == CURLE_ABORTED_BY_CALLBACK)
        throw ErrorActualizacion("the update was stopped: the program is closing");
    throw ErrorActualizacion("update request failed: " + std::string(*error ? error : curl_easy_strerror(r)));
}

}  // namespace quorvia
