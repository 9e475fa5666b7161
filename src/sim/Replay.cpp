/*
 * Reads and writes the replay text format and plays a replay back on a headless game. Parse takes
 * keyword lines in any order, leaving defaults for those absent, until "input". Everything after
 * that is kept raw so Format can write it back unchanged, and it is only parsed to check it.
 * RunReplay parses the script again and starts a game on a fresh temporary record file through
 * StartGameDirectly. Each frame it holds the script's or the bot's keys before RunOneFrame, then
 * hashes the state at the frames asked for.
 */
#include "sim/Replay.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "core/ExtraOptions.h"
#include "core/Game.h"
#include "core/StateDump.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sim/Bot.h"

Replay Replay::Parse(const std::string& text) {
    Replay r;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        // word is non-empty here, so word[0] is valid; lines whose first word starts with '#' are
        // skipped.
        if (!(words >> word) || word[0] == '#') continue;
        bool ok = true;
        if (word == "seed") {
            ok = static_cast<bool>(words >> r.Seed);
        } else if (word == "start") {
            std::string mode;
            ok = static_cast<bool>(words >> r.Ship >> r.Stage >> r.Difficulty >> mode) &&
                 (mode == "normal" || mode == "boss") && r.Ship >= 0 && r.Ship <= 3 && r.Stage >= 1 &&
                 r.Stage <= 6 && r.Difficulty >= 0 && r.Difficulty <= 2;
            r.Mode = mode == "boss" ? 1 : 0;
            // Power is an optional fifth word, range-checked only when it is present.
            if (ok && (words >> r.Power)) ok = r.Power >= 0 && r.Power <= 3;
        } else if (word == "extra") {
            ok = static_cast<bool>(words >> r.ExtraA >> r.ExtraB) && r.ExtraA >= 0 && r.ExtraA <= 255 &&
                 r.ExtraB >= 0 && r.ExtraB <= 255;
        } else if (word == "frames") {
            ok = static_cast<bool>(words >> r.Frames) && r.Frames >= 0;
        } else if (word == "checkpoint") {
            long long frame = -1;
            std::string hex;
            // At most 16 hex digits, so the value fits in 64 bits.
            ok = static_cast<bool>(words >> frame >> hex) && frame >= 0 && !hex.empty() && hex.size() <= 16;
            if (ok) {
                try {
                    r.Checkpoints[frame] = std::stoull(hex, nullptr, 16);
                } catch (...) {
                    ok = false;
                }
            }
        } else if (word == "input") {
            std::stringstream rest;
            // Copies the rest of the stream verbatim, comments and blank lines included. Returning
            // here means no keyword line can follow "input".
            rest << in.rdbuf();
            r.InputText = rest.str();
            const InputScript script = InputScript::Parse(r.InputText);
            if (!script.Error.empty()) r.Error = "input " + script.Error;
            return r;
        } else {
            ok = false;
        }
        if (!ok) {
            r.Error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return r;
        }
    }
    return r;
}

std::string Replay::Format() const {
    std::ostringstream out;
    out << "seed " << Seed << "\nstart " << Ship << ' ' << Stage << ' ' << Difficulty << ' '
        << (Mode == 1 ? "boss" : "normal");
    if (Power >= 0) out << ' ' << Power;
    // Power and extra are written only when they differ from their defaults, so a file without
    // them formats back without them.
    if (ExtraA != 0 || ExtraB != 0) out << "\nextra " << ExtraA << ' ' << ExtraB;
    out << "\nframes " << Frames << '\n';
    for (const auto& [frame, hash] : Checkpoints)
        out << "checkpoint " << frame << ' ' << std::hex << hash << std::dec << '\n';
    out << "input\n" << InputText;
    if (!InputText.empty() && InputText.back() != '\n') out << '\n';
    return out.str();
}

