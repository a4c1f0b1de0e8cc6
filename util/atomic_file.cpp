/*
 * Replaces a file through a temporary sibling made by mkstemp, flushed with fsync and renamed over
 * the target, so readers see either the old contents or the new ones whole. The first failure is
 * kept in a flag that commit checks, and commit closes the descriptor itself, so the destructor
 * only ever removes an uncommitted temporary.
 */
#include "util/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string resolve_links(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

mode_t mode_for(const std::string& path) {
    struct stat st;
    // Reading the umask means setting it, so it is set to 0 and restored at once; umask 022, for
    // instance, gives 0644.
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target(resolve_links(path)) {
    // Renaming would replace a file the user may not write; refuse it as opening it would.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return;
    tmp = target + ".XXXXXX";
    fd = mkstemp(tmp.data());
    if (fd >= 0 && fchmod(fd, mode_for(target)) != 0) failed = true;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd < 0) return;
    close(fd);
    unlink(tmp.c_str());
}

bool AtomicFileWriter::write(std::string_view bytes) {
    failed = failed || fd < 0 || !write_all(fd, bytes);
    return !failed;
}

WriteResult AtomicFileWriter::commit() {
    if (fd < 0) return WriteResult::cannot_create;
    // fsync comes before rename, so the name never points at data that is not yet on disk.
    const bool written = !failed && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    fd = -1;
    if (!written || !closed || rename(tmp.c_str(), target.c_str()) != 0) {
        unlink(tmp.c_str());
        return WriteResult::write_failed;
    }
    return WriteResult::ok;
}

WriteResult write_file_atomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter file(path);
    if (file.opened() != WriteResult::ok) return file.opened();
    file.write(bytes);
    return file.commit();
}
