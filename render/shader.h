// Shader program loader: reads a vertex and a fragment source file, compiles
// and links them and reports every failure on standard output. A failure
// never stops the game; the program it hands back then simply draws nothing.
#pragma once

#include <cstdint>

struct shader_program {
    uint32_t id = 0;  // GL program name
};

// Builds a program from two source files (paths relative to the working
// directory). Always returns a program name, usable or not.
shader_program load_shader_program(const char* vertexPath, const char* fragmentPath);
// The same with `defines` (lines such as "#define NAME\n") put after the
// first line of both sources: one pair of files, several specialised programs.
shader_program load_shader_program_defined(const char* vertexPath, const char* fragmentPath,
                                           const char* defines);

// Prints the info log of a shader ("VERTEX", "FRAGMENT") or program
// ("PROGRAM") that failed to compile or link. Prints nothing on success.
void check_shader_status(uint32_t name, const char* type);
