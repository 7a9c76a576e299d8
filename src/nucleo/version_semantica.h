// Semantic versions as the updater compares them: "major.minor.patch", an optional pre-release after
// "-" (which ranks below its release) and build metadata after "+" (which never counts). A leading "v"
// is accepted and dropped.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

struct VersionSemantica {
    std::uint64_t mayor = 0, menor = 0, parche = 0;
    std::vector<std::string> prelanzamiento;  // dot-separated identifiers; empty for a release
    std::string compilacion;                  // build metadata, kept only to write the version back

    // Precedence: build metadata is ignored, so two versions that differ only there are equal.
    friend std::strong_ordering operator<=>(const VersionSemantica& a, const VersionSemantica& b);
    friend bool operator==(const VersionSemantica& a, const VersionSemantica& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

    std::string texto() const;  // without the "v"
};

// No value when `texto` is not a semantic version (leading zeros, empty identifiers, other characters).
std::optional<VersionSemantica> leer_version_semantica(std::string_view texto);

}  // namespace quorvia
