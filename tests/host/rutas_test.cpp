/*
 * Checks path handling done on text alone, as the expected values show: splitting, joining,
 * resolving against a given working folder, and the strict form used for scopes. The lenient
 * functions accept any input and return some path, while ruta_canonica_lexica returns nothing for
 * a path it will not vouch for.
 */
#include <gtest/gtest.h>

#include "nucleo/rutas.h"

using namespace quorvia;

TEST(Rutas, OperacionesDelServicioDeRutas) {
    struct Caso {
        std::string ruta, normalizada, base, carpeta, ext;
    };
    // Only normalizar_ruta folds dots. For "a/b/../../.." the first two ".." cancel a and b and
    // one is left over, whereas nombre_carpeta merely cuts the last part. A leading dot does not
    // start an extension, so ".bashrc" has none.
    const std::vector<Caso> casos = {
        {"", ".", "", ".", ""},
        {"/", "/", "", "/", ""},
        {"//", "/", "", "/", ""},
        {"a", "a", "a", ".", ""},
        {"a/", "a/", "a", ".", ""},
        {"/a//b//", "/a/b/", "b", "/a", ""},
        {"a/b/../../..", "..", "..", "a/b/../..", ""},
        {"/../x", "/x", "x", "/..", ""},
        {"../a/..", "..", "..", "../a", ""},
        {"a/./b/.", "a/b", ".", "a/./b", ""},
        {".bashrc", ".bashrc", ".bashrc", ".", ""},
        {"a.", "a.", "a.", ".", "."},
        {"/a/b.c.d/", "/a/b.c.d/", "b.c.d", "/a", ".d"},
        {"/x/.oculto.txt", "/x/.oculto.txt", ".oculto.txt", "/x", ".txt"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(normalizar_ruta(c.ruta), c.normalizada) << c.ruta;
        EXPECT_EQ(nombre_base(c.ruta), c.base) << c.ruta;
        EXPECT_EQ(nombre_carpeta(c.ruta), c.carpeta) << c.ruta;
        EXPECT_EQ(extension(c.ruta), c.ext) << c.ruta;
    }
    EXPECT_EQ(nombre_base("/d/informe.pdf", ".pdf"), "informe");
    EXPECT_EQ(nombre_base("/d/.pdf", ".pdf"), ".pdf");  // never the whole name
    EXPECT_TRUE(es_absoluta("/x"));
    EXPECT_FALSE(es_absoluta("x/y"));
    EXPECT_FALSE(es_absoluta(""));
}

TEST(Rutas, UnirYResolver) {
    using V = std::vector<std::string>;
    EXPECT_EQ(unir_rutas(V{"/tmp", "quorvia-downloads", "a.pdf"}), "/tmp/quorvia-downloads/a.pdf");
    // Joining skips empty parts and does not restart at "/b/": the text /tmp/b/../c folds to
    // /tmp/c.
    EXPECT_EQ(unir_rutas(V{"/tmp/", "", "/b/", "../c"}), "/tmp/c");
    EXPECT_EQ(unir_rutas(V{"a", "../../b"}), "../b");
    EXPECT_EQ(unir_rutas(V{}), ".");
    // Resolving does restart at an absolute part, so "/c" discards what precedes it and "d/.."
    // cancels out.
    EXPECT_EQ(resolver_ruta(V{"/a", "b", "/c", "d/.."}, "/cwd"), "/c");
    EXPECT_EQ(resolver_ruta(V{"x/", "y"}, "/cwd"), "/cwd/x/y");
    EXPECT_EQ(resolver_ruta(V{}, "/cwd"), "/cwd");
}

TEST(Rutas, FormaCanonicaParaLosAmbitos) {
    struct Caso {
        std::string ruta;
        std::optional<std::string> canonica;
    };
    // Climbing above the root stays at the root, and the trailing slash is removed. The third row
    // comes back as /etc/passwd, so it no longer seems to lie under the downloads folder. The NUL
    // row needs its length of 17 to keep the text after the NUL.
    const std::vector<Caso> casos = {
        {"/tmp/quorvia-downloads/a.pdf", "/tmp/quorvia-downloads/a.pdf"},
        {"/tmp//quorvia-downloads/./a/", "/tmp/quorvia-downloads/a"},
        {"/tmp/quorvia-downloads/../../etc/passwd", "/etc/passwd"},
        {"/../../../etc", "/etc"},
        {"/", "/"},
        {"tmp/x", std::nullopt},  // relative
        {"", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"~/x", std::nullopt},
        {std::string("/tmp/a\0/../../etc", 17), std::nullopt},  // NUL
        {"/" + std::string(256, 'a'), std::nullopt},            // a part longer than NAME_MAX
        {"/" + std::string(255, 'a'), "/" + std::string(255, 'a')},
        {std::string(2100, '/') + std::string(2000, 'b'), std::nullopt},  // longer than PATH_MAX
    };
    for (const auto& c : casos) EXPECT_EQ(ruta_canonica_lexica(c.ruta), c.canonica) << c.ruta.substr(0, 60);
}
