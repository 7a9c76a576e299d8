/*
 * Checks how a requested path leads to a compressed web resource and to its content type.
 * TablaDePrueba compresses a few files with Brotli, lays them end to end and indexes them in an
 * open-addressing hash table, which TablaRecursos then reads. buscar finds exact paths only,
 * resolver_peticion adds decoding and fallbacks on top, and expandir restores the bytes. The
 * builder and the reader must agree on hash, seed, mask and probing step, or entries become
 * unreachable.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <map>

#include "nucleo/recursos_web.h"

using namespace quorvia;

namespace {

// A small table built the way the build step builds the real one.
class TablaDePrueba {
  public:
    explicit TablaDePrueba(std::map<std::string, std::string> archivos) {
        for (auto& [ruta, contenido] : archivos) {
            rutas_.push_back(ruta);
            std::vector<unsigned char> c(BrotliEncoderMaxCompressedSize(contenido.size()) + 16);
            // n goes in as the room available and comes back as the compressed size, which is what
            // gets stored and copied.
            std::size_t n = c.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, contenido.size(),
                                  reinterpret_cast<const uint8_t*>(contenido.data()), &n, c.data());
            // The offset is the size of datos_ before this file is appended, so the entry has to
            // be recorded before the insert below.
            entradas_.push_back({{}, datos_.size(), n, contenido.size()});
            datos_.insert(datos_.end(), c.begin(), c.begin() + static_cast<long>(n));
        }
        // The paths are assigned only once rutas_ has stopped growing: growth moves the strings,
        // and a view taken earlier could be left dangling.
        for (std::size_t i = 0; i < entradas_.size(); ++i) entradas_[i].ruta = rutas_[i];
        // The size is a power of two, so a mask can replace the modulo, and at least twice the
        // number of entries: 7 files give 16 slots. With half of them free, a probe always meets
        // an empty slot and ends.
        std::size_t tam = 1;
        while (tam < entradas_.size() * 2) tam <<= 1;
        ranuras_.assign(tam, -1);
        for (std::size_t i = 0; i < entradas_.size(); ++i) {
            // A taken slot sends the entry to the next one, wrapping at the end: after slot 15 of
            // 16 comes slot 0. The value -1 marks a free slot.
            auto r = hash_ruta(entradas_[i].ruta, semilla_) & (tam - 1);
            while (ranuras_[r] >= 0) r = (r + 1) & (tam - 1);
            ranuras_[r] = static_cast<int>(i);
        }
        // Built last, because it receives the address of datos_, which any later insert could
        // change.
        tabla_.emplace(entradas_, ranuras_, semilla_, datos_.data());
    }
    const TablaRecursos& tabla() const { return *tabla_; }

  private:
    std::vector<std::string> rutas_;
    std::vector<EntradaRecurso> entradas_;
    std::vector<unsigned char> datos_;
    std::vector<std::int32_t> ranuras_;
    std::uint64_t semilla_ = 0;
    std::optional<TablaRecursos> tabla_;
};

// Eight bytes of PNG signature and five of filler, 13 in all.
const std::string kPng("\x89PNG\r\n\x1a\nresto", 13);

}  // namespace

TEST(RecursosWeb, DePeticionAEntrada) {
    const TablaDePrueba t({{"/index.html", "inicio"},
                           {"/app.1a2b.js", "js"},
                           {"/informe.html", "informe"},
                           {"/docs/index.html", "docs"},
                           {"/img/acercade.png", kPng},
                           {"/a b.css", "css"},
                           {"/ñ.js", "enie"}});
    struct Caso {
        std::string peticion;
        std::string entrada;
    };
    // The query and fragment are cut off and escapes decoded before the lookup. A path may then
    // gain ".html" or "/index.html", and whatever still finds nothing gets the start page, so
    // addresses such as /qvkelo-dev/pts_cc/12 load the application.
    const std::vector<Caso> casos = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/app.1a2b.js", "/app.1a2b.js"},
        {"/app.1a2b.js?v=3#x", "/app.1a2b.js"},
        {"/informe", "/informe.html"},
        {"/docs/", "/docs/index.html"},
        {"/docs", "/docs/index.html"},
        {"/a%20b.css", "/a b.css"},
        {"/%C3%B1.js", "/ñ.js"},
        {"/qvkelo-dev/pts_cc/12", "/index.html"},
        {"/qvkelo-dev/informe/eyJhIjoxfQ%3D%3D?ventana=panel", "/index.html"},
        {"/APP.1A2B.JS", "/index.html"},  // case-sensitive
        {"/%FF%FE", "/index.html"},       // invalid UTF-8 escapes are replaced, never a crash
        {"/img/../index.html", "/index.html"},
    };
    for (const auto& c : casos) {
        const auto* e = resolver_peticion(t.tabla(), c.peticion);
        ASSERT_NE(e, nullptr) << c.peticion;
        EXPECT_EQ(e->ruta, c.entrada) << c.peticion;
    }
    const auto* png = t.tabla().buscar("/img/acercade.png");
    ASSERT_NE(png, nullptr);
    const auto contenido = t.tabla().expandir(*png);
    ASSERT_TRUE(contenido);
    EXPECT_EQ(std::string(contenido->begin(), contenido->end()), kPng);
}

TEST(RecursosWeb, SinPaginaDeInicioNoHayRespaldo) {
    const TablaDePrueba t(std::map<std::string, std::string>{{"/app.js", "js"}});
    EXPECT_EQ(resolver_peticion(t.tabla(), "/otra"), nullptr);
}

TEST(RecursosWeb, TipoDeContenido) {
    const std::string jpeg("\xff\xd8\xff\xe0", 4), ico("\x00\x00\x01\x00", 4), texto = "hola";
    auto b = [](const std::string& s) {
        // The span only borrows the bytes, so the string passed in has to outlive the call that
        // uses it.
        return std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    struct Caso {
        std::string ruta;
        std::string contenido;
        std::string tipo;
    };
    // PNG, JPEG and icon signatures are recognised in the bytes, and otherwise the extension
    // decides. An unknown one such as ".cd", or none at all, gives text/html, which suits
    // application addresses answered with the start page.
    const std::vector<Caso> casos = {
        {"/img/acercade.png", kPng, "image/png"},
        {"/fondo.jpg", jpeg, "image/jpeg"},
        {"/favicon.ico", ico, "image/vnd.microsoft.icon"},
        {"/assets/mapa.svg", kPng, "image/svg+xml"},  // ".svg" goes by its extension
        {"/12.abc.js", texto, "text/javascript"},
        {"/12.abc.css", texto, "text/css"},
        {"/index.html", texto, "text/html"},
        {"/datos.json", texto, "application/json"},
        {"/x.csv", texto, "text/csv"},
        {"/x.txt", texto, "text/plain"},
        {"/qvkelo-dev/pts_cc/12", texto, "text/html"},
        {"/qvkelo/informe/ab.cd", texto, "text/html"},
        {"/sin-extension-png", kPng, "image/png"},  // the signature wins
    };
    for (const auto& c : casos) EXPECT_EQ(tipo_contenido(c.ruta, b(c.contenido)), c.tipo) << c.ruta;
}

// As many files as the application will have: many share a slot and are found past it, and a path that
// is not there is missed after the run of its slot, never found in another's place.
TEST(RecursosWeb, MuchasEntradasConColisiones) {
    // With the start page there are 601 entries, which makes 2048 slots.
    std::map<std::string, std::string> archivos{{"/index.html", "inicio"}};
    for (int i = 0; i < 600; ++i) archivos["/assets/parte-" + std::to_string(i) + ".js"] = std::to_string(i);
    const TablaDePrueba t(archivos);
    for (const auto& [ruta, contenido] : archivos) {
        const auto* e = t.tabla().buscar(ruta);
        ASSERT_NE(e, nullptr) << ruta;
        EXPECT_EQ(e->ruta, ruta);
        const auto expandido = t.tabla().expandir(*e);
        ASSERT_TRUE(expandido);
        EXPECT_EQ(std::string(expandido->begin(), expandido->end()), contenido);
    }
    // buscar has no fallback, so these must be null even though the table does hold /index.html.
    for (int i = 600; i < 700; ++i)
        EXPECT_EQ(t.tabla().buscar("/assets/parte-" + std::to_string(i) + ".js"), nullptr);
}
