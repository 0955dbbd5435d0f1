#include "capabilities.h"

namespace corvane {

Capabilities loadCapabilities(bool utf8Locale, bool linuxConsole) {
    Capabilities caps;
    caps.utf8 = utf8Locale;
    caps.linuxConsole = linuxConsole;
    return caps;
}

}  // namespace corvane
