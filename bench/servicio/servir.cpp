// Serves every entry of the embedded asset table the way the scheme handler does for one request
// (resolve the path, expand the Brotli entry, pick the content type), largest entries first, and
// prints one line per entry: path, original and compressed bytes, then the median and the fastest
// of the timed rounds in microseconds.
//   servir [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "nucleo/recursos_web.h"

namespace quorvia {
const TablaRecursos& tabla_recursos_incrustada();
}

int main(int argc, char** argv) {
    const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const auto& tabla = quorvia::tabla_recursos_incrustada();
    std::vector<const quorvia::EntradaRecurso*> entradas;
    for (const auto& e : tabla.entradas()) entradas.push_back(&e);
    std::sort(entradas.begin(), entradas.end(),
              [](auto* a, auto* b) { return a->tamano_original > b->tamano_original; });

    std::size_t servidos = 0;  // keeps the work from being optimised away
    for (const auto* e : entradas) {
        std::vector<double> us;
        for (int i = 0; i <= rondas; ++i) {  // the first round warms the caches and does not count
            const auto t0 = std::chrono::steady_clock::now();
            const auto* hallada = quorvia::resolver_peticion(tabla, e->ruta);
            const auto contenido = hallada ? tabla.expandir(*hallada) : std::nullopt;
            if (!contenido) {
                std::fprintf(stderr, "servir: %.*s could not be served\n", static_cast<int>(e->ruta.size()),
                             e->ruta.data());
                return 1;
            }
            servidos += quorvia::tipo_contenido(e->ruta, *contenido).size() + contenido->size();
            const auto t1 = std::chrono::steady_clock::now();
            if (i > 0) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        std::sort(us.begin(), us.end());
        std::printf("%.*s\t%zu\t%zu\t%.1f\t%.1f\n", static_cast<int>(e->ruta.size()), e->ruta.data(),
                    e->tamano_original, e->tamano_comprimido, us[us.size() / 2], us.front());
    }
    return servidos > 0 ? 0 : 1;
}
