// The record file on disk: read once at start-up, saved whole and atomically, never written over
// when it exists but cannot be read.
#include <cstdio>
#include <filesystem>

#include "core/Game.h"
#include "formats/AtomicFile.h"
#include "formats/ContentFile.h"
#include "formats/RecordImage.h"

namespace {

RecordData Held(const Game& g) {
    RecordData r;
    r.HighScores = g.HighScores;
    r.UnlockFlags = g.UnlockFlags;
    r.SettingsByte = g.SettingsByte;
    r.HighScoreNames = g.HighScoreNames;
    r.UnlockFlags2 = g.UnlockFlags2;
    return r;
}

void Hold(Game& g, const RecordData& r) {
    g.HighScores = r.HighScores;
    g.UnlockFlags = r.UnlockFlags;
    g.SettingsByte = r.SettingsByte;
    g.HighScoreNames = r.HighScoreNames;
    g.UnlockFlags2 = r.UnlockFlags2;
}

// What is at a record path.
struct RecordOnDisk {
    enum class State { Missing, WrongLength, Unreadable, Good } What = State::Missing;
    std::optional<RecordData> Record;
    bool Pristine = false; // exactly the defaults: nothing a player did is in it
    std::string Why;
};

RecordOnDisk ReadRecord(const std::string& path) {
    const ContentFile file = ReadContentFile(path, kRecordSize);
    RecordOnDisk r;
    switch (file.Fault) {
    case ContentFault::None:
        r.Record = ParseRecord(file.Bytes);
        r.What = r.Record ? RecordOnDisk::State::Good : RecordOnDisk::State::WrongLength;
        r.Pristine = file.Bytes == FormatRecord(DefaultRecord());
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

} // namespace

void Game::LoadRecordFile() {
    // A save killed before its rename leaves its new file behind; the record itself is intact.
    const std::filesystem::path record(RecordPath);
    const std::string recordName = record.filename().string();
    RemoveAtomicLeftovers(record.has_parent_path() ? record.parent_path().string() : ".",
                          [&](std::string_view name) { return name == recordName; });
    TidyReplayFolder();

    RecordData defaults = DefaultRecord();
    defaults.UnlockFlags2 = UnlockFlags2; // keeps its start-up value
    Hold(*this, defaults);
    RecordSaveBlocked = false;
    const RecordOnDisk own = ReadRecord(RecordPath);
    if (own.What == RecordOnDisk::State::Unreadable) {
        // The player's record may still be in there: play on without writing over it.
        RecordSaveBlocked = true;
        TellUnreadableRecord(RecordPath, own.Why);
    }
    if (own.Record && !own.Pristine) {
        Hold(*this, *own.Record);
        return;
    }
    // The record kept in the user's data folder (the program folder is read-only) starts as the
    // one beside the game, as long as it holds nothing of its own.
    if (!InstalledRecordPath.empty() && InstalledRecordPath != RecordPath) {
        const RecordOnDisk installed = ReadRecord(InstalledRecordPath);
        if (installed.Record) {
            Hold(*this, *installed.Record);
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
    if (RecordSaveBlocked || Playback) return; // a replay never touches the player's record
    WriteAtomically(RecordPath, FormatRecord(Held(*this)));
}

void Game::TellUnreadableRecord(const std::string& path, std::string_view why) {
    const std::filesystem::path p(path);
    Host.ShowError("The record file \"" + p.filename().string() + "\" in the folder \"" +
                   p.parent_path().string() + "\" cannot be read: " + std::string(why) +
                   ". The game goes on without it and will not write over it.");
}

int Game::InsertHighScore(int32_t s) {
    if (Player.ShipType < 0 || Player.ShipType > 3 || GameMode > 1 || Difficulty > 2) return -1;
    const int base = HighScoreIndex(Player.ShipType, GameMode, Difficulty);
    for (int r = 0; r < kRanks; ++r) {
        if (HighScores[base + r] < s) {
            for (int k = kRanks - 2; k >= r; --k) {
                HighScores[base + k + 1] = HighScores[base + k];
                for (int letter = 0; letter < kNameLetters; ++letter)
                    HighScoreNames[(base + k + 1) * kNameLetters + letter] =
                        HighScoreNames[(base + k) * kNameLetters + letter];
            }
            HighScores[base + r] = s;
            KeepReplay(HighScoreList(Player.ShipType, GameMode, Difficulty), r, s);
            return r;
        }
    }
    return -1;
}
