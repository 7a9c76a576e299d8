/*
 * Answers the page's dialog commands by checking the arguments into a request, handing that to
 * `dialogos_` and replying from its callback. Bad arguments fail before a dialog is shown. Picked
 * paths are resolved and recorded in the shared `elegidas_` before the page hears of them, so a
 * file command sent on receiving the answer finds them there.
 */
#include "servicios/servicio_dialogos.h"

#include "nucleo/rutas.h"
#include "servicios/argumentos.h"

namespace quorvia {

namespace {

// An absent list gives no filters, while one malformed entry fails the whole call. `find` on a
// JSON value that isn't an object returns `end()`, so the lookups may precede the `is_object`
// test.
std::vector<FiltroArchivos> leer_filtros(const LectorArgumentos& a) {
    std::vector<FiltroArchivos> r;
    const auto* filtros = a.opcional("filters");
    if (!filtros) return r;
    if (!filtros->is_array()) a.fallar("filters", "expected an array, found " + describir_tipo(*filtros));
    for (const auto& f : *filtros) {
        const auto nombre = f.find("name"), extensiones = f.find("extensions");
        if (!f.is_object() || nombre == f.end() || !nombre->is_string() || extensiones == f.end() ||
            !extensiones->is_array())
            a.fallar("filters", "expected objects with a name and a list of extensions");
        FiltroArchivos filtro{nombre->get<std::string>(), {}};
        for (const auto& e : *extensiones) {
            if (!e.is_string()) a.fallar("filters", "expected extensions as strings");
            filtro.extensiones.push_back(e.get<std::string>());
        }
        r.push_back(std::move(filtro));
    }
    return r;
}

TipoMensaje leer_tipo(const LectorArgumentos& a) {
    const auto tipo = texto_o(a, "kind", "info");
    if (tipo == "info") return TipoMensaje::Informacion;
    if (tipo == "warning") return TipoMensaje::Aviso;
    if (tipo == "error") return TipoMensaje::Error;
    // No return follows, so this relies on `fallar` not returning.
    a.fallar("kind", "expected \"info\", \"warning\" or \"error\", found \"" + tipo + "\"");
}

}  // namespace

ServicioDialogos::ServicioDialogos(std::unique_ptr<Dialogos> dialogos, RutasElegidas& elegidas)
    : dialogos_(std::move(dialogos)), elegidas_(elegidas) {}

bool ServicioDialogos::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const auto& n = llamada.nombre;
    const bool archivos = n == "dialog|save" || n == "dialog|open";
    // Other names return false unanswered, before any argument is read.
    if (!archivos && n != "dialog|message" && n != "dialog|ask" && n != "dialog|confirm") return false;
    // Covers argument errors and whatever `dialogos_` throws during the call itself; a callback
    // run later is outside this try.
    try {
        archivos ? elegir(llamada, contestar) : preguntar(llamada, contestar);
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

void ServicioDialogos::elegir(const LlamadaComando& l, const Contestar& contestar) {
    const LectorArgumentos a(l.nombre, l.argumentos);
    PeticionArchivos p;
    p.guardar = l.nombre == "dialog|save";
    p.titulo = texto_o(a, "title");
    p.ruta_inicial = texto_o(a, "defaultPath");
    p.filtros = leer_filtros(a);
    // A save never sets these two flags from the page's arguments.
    if (!p.guardar) {
        p.multiple = booleano_o(a, "multiple", false);
        p.carpeta = booleano_o(a, "directory", false);
    }
    // Copied out first because `p` is moved into the same call that builds the callback.
    const bool guardar = p.guardar, multiple = p.multiple, carpeta = p.carpeta;
    // The callback captures `this` to reach `elegidas_`, so the service must outlive an open
    // dialog.
    dialogos_->elegir_archivos(l.etiqueta_ventana, std::move(p),
                               [this, contestar, guardar, multiple, carpeta](std::vector<std::string> rutas) {
                                   for (const auto& r : rutas) {
                                       const auto lexica = ruta_canonica_lexica(r);
                                       const auto real = lexica ? resolver_enlaces(*lexica) : std::nullopt;
                                       // A path that can't be made canonical or resolved is not
                                       // recorded, but it stays in the answer, which is built from
                                       // `rutas` as the dialog gave it.
                                       if (!real) continue;
                                       carpeta ? elegidas_.anadir_carpeta(*real)
                                               : elegidas_.anadir_archivo(*real);
                                   }
                                   // An empty list means nothing was picked and answers null. One
                                   // picked path answers as plain text for a save or single
                                   // choice, but as a list of one when `multiple` was asked.
                                   if (rutas.empty()) return contestar(Respuesta::exito());
                                   if (guardar || !multiple)
                                       return contestar(Respuesta::exito(rutas.front()));
                                   contestar(Respuesta::exito(rutas));
                               });
}

void ServicioDialogos::preguntar(const LlamadaComando& l, const Contestar& contestar) {
    const LectorArgumentos a(l.nombre, l.argumentos);
    PeticionMensaje p;
    p.texto = a.texto("message");
    p.titulo = texto_o(a, "title");
    p.tipo = leer_tipo(a);
    const bool mensaje = l.nombre == "dialog|message", ask = l.nombre == "dialog|ask";
    p.botones = mensaje ? BotonesMensaje::Aceptar
                : ask   ? BotonesMensaje::SiNo
                        : BotonesMensaje::AceptarCancelar;
    // The label arguments follow the button set: "dialog|ask" reads `yesLabel` and `noLabel`, the
    // others `okLabel`, and "dialog|confirm" also `cancelLabel`. A message has a single button, so
    // its second label stays empty.
    p.aceptar = texto_o(a, ask ? "yesLabel" : "okLabel");
    p.cancelar = mensaje ? "" : texto_o(a, ask ? "noLabel" : "cancelLabel");
    dialogos_->preguntar(l.etiqueta_ventana, std::move(p), [contestar, mensaje](bool si) {
        contestar(mensaje ? Respuesta::exito() : Respuesta::exito(si));
    });
}

}  // namespace quorvia
