// Files and folders the user chose in a dialog: the page may then read and write them like the paths
// of its scopes (a file saved through the save dialog lies wherever the user put it).
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace quorvia {

class RutasElegidas {
  public:
    // Paths in the resolved form of `ruta_en_ambito`.
    void anadir_archivo(std::string ruta);
    void anadir_carpeta(std::string ruta);  // the folder and everything below it
    bool cubre(std::string_view ruta) const;

  private:
    mutable std::mutex cerrojo_;
    std::set<std::string, std::less<>> archivos_, carpetas_;
};

}  // namespace quorvia
