#include "posix/terminate_handler.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <typeinfo>

#include <cxxabi.h>

namespace corvane {

namespace {

// write(2), not stdio: the handler may run with stdio's locks held.
void say(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

void terminateNamingTheException() noexcept {
    // A what() that throws calls std::terminate again, from in here.
    static std::atomic<bool> entered{false};
    if (entered.exchange(true)) {
        say("terminate called recursively\n");
        std::abort();
    }
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        say("terminate called without an active exception\n");
        std::abort();
    }
    say("terminate called after throwing an instance of '");
    say(type->name());
    say("'\n");
    try {
        throw;
    } catch (const std::exception& e) {
        // Asked first: a what() that throws says so on a line of its own.
        const char* what = e.what();
        say("  what():  ");
        say(what);
        say("\n");
    } catch (...) {
    }
    std::abort();
}

}  // namespace corvane

// The handler that std::terminate starts with. libstdc++'s archive sets its
// own in an object that holds nothing but this variable: defined here, that
// object is never linked, nor the verbose handler it names, nor that
// handler's demangler, code and tables mapped at every start.
// Only linked where libstdc++ is: its shared library never looks at this.
namespace __cxxabiv1 {
extern std::terminate_handler __terminate_handler;
std::terminate_handler __terminate_handler = corvane::terminateNamingTheException;
}  // namespace __cxxabiv1
