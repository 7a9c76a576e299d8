// Interoperability with Debian's minisign: keys and signatures made by the tool at run time.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <cinttypes>

#include <cinttypes>
#include <fstream>
#include <sstream>

#include "nucleo/firma_minisign.h"

using namespace quorvia;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as "".
std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
void escribir(const std::string& ruta, std::string_view datos) {
    // The temporary stream is closed at the end of the statement, so the tool finds the whole
    // file.
    std::ofstream(ruta, std::ios::binary) << datos;
}
std::string base64(std::string_view datos) {
    gchar* b = g_base64_encode(reinterpret_cast<const guchar*>(datos.data()), datos.size());
    std::string r(b);
    g_free(b);
    return r;
}
// The signature algorithm of a signature file: the first two bytes of its second line.
std::string algoritmo(const std::string& archivo) {
    // Four Base64 characters decode to three bytes, of which two are kept: a line that starts with
    // "RWQ" gives "Ed", and "RUQ" gives "ED".
    gsize n = 0;
    guchar* b = g_base64_decode(archivo.substr(archivo.find('\n') + 1, 4).c_str(), &n);
    std::string r(reinterpret_cast<char*>(b), std::min<gsize>(n, 2));
    g_free(b);
    return r;
}
// A view without ownership: the string has to outlive it. A temporary such as `paquete_ + "x"`
// lasts until the end of the full expression, which covers the call.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Gives each test a fresh folder with two key pairs, a and b, and a made-up package. Signatures
// are made on demand by firmar().
class Minisign : public ::testing::Test {
  protected:
    void SetUp() override {
        gchar* c = g_dir_make_tmp("quorvia-minisign-XXXXXX", nullptr);
        // With no folder, SetUp stops here and the test body does not run.
        ASSERT_TRUE(c);
        carpeta_ = c;
        g_free(c);
        // -W makes keys without a password, so the tool does not stop to ask for one.
        for (const char* k : {"a", "b"})
            minisign({"-G", "-W", "-p", ruta(std::string(k) + ".pub"), "-s", ruta(std::string(k) + ".key")});
        paquete_ = std::string("!<arch>\ndebian-binary   ") + std::string(70000, '\x5a') + "fin";
        escribir(ruta("p.deb"), paquete_);
    }
    void TearDown() override {
        // g_rmdir removes only an empty folder, so a file that a new test creates has to be added
        // to this list.
        for (const char* f : {"a.pub", "a.key", "b.pub", "b.key", "p.deb", "p.deb.minisig"})
            g_remove(ruta(f).c_str());
        g_rmdir(carpeta_.c_str());
    }

    std::string ruta(const std::string& nombre) const { return carpeta_ + "/" + nombre; }

    void minisign(std::vector<std::string> args) {
        // The program name goes in before argv is built, because argv points into these strings
        // and a later insertion would leave it dangling.
        args.insert(args.begin(), "minisign");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        gint estado = -1;
        GError* error = nullptr;
        const bool ok = g_spawn_sync(nullptr, argv.data(), nullptr,
                                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr,
                                     nullptr, nullptr, nullptr, &estado, &error);
        // An ASSERT in a helper leaves only the helper: the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(ok) << "minisign cannot be run (scripts/setup installs it): "
                        << (error ? error->message : "");
        ASSERT_TRUE(g_spawn_check_wait_status(estado, nullptr)) << "minisign " << args[1] << " failed";
    }

    // The Base64 of the signature file that `clave` makes over the package.
    std::string firmar(const std::string& clave, bool legado,
                       const std::string& comentario = "fichero p.deb") {
        // The tool writes p.deb.minisig again on each call, so callers get the content and not the
        // path.
        std::vector<std::string> args{"-S", "-s",      ruta(clave + ".key"), "-m", ruta("p.deb"),
                                      "-t", comentario};
        if (legado) args.push_back("-l");
        minisign(args);
        return leer(ruta("p.deb.minisig"));
    }
    ClavePublicaMinisign clave(const std::string& k) {
        // The reader expects the whole key file, comment line included, wrapped once more in
        // Base64.
        return leer_clave_publica_minisign(base64(leer(ruta(k + ".pub"))));
    }

    // Turns the outcome into text, so success and failure compare alike. An exception other than
    // ErrorMinisign passes through and fails the test.
    std::string error_de(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErrorMinisign& e) {
            return e.what();
        }
        return "(verified)";
    }

    std::string carpeta_;
    std::string paquete_;
};

}  // namespace

