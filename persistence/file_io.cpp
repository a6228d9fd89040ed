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
        if (n < 0 || n >= static_cast<int>(sizeof name)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Writes every byte, or gives the reason it could not (a disk that takes
// no byte at all reads as full).
int writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Writes the whole temporary file and syncs it to the disk, so the rename
// can never put an empty or partial file in place after a power cut. A file
// that was created but not completed is removed again. Returns 0 or the
// reason of the first step that failed.
int writeTemporary(const char* path, const uint8_t* bytes, size_t size, char (&name)[kTemporaryNameSize]) {
    const int fd = createTemporary(path, name);
    if (fd < 0) return errno != 0 ? errno : ENAMETOOLONG;
    int error = writeAll(fd, bytes, size);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) unlink(name);
    return error;
}

// Syncs the folder that holds `path`, so the rename itself is on the disk.
// File systems that cannot sync a folder say EINVAL; that is no failure.
int syncFolderOf(const char* path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return error;
}

// A relative path shown from the working folder.
std::string shownPath(const char* path) {
    if (path[0] == '/') return path;
    char folder[kPathSize];
    if (!getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

}  // namespace

bool makeFolders(const char* folder) {
    char partial[kPathSize];
    const int n = std::snprintf(partial, sizeof partial, "%s", folder);
    if (n <= 0 || n >= static_cast<int>(sizeof partial)) {
        errno = ENAMETOOLONG;
        return false;
    }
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
    if (stat(folder, &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
    return S_ISDIR(info.st_mode);
}

namespace {

// Opens `path` for reading only when it is a regular file. Opening without
// blocking and looking before reading keeps a FIFO, a device or a folder
// planted under the name from holding the game up or feeding it endless
// bytes. Returns the descriptor, or -1 with the reason in `error`.
int openRegularFile(const char* path, int& error) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        error = errno;
        close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `capacity` bytes; false with the reason in `error` when a
// read fails.
bool readUpTo(int fd, uint8_t* buffer, size_t capacity, size_t& length, int& error) {
    while (length < capacity) {
        const ssize_t n = read(fd, buffer + length, capacity - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) break;
        length += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileRead readFilePrefix(const char* path, uint8_t* buffer, size_t capacity, size_t& length, int* error) {
    length = 0;
    int reason = 0;
    const int fd = openRegularFile(path, reason);
    bool failed = fd < 0;
    bool longer = false;
    if (!failed) {
        failed = !readUpTo(fd, buffer, capacity, length, reason);
        uint8_t next = 0;
        longer = !failed && length == capacity && read(fd, &next, 1) == 1;
        close(fd);
    }
    if (failed) {
        length = 0;
        if (error) *error = reason;
        return FileRead::kMissing;
    }
    return longer ? FileRead::kLonger : FileRead::kRead;
}

int readWholeFile(const char* path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    int error = 0;
    const int fd = openRegularFile(path, error);
    if (fd < 0) return error;
    struct stat info;
    size_t capacity = fstat(fd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    if (capacity > limit) {
        close(fd);
        return EFBIG;
    }
    // One byte more than the size says, to see a file that grew meanwhile.
    bytes.resize(capacity + 1);
    size_t length = 0;
    const bool read = readUpTo(fd, bytes.data(), bytes.size(), length, error);
    close(fd);
    if (read && length > capacity) error = EFBIG;
    bytes.resize(read && error == 0 ? length : 0);
    return error;
}

bool replaceFile(const char* path, const char* folder, const uint8_t* bytes, size_t size, int* error) {
    char temporary[kTemporaryNameSize];
    int reason = writeTemporary(path, bytes, size, temporary);
    if (reason == ENOENT && folder) {
        if (makeFolders(folder)) reason = writeTemporary(path, bytes, size, temporary);
        else reason = errno != 0 ? errno : ENOENT;
    }
    if (reason == 0 && std::rename(temporary, path) != 0) {
        reason = errno;
        unlink(temporary);
    }
    if (reason == 0) reason = syncFolderOf(path);
    if (reason != 0 && error) *error = reason;
    return reason == 0;
}

const char* fileErrorText(int error) {
    return error == kNotRegularFile ? "not a regular file" : std::strerror(error);
}

void reportFileProblem(const char* action, const char* path, const char* reason) {
    std::fprintf(stderr, "vantile: cannot %s %s: %s\n", action, shownPath(path).c_str(), reason);
}

void reportFileError(const char* action, const char* path, int error) {
    reportFileProblem(action, path, fileErrorText(error));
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
