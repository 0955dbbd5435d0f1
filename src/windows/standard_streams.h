#pragma once

// Texts for standard output and standard error, which the program keeps in
// UTF-8: as UTF-16 to a console, whatever its code page, with no control
// character but the line end; as bytes with Windows line endings to a file
// or a pipe.

#include <cstdio>
#include <string>

namespace corvane {

// Writes the text to stdout or stderr and returns `status`, or 1 when it
// could not be written, as writeAnswer (app/arguments.h) does.
int writeStandard(std::FILE* stream, const std::string& utf8, int status);

}  // namespace corvane
