#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "contexto/tabla_permisos.h"
#include "despliegue.h"
#include "nucleo/ambitos.h"

using namespace quorvia;
namespace fs = std::filesystem;

TEST(Ambitos, Comodin) {
    struct Caso {
        std::string patron, texto;
        bool coincide;
    };
    const std::vector<Caso> casos = {
        {"main", "main", true},
        {"main", "main2", false},
        {"main", "mai", false},
        {"panel-*", "panel-", true},
        {"panel-*", "panel-x", true},
        {"panel-*", "panelx", false},
        {"panel-*", "panel", false},
        {"panel-*", "Panel-x", false},
        {"*", "", true},
        {"*.b*", "a.b.c.b", true},
        {"a*b*c", "abxbyc", true},
        {"a*b*c", "abxbyd", false},
        {"**", "x/y", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coincide_comodin(c.patron, c.texto), c.coincide) << c.patron << " ~ " << c.texto;
}

TEST(Ambitos, PatronesDeRuta) {
    struct Caso {
        std::string patron, ruta;
        bool coincide;
    };
    const std::vector<Caso> casos = {
        {"/t/d", "/t/d", true},      // a bare folder covers itself…
        {"/t/d", "/t/d/x", false},   // …and nothing below it
        {"/t/d/*", "/t/d/x", true},  // one level
        {"/t/d/*", "/t/d/x/y", false},
        {"/t/d/*", "/t/d", false},
        {"/t/d/**", "/t/d/x/y/z", true},  // any number of levels below
        {"/t/d/**", "/t/d", false},       // but at least one
        {"/t/d/*.pdf", "/t/d/a.pdf", true},
        {"/t/d/*.pdf", "/t/d/a.pdf/b", false},
        {"/t/d/**/c", "/t/d/a/b/c", true},
        {"/t/d/**/c", "/t/d/c", false},
        {"/t/d*", "/t/d-evil", true},  // "*" is any text, so only within its level
        {"/t/d", "/t/d-evil", false},
        {"t/d", "t/d", false},  // relative on either side covers nothing
    };
    for (const auto& c : casos)
        EXPECT_EQ(coincide_patron_ruta(c.patron, c.ruta), c.coincide) << c.patron << " ~ " << c.ruta;

    const CarpetasAmbito carpetas{"/tmp", "/home/ana/.local/share/com.varnok.quorvia", ""};
    EXPECT_EQ(expandir_variable("$TEMP/quorvia-downloads/*", carpetas), "/tmp/quorvia-downloads/*");
    EXPECT_EQ(expandir_variable("$APPDATA", carpetas), "/home/ana/.local/share/com.varnok.quorvia");
    EXPECT_EQ(expandir_variable("$TEMPORAL/x", carpetas), std::nullopt);
    EXPECT_EQ(expandir_variable("/tmp/x", carpetas), std::nullopt);
    // an unknown documents folder must not turn "$DOCUMENT/x" into "/x"
    EXPECT_EQ(expandir_variable("$DOCUMENT/Power BI Desktop", carpetas), std::nullopt);
}

TEST(Ambitos, AnalisisEstrictoDeUrl) {
    const auto u = analizar_url("HTTPS://App.Quorvia.Example:443/a/%2e%2e/b?c=1#d");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->protocolo, "https");
    EXPECT_EQ(u->host, "app.quorvia.example");
    EXPECT_EQ(u->puerto, "");
    EXPECT_EQ(u->ruta, "/b");
    EXPECT_EQ(u->consulta, "c=1");
    EXPECT_EQ(u->fragmento, "d");
    EXPECT_EQ(u->texto, "https://app.quorvia.example/b?c=1#d");
    EXPECT_EQ(analizar_url("http://localhost:8020")->texto, "http://localhost:8020/");
    EXPECT_EQ(analizar_url("mailto:ana@example.com")->texto, "mailto:ana@example.com");
    EXPECT_EQ(analizar_url("tel:+34 600 000 000")->texto, "tel:+34%20600%20000%20000");
    EXPECT_EQ(analizar_url("https://quorvia.example/a b")->ruta, "/a%20b");
    for (const char* mala : {"", "no es una url", "https://", "https:///x", "http:x", "https://a b/",
                             "https://quorvia.example\\@evil.com/", "https://evil.com%2F.quorvia.example/",
                             "https://quorvia.example./", "https://a..quorvia.example/",
                             "https://ev\til.com/", "https://quorvia.example:99999/"})
        EXPECT_FALSE(analizar_url(mala)) << mala;
}

