// File access shared by the slot, level and profile files.
#include "persistence/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr size_t kTemporaryNameSize = 256;

// Every write gets a temporary name of its own (process and a running
// number), so two copies of the game saving one slot never share a file.
unsigned temporaryCounter = 0;

// Creates a new, empty temporary file beside `path`. O_EXCL never opens a
// file that is already there, and so never follows a link planted under
// the name. Returns the descriptor, or -1.
int formatTemporaryName(const char* path, unsigned number, char* name, size_t size) {
    return std::snprintf(name, size, "%s.%ld.%u.tmp", path, static_cast<long>(getpid()), number);
}

int createTemporary(const char* path, char (&name)[kTemporaryNameSize]) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int n = formatTemporaryName(path, temporaryCounter++, name, sizeof name);
        if (n < 0 || n >= static_cast<int>(sizeof name)) return -1;
        const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the whole temporary file and syncs it to the disk, so the rename
// can never put an empty or partial file in place after a power cut. A file
// that was created but not completed is removed again.
bool writeTemporary(const char* path, const uint8_t* bytes, size_t size, char (&name)[kTemporaryNameSize]) {
    const int fd = createTemporary(path, name);
    if (fd < 0) return false;
    bool written = writeAll(fd, bytes, size) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) unlink(name);
    return written;
}

// Syncs the folder that holds `path`, so the rename itself is on the disk.
// File systems that cannot sync a folder say EINVAL; that is no failure.
bool syncFolderOf(const char* path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return synced;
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
    char temporary[kTemporaryNameSize];
    bool written = writeTemporary(path, bytes, size, temporary);
    if (!written && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
        written = writeTemporary(path, bytes, size, temporary);
    }
    if (!written) return false;
    if (std::rename(temporary, path) != 0) {
        unlink(temporary);
        return false;
    }
    return syncFolderOf(path);
}

void temporaryNameAhead(const char* path, unsigned ahead, char* name, size_t size) {
    formatTemporaryName(path, temporaryCounter + ahead, name, size);
}
