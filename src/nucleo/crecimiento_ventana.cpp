/*
 * Works out whether a window must be resized, moved or maximized for its interior to reach a
 * requested logical size, without ever shrinking it.
 */
#include "nucleo/crecimiento_ventana.h"

#include <algorithm>
#include <cmath>

namespace quorvia {

namespace {
std::int64_t objetivo(double logico, double escala) {
    // Rounds up so the content fits: 801 at scale 1.25 is 1001.25 and becomes 1002.
    const double v = std::ceil(logico * escala);
    if (!(v > 0)) return 0;  // negative and NaN requests ask for nothing
    return static_cast<std::int64_t>(std::min(v, 4294967295.0));
}
}  // namespace

Crecimiento calcular_crecimiento(const MedidasVentana& m, double ancho_logico, double alto_logico) {
    Crecimiento c;
    if (m.maximizada || m.pantalla_completa) return c;
    const auto tw = objetivo(ancho_logico, m.escala), th = objetivo(alto_logico, m.escala);
    const auto iw = m.interior_ancho, ih = m.interior_alto;
    if (iw >= tw && ih >= th) return c;
    const auto nw = std::max(iw, tw), nh = std::max(ih, th);
    if (!m.area_trabajo) {
        c.accion = Crecimiento::Accion::Redimensionar;
        c.ancho = nw;
        c.alto = nh;
        return c;
    }
    // Adds the frame: interior 800, exterior 810 and a target of 1000 need 1010 outside.
    const auto rw = m.exterior_ancho >= iw ? nw + (m.exterior_ancho - iw) : nw;
    const auto rh = m.exterior_alto >= ih ? nh + (m.exterior_alto - ih) : nh;
    const auto& a = *m.area_trabajo;
    if (a.ancho < rw || a.alto < rh) {
        c.accion = Crecimiento::Accion::Maximizar;
        return c;
    }
    c.accion = Crecimiento::Accion::Redimensionar;
    c.ancho = nw;
    c.alto = nh;
    // Pulls the window back inside: in an area from 0 to 1920, width 1010 at x 1200 moves to 910.
    const auto nx = std::max(a.x, std::min(m.x, a.x + a.ancho - rw));
    const auto ny = std::max(a.y, std::min(m.y, a.y + a.alto - rh));
    if (nx != m.x || ny != m.y) c.mover_a = std::pair{nx, ny};
    return c;
}

}  // namespace quorvia
