// The start front: links GLib alone, so that a second start hands its command line over without
// loading the host's libraries. Only the first instance loads the host library and runs it, in this
// same process.
#include <cstdlib>
#include <string>
#include <vector>

#include "lanzador/biblioteca_anfitrion.h"
#include "plataforma/linux/instancia/instancia_unica.h"
#include "plataforma/linux/instancia/marcar_tiempo.h"

int main(int argc, char** argv) {
    using namespace quorvia::linux_;
    marcar_tiempo("inicio");
    InstanciaUnica instancia;
    if (instancia.comprobar(std::vector<std::string>(argv, argv + argc)) ==
        InstanciaUnica::Resultado::Traspasada)
        return 0;
    const auto entrada = quorvia::cargar_anfitrion(QUORVIA_BIBLIOTECA_ANFITRION);
    if (!entrada) return EXIT_FAILURE;
    return entrada(argc, argv, instancia);
}
