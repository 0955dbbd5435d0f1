#pragma once

#include <exception>

namespace corvane {

// A run-time failure: the whole number 1-255 that the failure screen shows.
// Thrown where the failing step is, caught once where the main cycle runs.
class Failure : public std::exception {
public:
    explicit Failure(int number) noexcept : number_(number) {}
    int number() const noexcept { return number_; }
    const char* what() const noexcept override { return "corvane run-time failure"; }

private:
    int number_;
};

// Failure numbers the program produces.
namespace failure {
inline constexpr int noMemory = 7;
inline constexpr int noSuchName = 4;        // a name table read past its end
inline constexpr int badValue = 5;          // a value outside what an operation accepts
inline constexpr int otherError = 51;
inline constexpr int fileNotFound = 53;
inline constexpr int deviceError = 57;
inline constexpr int diskFull = 61;
inline constexpr int tooManyFiles = 67;
inline constexpr int writeProtected = 70;
inline constexpr int driveNotReady = 71;
inline constexpr int mediaError = 72;
inline constexpr int accessRefused = 75;
inline constexpr int pathNotFound = 76;
}  // namespace failure

// Ending the program is an exception too: it unwinds every step to the one
// place that hands the console back, so a whole session can run in-process.
struct ProgramEnd {
    int exitStatus = 0;
};

// The single way out of the program.
[[noreturn]] inline void endProgram(int exitStatus = 0) { throw ProgramEnd{exitStatus}; }

}  // namespace corvane
