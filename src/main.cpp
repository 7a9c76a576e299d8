#include "aplicacion/arranque.h"

int main(int argc, char** argv) {
    return quorvia::iniciar_aplicacion(argc, argv);
}
