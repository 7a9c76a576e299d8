/* A stand-in for the host library, planted by the tests where the start front must not look for it
 * and beside the front where it must: it says when it is loaded, and its entry ends the program with 42. */
#include <stdio.h>

__attribute__((constructor)) static void al_cargar(void) {
    fputs("anfitrion plantado cargado\n", stderr);
}

int quorvia_anfitrion_iniciar(int argc, char** argv, void* instancia) {
    (void)argc;
    (void)argv;
    (void)instancia;
    return 42;
}