namespace {

// A temporary tree standing for the three folders, with links that point out of the scopes.
class ArbolAmbitos : public ::testing::Test {
  protected:
    void SetUp() override {
        raiz_ = fs::path(::testing::TempDir()) / ("ambitos-" + std::to_string(::getpid()));
        fs::remove_all(raiz_);
        for (const char* c :
             {"tmp/quorvia-downloads/sub", "tmp/quorvia-downloads-evil", "data/com.varnok.quorvia",
              "docs/Power BI Desktop/Custom Connectors", "secreto"})
            fs::create_directories(raiz_ / c);
        for (const char* f : {"tmp/quorvia-downloads/a.pdf", "tmp/otro.txt", "secreto/clave",
                              "data/com.varnok.quorvia/vault.hold"})
            std::ofstream(raiz_ / f) << "x";
        const auto descargas = raiz_ / "tmp/quorvia-downloads";
        fs::create_directory_symlink(raiz_ / "secreto", descargas / "fuera");
        fs::create_symlink(raiz_ / "secreto/clave", descargas / "clave.pdf");
        fs::create_symlink(raiz_ / "no-existe", descargas / "colgante");
        fs::create_symlink(descargas / "a.pdf", descargas / "sub/dentro.pdf");
        // the temporary folder itself reached through a link, as a TMPDIR may be
        fs::create_directory_symlink(raiz_ / "tmp", raiz_ / "tmp-enlace");
        carpetas_ =
            carpetas_resueltas({(raiz_ / "tmp-enlace").string(), (raiz_ / "data/com.varnok.quorvia").string(),
                                (raiz_ / "docs").string()});
    }
    void TearDown() override { fs::remove_all(raiz_); }

    // "$TEMP/…", "$APPDATA/…", "$DOCUMENT/…" written as the page would after resolving the folder.
    std::string ruta(std::string_view r) const {
        for (const auto& [variable, carpeta] :
             {std::pair{"$TEMP", "tmp-enlace"}, std::pair{"$APPDATA", "data/com.varnok.quorvia"},
              std::pair{"$DOCUMENT", "docs"}})
            if (r.starts_with(variable))
                return (raiz_ / carpeta).string() + std::string(r.substr(std::string_view(variable).size()));
        return std::string(r);
    }

    fs::path raiz_;
    CarpetasAmbito carpetas_;
};

}  // namespace

