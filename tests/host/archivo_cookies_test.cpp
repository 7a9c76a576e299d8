#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "nucleo/archivo_cookies.h"

using namespace quorvia;
namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Instante ahora() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// Saves queue here and run when the test says, so that their order can be arranged.
struct ColaTrabajo {
    std::vector<std::function<void()>> tareas;
    ArchivoCookies::Ejecutor ejecutor() {
        return [this](std::function<void()> t) { tareas.push_back(std::move(t)); };
    }
};

class ArchivoCookiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        raiz_ = fs::path(::testing::TempDir()) / ("cookies-" + std::to_string(::getpid()));
        fs::remove_all(raiz_);
        carpeta_ = raiz_ / "datos" / "com.varnok.quorvia";
    }
    void TearDown() override { fs::remove_all(raiz_); }

    std::vector<std::string> en_carpeta() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(carpeta_)) r.push_back(e.path().filename().string());
        return r;
    }

    fs::path raiz_, carpeta_;
    ColaTrabajo cola_;
};

const std::string kUrl = "http://127.0.0.1:8020/login";

}  // namespace

TEST_F(ArchivoCookiesTest, CreaLaCarpetaYElArchivoYGuardaSoloLasPersistentes) {
    auto tarro = std::make_shared<TarroCookies>();
    ArchivoCookies archivo(carpeta_.string(), tarro, cola_.ejecutor());
    EXPECT_EQ(archivo.ruta(), (carpeta_ / ".cookies").string());
    EXPECT_EQ(leer(carpeta_ / ".cookies"), "");
    EXPECT_EQ(fs::status(carpeta_ / ".cookies").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    tarro->guardar(kUrl, "sesion=1; Path=/", ahora());
    tarro->guardar(kUrl, "persistente=2; Path=/; Max-Age=3600", ahora());
    archivo.guardar_en_segundo_plano();
    ASSERT_EQ(cola_.tareas.size(), 1u);
    cola_.tareas[0]();
    const auto escrito = nlohmann::json::parse(leer(carpeta_ / ".cookies"));
    ASSERT_EQ(escrito.size(), 1u);
    EXPECT_EQ(escrito[0]["raw_cookie"], "persistente=2; Path=/; Max-Age=3600");
    EXPECT_EQ(escrito[0]["domain"], nlohmann::json({{"HostOnly", "127.0.0.1"}}));
    // the temporary file of the save is gone
    EXPECT_EQ(en_carpeta(), std::vector<std::string>{".cookies"});

    // the next start reads it back
    auto otro = std::make_shared<TarroCookies>();
    ArchivoCookies siguiente(carpeta_.string(), otro, cola_.ejecutor());
    EXPECT_EQ(otro->cabecera_cookie(kUrl, ahora()), "persistente=2");
}

TEST_F(ArchivoCookiesTest, UnArchivoIlegibleDaUnTarroVacioYSeSobrescribe) {
    fs::create_directories(carpeta_);
    std::ofstream(carpeta_ / ".cookies") << "[{\"raw_cookie\": roto";
    auto tarro = std::make_shared<TarroCookies>();
    ArchivoCookies archivo(carpeta_.string(), tarro, cola_.ejecutor());
    EXPECT_EQ(tarro->cabecera_cookie(kUrl, ahora()), "");
    tarro->guardar(kUrl, "a=1; Max-Age=60", ahora());
    archivo.guardar_y_esperar();
    EXPECT_EQ(nlohmann::json::parse(leer(carpeta_ / ".cookies")).size(), 1u);
}

TEST_F(ArchivoCookiesTest, UnGuardadoMasNuevoDejaSinEfectoAlAnterior) {
    auto tarro = std::make_shared<TarroCookies>();
    ArchivoCookies archivo(carpeta_.string(), tarro, cola_.ejecutor());
    tarro->guardar(kUrl, "a=1; Max-Age=60", ahora());
    archivo.guardar_en_segundo_plano();
    tarro->guardar(kUrl, "b=2; Max-Age=60", ahora());
    archivo.guardar_en_segundo_plano();
    ASSERT_EQ(cola_.tareas.size(), 2u);

    cola_.tareas[0]();  // superseded before it ran: writes nothing
    EXPECT_EQ(leer(carpeta_ / ".cookies"), "");
    cola_.tareas[1]();
    EXPECT_EQ(nlohmann::json::parse(leer(carpeta_ / ".cookies")).size(), 2u);

    // the save at exit supersedes whatever is still queued
    tarro->guardar(kUrl, "c=3; Max-Age=60", ahora());
    archivo.guardar_en_segundo_plano();
    tarro->guardar(kUrl, "c=3; Max-Age=0", ahora());
    archivo.guardar_y_esperar();
    cola_.tareas[2]();
    EXPECT_EQ(nlohmann::json::parse(leer(carpeta_ / ".cookies")).size(), 2u);
    EXPECT_EQ(en_carpeta(), std::vector<std::string>{".cookies"});
}

TEST_F(ArchivoCookiesTest, UnaSalvaEnColaSobreviveAlArchivo) {
    auto tarro = std::make_shared<TarroCookies>();
    {
        ArchivoCookies archivo(carpeta_.string(), tarro, cola_.ejecutor());
        tarro->guardar(kUrl, "a=1; Max-Age=60", ahora());
        archivo.guardar_en_segundo_plano();
    }
    cola_.tareas[0]();  // after the owner is gone: still safe, and still the newest save
    EXPECT_EQ(nlohmann::json::parse(leer(carpeta_ / ".cookies")).size(), 1u);
}

TEST_F(ArchivoCookiesTest, SinCarpetaOSinArchivoNoArranca) {
    fs::create_directories(raiz_);
    std::ofstream(raiz_ / "fichero") << "x";
    auto tarro = std::make_shared<TarroCookies>();
    EXPECT_THROW(ArchivoCookies((raiz_ / "fichero" / "datos").string(), tarro, cola_.ejecutor()),
                 std::runtime_error);
    fs::create_directories(carpeta_ / ".cookies");  // a folder where the file should be
    try {
        ArchivoCookies(carpeta_.string(), tarro, cola_.ejecutor());
        ADD_FAILURE() << "opened a folder as the cookie file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "could not open the cookie file " + (carpeta_ / ".cookies").string(), 0),
                  0u)
            << e.what();
    }
}
