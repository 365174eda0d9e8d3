#include "engine/io/atomic_file.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; the file is already whole either way, so a failure here
// only risks getting the old file back after a power cut.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

std::string writeFileAtomically(const std::string& file, const std::string& data) {
    fs::path target(file);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create " + dir.string() + ": " + ec.message();

    std::string temp = file + ".tmp";
    // Whatever is there already (a leftover, or a link planted to redirect the write) is
    // removed, never opened: the data only ever goes into a file made here, and the rename
    // then puts a plain file in place of `file` even if that was a link.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create " + temp);
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    std::string why = ok ? "" : failure("cannot write " + temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = failure("cannot write " + temp);
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = failure("cannot rename " + temp + " to " + file);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return why;
    }
    syncDirectory(dir);
    return "";
}

} // namespace eng
