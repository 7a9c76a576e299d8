/*
 * Checks which commands a window may call and which path or URL scopes come with the grant,
 * through decidir, which takes a command, a window label and a flag that is true for the
 * application's own pages. The first three tests read the table built into the application, and
 * the last one reads a tiny constexpr table whose grants can be followed by hand. An empty result
 * means refusal; otherwise it carries allow and deny entries for the command plus the global
 * entries of its service. That same result is then passed to ruta_en_ambito, which judges a
 * concrete path.
 */
#include <gtest/gtest.h>

#include "contexto/tabla_permisos.h"
#include "despliegue.h"
#include "nucleo/permisos.h"

using namespace quorvia;

TEST(Permisos, CadaComandoConcedidoValeIgualParaMainYLosPaneles) {
    const auto& tabla = tabla_permisos();
    // An exact count makes adding or removing a command a deliberate act: the table and this
    // number have to change together.
    ASSERT_EQ(tabla.comandos().size(), 151u);
    for (const auto& p : tabla.comandos()) {
        const auto main = tabla.decidir(p.comando, "main", true);
        // ASSERT rather than EXPECT, because the loop below dereferences main and an empty
        // optional must end the test first.
        ASSERT_TRUE(main) << p.comando;
        // The bare prefix "panel-" counts as a panel too, so the pattern's star also matches
        // nothing at all.
        for (const char* panel : {"panel-x", "panel-", "panel-informe1700000000000"}) {
            const auto r = tabla.decidir(p.comando, panel, true);
            ASSERT_TRUE(r) << p.comando << " " << panel;
            EXPECT_EQ(r->permitir.size(), main->permitir.size()) << p.comando;
            EXPECT_EQ(r->permitir_global.size(), main->permitir_global.size()) << p.comando;
        }
        // the letters of "panel" without the hyphen, other labels, and pages of other origins: nothing
        for (const char* ajena :
             {"panel", "panelx", "panel_x", "Main", "main ", "mainpanel-x", "x-panel-y", ""})
            EXPECT_FALSE(tabla.decidir(p.comando, ajena, true)) << p.comando << " '" << ajena << "'";
        // In this table a foreign origin gets nothing even under the label "main"; the label alone
        // is never enough.
        EXPECT_FALSE(tabla.decidir(p.comando, "main", false)) << p.comando;
    }
}

TEST(Permisos, LoNoConcedidoNoEstaEnLaTabla) {
    // The last rows are near misses of a granted name: other case, a trailing space, no service
    // before the bar, nothing around the bar, and an extra segment. Each is refused because the
    // lookup needs the whole string to match, with no trimming or case folding.
    for (const char* comando : {"log|log",
                                "process|exit",
                                "process|restart",
                                "shell|execute",
                                "shell|open",
                                "app|hide",
                                "app|show",
                                "app|default_window_icon",
                                "app|set_app_theme",
                                "deep-link|register",
                                "deep-link|is_registered",
                                "fs|create",
                                "fs|copy_file",
                                "fs|rename",
                                "fs|stat",
                                "fs|write_text_file",
                                "fs|truncate",
                                "fs|watch",
                                "vault|destroy",
                                "vault|remove_secret",
                                "webview|create",
                                "webview|print",
                                "webview|clear_all_browsing_data",
                                "window|create",
                                "window|show",
                                "window|hide",
                                "window|minimize",
                                "window|maximize",
                                "window|set_size",
                                "window|set_position",
                                "window|set_fullscreen",
                                "window|set_always_on_top",
                                "window|start_dragging",
                                "fs|READ_FILE",
                                "fs|read_file ",
                                "read_file",
                                "|",
                                "",
                                "fs|read_file|x"})
        EXPECT_FALSE(tabla_permisos().decidir(comando, "main", true)) << comando;
}

TEST(Permisos, AmbitosQueRecibeCadaServicio) {
    // comando_permite lists the command's own allow patterns in table order, since the vectors are
    // compared element by element. global is only the number of entries shared by the service,
    // which is why all the fs rows say 7 and both opener rows say 6.
    struct Caso {
        std::string comando;
        std::vector<std::string> comando_permite;
        std::size_t global;
    };
    const std::vector<Caso> casos = {
        {"fs|read_file", {}, 7},  // the global scope alone
        {"fs|exists", {"$APPDATA/com.varnok.quorvia/*", "$APPDATA/com.varnok.quorvia/**"}, 7},
        {"fs|remove", {"$APPDATA/com.varnok.quorvia/*", "$APPDATA/com.varnok.quorvia/**"}, 7},
        {"fs|mkdir", {}, 7},
        {"opener|open_path", {"$TEMP/quorvia-downloads/*", "$TEMP/quorvia-downloads/**"}, 6},
        {"opener|open_url", {}, 6},
        {"http|fetch",
         {"https://" + std::string(despliegue::kDominioWeb) + "/*",
          "https://*." + std::string(despliegue::kDominioWeb) + "/*", "http://localhost:8020/*",
          "http://127.0.0.1:8020/*"},
         0},
        {"dialog|save", {}, 0},
    };
    for (const auto& c : casos) {
        const auto r = tabla_permisos().decidir(c.comando, "main", true);
        ASSERT_TRUE(r) << c.comando;
        std::vector<std::string> permite;
        // emplace_back builds an owning string from each pattern, so the list can be compared with
        // the strings of the case.
        for (const auto& e : r->permitir) permite.emplace_back(e.patron);
        EXPECT_EQ(permite, c.comando_permite) << c.comando;
        EXPECT_TRUE(r->denegar.empty());
        EXPECT_EQ(r->permitir_global.size(), c.global) << c.comando;
    }
    // the fetch scopes 4 to 8 are the same four entries
    for (const char* c :
         {"http|fetch_cancel", "http|fetch_send", "http|fetch_read_body", "http|fetch_cancel_body"}) {
        const auto r = tabla_permisos().decidir(c, "panel-a", true);
        ASSERT_TRUE(r) << c;
        EXPECT_EQ(r->permitir.size(), 4u) << c;
    }
}

