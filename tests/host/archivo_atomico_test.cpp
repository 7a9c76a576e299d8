#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>

#include "nucleo/archivo_atomico.h"
#include "soporte_boveda.h"

using namespace quorvia;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> contenido_carpeta(const std::string& carpeta) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// Forty saves that each run out of room: every one fails, and the folder holds the old file alone.
// Answered as an exit code so that it can run in a child of its own.
int guardados_sin_sitio(const std::string& carpeta, std::size_t tamano) {
    const auto ruta = carpeta + "/.cookies";
    if (escribir_archivo_atomico(ruta, Bytes{'[', ']'})) return 10;
    for (int i = 0; i < 40; ++i)
        if (!escribir_archivo_atomico(ruta, Bytes(tamano, 'x'))) return 11;
    if (prueba::leer(ruta) != Bytes{'[', ']'}) return 12;
    if (contenido_carpeta(carpeta) != std::vector<std::string>{".cookies"}) return 13;
    return 0;
}

TEST(ArchivoAtomico, UnDiscoLlenoNoSeLlenaDeTemporales) {
    // A tmpfs of 64 KiB in a mount namespace of a child's own; where namespaces are not allowed the
    // file-size limit below stands in for the full disk.
    prueba::CarpetaTemporal dir;
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        if (unshare(CLONE_NEWNS) != 0) _exit(77);
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        if (mount("tmpfs", dir.ruta().c_str(), "tmpfs", 0, "size=64k") != 0) _exit(77);
        _exit(guardados_sin_sitio(dir.ruta(), 256 * 1024));
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 77) GTEST_SKIP() << "no mount namespace here; the file-size test covers it";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST(ArchivoAtomico, UnaEscrituraQueNoCabeNoDejaTemporal) {
    prueba::CarpetaTemporal dir;
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    const auto senal = signal(SIGXFSZ, SIG_IGN);
    rlimit poco = antes;
    poco.rlim_cur = 1000;  // binds root too
    setrlimit(RLIMIT_FSIZE, &poco);
    const int r = guardados_sin_sitio(dir.ruta(), 5000);
    setrlimit(RLIMIT_FSIZE, &antes);
    signal(SIGXFSZ, senal);
    EXPECT_EQ(r, 0);
}

TEST(ArchivoAtomico, UnRenombradoFallidoNoDejaTemporalYUnoBuenoSustituye) {
    prueba::CarpetaTemporal dir;
    // a folder that is not empty cannot be replaced by a file
    std::filesystem::create_directory(dir / "destino");
    prueba::escribir(dir / "destino/dentro", "x");
    const auto error = escribir_archivo_atomico(dir / "destino", Bytes{1, 2});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(contenido_carpeta(dir.ruta()), std::vector<std::string>{"destino"});

    EXPECT_FALSE(escribir_archivo_atomico(dir / "otro", Bytes{1, 2}));
    EXPECT_FALSE(escribir_archivo_atomico(dir / "otro", Bytes{3}));
    EXPECT_EQ(prueba::leer(dir / "otro"), Bytes{3});
    EXPECT_EQ(contenido_carpeta(dir.ruta()), (std::vector<std::string>{"destino", "otro"}));
}

}  // namespace
