/*
 * Checks the services that touch the desktop and the disk, called as the bridge calls them but
 * against a temporary tree and recording fakes. Commands go through `llamar`, which takes the
 * scope from the real permission table, so paths are granted or refused as for the window "main".
 * The file and dialog services share `elegidas_`: a path picked in a dialog is added there, and
 * that lets the file service reach it later. Work runs inline and the fakes answer at once, so the
 * answer is there when the call returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "contexto/tabla_permisos.h"
#include "servicios/servicio_abridor.h"
#include "servicios/servicio_archivos.h"
#include "servicios/servicio_dialogos.h"
#include "servicios/servicio_rutas.h"

using namespace quorvia;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Stand-ins for the desktop: they record what reaches them and answer what the test says.
struct AbridorFalso : Abridor {
    // Points into the test, because the service owns the fake through a `unique_ptr` and the test
    // keeps no handle on it. The vector must outlive the service.
    std::vector<std::string>* abiertos;
    explicit AbridorFalso(std::vector<std::string>* a) : abiertos(a) {}
    std::optional<std::string> abrir(const std::string& uri) override {
        abiertos->push_back("abrir " + uri);
        return std::nullopt;
    }
    std::optional<std::string> mostrar_en_carpeta(const std::string& ruta) override {
        abiertos->push_back("mostrar " + ruta);
        return std::nullopt;
    }
};

struct DialogosFalsos : Dialogos {
    // Read again at each call, so a test changes the next answer by assigning to its own vector.
    // An empty one stands for a cancelled dialog.
    std::vector<std::string>* respuesta;
    PeticionArchivos* ultima;
    DialogosFalsos(std::vector<std::string>* r, PeticionArchivos* u) : respuesta(r), ultima(u) {}
    void elegir_archivos(std::string_view, PeticionArchivos p,
                         std::function<void(std::vector<std::string>)> hecho) override {
        *ultima = p;
        hecho(*respuesta);
    }
    // The question's text chooses the answer: "si" is yes and anything else is no.
    void preguntar(std::string_view, PeticionMensaje p, std::function<void(bool)> hecho) override {
        hecho(p.texto == "si");
    }
};

// A temporary tree standing for the scope folders, with a file outside them.
class Servicios : public ::testing::Test {
  protected:
    void SetUp() override {
        raiz_ = fs::path(::testing::TempDir()) / ("servicios-" + std::to_string(::getpid()));
        fs::remove_all(raiz_);
        for (const char* c : {"tmp/quorvia-downloads", "data", "docs", "fuera"})
            fs::create_directories(raiz_ / c);
        std::ofstream(raiz_ / "fuera/secreto") << "no";
        // Filled by position. `fuera` is left out, which puts it outside the scope.
        carpetas_ = {(raiz_ / "tmp").string(), (raiz_ / "data").string(), (raiz_ / "docs").string()};
    }
    void TearDown() override { fs::remove_all(raiz_); }

    // Calls `servicio` as the bridge would for the window "main": with the scope the table grants.
    static std::optional<Respuesta> llamar(Servicio& servicio, const std::string& comando, json args) {
        LlamadaComando l{comando, std::move(args), "main"};
        l.ambito = tabla_permisos().decidir(comando, "main", true).value();
        // Stays empty when the service declines the command. The callback writes to this local, so
        // the answer has to arrive before `atender` returns.
        std::optional<Respuesta> r;
        if (!servicio.atender(l, [&](Respuesta x) { r = std::move(x); })) return std::nullopt;
        EXPECT_TRUE(r) << comando << " did not answer";
        return r;
    }
    // Joins without normalising, so "../../fuera/secreto" stays in the text and climbs out of the
    // scope when it is resolved. An empty name gives the folder with a trailing slash.
    std::string descarga(std::string_view nombre) const {
        return (raiz_ / "tmp/quorvia-downloads" / nombre).string();
    }

    fs::path raiz_;
    CarpetasAmbito carpetas_;
    // One set for both the dialog and the file service; with a set each, a picked path would stay
    // forbidden.
    RutasElegidas elegidas_;
    EjecutorTrabajo en_el_acto_ = [](std::function<void()> t) { t(); };
};

}  // namespace

TEST_F(Servicios, ArchivosEscribeLeeYBorraDentroDelAmbito) {
    ServicioArchivos fs_(carpetas_, en_el_acto_, elegidas_);
    const auto a = descarga("a.bin");
    // "AP8KYQ==" is the four bytes 00 ff 0a 61: a zero, a byte that is not UTF-8 and a line end
    // show that nothing is treated as text. The length is given below because the literal would
    // otherwise stop at the zero.
    EXPECT_EQ(llamar(fs_, "fs|write_file", {{"path", a}, {"data", "AP8KYQ=="}})->valor, nullptr);
    EXPECT_EQ(leer(a), std::string("\x00\xff\na", 4));
    EXPECT_EQ(llamar(fs_, "fs|read_file", {{"path", a}})->valor, "AP8KYQ==");
    EXPECT_EQ(llamar(fs_, "fs|write", {{"path", a}, {"contents", "uno"}})->error, "");
    EXPECT_EQ(llamar(fs_, "fs|write", {{"path", a}, {"contents", "+dos"}, {"append", true}})->error, "");
    EXPECT_EQ(llamar(fs_, "fs|read_text_file", {{"path", a}})->valor, "uno+dos");
    // the whole-file writes went through a file of their own that is gone now
    EXPECT_EQ(
        std::distance(fs::directory_iterator(raiz_ / "tmp/quorvia-downloads"), fs::directory_iterator()), 1);
    EXPECT_EQ(llamar(fs_, "fs|exists", {{"path", a}})->valor, true);
    EXPECT_EQ(llamar(fs_, "fs|remove", {{"path", a}})->error, "");
    EXPECT_EQ(llamar(fs_, "fs|exists", {{"path", a}})->valor, false);
    EXPECT_EQ(llamar(fs_, "fs|read_file", {{"path", a}})->error,
              "failed to read " + a + ": No such file or directory");
    // granted commands this service does not serve are left to the bridge ("not found")
    EXPECT_FALSE(llamar(fs_, "fs|open", {{"path", a}}));
}

TEST_F(Servicios, ArchivosRechazaYNoToca) {
    ServicioArchivos fs_(carpetas_, en_el_acto_, elegidas_);
    const auto secreto = (raiz_ / "fuera/secreto").string();
    const auto escapada = descarga("../../fuera/secreto");
    // The two paths name the same file, one plainly and one by climbing out of a granted folder.
    // `fs|exists` is refused as well, so it gives no hint of what lies outside.
    for (const auto& comando : {"fs|read_file", "fs|exists", "fs|remove", "fs|read_dir"})
        for (const auto& ruta : {secreto, escapada})
            EXPECT_EQ(llamar(fs_, comando, {{"path", ruta}})->error, "forbidden path: " + ruta) << comando;
    EXPECT_EQ(llamar(fs_, "fs|write_file", {{"path", escapada}, {"data", "eA=="}})->error,
              "forbidden path: " + escapada);
    EXPECT_EQ(leer(secreto), "no");

    struct Caso {
        std::string data;
        bool valida;
    };
    // Padding is compulsory and no blank or line end may split or follow the text: "YQ==" is
    // accepted and "YQ" is not, though both spell "a". The empty text is valid data of no bytes.
    for (const auto& c : std::vector<Caso>{{"", true},
                                           {"YQ==", true},
                                           {"YWI=", true},
                                           {"YQ", false},
                                           {"Y===", false},
                                           {"ab=c", false},
                                           {"YW I=", false},
                                           {"YWI=\n", false}}) {
        const auto r = llamar(fs_, "fs|write_file", {{"path", descarga("b")}, {"data", c.data}});
        EXPECT_EQ(r->ok, c.valida) << c.data << ": " << r->error;
        if (!c.valida) {
            EXPECT_EQ(r->error, "invalid args `data` for command `fs|write_file`: expected base64 text");
        }
    }
    // a failed write leaves nothing behind, neither the file nor its temporary
    const auto sin_carpeta = descarga("no-existe/x.txt");
    EXPECT_EQ(llamar(fs_, "fs|write", {{"path", sin_carpeta}, {"contents", "x"}})->error,
              "failed to write " + sin_carpeta + ": No such file or directory");
    // The folder passes the scope, so this failure is the system's and not a refusal.
    EXPECT_EQ(llamar(fs_, "fs|read_file", {{"path", descarga("")}})->error,
              "failed to read " + descarga("") + ": Is a directory");
}

TEST_F(Servicios, ArchivosCarpetas) {
    ServicioArchivos fs_(carpetas_, en_el_acto_, elegidas_);
    const auto conectores = (raiz_ / "docs/Power BI Desktop/Custom Connectors").string();
    EXPECT_FALSE(llamar(fs_, "fs|mkdir", {{"path", conectores}})->ok);  // no parent without "recursive"
    EXPECT_TRUE(llamar(fs_, "fs|mkdir", {{"path", conectores}, {"recursive", true}})->ok);
    EXPECT_TRUE(fs::is_directory(conectores));

    const auto sub = descarga("sub");
    fs::create_directories(sub + "/dentro");
    // Points to a folder outside the scope with a file in it, to catch a removal that follows
    // links.
    fs::create_directory_symlink(raiz_ / "fuera", sub + "/enlace");
    // The link is told as a link and not as a folder, although its target is one. JSON arrays
    // compare in order, so `dentro` must come before `enlace`.
    EXPECT_EQ(llamar(fs_, "fs|read_dir", {{"path", sub}})->valor,
              json::parse(R"([{"name":"dentro","isDirectory":true,"isFile":false,"isSymlink":false},
                              {"name":"enlace","isDirectory":false,"isFile":false,"isSymlink":true}])"));
    EXPECT_FALSE(llamar(fs_, "fs|remove", {{"path", sub}})->ok);  // not empty
    EXPECT_TRUE(fs::exists(sub));
    EXPECT_TRUE(llamar(fs_, "fs|remove", {{"path", sub}, {"recursive", true}})->ok);
    EXPECT_FALSE(fs::exists(sub));
    EXPECT_EQ(leer(raiz_ / "fuera/secreto"), "no");  // the link was removed, not followed
}

TEST_F(Servicios, UnaRutaElegidaEnElDialogoSePuedeEscribir) {
    // Outside all three scope folders, so the dialog has to open the way to it.
    std::vector<std::string> respuesta{(raiz_ / "fuera/informe.pdf").string()};
    PeticionArchivos ultima;
    ServicioDialogos dialogos(std::make_unique<DialogosFalsos>(&respuesta, &ultima), elegidas_);
    ServicioArchivos fs_(carpetas_, en_el_acto_, elegidas_);
    const auto elegida = respuesta[0];
    // Refused before the dialog, which shows that the success further down is due to the pick.
    EXPECT_EQ(llamar(fs_, "fs|write_file", {{"path", elegida}, {"data", "eA=="}})->error,
              "forbidden path: " + elegida);

    const auto r = llamar(dialogos, "dialog|save",
                          {{"title", "Guardar"},
                           {"defaultPath", "informe.pdf"},
                           {"filters", json::parse(R"([{"name":"PDF","extensions":["pdf"]}])")}});
    EXPECT_EQ(r->valor, elegida);
    EXPECT_TRUE(ultima.guardar);
    ASSERT_EQ(ultima.filtros.size(), 1u);
    EXPECT_EQ(ultima.filtros[0].extensiones, std::vector<std::string>{"pdf"});
    EXPECT_TRUE(llamar(fs_, "fs|write_file", {{"path", elegida}, {"data", "eA=="}})->ok);
    EXPECT_EQ(leer(elegida), "x");
    // only that file: its neighbours stay out of reach
    EXPECT_FALSE(llamar(fs_, "fs|read_file", {{"path", (raiz_ / "fuera/secreto").string()}})->ok);

    // a folder picked to open covers what is below it
    respuesta = {(raiz_ / "fuera").string()};
    EXPECT_EQ(llamar(dialogos, "dialog|open", {{"directory", true}})->valor, respuesta[0]);
    // The secret refused a moment ago is readable now, since it lies below the picked folder.
    EXPECT_EQ(llamar(fs_, "fs|read_text_file", {{"path", (raiz_ / "fuera/secreto").string()}})->valor, "no");

    respuesta = {};
    EXPECT_EQ(llamar(dialogos, "dialog|save", json::object())->valor, nullptr);  // cancelled
    respuesta = {"/a", "/b"};
    EXPECT_EQ(llamar(dialogos, "dialog|open", {{"multiple", true}})->valor, json({"/a", "/b"}));
    EXPECT_EQ(llamar(dialogos, "dialog|confirm", {{"message", "si"}})->valor, true);
    EXPECT_EQ(llamar(dialogos, "dialog|ask", {{"message", "no"}})->valor, false);
    // The fake says yes, yet a message has no outcome to report and answers null.
    EXPECT_EQ(llamar(dialogos, "dialog|message", {{"message", "si"}})->valor, nullptr);
    EXPECT_EQ(llamar(dialogos, "dialog|save", {{"filters", json::array({{{"name", "PDF"}}})}})->error,
              "invalid args `filters` for command `dialog|save`: expected objects with a name and a list of "
              "extensions");
}

TEST_F(Servicios, AbridorSoloPasaLoQueElAmbitoPermite) {
    std::vector<std::string> abiertos;
    ServicioAbridor abridor(std::make_unique<AbridorFalso>(&abiertos), carpetas_);
    const auto pdf = descarga("a b.pdf");
    std::ofstream(pdf) << "%PDF-";
    struct Caso {
        std::string comando;
        json args;
        std::string error;
    };
    // The scheme is matched without regard to case and passed on in lower case: "MAILTO:" arrives
    // as "mailto:". Opening and revealing are granted apart, so the PDF may be opened but not
    // shown in its folder.
    const std::vector<Caso> casos = {
        {"opener|open_url", {{"url", "MAILTO:ana@example.com"}}, ""},
        {"opener|open_url", {{"url", "https://example.com/x?y#z"}}, ""},
        {"opener|open_url", {{"url", "file:///etc/passwd"}}, "Not allowed to open url file:///etc/passwd"},
        {"opener|open_url", {{"url", "javascript:alert(1)"}}, "Not allowed to open url javascript:alert(1)"},
        {"opener|open_path", {{"path", pdf}}, ""},
        {"opener|open_path",
         {{"path", (raiz_ / "fuera/secreto").string()}},
         "Not allowed to open path " + (raiz_ / "fuera/secreto").string()},
        {"opener|reveal_item_in_dir", {{"path", pdf}}, "Not allowed to open path " + pdf},
    };
    for (const auto& c : casos)
        EXPECT_EQ(llamar(abridor, c.comando, c.args)->error, c.error) << c.args.dump();
    // Exactly the three allowed cases reached the desktop, in order; a refused one would show as
    // an extra entry. The path goes out as a file URI with its space as %20 and with links
    // resolved, hence `canonical` on the temporary root.
    EXPECT_EQ(abiertos,
              (std::vector<std::string>{
                  "abrir mailto:ana@example.com", "abrir https://example.com/x?y#z",
                  "abrir file://" + fs::canonical(raiz_).string() + "/tmp/quorvia-downloads/a%20b.pdf"}));
}

TEST_F(Servicios, RutasDeLasVariables) {
    ServicioRutas rutas(carpetas_);
    EXPECT_EQ(llamar(rutas, "path|resolve_directory", {{"directory", "$TEMP"}})->valor, carpetas_.temp);
    EXPECT_EQ(llamar(rutas, "path|resolve_directory", {{"directory", "$DOCUMENT"}})->valor,
              carpetas_.document);
    // An unknown variable is an error, not an empty path that a later join could build on.
    EXPECT_EQ(llamar(rutas, "path|resolve_directory", {{"directory", "$HOME"}})->error,
              "invalid args `directory` for command `path|resolve_directory`: unknown folder variable $HOME");
    EXPECT_EQ(llamar(rutas, "path|join", {{"paths", json::array({carpetas_.temp, "quorvia-downloads", "x"})}})
                  ->valor,
              carpetas_.temp + "/quorvia-downloads/x");
    EXPECT_EQ(
        llamar(rutas, "path|join", {{"paths", json::array({"a", 3})}})->error,
        "invalid args `paths` for command `path|join`: expected an array of strings, found a number in it");
}

TEST(RutasElegidas, ArchivosExactosYCarpetasConLoDeDebajo) {
    RutasElegidas e;
    e.anadir_archivo("/h/ana/informe.pdf");
    e.anadir_carpeta("/h/ana/proyecto");
    for (const char* si : {"/h/ana/informe.pdf", "/h/ana/proyecto", "/h/ana/proyecto/a/b"})
        EXPECT_TRUE(e.cubre(si)) << si;
    // Matching goes by whole path parts: `/h/ana/proyecto2` starts with the text of a picked
    // folder and is still not below it. Picking a child gives nothing on its parent `/h/ana`.
    for (const char* no : {"/h/ana/informe.pdf2", "/h/ana", "/h/ana/proyecto2", "/h/ana/otro.pdf"})
        EXPECT_FALSE(e.cubre(no)) << no;
}
