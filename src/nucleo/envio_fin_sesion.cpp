#include "nucleo/envio_fin_sesion.h"

#include <curl/curl.h>
#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace quorvia {

namespace {

// The status of the final response, taken from its status line; the transfer stops at the end of its
// headers so that the body is never read and a server that stalls after them does not hold us.
struct EstadoRespuesta {
    long codigo = 0;
    bool completa = false;
};

size_t al_cabecera(char* datos, size_t, size_t n, void* usuario) {
    auto& estado = *static_cast<EstadoRespuesta*>(usuario);
    const std::string_view linea(datos, n);
    if (linea.starts_with("HTTP/")) {
        const auto espacio = linea.find(' ');
        estado.codigo = 0;
        if (espacio != std::string_view::npos)
            std::from_chars(linea.data() + espacio + 1, linea.data() + linea.size(), estado.codigo);
    } else if (linea == "\r\n" || linea == "\n") {
        if (estado.codigo >= 100 && estado.codigo < 200) return n;  // interim answer: the final one follows
        estado.completa = true;
        return 0;
    }
    return n;
}

bool mismo_nombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::optional<std::string> enviar_peticion_fin_sesion(const PeticionFinSesion& peticion,
                                                      std::chrono::milliseconds plazo) {
    if (auto defecto = defecto_peticion_fin_sesion(peticion)) return defecto;

    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> cliente(curl_easy_init(), &curl_easy_cleanup);
    if (!cliente) return "the HTTP client could not be created";

    // The stored headers, and none of the client's own defaults for what they leave out.
    curl_slist* lista = nullptr;
    bool con_tipo = false, con_accept = false;
    for (const auto& [nombre, valor] : peticion.cabeceras) {
        con_tipo = con_tipo || mismo_nombre(nombre, "Content-Type");
        con_accept = con_accept || mismo_nombre(nombre, "Accept");
        // "Name;" is how the client is told to send a header with an empty value.
        lista = curl_slist_append(lista, (valor.empty() ? nombre + ";" : nombre + ": " + valor).c_str());
    }
    if (!con_tipo) lista = curl_slist_append(lista, "Content-Type:");
    if (!con_accept) lista = curl_slist_append(lista, "Accept:");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabeceras(lista, &curl_slist_free_all);

    EstadoRespuesta estado;
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = cliente.get();
    curl_easy_setopt(c, CURLOPT_URL, peticion.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(plazo.count(), 1)));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we are not the main thread
    // The resolver runs on a thread of its own that honours no time-out; without this, ending the
    // transfer waits for it, which a resolver that never answers stretches far past the limit.
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // a proxy's answer is not the server's
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &al_cabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &estado);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode resultado = curl_easy_perform(c);
    if (estado.completa) {
        if (estado.codigo >= 400 && estado.codigo <= 599)
            return "the server answered with HTTP status " + std::to_string(estado.codigo);
        return std::nullopt;
    }
    if (resultado == CURLE_OK) return std::nullopt;
    return *error ? std::string(error) : std::string(curl_easy_strerror(resultado));
}

}  // namespace quorvia
