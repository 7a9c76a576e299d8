// What opening the vault ahead of the page costs on its own, on one thread with nothing else running:
// the same steps the host takes on its worker (the stored password, the key's Argon2id, then the
// snapshot read and opened: its scrypt, its payload), over the program's own files.
//   abrir_boveda DATA_FOLDER ROUNDS
// prints one line per round: "<key ms>\t<snapshot ms>".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "nucleo/clave_boveda.h"
#include "nucleo/fichero_clave.h"
#include "nucleo/instantanea_boveda.h"

int main(int argc, char** argv) {
    using namespace quorvia;
    using Reloj = std::chrono::steady_clock;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER ROUNDS\n", argv[0]);
        return 2;
    }
    const std::string datos = argv[1];
    const auto ms = [](Reloj::time_point desde) {
        return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
    };
    try {
        for (int i = 0; i < std::atoi(argv[2]); ++i) {
            const auto inicio = Reloj::now();
            const auto contrasena = leer_contrasena_boveda(datos + "/vault.key");
            if (!contrasena) throw std::runtime_error("no vault.key in " + datos);
            const auto clave = derivar_clave_boveda(*contrasena, datos + "/salt.txt");
            const double clave_ms = ms(inicio);
            const auto abierta = Reloj::now();
            leer_instantanea(leer_archivo_instantanea(datos + "/vault.hold"), clave);
            std::printf("%.3f\t%.3f\n", clave_ms, ms(abierta));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
