// Replacing a file's contents so that a failure midway leaves the old file whole:
// the bytes go to a temporary file in the same directory, which is then renamed over it.
#pragma once

#include <string>
#include <string_view>

enum class WriteResult { ok, cannot_create, write_failed };

// New contents written piece by piece, for a writer that need not hold them whole. Until
// commit, the file keeps its old contents; a writer dropped uncommitted removes the
// temporary file.
class AtomicFileWriter {
  public:
    // A symbolic link is followed, so the file it points to is replaced and the link stays.
    // A new file gets mode 0666 less the umask; an existing one keeps its mode.
    explicit AtomicFileWriter(const std::string& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // cannot_create when the temporary file could not be made; ok otherwise.
    WriteResult opened() const { return fd < 0 ? WriteResult::cannot_create : WriteResult::ok; }
    // False once a write has failed.
    bool write(std::string_view bytes);
    WriteResult commit();

  private:
    std::string target;
    std::string tmp;
    int fd = -1;
    bool failed = false;
};

WriteResult write_file_atomically(const std::string& path, std::string_view bytes);
