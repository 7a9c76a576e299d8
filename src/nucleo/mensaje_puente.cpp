/*
 * Turns the page's text messages into commands and the host's results back into JSON text, and
 * builds the script that sends those messages. One key links both ends: it is made at random,
 * written into the script, returned by the page with each call, and can be checked with the
 * comparison here. The functions share no state, so the caller must keep the key and make the
 * checks itself.
 */
#include "nucleo/mensaje_puente.h"

#include <glib.h>
#include <sodium.h>

#include "nucleo/json_estricto.h"

namespace quorvia {

std::optional<MensajePuente> leer_mensaje_puente(std::string_view texto) {
    // `repetida` is the path to a repeated key. The path a, x, k gives argument x and key k; the
    // path a, x, where the argument itself is repeated, gives x for both.
    auto [j, repetida] = leer_json_estricto(texto);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // Repeated outside the arguments ("k", "c" or "a" twice): not a message our bridge script writes.
    if (!repetida.empty() && (repetida.size() < 2 || repetida.front() != "a")) return std::nullopt;
    const auto k = j.find("k"), c = j.find("c");
    if (k == j.end() || c == j.end() || !k->is_string() || !c->is_string()) return std::nullopt;
    MensajePuente m{k->get<std::string>(), c->get<std::string>(), nlohmann::json::object()};
    // Without "a" the arguments stay an empty object, so a command that takes none may leave it
    // out.
    if (const auto a = j.find("a"); a != j.end()) m.argumentos = std::move(*a);
    if (!repetida.empty()) m.clave_repetida = ClaveRepetida{repetida[1], repetida.back()};
    return m;
}

std::string escribir_respuesta_puente(const Respuesta& r) {
    // `valor_escrito` is already JSON text and goes in as it stands, without a parse or a second
    // dump.
    if (r.ok && !r.valor_escrito.empty()) return "{\"ok\":" + r.valor_escrito + "}";
    nlohmann::json j = r.ok ? nlohmann::json{{"ok", r.valor}} : nlohmann::json{{"err", r.error}};
    // Replace rather than throw on invalid UTF-8 in a value (a file name read from disk, say).
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string nueva_clave_invocacion() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits per byte and the closing NUL: 32 bytes need 65 characters.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return hex;
}

bool claves_iguales(std::string_view a, std::string_view b) {
    // The lengths must match first, since sodium_memcmp reads a.size() bytes from both sides. Its
    // time does not tell where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool es_origen_local(std::string_view uri, const OrigenLocal& origen) {
    const std::string copia(uri);
    GUri* u = g_uri_parse(copia.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!u) return false;
    const char* esquema = g_uri_get_scheme(u);
    const char* host = g_uri_get_host(u);
    // GLib gives -1 when the URI names no port. The strings compared here belong to `u`, so it is
    // released afterwards.
    const bool local = esquema && host && origen.esquema == esquema && origen.host == host &&
                       g_uri_get_port(u) == -1 && !g_uri_get_userinfo(u);
    g_uri_unref(u);
    return local;
}

bool es_comando_de_servicio(std::string_view comando) {
    return comando.find('|') != std::string_view::npos;
}

std::string script_puente(std::string_view clave) {
    std::string s = R"JS((() => {
  'use strict';
  const clave = '@CLAVE@';
  const manejador = window.webkit.messageHandlers.quorvia;
  const oyentes = new Map();
  const invoke = (cmd, args = {}) =>
    manejador.postMessage(JSON.stringify({ k: clave, c: String(cmd), a: args })).then((texto) => {
      const r = JSON.parse(texto);
      if ('err' in r) throw r.err;
      return r.ok;
    });
  const listen = (evento, fn) => {
    if (!oyentes.has(evento)) oyentes.set(evento, new Set());
    oyentes.get(evento).add(fn);
    return () => oyentes.get(evento)?.delete(fn);
  };
  const emitir = (evento, carga) => {
    for (const fn of [...(oyentes.get(evento) ?? [])]) {
      try { fn(carga); } catch (e) { console.error(e); }
    }
  };
  Object.defineProperty(window, '__quorvia', { value: Object.freeze({ invoke, listen }) });
  Object.defineProperty(window, '__quorviaEmitir', { value: emitir });
})();)JS";
    // The key lands unescaped inside a quoted JavaScript string, so it must hold no quote,
    // backslash or line break; hex digits meet that.
    s.replace(s.find("@CLAVE@"), 7, clave);
    return s;
}

}  // namespace quorvia
