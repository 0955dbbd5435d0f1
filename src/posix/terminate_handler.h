#pragma once

// What std::terminate does in the programs that link the C++ runtime in.

namespace corvane {

// What libstdc++'s default handler does, without its demangler: on standard
// error, the type of the exception in flight as the compiler spells it
// (St12length_error, N7corvane10ProgramEndE), and a std::exception's what();
// then abort().
[[noreturn]] void terminateNamingTheException() noexcept;

}  // namespace corvane
