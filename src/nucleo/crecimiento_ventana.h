// How a window grows so that a panel of a requested logical size fits: never shrinking, maximizing when
// even the work area is too small, and moving just enough to stay inside the work area. All values
// are physical pixels of the window's monitor.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvia {

struct Rectangulo {
    std::int64_t x, y, ancho, alto;
};

struct MedidasVentana {
    bool maximizada = false;
    bool pantalla_completa = false;
    double escala = 1;
    std::int64_t interior_ancho = 0, interior_alto = 0;
    std::int64_t exterior_ancho = 0, exterior_alto = 0;
    std::int64_t x = 0, y = 0;               // outer position
    std::optional<Rectangulo> area_trabajo;  // of the window's monitor; none when it has no monitor
};

struct Crecimiento {
    enum class Accion { Nada, Redimensionar, Maximizar } accion = Accion::Nada;
    std::int64_t ancho = 0, alto = 0;                              // new inner size, for Redimensionar
    std::optional<std::pair<std::int64_t, std::int64_t>> mover_a;  // new outer position
};

Crecimiento calcular_crecimiento(const MedidasVentana& m, double ancho_logico, double alto_logico);

}  // namespace quorvia
