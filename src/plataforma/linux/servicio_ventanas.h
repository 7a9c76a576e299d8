// The window service ("window|…"), on the UI thread, always about the calling window: its queries
// (title, sizes and positions in physical pixels, scale factor, states, monitors, theme) and the only
// changes granted to a page: set the title, close, toggle maximize.
//   window|title → text;  window|set_title {title} → null;  window|close, window|toggle_maximize → null
//   window|inner_size, window|outer_size → {width, height};  window|inner_position,
//   window|outer_position, window|cursor_position → {x, y};  window|scale_factor → number
//   window|is_visible, is_minimized, is_maximized, is_focused, is_fullscreen, is_resizable,
//   is_maximizable, is_minimizable, is_closable, is_decorated, is_enabled, is_always_on_top → boolean
//   window|current_monitor, window|primary_monitor → monitor or null;  window|available_monitors →
//   [monitor];  window|monitor_from_point {x, y} → monitor or null, where a monitor is {name,
//   position, size, workArea: {position, size}, scaleFactor};  window|theme → "light" or "dark"
//   window|list → [label];  window|activity_name, window|scene_identifier → null (not on this desktop)
#pragma once

#include "plataforma/servicio.h"

namespace quorvia::linux_ {

class AplicacionGtk;

class ServicioVentanas : public Servicio {
  public:
    explicit ServicioVentanas(AplicacionGtk& app) : app_(app) {}
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    AplicacionGtk& app_;
};

}  // namespace quorvia::linux_
