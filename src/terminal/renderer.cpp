#include "renderer.h"

namespace corvane {

std::string render(TerminalPicture&, const Screen&, const Capabilities&, TerminalSize) { return {}; }
void forgetPicture(TerminalPicture& shown) { shown = TerminalPicture{}; }
std::string takeOverSequence(const Capabilities&) { return {}; }
std::string handBackSequence(const Capabilities&, const Screen&, TerminalSize) { return {}; }

}  // namespace corvane
