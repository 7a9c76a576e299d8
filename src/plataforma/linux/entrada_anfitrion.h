// The one symbol the host library exports: the start front calls it once it holds the single
// instance, and the host runs until the program ends, answering the exit code.
#pragma once

namespace quorvia::linux_ {
class InstanciaUnica;
}

extern "C" __attribute__((visibility("default"))) int quorvia_anfitrion_iniciar(
    int argc, char** argv, quorvia::linux_::InstanciaUnica& instancia);

namespace quorvia::linux_ {
inline constexpr char kSimboloEntradaAnfitrion[] = "quorvia_anfitrion_iniciar";
using EntradaAnfitrion = decltype(&quorvia_anfitrion_iniciar);
}  // namespace quorvia::linux_
