// The ".cookies" file that keeps the fetch service's persistent cookies between starts: read once at
// set-up, written in the background after every response that sets cookies, and once more at exit.
// Every write replaces the file atomically (escribir_archivo_atomico), so a crash during a save leaves
// the previous jar whole.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "nucleo/tarro_cookies.h"

namespace quorvia {

inline constexpr std::string_view kNombreArchivoCookies = ".cookies";

class ArchivoCookies {
  public:
    using Ejecutor = std::function<void(std::function<void()>)>;

    // Creates `carpeta` when missing, opens its ".cookies" (creating it) and loads it into `tarro`;
    // content that cannot be read leaves the jar empty, to be overwritten by the next save. Throws
    // std::runtime_error when the folder cannot be created or the file cannot be opened.
    ArchivoCookies(const std::string& carpeta, std::shared_ptr<TarroCookies> tarro, Ejecutor en_trabajo);

    const std::string& ruta() const;

    // Saves on `en_trabajo`; a save still waiting when a newer one is asked for is dropped, and one
    // already writing is followed by the newer one.
    void guardar_en_segundo_plano();
    // Saves on the calling thread, after any save in progress; the saves still queued are dropped.
    void guardar_y_esperar();

  private:
    struct Estado;
    std::shared_ptr<Estado> estado_;  // shared with the queued saves, which may outlive this object
    Ejecutor en_trabajo_;
};

}  // namespace quorvia