void StartGameDirectly(Game& game, int ship, int stage, int difficulty, int mode) {
    game.Difficulty = static_cast<uint8_t>(difficulty);
    game.GameMode = static_cast<uint8_t>(mode);
    game.StartStage = static_cast<int16_t>(stage);
    if (stage > 1) game.ExtraFlagsA |= ExtraA::StageSelect; // as the stage select does
    game.Player.ShipType = static_cast<int16_t>(ship);
    game.ContinueUsed = false;
    game.StageNumber = 0;
    game.KeyRecording = false;
    game.UnloadFaceSheet();
    game.StartNewGame();
}

namespace {
// Keys are written as numbers, which KeyCodeByName accepts, so recorded input parses back as a
// script. An empty set is written as "-".
std::string KeyLine(long long frame, const std::set<int>& keys) {
    std::string line = std::to_string(frame);
    if (keys.empty()) line += " -";
    for (int k : keys) line += ' ' + std::to_string(k);
    return line + '\n';
}
} // namespace

ReplayRun RunReplay(const Replay& replay, const std::string& gameDir, long long every, bool bot) {
    ReplayRun run;
    const InputScript script = InputScript::Parse(replay.InputText);
    if (!script.Error.empty()) {
        run.Error = script.Error;
        return run;
    }
    // A replay always starts from a new record file (default settings and scores), whatever the
    // player's own record holds.
    namespace fs = std::filesystem;
    // The process id in the name keeps concurrent runs from sharing one record file. The file is
    // removed before the start and on every return.
    const fs::path record =
        fs::temp_directory_path() / ("korvaxion-replay-" + std::to_string(getpid()) + ".dat");
    std::error_code ec;
    fs::remove(record, ec);
    HeadlessPlatform host(gameDir + "/font.ttf");
    Game game(host, gameDir, replay.Seed);
    game.RecordPath = record.string();
    if (!game.StartUp()) {
        run.Error = host.Errors.empty() ? "the game did not start" : host.Errors.front();
        fs::remove(record, ec);
        return run;
    }
    // Set after StartUp and before StartGameDirectly, which may add the StageSelect bit on top of
    // them.
    game.ExtraFlagsA = static_cast<uint8_t>(replay.ExtraA);
    game.ExtraFlagsB = static_cast<uint8_t>(replay.ExtraB);
    StartGameDirectly(game, replay.Ship, replay.Stage, replay.Difficulty, replay.Mode);
    // A later stage is reached with the power gathered before it.
    if (replay.Power >= 0) game.Player.PowerLevel = static_cast<int16_t>(replay.Power);
    std::set<int> held;
    // f counts frames from 1, while script frames start at 0. Keys for script frame f-1 are held
    // before the f-th frame runs: "40 LEFT Z" takes effect on the 41st RunOneFrame, and the hash
    // at f is taken after f frames.
    for (long long f = 1; f <= replay.Frames; ++f) {
        if (bot) {
            const std::set<int> keys = BotKeys(game);
            // Only changes are recorded, but frame 0 is always written so that the script starts
            // from a known key set.
            if (f == 1 || keys != held) run.RecordedInput += KeyLine(f - 1, keys);
            held = keys;
            host.HoldKeys(keys);
        } else if (auto change = script.Changes.find(f - 1); change != script.Changes.end()) {
            host.HoldKeys(change->second);
        }
        if (!game.RunOneFrame()) {
            run.Error = "the game ended at frame " + std::to_string(f);
            break;
        }
        // With every = 500 and 3000 frames, hashes are taken at 500, 1000, …, 3000 and at each
        // checkpoint frame.
        const bool asked = replay.Checkpoints.count(f) || (every > 0 && f % every == 0);
        if (!asked) continue;
        const uint64_t hash = StateHash(game);
        run.Hashes[f] = hash;
        auto expected = replay.Checkpoints.find(f);
        // Only the first mismatch is kept, but later frames are still hashed. If the game ends
        // early, checkpoints after that frame are never compared.
        if (run.FirstMismatch < 0 && expected != replay.Checkpoints.end() && expected->second != hash)
            run.FirstMismatch = f;
    }
    fs::remove(record, ec);
    return run;
}
