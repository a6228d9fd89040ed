// File access shared by the slot, level and profile files.
#include "persistence/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "persistence/game_folders.h"

namespace {

// A player path and the temporary suffix (process and running number).
constexpr size_t kTemporaryNameSize = kPathSize + 48;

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

bool makeFolders(const char* folder) {
    char partial[kPathSize];
    const int n = std::snprintf(partial, sizeof partial, "%s", folder);
    if (n <= 0 || n >= static_cast<int>(sizeof partial)) return false;
    // Each missing folder on the way, private to the player as the XDG
    // rules ask; one that is there already is taken as it is.
    for (char* at = partial + 1;; ++at) {
        const bool end = *at == '\0';
        if (*at != '/' && !end) continue;
        *at = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST) return false;
        if (end) break;
        *at = '/';
    }
    struct stat info;
    return stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}

FileRead readFilePrefix(const char* path, uint8_t* buffer, size_t capacity, size_t& length) {
    length = 0;
    // Only a regular file is read. Opening without blocking and looking
    // before reading keeps a FIFO, a device or a folder planted under the
    // name from holding the game up or feeding it endless bytes.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileRead::kMissing;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return FileRead::kMissing;
    }
    bool failed = false;
    while (length < capacity) {
        const ssize_t n = read(fd, buffer + length, capacity - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        length += static_cast<size_t>(n);
    }
    uint8_t next = 0;
    const bool longer = !failed && length == capacity && read(fd, &next, 1) == 1;
    close(fd);
    if (failed) {
        length = 0;
        return FileRead::kMissing;
    }
    return longer ? FileRead::kLonger : FileRead::kRead;
}

bool replaceFile(const char* path, const char* folder, const uint8_t* bytes, size_t size) {
    char temporary[kTemporaryNameSize];
    bool written = writeTemporary(path, bytes, size, temporary);
    if (!written && errno == ENOENT && makeFolders(folder))
        written = writeTemporary(path, bytes, size, temporary);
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

namespace {

// Whether `name` is `base` followed by ".<pid>.<number>.tmp"; gives the pid.
bool temporaryOf(const char* name, const char* base, long& pid) {
    const size_t baseLength = std::strlen(base);
    if (std::strncmp(name, base, baseLength) != 0 || name[baseLength] != '.') return false;
    const char* at = name + baseLength + 1;
    char* end = nullptr;
    if (*at < '0' || *at > '9') return false;
    errno = 0;
    pid = std::strtol(at, &end, 10);
    if (errno != 0 || *end != '.' || end[1] < '0' || end[1] > '9') return false;
    std::strtoul(end + 1, &end, 10);
    return std::strcmp(end, ".tmp") == 0;
}

// A process that no longer runs, or this one (which writes one file at a
// time, so none of its temporaries is being written now).
bool writerGone(long pid) {
    if (pid <= 0 || static_cast<pid_t>(pid) != pid) return true;
    if (pid == static_cast<long>(getpid())) return true;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void removeStaleTemporaries(const char* path) {
    const std::filesystem::path file(path);
    std::string folder = file.parent_path().string();
    if (folder.empty()) folder = ".";
    const std::string base = file.filename().string();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        long pid = 0;
        if (!temporaryOf(entry->d_name, base.c_str(), pid) || !writerGone(pid)) continue;
        unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}
