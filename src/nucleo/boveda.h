// The vault service's work: vaults opened by snapshot path, each with its key in guarded memory and
// its state, and the "vault|…" commands on them. Calls are serialised; each runs to its end.
//   vault|initialize          {snapshotPath, password}              → null (a missing file: empty vault)
//   vault|load_client         {snapshotPath, client}                → null, or "client not found"
//   vault|create_client       {snapshotPath, client}                → null (an existing client is kept)
//   vault|get_store_record    {snapshotPath, client, key}           → [byte] or null
//   vault|save_store_record   {snapshotPath, client, key, value: [byte], lifetime?: {secs, nanos}} → null
//   vault|remove_store_record {snapshotPath, client, key}           → the removed [byte] or null
//   vault|save_secret         {snapshotPath, client, vault: [byte], recordPath: [byte], secret: [byte]} →
//   null vault|save                {snapshotPath}                        → null vault|execute_procedure   →
//   refused: this program runs no procedures
// Snapshots live directly in the data folder and are named "*.hold"; any other path is refused, so the
// page cannot make the host write elsewhere.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "nucleo/despachador.h"
#include "nucleo/estado_boveda.h"
#include "nucleo/memoria_segura.h"

namespace quorvia {

class Boveda {
  public:
    using Reloj = std::function<std::chrono::system_clock::time_point()>;

    Boveda(
        std::string carpeta_datos, std::string ruta_sal, int factor_trabajo = 19,
        Reloj reloj = [] { return std::chrono::system_clock::now(); });

    static bool es_comando(std::string_view nombre) { return nombre.starts_with("vault|"); }
    Respuesta ejecutar(const LlamadaComando& llamada);

    // Opens an existing snapshot ahead of the page's "initialize": the key derivation and the
    // snapshot's scrypt take seconds, which the program's start spends while the web view loads.
    // The next "initialize" of that path takes the result only with the same password and while the
    // file is the one that was read; otherwise it is dropped and the call opens the file itself.
    // A missing file or a failure keeps nothing.
    void abrir_por_adelantado(const std::string& ruta_instantanea, MemoriaSegura contrasena);

  private:
    struct Abierta {
        MemoriaSegura clave;
        EstadoBoveda estado;
    };
    // What tells one version of a snapshot file from another: a save renames a new file over it.
    struct FirmaArchivo {
        std::uint64_t dispositivo, nodo, tamano;
        std::int64_t segundos, nanos;
        bool operator==(const FirmaArchivo&) const = default;
    };
    struct Adelantada {
        std::string ruta;
        MemoriaSegura contrasena;
        FirmaArchivo firma;
        Abierta abierta;
    };

    static std::optional<FirmaArchivo> firma_archivo(const std::string& ruta);
    std::optional<Abierta> tomar_adelantada(const std::string& ruta, const MemoriaSegura& contrasena);

    std::string ruta_admitida(const std::string& ruta) const;
    Abierta& abierta(const std::string& ruta);
    ClienteBoveda& cliente(Abierta& a, const std::string& nombre);

    std::string carpeta_datos_;
    std::string ruta_sal_;
    int factor_trabajo_;
    Reloj reloj_;
    std::mutex cerrojo_;
    std::map<std::string, Abierta, std::less<>> abiertas_;
    std::optional<Adelantada> adelantada_;
};

}  // namespace quorvia