namespace {

// A table of its own to show how grants combine: only those that count for the window add their scope.
constexpr std::string_view kMain[] = {"main"};
constexpr std::string_view kPaneles[] = {"panel-*"};
constexpr EntradaAmbito kUno[] = {{TipoEntrada::Ruta, "$TEMP/uno/**"}};
constexpr EntradaAmbito kDos[] = {{TipoEntrada::Ruta, "$TEMP/dos/**"}};
constexpr EntradaAmbito kSinSecreto[] = {{TipoEntrada::Ruta, "$TEMP/dos/secreto"}};
// Each grant holds window labels, whether it is limited to the application's own pages, and a
// scope number. Scope 0 has no row in kAmbitos, so the third grant lets a panel call the command
// without adding any path.
constexpr Concesion kConcesiones[] = {{kMain, true, 1}, {kPaneles, true, 2}, {kPaneles, false, 0}};
constexpr PermisoComando kComandos[] = {{"fs|read_file", kConcesiones}};
// Each row is a scope number, its allow entries and its deny entries. Number 1 allows only the uno
// folder; number 2 allows the dos folder except for secreto.
constexpr AmbitoComando kAmbitos[] = {{1, kUno, {}}, {2, kDos, kSinSecreto}};
constexpr EntradaAmbito kGlobal[] = {{TipoEntrada::Ruta, "$TEMP/comun"}};
constexpr AmbitoGlobal kGlobales[] = {{"fs", kGlobal, {}}};
constexpr TablaPermisos kTabla{kComandos, kAmbitos, kGlobales};

// The views returned point at the text of the entries and own nothing; here that text is string
// literals, which outlive every test.
std::vector<std::string_view> patrones(const std::vector<EntradaAmbito>& entradas) {
    std::vector<std::string_view> r;
    for (const auto& e : entradas) r.push_back(e.patron);
    return r;
}

}  // namespace

TEST(Permisos, UnionDeLasConcesionesQueCuentan) {
    // Only the first grant names "main", so scope 1 is the sole source of entries and nothing from
    // scope 2 leaks in, neither allow nor deny.
    const auto main = kTabla.decidir("fs|read_file", "main", true);
    ASSERT_TRUE(main);
    EXPECT_EQ(patrones(main->permitir), std::vector<std::string_view>{"$TEMP/uno/**"});
    EXPECT_TRUE(main->denegar.empty());

    const auto panel = kTabla.decidir("fs|read_file", "panel-1", true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(patrones(panel->permitir), std::vector<std::string_view>{"$TEMP/dos/**"});
    EXPECT_EQ(patrones(panel->denegar), std::vector<std::string_view>{"$TEMP/dos/secreto"});
    EXPECT_EQ(panel->permitir_global.size(), 1u);

    // a grant open to any origin counts for a foreign page, with no scope of its own
    const auto ajena = kTabla.decidir("fs|read_file", "panel-1", false);
    // The flag is false, so the second grant drops out and the third alone answers: the call is
    // allowed but the allow list is empty. For "main" no such open grant exists, hence the refusal
    // below.
    ASSERT_TRUE(ajena);
    EXPECT_TRUE(ajena->permitir.empty());
    EXPECT_FALSE(kTabla.decidir("fs|read_file", "main", false));

    // a deny entry wins over an allow entry that covers the same path
    const CarpetasAmbito carpetas{"/t", "/a", "/d"};
    EXPECT_TRUE(ruta_en_ambito(*panel, "/t/dos/x", carpetas));
    EXPECT_FALSE(ruta_en_ambito(*panel, "/t/dos/secreto", carpetas));
    EXPECT_FALSE(ruta_en_ambito(*panel, "/t/uno/x", carpetas));
    EXPECT_TRUE(ruta_en_ambito(*main, "/t/uno/x", carpetas));
    EXPECT_TRUE(ruta_en_ambito(*main, "/t/comun", carpetas));  // the global scope adds to either
}
