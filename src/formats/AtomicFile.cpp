#include "formats/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kTempEnd = ".new";
constexpr size_t kUniqueLength = 6;
constexpr std::string_view kUniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameTries = 64;
// Another copy's start-up may take away a new file in the moment before it is locked: try again.
constexpr int kSaveTries = 4;

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

std::string UniquePart() {
    static thread_local std::mt19937_64 draw = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seed{device(), device(), static_cast<unsigned>(getpid()), static_cast<unsigned>(now)};
        return std::mt19937_64(seed);
    }();
    std::string part(kUniqueLength, ' ');
    for (char& c : part) c = kUniqueLetters[draw() % kUniqueLetters.size()];
    return part;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

enum class Saved { Yes, No, Again };

Saved SaveOnce(int folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string tempName;
    Descriptor temp(-1);
    for (int i = 0; i < kNameTries && temp.fd < 0; ++i) {
        tempName = name + "." + UniquePart() + std::string(kTempEnd);
        // Exclusive and without following: whatever already has the name is never opened.
        temp.fd = openat(folder, tempName.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (temp.fd < 0 && errno != EEXIST) return Saved::No;
    }
    if (temp.fd < 0) return Saved::No;
    // Held until the rename: a start-up tidying the folder leaves a locked file alone.
    flock(temp.fd, LOCK_EX);
    if (WriteAll(temp.fd, bytes) && fsync(temp.fd) == 0) {
        // The rename replaces whatever is at name, a link included, and never writes through it.
        if (renameat(folder, tempName.c_str(), folder, name.c_str()) == 0) return Saved::Yes;
        if (errno == ENOENT) return Saved::Again; // taken away before it was locked
    }
    unlinkat(folder, tempName.c_str(), 0);
    return Saved::No;
}

// NAME of a temporary name "NAME.Xy12Ab.new" (or "" for another kind of name).
std::string_view UniqueTempTarget(std::string_view base) {
    if (base.size() < kUniqueLength + 2 || base[base.size() - kUniqueLength - 1] != '.') return {};
    for (const char c : base.substr(base.size() - kUniqueLength))
        if (kUniqueLetters.find(c) == std::string_view::npos) return {};
    return base.substr(0, base.size() - kUniqueLength - 1);
}

} // namespace

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    const std::string folderPath = p.has_parent_path() ? p.parent_path().string() : ".";
    // Every step works in this one folder, whatever its path leads to meanwhile.
    const Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return false;
    for (int i = 0; i < kSaveTries; ++i) {
        const Saved saved = SaveOnce(folder.fd, name, bytes);
        if (saved == Saved::No) return false;
        if (saved == Saved::Yes) {
            fsync(folder.fd); // the rename reaches the disk with its folder
            return true;
        }
    }
    return false;
}

void RemoveAtomicLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& mine) {
    const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return;
    std::vector<std::string> leftovers;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(kTempEnd)) continue;
        const std::string_view base = std::string_view(name).substr(0, name.size() - kTempEnd.size());
        const std::string_view unique = UniqueTempTarget(base);
        if ((!base.empty() && mine(base)) || (!unique.empty() && mine(unique))) leftovers.push_back(name);
    }
    for (const std::string& name : leftovers) {
        struct stat seen {};
        if (fstatat(dir.fd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(seen.st_mode)) continue;
        if (S_ISREG(seen.st_mode)) {
            // A save running now holds its file locked.
            const Descriptor file(
                openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
            if (file.fd < 0 || flock(file.fd, LOCK_EX | LOCK_NB) != 0) continue;
            struct stat held {};
            if (fstat(file.fd, &held) != 0 ||
                fstatat(dir.fd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
                held.st_dev != seen.st_dev || held.st_ino != seen.st_ino)
                continue;
            unlinkat(dir.fd, name.c_str(), 0);
            continue;
        }
        unlinkat(dir.fd, name.c_str(), 0); // a link or a pipe at a save's name: the name goes, not its target
    }
}
