/*
 * Turns the text of an update response into a ManifiestoActualizacion or throws
 * ErrorActualizacion. The nesting is checked first, then the text is parsed, then version, date,
 * notes and package are read in turn. A response either lists packages under `platforms` or
 * carries a single `url` and `signature` at the top level. The signature is only carried along as
 * text here, not verified.
 */
#include "nucleo/manifiesto_actualizacion.h"

#include <glib.h>

#include "nucleo/json_estricto.h"

namespace quorvia {

namespace {

using nlohmann::json;

[[noreturn]] void no_deserializable(std::string_view motivo) {
    throw ErrorActualizacion("failed to deserialize update response: " + std::string(motivo));
}

// nullptr means the key is absent; a key holding JSON null gives a pointer to that null, so
// callers that treat both alike test for it.
const json* campo(const json& objeto, std::string_view clave) {
    const auto it = objeto.find(clave);
    return it == objeto.end() ? nullptr : &*it;
}

std::optional<std::string> texto_opcional(const json& objeto, std::string_view clave) {
    const json* v = campo(objeto, clave);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) no_deserializable("`" + std::string(clave) + "` is not a string");
    return v->get<std::string>();
}

std::string texto_requerido(const json& objeto, std::string_view clave, std::string_view donde) {
    auto t = texto_opcional(objeto, clave);
    if (!t) no_deserializable("missing field `" + std::string(clave) + "`" + std::string(donde));
    return *t;
}

bool es_rfc3339(const std::string& t) {
    // GLib reads ISO 8601 more loosely; RFC 3339 also wants the full date, a "T" and a zone.
    if (t.size() < 20 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != 't' && t[10] != ' '))
        return false;
    // The search starts at index 19, just past the seconds, so the dashes of the date are not
    // taken for an offset: in 2024-05-01T10:00:00+02:00 the plus sign is at 19.
    const char ultimo = t.back();
    if (ultimo != 'Z' && ultimo != 'z' && t.find_first_of("+-", 19) == std::string::npos) return false;
    GDateTime* fecha = g_date_time_new_from_iso8601(t.c_str(), nullptr);
    if (!fecha) return false;
    g_date_time_unref(fecha);
    return true;
}

std::string lista_plataformas(std::span<const std::string_view> plataformas) {
    std::string r = "[";
    for (std::size_t i = 0; i < plataformas.size(); ++i)
        r += (i ? ", \"" : "\"") + std::string(plataformas[i]) + "\"";
    return r + "]";
}

PaqueteActualizacion paquete_de(const json& manifiesto, std::span<const std::string_view> plataformas) {
    const json* lista = campo(manifiesto, "platforms");
    if (!lista || lista->is_null()) {
        auto url = texto_opcional(manifiesto, "url");
        if (!url) throw ErrorActualizacion("the `url` field was not set on the updater response");
        auto firma = texto_opcional(manifiesto, "signature");
        if (!firma) throw ErrorActualizacion("the `signature` field was not set on the updater response");
        return {std::move(*url), std::move(*firma)};
    }
    if (!lista->is_object()) no_deserializable("`platforms` is not an object");
    // Every entry is checked, not just the one wanted, so one malformed entry rejects the whole
    // manifest. The chosen entry can then be read with at() and get without further checks.
    for (const auto& [clave, entrada] : lista->items()) {
        if (!entrada.is_object()) no_deserializable("platform `" + clave + "` is not an object");
        const std::string donde = " in platform `" + clave + "`";
        texto_requerido(entrada, "signature", donde);
        texto_requerido(entrada, "url", donde);
    }
    // The order of `plataformas` decides, not the order in the manifest: given
    // kPlataformasActualizacion and both keys present, the .deb entry wins.
    for (auto p : plataformas)
        if (const json* entrada = campo(*lista, p))
            return {entrada->at("url").get<std::string>(), entrada->at("signature").get<std::string>()};
    throw ErrorActualizacion("None of the fallback platforms `" + lista_plataformas(plataformas) +
                             "` were found in the response `platforms` object");
}

}  // namespace

ManifiestoActualizacion leer_manifiesto(std::string_view cuerpo,
                                        std::span<const std::string_view> plataformas) {
    // Has to precede the parse, because building a deeply nested value is what the limit prevents.
    if (anidado_mas_de(cuerpo, kProfundidadJsonMaxima))
        no_deserializable("nested deeper than " + std::to_string(kProfundidadJsonMaxima) + " levels");
    json crudo;
    try {
        crudo = json::parse(cuerpo);
    } catch (const json::exception& e) {
        // parse errors, and numbers too large for a double (out_of_range)
        no_deserializable(e.what());
    }
    if (!crudo.is_object()) no_deserializable("the update response is not a JSON object");

    const json* version = campo(crudo, "version");
    // `name` stands in when `version` is absent or null; a `version` of another type is refused,
    // not passed over.
    if (!version || version->is_null()) version = campo(crudo, "name");
    if (!version || version->is_null()) no_deserializable("missing field `version`");
    if (!version->is_string()) no_deserializable("`version` is not a string");
    auto leida = leer_version_semantica(version->get<std::string>());
    if (!leida) no_deserializable("`" + version->get<std::string>() + "` is not a semantic version");

    auto fecha = texto_opcional(crudo, "pub_date");
    if (fecha && !es_rfc3339(*fecha)) no_deserializable("`pub_date` is not an RFC 3339 date and time");

    ManifiestoActualizacion m{
        .version = std::move(*leida),
        .notas = texto_opcional(crudo, "notes"),
        .fecha = std::move(fecha),
        .paquete = paquete_de(crudo, plataformas),
        .crudo = {},
    };
    // Moved only now that notes and package have been read from it. `version` pointed into the old
    // value and must not be used after this.
    m.crudo = std::move(crudo);
    return m;
}

}  // namespace quorvia
