// The desktop facilities on Linux: GIO's default handlers and the file manager's D-Bus interface,
// GTK's native file chooser and message dialogs, and libnotify.
#pragma once

#include <mutex>

#include "plataforma/escritorio.h"

namespace quorvia::linux_ {

class AplicacionGtk;

class AbridorGio : public Abridor {
  public:
    std::optional<std::string> abrir(const std::string& uri) override;
    std::optional<std::string> mostrar_en_carpeta(const std::string& ruta) override;
};

class DialogosGtk : public Dialogos {
  public:
    explicit DialogosGtk(AplicacionGtk& app) : app_(app) {}
    void elegir_archivos(std::string_view ventana, PeticionArchivos peticion,
                         std::function<void(std::vector<std::string>)> hecho) override;
    void preguntar(std::string_view ventana, PeticionMensaje peticion,
                   std::function<void(bool)> hecho) override;

  private:
    AplicacionGtk& app_;
};

class NotificadorLibnotify : public Notificador {
  public:
    NotificadorLibnotify();
    ~NotificadorLibnotify() override;
    bool hay_servidor() override;
    std::optional<std::string> mostrar(const std::string& titulo, const std::string& cuerpo) override;

  private:
    bool hay_servidor_sin_cerrojo();
    std::mutex cerrojo_;  // libnotify keeps global state
};

}  // namespace quorvia::linux_
