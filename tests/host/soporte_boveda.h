// Helpers of the vault tests: a private folder, whole files, and programs run on a pseudo-terminal
// (the age tool takes a passphrase only from a terminal).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace prueba {

class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "boveda-XXXXXX").string();
        if (!mkdtemp(plantilla.data())) std::abort();
        ruta_ = plantilla;
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    const std::string& ruta() const { return ruta_; }

  private:
    std::string ruta_;
};

inline std::vector<std::uint8_t> leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::string leer_texto(const std::string& ruta) {
    const auto b = leer(ruta);
    return {b.begin(), b.end()};
}

inline void escribir(const std::string& ruta, const std::vector<std::uint8_t>& datos) {
    std::ofstream(ruta, std::ios::binary)
        .write(reinterpret_cast<const char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
}

inline void escribir(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// Runs `programa` on a new pseudo-terminal and types `respuesta` followed by a line end each time the
// terminal shows `pregunta`. Answers the exit status (-1 when it did not end in time).
inline int en_terminal(const std::vector<std::string>& programa, const std::string& pregunta,
                       const std::string& respuesta) {
    int maestro = -1;
    const pid_t pid = forkpty(&maestro, nullptr, nullptr, nullptr);
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : programa) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    std::string visto;
    std::size_t respondidas = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        pollfd p{maestro, POLLIN, 0};
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&p, 1, 200) <= 0) continue;
        char b[512];
        const auto n = read(maestro, b, sizeof b);
        if (n <= 0) break;  // the program closed the terminal: it has ended
        visto.append(b, static_cast<std::size_t>(n));
        // Count the prompts seen so far and answer each new one once.
        std::size_t vistas = 0;
        for (auto i = visto.find(pregunta); i != std::string::npos; i = visto.find(pregunta, i + 1)) ++vistas;
        for (; respondidas < vistas; ++respondidas) {
            const std::string linea = respuesta + "\r";
            if (write(maestro, linea.data(), linea.size()) < 0) break;
        }
    }
    close(maestro);
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace prueba