TEST_F(ArbolAmbitos, RutasDeCadaComandoContraSusAmbitos) {
    struct Caso {
        std::string comando, ruta;
        bool permitida;
    };
    const std::string largo(300, 'x');
    const std::vector<Caso> casos = {
        // the global file-system scope
        {"fs|read_file", "$TEMP/quorvia-downloads/a.pdf", true},
        {"fs|read_dir", "$TEMP/quorvia-downloads", true},
        {"fs|write_file", "$TEMP/quorvia-downloads/sub/nuevo/y.txt", true},
        {"fs|read_file", "$TEMP/otro.txt", false},
        {"fs|read_dir", "$TEMP", false},
        {"fs|read_file", "$TEMP/quorvia-downloads-evil/x", false},
        {"fs|read_file", "$APPDATA/vault.hold", true},
        {"fs|read_dir", "$APPDATA", false},
        {"fs|read_file", "$APPDATA/a/b/c", true},
        {"fs|mkdir", "$DOCUMENT/Power BI Desktop", true},
        {"fs|mkdir", "$DOCUMENT/Power BI Desktop/Custom Connectors", true},
        {"fs|write_file", "$DOCUMENT/Power BI Desktop/Custom Connectors/Quorvia.mez", true},
        {"fs|write_file", "$DOCUMENT/Power BI Desktop/otro.txt", false},
        {"fs|write_file", "$DOCUMENT/x.txt", false},
        {"fs|read_file", "/etc/passwd", false},
        // ".." never climbs out, however it is written
        {"fs|read_file", "$TEMP/quorvia-downloads/../otro.txt", false},
        {"fs|read_file", "$TEMP/quorvia-downloads/sub/../../../secreto/clave", false},
        {"fs|read_file", "$TEMP/quorvia-downloads/sub/../a.pdf", true},
        {"fs|read_file", "$APPDATA/../../secreto/clave", false},
        // an encoded separator or dot is a plain character of one name, so it stays where it is
        {"fs|read_file", "$TEMP/quorvia-downloads/..%2F..%2Fsecreto%2Fclave", true},
        {"fs|read_file", "$TEMP/quorvia-downloads/%2e%2e/otro.txt", true},
        {"fs|read_file", "$TEMP/quorvia-downloads/%FF%FE.txt", true},
        {"fs|read_file", "$TEMP/quorvia-downloads/\xff\xfe.txt", true},
        {"fs|read_file", "$TEMP/quorvia-downloads/\xff/../../otro.txt", false},
        // links are followed before the check
        {"fs|read_file", "$TEMP/quorvia-downloads/fuera/clave", false},
        {"fs|read_dir", "$TEMP/quorvia-downloads/fuera", false},
        {"fs|read_file", "$TEMP/quorvia-downloads/clave.pdf", false},
        {"fs|write_file", "$TEMP/quorvia-downloads/colgante", false},
        {"fs|mkdir", "$TEMP/quorvia-downloads/colgante/x", false},
        {"fs|read_file", "$TEMP/quorvia-downloads/sub/dentro.pdf", true},
        // not a path the check can judge
        {"fs|read_file", "quorvia-downloads/a.pdf", false},
        {"fs|read_file", "", false},
        {"fs|read_file", "file:///etc/passwd", false},
        {"fs|read_file", "$TEMP/quorvia-downloads/" + largo, false},
        {"fs|read_file", std::string("$TEMP/quorvia-downloads/a.pdf\0/../../../otro.txt", 48), false},
        // command scopes: the opener opens downloads only, removal adds the data folder's own scope
        {"opener|open_path", "$TEMP/quorvia-downloads/a.pdf", true},
        {"opener|open_path", "$TEMP/quorvia-downloads/sub/dentro.pdf", true},
        {"opener|open_path", "$TEMP/quorvia-downloads", false},
        {"opener|open_path", "$APPDATA/vault.hold", false},
        {"opener|open_path", "$TEMP/quorvia-downloads/clave.pdf", false},
        {"opener|reveal_item_in_dir", "$TEMP/quorvia-downloads/a.pdf", false},  // its grant has no scope
        {"fs|remove", "$APPDATA/vault.hold", true},
        {"fs|remove", "$TEMP/otro.txt", false},
        {"fs|remove", "$TEMP/quorvia-downloads/a.pdf", true},
        {"fs|exists", "$APPDATA/com.varnok.quorvia/x", true},
    };
    for (const auto& c : casos) {
        const auto ambito = tabla_permisos().decidir(c.comando, "main", true);
        ASSERT_TRUE(ambito) << c.comando;
        const auto r = ruta_en_ambito(*ambito, ruta(c.ruta), carpetas_);
        EXPECT_EQ(r.has_value(), c.permitida) << c.comando << " " << c.ruta.substr(0, 80);
        // what the service acts on never lies outside the tree
        if (r) {
            EXPECT_TRUE(r->starts_with(fs::canonical(raiz_).string() + "/")) << *r;
        }
    }
    // the service works on the resolved form, not on what the page wrote
    const auto ambito = tabla_permisos().decidir("fs|read_file", "panel-x", true);
    EXPECT_EQ(ruta_en_ambito(*ambito, ruta("$TEMP/quorvia-downloads/sub/../a.pdf"), carpetas_),
              fs::canonical(raiz_ / "tmp/quorvia-downloads/a.pdf").string());
}

