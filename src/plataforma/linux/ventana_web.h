// A GTK window holding one WebKit web view, with the command bridge on its own content manager so
// that every call is tied to the view that made it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "nucleo/puente_comandos.h"
#include "plataforma/ventana.h"

namespace quorvia::linux_ {

struct OpcionesVentana {
    std::string etiqueta;
    std::string titulo;
    int ancho = 0, alto = 0;
    int ancho_minimo = 0, alto_minimo = 0;
    bool visible = true;
    std::string url;
    bool automatizada = false;         // test builds under a WebDriver
    GtkWindow* propietaria = nullptr;  // an owned window stays above its owner and is centred
    std::function<void()> al_destruir;
};

class VentanaWeb : public Ventana {
  public:
    // `al_cerrar` answers true when the close is refused; `al_destruir` runs when the window is gone.
    VentanaWeb(GtkApplication* app, WebKitWebContext* contexto, const PuenteComandos& puente,
               OpcionesVentana opciones, std::function<bool(VentanaWeb&)> al_cerrar,
               std::function<void(VentanaWeb&)> al_destruir);
    ~VentanaWeb() override;

    const std::string& etiqueta() const override { return opciones_.etiqueta; }
    void mostrar() override;
    void ocultar() override;
    void desminimizar() override;
    void enfocar() override;
    void cerrar() override;
    bool emitir(std::string_view evento, const nlohmann::json& carga) override;

    WebKitWebView* vista() const { return vista_; }
    GtkWindow* gtk() const { return GTK_WINDOW(ventana_); }
    bool viva() const { return ventana_ != nullptr; }
    std::string uri() const;
    void habilitar(bool habilitada);
    const OpcionesVentana& opciones() const { return opciones_; }

  private:
    static gboolean al_mensaje(WebKitUserContentManager*, JSCValue* valor,
                               WebKitScriptMessageReply* respuesta, gpointer datos);
    static gboolean al_borrar(GtkWidget*, GdkEvent*, gpointer datos);
    static void al_destruir_ventana(GtkWidget*, gpointer datos);

    const PuenteComandos& puente_;
    OpcionesVentana opciones_;
    std::function<bool(VentanaWeb&)> al_cerrar_;
    std::function<void(VentanaWeb&)> al_destruir_;
    GtkWidget* ventana_ = nullptr;
    WebKitWebView* vista_ = nullptr;
};

}  // namespace quorvia::linux_
