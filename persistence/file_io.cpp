// File access shared by the slot, level and profile files.
#include "persistence/file_io.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Writes the whole file; a file that was created but not completed is
// removed again.
bool writeWhole(const char* path, const uint8_t* bytes, size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && closed) return true;
    std::remove(path);
    return false;
}

}  // namespace

FileRead readFilePrefix(const char* path, uint8_t* buffer, size_t capacity, size_t& length) {
    length = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return FileRead::kMissing;
    length = std::fread(buffer, 1, capacity, file);
    // A folder opens on some systems and fails only when read.
    const bool failed = std::ferror(file) != 0;
    const bool longer = !failed && length == capacity && std::fgetc(file) != EOF;
    std::fclose(file);
    if (failed) {
        length = 0;
        return FileRead::kMissing;
    }
    return longer ? FileRead::kLonger : FileRead::kRead;
}

bool replaceFile(const char* path, const char* folder, const uint8_t* bytes, size_t size) {
    char temporary[256];
    const int n = std::snprintf(temporary, sizeof temporary, "%s.new", path);
    if (n < 0 || n >= static_cast<int>(sizeof temporary)) return false;

    bool written = writeWhole(temporary, bytes, size);
    if (!written) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
        written = writeWhole(temporary, bytes, size);
    }
    if (!written) return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary);
        return false;
    }
    return true;
}
