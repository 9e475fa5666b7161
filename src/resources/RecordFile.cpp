// The record file: high scores, names, achievements and settings, 843 bytes.
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "core/Game.h"
#include "resources/ContentFile.h"

namespace {
constexpr size_t kRecordSize = 843;
constexpr const char* kDefaultNames[5] = {"VEX", "QRV", "ZUL", "DOR", "JUB"};

std::string TempPath(const std::string& path) {
    return path + ".new";
}

std::vector<uint8_t> RecordImage(const Game& g) {
    std::vector<uint8_t> b;
    b.reserve(kRecordSize);
    for (int32_t s : g.HighScores)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(static_cast<uint32_t>(s) >> (8 * i)));
    b.push_back(g.UnlockFlags);
    b.push_back(g.SettingsByte);
    b.insert(b.end(), g.HighScoreNames.begin(), g.HighScoreNames.end());
    b.push_back(g.UnlockFlags2);
    return b;
}

void SetDefaults(Game& g) {
    for (int list = 0; list < 24; ++list)
        for (int rank = 0; rank < 5; ++rank) {
            g.HighScores[list * 5 + rank] = 100000 - 20000 * rank;
            for (int letter = 0; letter < 3; ++letter)
                g.HighScoreNames[list * 15 + rank * 3 + letter] =
                    static_cast<uint8_t>(kDefaultNames[rank][letter]);
        }
    g.UnlockFlags = 0;
    g.SettingsByte = 212;
}

// A hand-edited or damaged record must not index any table out of range: difficulty 3 becomes
// NORMAL, a wait above 10 becomes 4.
uint8_t TameSettings(uint8_t settings) {
    if ((settings & 48) == 48) settings = static_cast<uint8_t>((settings & ~48) | 16);
    if ((settings & 15) > 10) settings = static_cast<uint8_t>((settings & ~15) | 4);
    return settings;
}

void Apply(Game& g, const std::vector<uint8_t>& b) {
    for (int i = 0; i < 120; ++i)
        g.HighScores[i] = static_cast<int32_t>(uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 |
                                               uint32_t(b[4 * i + 2]) << 16 | uint32_t(b[4 * i + 3]) << 24);
    g.UnlockFlags = b[480];
    g.SettingsByte = TameSettings(b[481]);
    std::copy(b.begin() + 482, b.begin() + 842, g.HighScoreNames.begin());
    g.UnlockFlags2 = b[842];
}

// What is on disk at a record path.
struct RecordOnDisk {
    enum class State { Missing, WrongLength, Unreadable, Good } What = State::Missing;
    std::vector<uint8_t> Bytes;
    std::string Why;
};

RecordOnDisk ReadRecord(const std::string& path) {
    ContentFile file = ReadContentFile(path, kRecordSize);
    RecordOnDisk r;
    switch (file.Fault) {
    case ContentFault::None:
        r.What =
            file.Bytes.size() == kRecordSize ? RecordOnDisk::State::Good : RecordOnDisk::State::WrongLength;
        r.Bytes = std::move(file.Bytes);
        break;
    case ContentFault::Missing:
        r.What = RecordOnDisk::State::Missing;
        break;
    case ContentFault::TooLarge:
        r.What = RecordOnDisk::State::WrongLength;
        break;
    case ContentFault::NotAFile:
    case ContentFault::Unreadable:
        r.What = RecordOnDisk::State::Unreadable;
        r.Why = file.Why;
        break;
    }
    return r;
}

// Writes a new file beside the old one, flushes it to disk and renames it over the old one, so a
// crash or a full disk mid-save leaves the previous record intact.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = TempPath(path);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

} // namespace

void Game::LoadRecordFile() {
    // A save killed before its rename leaves its new file behind; the record itself is intact.
    std::error_code ec;
    if (std::filesystem::is_regular_file(TempPath(RecordPath), ec))
        std::filesystem::remove(TempPath(RecordPath), ec);

    SetDefaults(*this);
    RecordSaveBlocked = false;
    const RecordOnDisk own = ReadRecord(RecordPath);
    if (own.What == RecordOnDisk::State::Unreadable) {
        // The player's record may still be in there: play on without writing over it.
        RecordSaveBlocked = true;
        TellUnreadableRecord(RecordPath, own.Why);
    }
    const bool ownHoldsPlay = own.What == RecordOnDisk::State::Good && own.Bytes != RecordImage(*this);
    if (ownHoldsPlay) {
        Apply(*this, own.Bytes);
        return;
    }
    // The record kept in the user's data folder (the program folder is read-only) starts as the
    // one beside the game, as long as it holds nothing of its own.
    if (!InstalledRecordPath.empty() && InstalledRecordPath != RecordPath) {
        const RecordOnDisk installed = ReadRecord(InstalledRecordPath);
        if (installed.What == RecordOnDisk::State::Good) {
            Apply(*this, installed.Bytes);
            SaveRecordFile();
            return;
        }
        if (installed.What == RecordOnDisk::State::Unreadable)
            TellUnreadableRecord(InstalledRecordPath, installed.Why);
    }
    if (own.What == RecordOnDisk::State::Missing || own.What == RecordOnDisk::State::WrongLength)
        SaveRecordFile();
}

void Game::SaveRecordFile() {
    if (RecordSaveBlocked) return;
    WriteAtomically(RecordPath, RecordImage(*this));
}

void Game::TellUnreadableRecord(const std::string& path, std::string_view why) {
    const std::filesystem::path p(path);
    Host.ShowError("The record file \"" + p.filename().string() + "\" in the folder \"" +
                   p.parent_path().string() + "\" cannot be read: " + std::string(why) +
                   ". The game goes on without it and will not write over it.");
}

int Game::InsertHighScore(int32_t s) {
    if (Player.ShipType < 0 || Player.ShipType > 3 || GameMode > 1 || Difficulty > 2) return -1;
    const int base = Player.ShipType * 30 + GameMode * 15 + Difficulty * 5;
    for (int r = 0; r < 5; ++r) {
        if (HighScores[base + r] < s) {
            for (int k = 3; k >= r; --k) {
                HighScores[base + k + 1] = HighScores[base + k];
                for (int letter = 0; letter < 3; ++letter)
                    HighScoreNames[(base + k + 1) * 3 + letter] = HighScoreNames[(base + k) * 3 + letter];
            }
            HighScores[base + r] = s;
            return r;
        }
    }
    return -1;
}
