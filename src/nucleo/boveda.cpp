/*
 * Runs the vault commands on snapshots held open in memory. A call passes from path check to open
 * vault, then to client and record, and each step relies on the one before. Changes touch only the
 * state in memory until "save" writes the whole vault with the key kept since "initialize". One
 * mutex covers both the commands and the early opening, so an "initialize" that arrives during the
 * latter waits for it and can then use its result.
 */
#include "nucleo/boveda.h"

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>

#include "nucleo/clave_boveda.h"
#include "nucleo/instantanea_boveda.h"
#include "nucleo/lector_argumentos.h"

namespace quorvia {

namespace {

using nlohmann::json;

// Accepts JSON integers from 0 to 255; a number written as 3.0 is a float and is refused.
Bytes leer_bytes(const LectorArgumentos& a, std::string_view clave) {
    const auto& v = a.valor(clave);
    if (!v.is_array()) a.fallar(clave, "expected an array of bytes, found " + describir_tipo(v));
    Bytes r;
    r.reserve(v.size());
    for (const auto& e : v) {
        if (!e.is_number_integer() || e.get<std::int64_t>() < 0 || e.get<std::int64_t>() > 255)
            a.fallar(clave, "expected an array of bytes, found " + describir_tipo(e) + " in it");
        r.push_back(static_cast<std::uint8_t>(e.get<std::int64_t>()));
    }
    return r;
}

Bytes bytes_de(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

json como_json(const Bytes& b) {
    return json(b);
}

// One carry is enough while both nanos are below 1e9: 1 s 700,000,000 plus 2 s 600,000,000 gives 4
// s 300,000,000.
Duracion sumar(Duracion t, const Duracion& d) {
    t.segundos += d.segundos;
    t.nanos += d.nanos;
    if (t.nanos >= 1'000'000'000) {
        t.nanos -= 1'000'000'000;
        ++t.segundos;
    }
    return t;
}

}  // namespace

Boveda::Boveda(std::string carpeta_datos, std::string ruta_sal, int factor_trabajo, Reloj reloj)
    : carpeta_datos_(std::move(carpeta_datos)),
      ruta_sal_(std::move(ruta_sal)),
      factor_trabajo_(factor_trabajo),
      reloj_(std::move(reloj)) {}

// Compares paths as text, without resolving links. With the data folder "/d", "/d/a.hold" passes,
// while "/d/x/../a.hold" and "/d/.hold" are refused. A trailing slash in carpeta_datos_ would make
// every path fail, since parent_path() has none.
std::string Boveda::ruta_admitida(const std::string& ruta) const {
    const std::filesystem::path p(ruta);
    const auto nombre = p.filename().string();
    if (p.lexically_normal() != p || p.parent_path() != std::filesystem::path(carpeta_datos_) ||
        nombre.size() <= 5 || !nombre.ends_with(".hold") || nombre.starts_with("."))
        throw std::runtime_error("snapshot path not allowed: " + ruta);
    return ruta;
}

std::optional<Boveda::FirmaArchivo> Boveda::firma_archivo(const std::string& ruta) {
    struct stat st {};
    if (stat(ruta.c_str(), &st) != 0) return std::nullopt;
    return FirmaArchivo{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void Boveda::abrir_por_adelantado(const std::string& ruta_instantanea, MemoriaSegura contrasena) {
    std::lock_guard l(cerrojo_);
    adelantada_.reset();
    try {
        const auto ruta = ruta_admitida(ruta_instantanea);
        // Taken before the file is read and compared again afterwards, so the signature kept
        // belongs to the content that was read. No signature means no file, and a vault already
        // open is left alone.
        const auto firma = firma_archivo(ruta);
        if (!firma || abiertas_.contains(ruta)) return;
        auto clave = derivar_clave_boveda(contrasena, ruta_sal_);
        auto estado = leer_instantanea(leer_archivo_instantanea(ruta), clave);
        // Read after a save renamed a new file in: that one is opened when the page asks.
        if (firma_archivo(ruta) != firma) return;
        adelantada_.emplace(
            Adelantada{ruta, std::move(contrasena), *firma, {std::move(clave), std::move(estado)}});
    } catch (const std::exception&) {
        // The page's own opening meets the same failure and reports it.
    }
}

std::optional<Boveda::Abierta> Boveda::tomar_adelantada(const std::string& ruta,
                                                        const MemoriaSegura& contrasena) {
    if (!adelantada_) return std::nullopt;
    // Moved out before the checks, so an early opening serves one attempt at most, whether or not
    // it matches.
    Adelantada a = std::move(*adelantada_);
    adelantada_.reset();
    // The sizes must be equal before sodium_memcmp, which reads the same number of bytes from both
    // sides.
    if (a.ruta != ruta || a.contrasena.tamano() != contrasena.tamano() || firma_archivo(ruta) != a.firma)
        return std::nullopt;
    const auto x = a.contrasena.leer();
    const auto y = contrasena.leer();
    if (sodium_memcmp(x.bytes().data(), y.bytes().data(), x.bytes().size()) != 0) return std::nullopt;
    return std::move(a.abierta);
}

// The reference stays valid while other vaults are added, because map nodes do not move, but it
// may be used only under cerrojo_.
Boveda::Abierta& Boveda::abierta(const std::string& ruta) {
    const auto it = abiertas_.find(ruta);
    if (it == abiertas_.end()) throw std::runtime_error("vault not initialized for " + ruta);
    return it->second;
}

ClienteBoveda& Boveda::cliente(Abierta& a, const std::string& nombre) {
    auto* c = a.estado.cliente(identificador_cliente(nombre));
    if (!c) throw std::runtime_error("client not found: " + nombre);
    return *c;
}

// Expects a name that es_comando accepts, since the first six characters are cut off unchecked.
// Arguments are read in stages, so an unknown command is reported as such only after its path,
// client and key have been accepted.
Respuesta Boveda::ejecutar(const LlamadaComando& llamada) {
    const std::string_view comando = std::string_view(llamada.nombre).substr(6);
    LectorArgumentos a(llamada.nombre, llamada.argumentos);
    std::lock_guard l(cerrojo_);
    if (comando == "execute_procedure")
        return Respuesta::fallo("vault procedures are not available in this program");
    const auto ruta = ruta_admitida(a.texto("snapshotPath"));

    if (comando == "initialize") {
        std::string texto = a.texto("password");
        const auto contrasena = MemoriaSegura::copiar(texto);
        borrar(texto);
        abiertas_.erase(ruta);  // a failed opening leaves nothing of an earlier one
        if (auto adelantada = tomar_adelantada(ruta, contrasena)) {
            abiertas_.emplace(ruta, std::move(*adelantada));
            return Respuesta::exito();
        }
        // Derived even when there is no snapshot yet, because the first "save" of the new vault
        // needs the key.
        auto clave = derivar_clave_boveda(contrasena, ruta_sal_);
        EstadoBoveda estado;
        std::error_code ec;
        if (std::filesystem::exists(ruta, ec))
            estado = leer_instantanea(leer_archivo_instantanea(ruta), clave);
        // emplace would keep an existing entry; the erase above ensures there is none.
        abiertas_.emplace(ruta, Abierta{std::move(clave), std::move(estado)});
        return Respuesta::exito();
    }

    auto& v = abierta(ruta);
    if (comando == "save") {
        guardar_instantanea(ruta, escribir_instantanea(v.estado, v.clave, factor_trabajo_));
        return Respuesta::exito();
    }
    const auto nombre = a.texto("client");
    if (comando == "load_client") {
        // Called only for its exception when the client is missing; nothing needs loading, as the
        // whole snapshot is already in memory.
        cliente(v, nombre);
        return Respuesta::exito();
    }
    if (comando == "create_client") {
        const auto id = identificador_cliente(nombre);
        if (!v.estado.cliente(id)) {
            ClienteBoveda c;
            c.id = id;
            c.creado = Duracion::desde_epoca(reloj_());
            v.estado.clientes.push_back(std::move(c));
        }
        return Respuesta::exito();
    }
    auto& c = cliente(v, nombre);
    if (comando == "save_secret") {
        // All three arguments are read before the old secret is erased, so a malformed one leaves
        // the stored secret as it was.
        SecretoBoveda s{leer_bytes(a, "vault"), leer_bytes(a, "recordPath"),
                        BytesBorrables(leer_bytes(a, "secret"))};
        std::erase_if(c.secretos,
                      [&](const auto& e) { return e.boveda == s.boveda && e.registro == s.registro; });
        c.secretos.push_back(std::move(s));
        return Respuesta::exito();
    }
    // This is the record's key within the client, not the vault key.
    const auto clave = bytes_de(a.texto("key"));
    const auto ahora = Duracion::desde_epoca(reloj_());
    if (comando == "get_store_record") {
        const auto it = c.registros.find(clave);
        // A record expires at the very instant of its caducidad. It reads as null from then on but
        // stays in the map until it is replaced or removed.
        if (it == c.registros.end() || (it->second.caducidad && *it->second.caducidad <= ahora))
            return Respuesta::exito();
        return Respuesta::exito(como_json(*it->second.valor));
    }
    if (comando == "save_store_record") {
        RegistroBoveda r{BytesBorrables(leer_bytes(a, "value")), std::nullopt};
        if (const auto* vida = a.opcional("lifetime")) {
            const LectorArgumentos d(llamada.nombre + " lifetime", *vida);
            const double s = d.numero("secs"), n = d.numero("nanos");
            // The bound on n keeps the single carry in sumar sufficient. Fractions are cut off
            // below, so 1.9 secs counts as 1.
            if (s < 0 || n < 0 || n >= 1e9) a.fallar("lifetime", "a duration out of range");
            r.caducidad = sumar(ahora, {static_cast<std::uint64_t>(s), static_cast<std::uint32_t>(n)});
        }
        // Replaces the whole record, expiry included: saving again without "lifetime" makes an
        // expiring record permanent.
        c.registros.insert_or_assign(clave, std::move(r));
        return Respuesta::exito();
    }
    if (comando == "remove_store_record") {
        const auto it = c.registros.find(clave);
        if (it == c.registros.end()) return Respuesta::exito();
        // Copied out first, since erase invalidates the iterator. Expiry is not checked here, so
        // an expired record is still returned.
        auto valor = como_json(*it->second.valor);
        c.registros.erase(it);
        return Respuesta::exito(std::move(valor));
    }
    return Respuesta::fallo(texto_comando_no_encontrado(llamada.nombre));
}

}  // namespace quorvia
