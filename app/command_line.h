// The command line: --help and --version answer and end the program; any
// other argument is refused. Without arguments the game starts.
#pragma once

#include <cstdio>

// Returns -1 when the game should start, else the exit code to end with
// (0 after --help or --version, 2 for an unknown argument, its one-line
// error written to `err`).
int handleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
