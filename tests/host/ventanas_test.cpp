/*
 * Checks the window growth calculation and the text of the autostart entry. Growth cases start
 * from one shared set of measurements, change at most one field, and compare the chosen action,
 * size and move. Entry cases follow a path outwards through Exec quoting and key-file escaping,
 * then back through GLib to the original path. The last table checks how the state of an existing
 * entry is read.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "nucleo/crecimiento_ventana.h"
#include "nucleo/entrada_arranque.h"

using namespace quorvia;
using Accion = Crecimiento::Accion;

TEST(CrecimientoVentana, CasosDeLaVentanaQueCrece) {
    // A 1000 x 700 inner window with a 2 x 32 frame on a 1920 x 1040 work area below a 40 px bar.
    MedidasVentana base;
    base.interior_ancho = 1000;
    base.interior_alto = 700;
    base.exterior_ancho = 1002;
    base.exterior_alto = 732;
    base.x = 100;
    base.y = 100;
    // The area starts at y = 40 and is 1040 high, so its bottom edge is at 1080.
    base.area_trabajo = Rectangulo{0, 40, 1920, 1040};

    struct Caso {
        const char* que;
        MedidasVentana m;
        // The requested inner size before scaling; nw and nh are the expected size after it.
        double ancho, alto;
        Accion accion;
        std::int64_t nw, nh;
        // Empty means the window stays where it is. Otherwise it holds the new position of the
        // outer frame, decorations included.
        std::optional<std::pair<std::int64_t, std::int64_t>> mover;
    };
    // Works on a copy, so a change made for one row can't leak into the next.
    auto con = [&](auto cambiar) {
        MedidasVentana m = base;
        cambiar(m);
        return m;
    };
    // The frame counts in every fit check: 1918 + 2 fills the width of 1920 exactly, while 1919 +
    // 2 is one pixel too many and maximizes. Scaled sizes round up, so 1000.2 x 1.5 = 1500.3
    // becomes 1501. A window at x = 1500 with an outer width of 1202 moves to 718.
    const std::vector<Caso> casos = {
        {"maximized: nothing", con([](auto& m) { m.maximizada = true; }), 3000, 3000, Accion::Nada, 0, 0, {}},
        {"full screen: nothing",
         con([](auto& m) { m.pantalla_completa = true; }),
         3000,
         3000,
         Accion::Nada,
         0,
         0,
         {}},
        {"smaller request: never shrinks", base, 800, 600, Accion::Nada, 0, 0, {}},
        {"one side larger grows only that side", base, 1200, 600, Accion::Redimensionar, 1200, 700, {}},
        {"scale 1.5 and 1000.2 gives 1501",
         con([](auto& m) { m.escala = 1.5; }),
         1000.2,
         100,
         Accion::Redimensionar,
         1501,
         700,
         {}},
        {"near the right edge moves left just enough", con([](auto& m) { m.x = 1500; }), 1200, 700,
         Accion::Redimensionar, 1200, 700, std::pair<std::int64_t, std::int64_t>{1920 - 1202, 100}},
        {"never left of the work area", con([](auto& m) { m.x = -50; }), 1200, 700, Accion::Redimensionar,
         1200, 700, std::pair<std::int64_t, std::int64_t>{0, 100}},
        {"above the bar moves down", con([](auto& m) { m.y = 0; }), 1200, 700, Accion::Redimensionar, 1200,
         700, std::pair<std::int64_t, std::int64_t>{100, 40}},
        {"larger than the work area with decorations maximizes",
         base,
         1919,
         700,
         Accion::Maximizar,
         0,
         0,
         {}},
        {"exactly fits with decorations", base, 1918, 1008, Accion::Redimensionar, 1918, 1008,
         std::pair<std::int64_t, std::int64_t>{0, 40}},
        {"no monitor: only the size",
         con([](auto& m) { m.area_trabajo.reset(); }),
         5000,
         700,
         Accion::Redimensionar,
         5000,
         700,
         {}},
        {"negative request: nothing", base, -5, -5, Accion::Nada, 0, 0, {}},
    };
    for (const auto& c : casos) {
        const auto r = calcular_crecimiento(c.m, c.ancho, c.alto);
        EXPECT_EQ(r.accion, c.accion) << c.que;
        // Sizes matter only for a resize, so the zeros in the other rows are fillers. The move is
        // compared for every action, which also proves that doing nothing or maximizing carries
        // none.
        if (c.accion == Accion::Redimensionar) {
            EXPECT_EQ(r.ancho, c.nw) << c.que;
            EXPECT_EQ(r.alto, c.nh) << c.que;
        }
        EXPECT_EQ(r.mover_a, c.mover) << c.que;
    }
}

TEST(EntradaArranque, ExecConEspaciosYCaracteresEspeciales) {
    EXPECT_EQ(linea_exec_arranque("/usr/bin/quorvia"), R"("/usr/bin/quorvia" --autostart)");
    EXPECT_EQ(linea_exec_arranque("/home/ana/Mis programas/quorvia"),
              R"("/home/ana/Mis programas/quorvia" --autostart)");
    // Inside the quotes a backslash goes before each quote, dollar sign, backtick and backslash.
    // The percent sign is doubled instead, because a single one starts a field code in an Exec
    // line.
    EXPECT_EQ(linea_exec_arranque(R"(/o"d$d`\100%/q)"), R"("/o\"d\$d\`\\100%%/q" --autostart)");
}

TEST(EntradaArranque, LaEntradaEscritaSeLeeComoActivadaYElExecSobrevive) {
    // The space needs the Exec quotes, and the inner quotes need backslashes that must themselves
    // survive key-file unescaping. A percent sign here would come back doubled, since
    // g_shell_parse_argv knows nothing of field codes.
    const std::string ruta = R"(/opt/Mi "app"/quorvia)";
    const auto texto = entrada_arranque("Quorvia", ruta);
    EXPECT_TRUE(leer_estado_entrada(texto).activada);
    // What a desktop does with the Exec line: key-file unescape, then split by the Exec rules.
    GKeyFile* k = g_key_file_new();
    ASSERT_TRUE(g_key_file_load_from_data(k, texto.data(), texto.size(), G_KEY_FILE_NONE, nullptr));
    gchar* exec = g_key_file_get_string(k, "Desktop Entry", "Exec", nullptr);
    gint argc = 0;
    gchar** argv = nullptr;
    ASSERT_TRUE(g_shell_parse_argv(exec, &argc, &argv, nullptr));
    // Two arguments exactly: the space in the path must not split it, and argv[1] is read below.
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(std::string(argv[0]), ruta);
    EXPECT_EQ(std::string(argv[1]), "--autostart");
    // GLib hands over ownership of both results; g_strfreev releases the strings together with
    // their array.
    g_strfreev(argv);
    g_free(exec);
    g_key_file_free(k);
}

TEST(EntradaArranque, EstadosDeUnaEntradaExistente) {
    struct Caso {
        std::string contenido;
        bool activada;
        bool error;
    };
    // Neither Hidden nor X-GNOME-Autostart-enabled appears here, and an entry without them counts
    // as enabled.
    const std::string cab = "[Desktop Entry]\nType=Application\nExec=q --autostart\n";
    // A readable key file without the Desktop Entry group is merely disabled, while text that
    // can't be parsed is disabled and also reports an error.
    const std::vector<Caso> casos = {
        {cab, true, false},
        {cab + "Hidden=true\n", false, false},
        {cab + "Hidden=false\n", true, false},
        {cab + "X-GNOME-Autostart-enabled=false\n", false, false},
        {cab + "X-GNOME-Autostart-enabled=true\n", true, false},
        {"[Otra]\nA=b\n", false, false},
        {"esto no es un archivo de claves", false, true},
    };
    for (const auto& c : casos) {
        const auto e = leer_estado_entrada(c.contenido);
        EXPECT_EQ(e.activada, c.activada) << c.contenido;
        EXPECT_EQ(e.error.has_value(), c.error) << c.contenido;
    }
}
