/*
 * Puts one page call through a fixed series of checks and lets the first that fails decide the
 * outcome. An unreadable message or a wrong key ends with false and only a line on stderr;
 * everything after that returns true. A call that passes goes either to the services, with the
 * scope the permission table gave it, or to the dispatcher. When neither takes it, the page gets a
 * not-found failure.
 */
#include "nucleo/puente_comandos.h"

#include <iostream>

#include "nucleo/lector_argumentos.h"
#include "nucleo/mensaje_puente.h"

namespace quorvia {

PuenteComandos::PuenteComandos(std::string clave, const Despachador& despachador,
                               const TablaPermisos& permisos, ServiciosPuente* servicios)
    : clave_(std::move(clave)), despachador_(despachador), permisos_(permisos), servicios_(servicios) {}

bool PuenteComandos::atender(std::string_view texto, std::string_view uri, std::string_view etiqueta,
                             const Contestar& contestar) const {
    auto mensaje = leer_mensaje_puente(texto);
    if (!mensaje) {
        std::cerr << "puente: mensaje ilegible descartado\n";
        return false;
    }
    if (!claves_iguales(mensaje->clave, clave_)) {
        std::cerr << "puente: llamada a " << mensaje->comando
                  << " con una clave de invocación ajena descartada\n";
        return false;
    }
    if (!es_origen_local(uri, permisos_.origen_local())) {
        contestar(Respuesta::fallo(texto_comando_no_permitido(mensaje->comando)));
        return true;
    }
    if (const auto& r = mensaje->clave_repetida) {
        const ErrorArgumentos error(r->argumento, mensaje->comando, "repeated key `" + r->clave + "`");
        contestar(Respuesta::fallo(error.what()));
        return true;
    }
    LlamadaComando llamada{std::move(mensaje->comando), std::move(mensaje->argumentos),
                           std::string(etiqueta)};
    if (es_comando_de_servicio(llamada.nombre)) {
        // No service sees a call the table does not grant to this window.
        auto ambito = permisos_.decidir(llamada.nombre, llamada.etiqueta_ventana, /*origen_local=*/true);
        if (!ambito) {
            contestar(Respuesta::fallo(texto_comando_no_permitido(llamada.nombre)));
            return true;
        }
        llamada.ambito = std::move(*ambito);
        // A bridge built without services answers every granted service command as not found.
        if (!servicios_ || !servicios_->atender(llamada, contestar))
            contestar(Respuesta::fallo(texto_comando_no_encontrado(llamada.nombre)));
        return true;
    }
    // The name is copied first because the call is moved into the dispatcher, and the failure text
    // still needs it.
    const std::string nombre = llamada.nombre;
    if (!despachador_.despachar_comando(std::move(llamada), contestar))
        contestar(Respuesta::fallo(texto_comando_no_encontrado(nombre)));
    return true;
}

}  // namespace quorvia
