/*
 * Answers path commands within the call itself: atender matches the name, and responder reads the
 * arguments, does the path arithmetic and returns the reply that goes to contestar. The folder
 * variables come from the carpetas_ given at construction, and only "resolve" consults the
 * process's current directory. An exception while answering becomes a failure reply, so a claimed
 * command still returns true.
 */
#include "servicios/servicio_rutas.h"

#include <glib.h>

#include <set>

#include "nucleo/rutas.h"
#include "servicios/argumentos.h"

namespace quorvia {

namespace {

// GLib hands over an allocated string, so it is copied into r before being freed.
std::string carpeta_actual() {
    gchar* actual = g_get_current_dir();
    std::string r = actual;
    g_free(actual);
    return r;
}

}  // namespace

bool ServicioRutas::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    static const std::set<std::string_view> kComandos{
        "path|resolve_directory", "path|join",    "path|resolve", "path|normalize",
        "path|basename",          "path|dirname", "path|extname", "path|is_absolute"};
    if (!kComandos.contains(llamada.nombre)) return false;
    try {
        contestar(responder(llamada));
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

Respuesta ServicioRutas::responder(const LlamadaComando& l) const {
    const LectorArgumentos a(l.nombre, l.argumentos);
    // Drops the five characters of "path|", so "path|join" becomes "join". The cut relies on
    // atender having let through only names from kComandos.
    const std::string_view c = std::string_view(l.nombre).substr(5);
    if (c == "resolve_directory") {
        const auto variable = a.texto("directory");
        const std::string* carpeta = variable == "$TEMP"       ? &carpetas_.temp
                                     : variable == "$APPDATA"  ? &carpetas_.appdata
                                     : variable == "$DOCUMENT" ? &carpetas_.document
                                                               : nullptr;
        // The next line dereferences carpeta, so this relies on fallar not returning.
        if (!carpeta) a.fallar("directory", "unknown folder variable " + variable);
        if (carpeta->empty())
            return Respuesta::fallo("the folder " + variable + " is not known on this system");
        return Respuesta::exito(*carpeta);
    }
    if (c == "join") return Respuesta::exito(unir_rutas(lista_textos(a, "paths")));
    if (c == "resolve") return Respuesta::exito(resolver_ruta(lista_textos(a, "paths"), carpeta_actual()));
    if (c == "normalize") return Respuesta::exito(normalizar_ruta(a.texto("path")));
    if (c == "basename") return Respuesta::exito(nombre_base(a.texto("path"), texto_o(a, "ext")));
    if (c == "dirname") return Respuesta::exito(nombre_carpeta(a.texto("path")));
    if (c == "extname") return Respuesta::exito(extension(a.texto("path")));
    // The last command needs no test of its own, so a name added to kComandos without a branch
    // above would be answered as is_absolute.
    return Respuesta::exito(es_absoluta(a.texto("path")));  // is_absolute
}

}  // namespace quorvia
