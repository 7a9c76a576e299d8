// The tray on Linux: a StatusNotifierItem through libayatana-appindicator, its menu exported over
// D-Bus. Without a StatusNotifierWatcher on the session bus there is nowhere to show it, so creating
// the tray fails and the program runs without one (closing the main window then ends it).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include <gtk/gtk.h>

#include "plataforma/bandeja.h"

typedef struct _AppIndicator AppIndicator;

namespace quorvia::linux_ {

class BandejaIndicador : public Bandeja {
  public:
    using AlElegir = std::function<void(std::string_view id_elemento)>;

    // Builds the menu and the icon; throws std::runtime_error with the reason when it cannot.
    BandejaIndicador(std::span<const unsigned char> icono_rgba, const std::string& carpeta_iconos,
                     AlElegir al_elegir);
    ~BandejaIndicador() override;

    std::optional<std::string> fijar_texto(std::string_view id_elemento, std::string_view texto) override;

  private:
    static void al_activar(GtkMenuItem* elemento, gpointer datos);

    AlElegir al_elegir_;
    GtkWidget* menu_ = nullptr;
    std::map<std::string, GtkWidget*, std::less<>> elementos_;
    AppIndicator* indicador_ = nullptr;
};

}  // namespace quorvia::linux_
