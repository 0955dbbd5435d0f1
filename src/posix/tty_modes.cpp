#include "posix/tty_modes.h"

#include <unistd.h>

namespace corvane {

termios rawModes(termios cooked) {
    termios raw = cooked;
    // ICRNL would make Enter 10; IXON would eat Ctrl+S and Ctrl+Q as flow
    // control; ISTRIP would cut UTF-8 to seven bits.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | PARMRK);
    // The renderer counts every byte and every cursor move itself.
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // IEXTEN would keep Ctrl+V (and Ctrl+O where it exists) for the line
    // discipline. NOFLSH: by default the tty throws typed-ahead keys away on
    // Ctrl+C, and unsent output with them.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // The suspend character (Ctrl+Z) stays: the tty sends SIGTSTP for it,
    // and the host stops as a shell's job. Ctrl+\ would quit with a core.
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
    raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    return raw;
}

}  // namespace corvane
