/*
 * C-linkage entry that makes the "anfitrion" mark, then returns the result of iniciar_aplicacion
 * as its own.
 */
#include "aplicacion/arranque.h"
#include "plataforma/linux/entrada_anfitrion.h"
#include "plataforma/linux/instancia/marcar_tiempo.h"

extern "C" int quorvia_anfitrion_iniciar(int argc, char** argv, quorvia::linux_::InstanciaUnica& instancia) {
    quorvia::linux_::marcar_tiempo("anfitrion");
    return quorvia::iniciar_aplicacion(argc, argv, instancia);
}
