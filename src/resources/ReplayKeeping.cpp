// The replays behind the high-score lists: one file per place, named by list and place, in the
// replay folder. A place's replay moves with its score; a failed save never disturbs the game.
#include <filesystem>

#include "core/Game.h"
#include "core/StageTable.h"
#include "formats/AtomicFile.h"
#include "formats/ContentFile.h"
#include "input/InputPlayback.h"

namespace {
constexpr const char* kModes[2] = {"normal", "boss"};
constexpr const char* kDifficulties[3] = {"easy", "normal", "hard"};
} // namespace

std::string Game::ReplayPath(int list, int rank) const {
    // A list is ship x 6 + mode x 3 + difficulty, as in the record.
    return ReplayFolder + "/ship" + std::to_string(list / 6 + 1) + "-" + kModes[(list / 3) % 2] + "-" +
           kDifficulties[list % 3] + "-" + std::to_string(rank + 1) + ".kvr";
}

void Game::KeepReplay(int list, int rank, int32_t score) {
    if (ReplayFolder.empty() || Playback || list < 0 || list >= 24 || rank < 0 || rank > 4) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(ReplayFolder, ec);
    // From the bottom up, each replay moves into the place the one below it left.
    fs::remove(ReplayPath(list, 4), ec);
    for (int k = 3; k >= rank; --k)
        if (fs::is_regular_file(ReplayPath(list, k), ec))
            fs::rename(ReplayPath(list, k), ReplayPath(list, k + 1), ec);
    // A score that entered without a recording of its own (a game not started from the ship
    // selection) simply has no replay.
    const auto replay = Recorder.Replay();
    if (replay && replay->Marks.back().Score == score)
        WriteAtomically(ReplayPath(list, rank), FormatReplay(*replay));
}

void Game::TidyReplayFolder() {
    if (ReplayFolder.empty() || Playback) return;
    RemoveAtomicLeftovers(ReplayFolder, [](std::string_view name) { return name.ends_with(".kvr"); });
}

ReplayParse ReadReplayFile(const std::string& path) {
    const ContentFile file = ReadContentFile(path, ContentCap::Replay);
    if (!file.Ok()) return {std::nullopt, file.Why};
    ReplayParse parse = ParseReplay(file.Bytes);
    if (parse.Data && parse.Data->Start.StartStage > kStageCount)
        return {std::nullopt, "the start stage is out of range"};
    return parse;
}
