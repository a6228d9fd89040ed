// Shader program loader. Every failure is printed with a fixed text and the
// game carries on with whatever program GL hands back.
#include "render/shader.h"

#include <GL/glew.h>

#include <cstdio>
#include <string>
#include <vector>

#include "persistence/file_io.h"

namespace {

// The largest shader source the game takes; its own are a few kilobytes.
constexpr size_t kShaderSourceLimit = 1 << 20;

// Reads a whole text file. A file that cannot be read is told on standard
// error with its reason; the caller prints the game's own message.
bool read_source(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    const int error = readWholeFile(path, bytes, kShaderSourceLimit);
    if (error != 0) {
        reportFileError("read", path, error);
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

GLuint compile_stage(GLenum kind, const std::string& source, const char* type) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    check_shader_status(shader, type);
    return shader;
}

// Puts `defines` right after the source's first line (its #version line).
void add_defines(std::string& source, const char* defines) {
    if (!defines || !*defines || source.empty()) return;
    const size_t lineEnd = source.find('\n');
    source.insert(lineEnd == std::string::npos ? source.size() : lineEnd + 1, defines);
}

}  // namespace

shader_program load_shader_program(const char* vertexPath, const char* fragmentPath) {
    return load_shader_program_defined(vertexPath, fragmentPath, nullptr);
}

shader_program load_shader_program_defined(const char* vertexPath, const char* fragmentPath,
                                           const char* defines) {
    std::string vertexSource;
    std::string fragmentSource;
    const bool vertexRead = read_source(vertexPath, vertexSource);
    const bool fragmentRead = read_source(fragmentPath, fragmentSource);
    if (!vertexRead || !fragmentRead) std::printf("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n");
    add_defines(vertexSource, defines);
    add_defines(fragmentSource, defines);

    GLuint vertex = compile_stage(GL_VERTEX_SHADER, vertexSource, "VERTEX");
    GLuint fragment = compile_stage(GL_FRAGMENT_SHADER, fragmentSource, "FRAGMENT");

    shader_program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glLinkProgram(program.id);
    check_shader_status(program.id, "PROGRAM");

    glDeleteShader(vertex);
    glDeleteShader(fragment);
    std::fflush(stdout);
    return program;
}

void check_shader_status(uint32_t name, const char* type) {
    GLint success = 0;
    GLchar infoLog[1024] = {};
    const bool isProgram = std::string(type) == "PROGRAM";
    if (isProgram) {
        glGetProgramiv(name, GL_LINK_STATUS, &success);
        if (success) return;
        glGetProgramInfoLog(name, sizeof infoLog, nullptr, infoLog);
        std::printf("| ERROR::::PROGRAM-LINKING-ERROR of type: %s|\n%s\n"
                    "| -- --------------------------------------------------- -- |\n",
                    type, infoLog);
    } else {
        glGetShaderiv(name, GL_COMPILE_STATUS, &success);
        if (success) return;
        glGetShaderInfoLog(name, sizeof infoLog, nullptr, infoLog);
        std::printf("| ERROR::::SHADER-COMPILATION-ERROR of type: %s|\n%s\n"
                    "| -- --------------------------------------------------- -- |\n",
                    type, infoLog);
    }
    std::fflush(stdout);
}