TEST_F(Minisign, AmbasClasesDeFirmaVerifican) {
    for (bool legado : {false, true}) {
        const auto archivo = firmar("a", legado);
        // the tool's default is the prehashed kind; -l makes a legacy one
        EXPECT_EQ(algoritmo(archivo), legado ? "Ed" : "ED");
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), base64(archivo), bytes(paquete_)); }),
                  "(verified)")
            << (legado ? "legacy" : "prehashed");
    }
}

TEST_F(Minisign, RechazosConSusTextos) {
    for (bool legado : {false, true}) {
        SCOPED_TRACE(legado ? "legacy" : "prehashed");
        const auto archivo = firmar("a", legado);
        const auto firma = base64(archivo);

        // Signed with a and checked against b: the key ids differ, which has its own text, apart
        // from that of a bad signature.
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("b"), firma, bytes(paquete_)); }),
                  kTextoOtraClaveMinisign);

        auto alterado = paquete_;
        // One bit in the middle of the filler, 0x5a to 0x5b, with the length unchanged.
        alterado[alterado.size() / 2] ^= 1;
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), firma, bytes(alterado)); }),
                  kTextoVerificacionMinisign);
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), firma, bytes(paquete_ + "x")); }),
                  kTextoVerificacionMinisign);

        // A trusted comment changed after signing breaks the global signature only.
        auto comentario = archivo;
        // Both comments are 13 characters long, so the file stays well formed.
        comentario.replace(comentario.find("fichero p.deb"), 13, "fichero q.deb");
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), base64(comentario), bytes(paquete_)); }),
                  kTextoVerificacionMinisign);

        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), "no es base64!", bytes(paquete_)); }),
                  kTextoFirmaNoBase64);
        // Without its first character the length is no longer a multiple of four.
        EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), firma.substr(1), bytes(paquete_)); }),
                  kTextoFirmaNoBase64);

        // Well-formed Base64 around a file that is not a minisign signature.
        const std::string primera = archivo.substr(0, archivo.find('\n') + 1);
        // In order: no lines at all, no trusted comment, a second line that is not Base64, one
        // that decodes to 10 bytes with no room for a signature, and a first line with the wrong
        // prefix.
        for (const std::string& roto :
             {std::string("hola"), archivo.substr(0, archivo.rfind("trusted comment")),
              primera + "RWQ!!!!\n" + archivo.substr(archivo.find("trusted comment")),
              primera + base64("Ed12345678") + "\n" + archivo.substr(archivo.find("trusted comment")),
              "untrusted: x\n" + archivo.substr(primera.size())})
            EXPECT_EQ(error_de([&] { verificar_minisign(clave("a"), base64(roto), bytes(paquete_)); }),
                      kTextoCodificacionMinisign)
                << roto;
    }
}

TEST_F(Minisign, ClavePublica) {
    const auto archivo = leer(ruta("a.pub"));
    const auto c = clave("a");
    // The key line: algorithm, key id and key (42 bytes) in Base64; the comment above it varies with the id.
    const auto primera = archivo.find('\n') + 1;
    EXPECT_EQ(archivo.find('\n', primera) - primera, 56u) << archivo;
    // The key id is printed in the file's comment as one hexadecimal number, without leading zeros.
    std::uint64_t valor = 0;
    // The id is stored lowest byte first, so the loop starts at id[7] to make it the top byte of
    // the number.
    for (int i = 7; i >= 0; --i) valor = (valor << 8) | c.id[i];
    // Sixteen hexadecimal digits and the terminator.
    char id[17];
    std::snprintf(id, sizeof id, "%" PRIX64, valor);
    EXPECT_NE(archivo.find("minisign public key " + std::string(id) + "\n"), std::string::npos) << archivo;

    EXPECT_EQ(error_de([] { leer_clave_publica_minisign("%%%"); }), kTextoClaveNoBase64);
    // "" is valid Base64 for zero bytes, so it fails one step later than "%%%", as a malformed
    // key.
    EXPECT_EQ(error_de([] { leer_clave_publica_minisign(""); }), kTextoCodificacionMinisign);
    // The key line alone, without the comment above it, is refused as well.
    EXPECT_EQ(error_de([&] { leer_clave_publica_minisign(base64(archivo.substr(archivo.find('\n') + 1))); }),
              kTextoCodificacionMinisign);
    // a signature file is no public key
    EXPECT_EQ(error_de([&] { leer_clave_publica_minisign(base64(firmar("a", false))); }),
              kTextoCodificacionMinisign);
}
