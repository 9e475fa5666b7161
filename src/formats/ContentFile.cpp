#include "formats/ContentFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

ContentFile Fault(ContentFault fault, std::string why) {
    ContentFile file;
    file.Fault = fault;
    file.Why = std::move(why);
    return file;
}

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string TooLarge(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes, too large for its kind";
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

ContentFile ReadContentFile(const std::string& path, size_t maxBytes) {
    maxBytes = std::min<size_t>(maxBytes, SSIZE_MAX - 1); // so the cap plus one byte cannot wrap
    // Non-blocking, so a pipe put in a file's place cannot hang the game at open.
    Descriptor d{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (d.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Fault(ContentFault::Missing, "it is missing");
        return Fault(ContentFault::Unreadable, "it cannot be opened (" + SystemReason(error) + ")");
    }
    struct stat st {};
    if (fstat(d.fd, &st) != 0)
        return Fault(ContentFault::Unreadable, "it cannot be read (" + SystemReason(errno) + ")");
    if (S_ISDIR(st.st_mode)) return Fault(ContentFault::NotAFile, "it is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fault(ContentFault::NotAFile, "it is not an ordinary file");
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Fault(ContentFault::TooLarge, TooLarge(maxBytes));

    ContentFile file;
    file.Bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The size is only a hint: read to the end, and one byte past the cap at most. The end is
    // looked for through a small buffer of its own, so a file that kept its size (nearly all) is
    // read straight into its bytes, never moved to a larger block.
    for (;;) {
        uint8_t more[4096];
        const bool full = got == file.Bytes.size();
        if (full && got > maxBytes) return Fault(ContentFault::TooLarge, TooLarge(maxBytes));
        const ssize_t n = full ? read(d.fd, more, std::min(sizeof more, maxBytes + 1 - got))
                               : read(d.fd, file.Bytes.data() + got, file.Bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fault(ContentFault::Unreadable, "it cannot be read (" + SystemReason(errno) + ")");
        }
        if (full) file.Bytes.insert(file.Bytes.end(), more, more + n);
        got += static_cast<size_t>(n);
    }
    file.Bytes.resize(got);
    if (got > maxBytes) return Fault(ContentFault::TooLarge, TooLarge(maxBytes));
    return file;
}
