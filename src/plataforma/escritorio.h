// Desktop facilities behind the opener, dialog and notification services: the system's default
// handlers, the file and message dialogs, and the notification server.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

class Abridor {
  public:
    virtual ~Abridor() = default;
    // Opens `uri` with the system's default handler; the error text on failure. UI thread.
    virtual std::optional<std::string> abrir(const std::string& uri) = 0;
    // Shows the file selected in its folder in the file manager. UI thread.
    virtual std::optional<std::string> mostrar_en_carpeta(const std::string& ruta) = 0;
};

struct FiltroArchivos {
    std::string nombre;
    std::vector<std::string> extensiones;  // without the dot
};

struct PeticionArchivos {
    bool guardar = false;  // a save dialog; otherwise one to open files or a folder
    bool multiple = false;
    bool carpeta = false;
    std::string titulo;
    std::string ruta_inicial;  // a folder, a file name, or a path to a file
    std::vector<FiltroArchivos> filtros;
};

enum class TipoMensaje { Informacion, Aviso, Error };
enum class BotonesMensaje { Aceptar, AceptarCancelar, SiNo };

struct PeticionMensaje {
    std::string titulo, texto;
    TipoMensaje tipo = TipoMensaje::Informacion;
    BotonesMensaje botones = BotonesMensaje::Aceptar;
    std::string aceptar, cancelar;  // button texts; empty for the system's own
};

class Dialogos {
  public:
    virtual ~Dialogos() = default;
    // Both on the UI thread, modal to the window labelled `ventana` while it exists; `hecho` runs once.
    // The chosen paths, none when cancelled.
    virtual void elegir_archivos(std::string_view ventana, PeticionArchivos peticion,
                                 std::function<void(std::vector<std::string>)> hecho) = 0;
    // True for the accept button; false for cancel or a dialog closed without a button.
    virtual void preguntar(std::string_view ventana, PeticionMensaje peticion,
                           std::function<void(bool)> hecho) = 0;
};

class Notificador {
  public:
    virtual ~Notificador() = default;
    // From the worker pool: both wait for the notification server.
    virtual bool hay_servidor() = 0;
    virtual std::optional<std::string> mostrar(const std::string& titulo, const std::string& cuerpo) = 0;
};

}  // namespace quorvia
