/*
 * Checks the handover message in both directions: building the frame, reading its 8-byte header,
 * and splitting its text back into a directory and arguments. Header and text go through separate
 * functions, so each gets its own table of good and odd input. The remaining tests check how an
 * argument list is judged, for a lone link with an accepted scheme and for a hidden start.
 */
#include <gtest/gtest.h>

#include "nucleo/enlaces.h"
#include "nucleo/traspaso/mensaje_traspaso.h"

using namespace quorvia;

namespace {
// Views the string's bytes without copying them, so the string must outlive the span. Taking the
// size from the string keeps embedded NULs.
std::span<const unsigned char> bytes(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}
}  // namespace

TEST(Traspaso, TramaLlevaEtiquetaLongitudYTextoConNul) {
    const auto trama = trama_traspaso("/home/ana", {"/usr/bin/quorvia", "quorvia://auth/callback?x=1"});
    const std::string texto = "/home/ana|/usr/bin/quorvia|quorvia://auth/callback?x=1";
    // Here 9 + 1 + 16 + 1 + 27 gives 54 text bytes, so the header carries 55 and the frame has 63.
    // Stopping on a mismatch also protects the fixed 8-byte span below.
    ASSERT_EQ(trama.size(), 8 + texto.size() + 1);
    const auto cabecera = leer_cabecera_traspaso(std::span<const unsigned char, 8>(trama.data(), 8));
    ASSERT_TRUE(cabecera);
    EXPECT_EQ(cabecera->etiqueta, 1542u);
    EXPECT_EQ(cabecera->longitud, texto.size() + 1);
    EXPECT_EQ(trama.back(), '\0');
    EXPECT_EQ(std::string(trama.begin() + 8, trama.end() - 1), texto);
}

TEST(Traspaso, LecturaDeTextos) {
    struct Caso {
        std::string texto;
        std::string directorio;
        std::vector<std::string> argumentos;
    };
    // Rows with a NUL pass an explicit length, since building from the bare literal would stop at
    // the first NUL.
    const std::vector<Caso> casos = {
        {std::string("/tmp|/bin/q\0", 12), "/tmp", {"/bin/q"}},
        // no escaping: an argument holding "|" arrives split
        {std::string("/tmp|/bin/q|a|b\0", 16), "/tmp", {"/bin/q", "a", "b"}},
        // an unreadable directory travels as an empty text
        {std::string("|/bin/q\0", 8), "", {"/bin/q"}},
        // text past the first NUL is not part of the message
        {std::string("/d|/bin/q\0basura", 16), "/d", {"/bin/q"}},
        // no NUL at all: everything is read
        {"/d|/bin/q", "/d", {"/bin/q"}},
        // invalid UTF-8 is replaced, never rejected
        {std::string("/d|/bin/q|\xff\xfe"), "/d", {"/bin/q", "\xef\xbf\xbd\xef\xbf\xbd"}},
    };
    for (const auto& c : casos) {
        const auto t = leer_texto_traspaso(bytes(c.texto));
        EXPECT_EQ(t.directorio, c.directorio) << c.texto;
        EXPECT_EQ(t.argumentos, c.argumentos) << c.texto;
    }
}

TEST(Traspaso, CabecerasInvalidas) {
    // The tag is right (0x0606 is 1542), but a length of zero is refused because even an empty
    // text carries its NUL.
    std::array<unsigned char, 8> vacia{0x06, 0x06, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(leer_cabecera_traspaso(vacia));
    std::array<unsigned char, 8> enorme{0x06, 0x06, 0, 0, 0xff, 0xff, 0xff, 0xff};
    EXPECT_FALSE(leer_cabecera_traspaso(enorme));
    std::array<unsigned char, 8> ajena{1, 0, 0, 0, 4, 0, 0, 0};
    auto c = leer_cabecera_traspaso(ajena);
    ASSERT_TRUE(c);
    EXPECT_NE(c->etiqueta, kEtiquetaTraspaso);  // read, then ignored by the listener
}

TEST(Enlaces, SegundoInicioSoloPasaUnEnlacePropioSolitario) {
    // Schemes are listed without the colon and match in any case, while the link comes back in its
    // original spelling.
    const std::array<std::string_view, 1> esquemas{"quorvia"};
    struct Caso {
        std::vector<std::string> args;
        std::optional<std::string> enlace;
    };
    const std::vector<Caso> casos = {
        {{"/bin/q", "quorvia://auth/callback?uri=x"}, "quorvia://auth/callback?uri=x"},
        {{"/bin/q", "QUORVIA:tiempos/nuevo"}, "QUORVIA:tiempos/nuevo"},
        {{"/bin/q", "https://example.com/"}, std::nullopt},
        {{"/bin/q", "quorvia://a", "otro"}, std::nullopt},
        {{"/bin/q"}, std::nullopt},
        {{"/bin/q", "no es un enlace"}, std::nullopt},
        {{"/bin/q", "quorviax://a"}, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(enlace_de_segundo_inicio(c.args, esquemas), c.enlace) << c.args.back();
}

TEST(Enlaces, InicioOcultoNecesitaBandeja) {
    // The flag must match exactly, and the second parameter must be true as well.
    EXPECT_TRUE(es_inicio_oculto({"/bin/q", "--autostart"}, true));
    EXPECT_FALSE(es_inicio_oculto({"/bin/q", "--autostart"}, false));
    EXPECT_FALSE(es_inicio_oculto({"/bin/q", "--autostart=1"}, true));
    EXPECT_FALSE(es_inicio_oculto({"/bin/q"}, true));
}