// "{d}" in a case stands for the product's web domain of the deployment settings, "{D}" for it in
// capitals.
std::string con_dominio(std::string url) {
    std::string mayusculas(despliegue::kDominioWeb);
    for (auto& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [marca, dominio] :
         {std::pair{"{d}", std::string(despliegue::kDominioWeb)}, std::pair{"{D}", mayusculas}})
        for (auto i = url.find(marca); i != std::string::npos; i = url.find(marca))
            url.replace(i, 3, dominio);
    return url;
}

TEST(Ambitos, UrlsDeCadaComandoContraSusAmbitos) {
    struct Caso {
        std::string comando, url;
        bool permitida;
    };
    const std::vector<Caso> casos = {
        // the service's servers: the product's domain and its sub-domains over https, the development server
        {"http|fetch", "https://{d}/", true},
        {"http|fetch", "https://app.{d}/QuorviaWeb/rest/x?y=1#z", true},
        {"http|fetch", "https://a.b.{d}/", true},
        {"http|fetch", "HTTPS://APP.{D}/x", true},
        {"http|fetch", "https://{d}:443/", true},
        {"http|fetch", "https://user:pass@app.{d}/", true},
        {"http|fetch", "https://{d}/%2e%2e/%2e%2e/x", true},
        {"http|fetch", "http://localhost:8020/qvkelo-dev/", true},
        {"http|fetch", "http://127.0.0.1:8020/auth/rest/auth", true},
        {"http|fetch_cancel_body", "http://LOCALHOST:8020", true},
        {"http|fetch", "http://localhost:8021/qvkelo-dev/", false},
        {"http|fetch", "http://localhost/qvkelo-dev/", false},
        {"http|fetch", "https://localhost:8020/", false},
        {"http|fetch", "https://{d}:8443/", false},
        {"http|fetch", "http://{d}/", false},
        {"http|fetch", "https://evil{d}/", false},
        {"http|fetch", "https://{d}.evil.com/", false},
        {"http|fetch", "https://evil.com/.{d}/", false},
        {"http|fetch", "https://evil.com/?.{d}/", false},
        {"http|fetch", "https://evil.com#.{d}/", false},
        {"http|fetch", "https://{d}@evil.com/", false},
        {"http|fetch", "https://{d}\\@evil.com/", false},
        {"http|fetch", "https://evil.com%2F.{d}/", false},
        {"http|fetch", "https://[::1]:8020/", false},
        {"http|fetch", "https://{d}./", false},
        {"http|fetch", "file:///etc/passwd", false},
        {"http|fetch", "no es una url", false},
        // the opener's global scope
        {"opener|open_url", "mailto:ana@example.com", true},
        {"opener|open_url", "MAILTO:ana@example.com", true},
        {"opener|open_url", "tel:+34600000000", true},
        {"opener|open_url", "tel:+34 600 000 000", true},
        {"opener|open_url", "http://example.com/x", true},
        {"opener|open_url", "https://example.com", true},
        {"opener|open_url", "http://localhost:8020/", false},  // a written host means its default port
        // and the servers of the deployment settings, on their own ports (the demo's local service)
        {"opener|open_url", std::string(despliegue::kUrlProduccion) + "/sso/estado", true},
        {"opener|open_url", std::string(despliegue::kUrlPruebas) + "/", true},
        {"opener|open_url", "file:///etc/passwd", false},
        {"opener|open_url", "javascript:alert(1)", false},
        {"opener|open_url", "data:text/html,x", false},
        {"opener|open_url", "quorvia://auth/callback", false},
        {"opener|open_url", "mailto://evil.com/", false},
        {"opener|open_url", "ftp://example.com/", false},
        {"opener|open_url", "", false},
        // a service without URL entries allows none
        {"fs|read_file", "https://{d}/", false},
    };
    for (const auto& c : casos) {
        const auto ambito = tabla_permisos().decidir(c.comando, "main", true);
        ASSERT_TRUE(ambito) << c.comando;
        const auto url = con_dominio(c.url);
        EXPECT_EQ(url_en_ambito(*ambito, url).has_value(), c.permitida) << c.comando << " " << url;
    }
}
