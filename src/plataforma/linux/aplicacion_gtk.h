// The application on GTK: the GtkApplication and its main loop, the shared web context, the windows,
// the tray, the registered services and the command bridge.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexto/contexto_aplicacion.h"
#include "nucleo/despachador.h"
#include "nucleo/grupo_trabajo.h"
#include "nucleo/puente_comandos.h"
#include "plataforma/aplicacion.h"
#include "plataforma/linux/bandeja_sni.h"
#include "plataforma/linux/canal_cuerpos.h"
#include "plataforma/linux/instancia/instancia_unica.h"
#include "plataforma/linux/ventana_web.h"
#include "plataforma/servicio.h"

namespace quorvia::linux_ {

class AplicacionGtk : public Aplicacion, public ServiciosPuente {
  public:
    using AlSegundoInicio = std::function<void(AplicacionGtk&, std::vector<std::string>, std::string)>;
    using PasoConfiguracion = std::function<std::optional<std::string>(AplicacionGtk&)>;
    using AlCerrarVentana = std::function<bool(AplicacionGtk&, Ventana&)>;

    explicit AplicacionGtk(std::vector<std::string> argumentos);
    ~AplicacionGtk() override;

    // Registration, before `ejecutar`. `instancia` was checked before the host was loaded and outlives
    // the application.
    void registrar_instancia_unica(InstanciaUnica& instancia, AlSegundoInicio al_segundo_inicio);
    template <class S>
    S& registrar_servicio(std::unique_ptr<S> servicio) {
        auto& s = *servicio;
        servicios_.push_back(std::move(servicio));
        return s;
    }
    void registrar_manejador_ventanas(AlCerrarVentana al_cerrar);
    void fijar_configuracion(PasoConfiguracion paso);
    Despachador& despachador() { return despachador_; }
    GrupoTrabajo& trabajo() { return trabajo_; }

    // Runs until the event loop ends; the exit code requested.
    int ejecutar(const ContextoAplicacion& contexto);

    // For the set-up step.
    const ContextoAplicacion& contexto() const { return *contexto_; }
    VentanaWeb& construir_ventana(OpcionesVentana opciones);
    // Throws std::runtime_error when the tray item cannot be exported; it may still wait for a watcher.
    BandejaSni& crear_bandeja(BandejaSni::Acciones acciones);
    std::string url_local(std::string_view ruta) const;

    VentanaWeb* ventana_web(std::string_view etiqueta);

    // Aplicacion
    Ventana* ventana(std::string_view etiqueta) override;
    std::vector<Ventana*> ventanas() override;
    std::optional<EstadoBandeja> estado_bandeja() override;
    Bandeja* bandeja() override { return bandeja_.get(); }
    const std::vector<std::string>& argumentos() const override { return argumentos_; }
    void salir(int codigo) override;
    void en_hilo_ui(std::function<void()> tarea) override;

    // ServiciosPuente: the registered services, asked in registration order.
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    void al_iniciar();
    void terminar_pagina(const std::string& etiqueta);
    void abrir_cuerpo(WebKitWebView* vista, std::string_view nombre, const AlAbrirCuerpo& al_abrir);
    void preparar_contexto_web();
    void fijar_icono_predeterminado();

    std::vector<std::string> argumentos_;
    GtkApplication* app_ = nullptr;
    WebKitWebContext* contexto_web_ = nullptr;
    const ContextoAplicacion* contexto_ = nullptr;
    GrupoTrabajo trabajo_{4};
    Despachador despachador_;
    std::unique_ptr<PuenteComandos> puente_;
    std::vector<std::unique_ptr<Servicio>> servicios_;
    CanalCuerpos canal_cuerpos_{[this](WebKitWebView* v, std::string_view n, AlAbrirCuerpo a) {
        abrir_cuerpo(v, n, a);
    }};  // outlives the views it serves
    std::map<std::string, std::unique_ptr<VentanaWeb>, std::less<>> ventanas_;
    std::unique_ptr<BandejaSni> bandeja_;
    InstanciaUnica* instancia_ = nullptr;
    AlSegundoInicio al_segundo_inicio_;
    AlCerrarVentana al_cerrar_;
    PasoConfiguracion configurar_;
    std::atomic<int> codigo_salida_{0};
    bool configurada_ = false;
    bool automatizada_ = false;
};

}  // namespace quorvia::linux_
