// korvaxion-sim: the real game on the headless machine. Drives it with a scripted input for a
// number of frames and writes the state and the picture at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "bosses/BossTable.h"
#include "core/Game.h"
#include "core/ReplayWatch.h"
#include "core/StateDump.h"
#include "enemies/EnemyKinds.h"
#include "formats/AtomicFile.h"
#include "formats/ContentFile.h"
#include "input/InputPlayback.h"
#include "platform/SurfacePng.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sim/Bot.h"
#include "sim/InputScript.h"
#include "sim/Replay.h"

namespace {

// A value of -1 in ship, difficulty or power means the option was not given. ship < 0 skips the
// direct start. Difficulty then falls back to 1 for a written replay and to the game's own
// otherwise. Power is then left as the game sets it. Mode 0 is normal and 1 is boss.
struct Options {
    uint64_t seed = 1;
    long long frames = 500;
    std::string input, dump, png, dir, record, replay, writeReplay, keepReplay, watch;
    long long every = 500;
    int ship = -1, stage = 1, difficulty = -1, mode = 0, power = -1;
    int extraA = -1, extraB = -1; // the extra-option bytes; -1: as the game sets them
    bool bench = false, bot = false, report = false, stopAtBoss = false, rehash = false;
};

// Written to stderr; main ends with status 2 after it.
void Usage() {
    std::fprintf(
        stderr,
        "usage: korvaxion-sim [--seed N] [--frames N] [--input FILE] [--dump FILE] [--png FILE]\n"
        "                     [--dir DIR] [--record FILE] [--start SHIP [--stage N] [--difficulty D]\n"
        "                     [--mode normal|boss] [--power P] [--extra A,B]] [--bot] [--report]\n"
        "                     [--stop-at-boss] [--bench] [--keep-replay FILE]\n"
        "       korvaxion-sim --watch PLAYER-REPLAY [--png FILE] [--dir DIR]\n"
        "       korvaxion-sim --replay FILE [--rehash] [--dir DIR]\n"
        "       korvaxion-sim --write-replay FILE [--every N] --start SHIP ... [--input FILE] [--frames "
        "N]\n");
}

// Processor time of this thread: a frame's own cost, whatever else the machine is doing.
double ThreadCpuMicroseconds() {
    // Seconds and nanoseconds are joined into microseconds. For example, 2 s and 500000 ns give
    // 2000500 us.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The whole text must be one base-10 number: end must have moved past the start and reached the
// terminator. "12" passes; "12x" and "" fail. out is written even when false is returned.
bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == 0;
}

// "A,B": two bytes, decimal.
bool ParseExtra(const char* text, int& a, int& b) {
    // "3,200" gives a=3, b=200. "3", "3,256", "-1,0" and "1,2,3" fail, the last because "2,3" is
    // not a number. The part before the comma is copied so that ParseNumber sees a terminator
    // right after it. a and b change only on success.
    const char* comma = std::strchr(text, ',');
    if (!comma) return false;
    long long x = 0, y = 0;
    if (!ParseNumber(std::string(text, comma).c_str(), x) || !ParseNumber(comma + 1, y)) return false;
    if (x < 0 || x > 255 || y < 0 || y > 255) return false;
    a = static_cast<int>(x);
    b = static_cast<int>(y);
    return true;
}

// The five flags take no value; every other option consumes the next argument. An unknown option,
// a missing value or a value out of range returns false. Ranges: ship 0..3, stage 1..kStageCount,
// difficulty 0..2, power 0..3, frames >= 0, every > 0. A repeated option keeps its last value.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i, so the loop does not read the consumed value again as an option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        // The conditional picks which bool to set. stopAtBoss is the fallback, being the only one
        // of the five left.
        if (a == "--bench" || a == "--bot" || a == "--report" || a == "--stop-at-boss" || a == "--rehash") {
            (a == "--bench"    ? o.bench
             : a == "--bot"    ? o.bot
             : a == "--report" ? o.report
             : a == "--rehash" ? o.rehash
                               : o.stopAtBoss) = true;
            continue;
        }
        // The value is taken before the name is checked, so "--unknown x" still fails at the final
        // else.
        const char* v = value();
        if (!v) return false;
        if (a == "--seed" && ParseNumber(v, n))
            o.seed = static_cast<uint64_t>(n);
        else if (a == "--frames" && ParseNumber(v, n) && n >= 0)
            o.frames = n;
        else if (a == "--input")
            o.input = v;
        else if (a == "--dump")
            o.dump = v;
        else if (a == "--png")
            o.png = v;
        else if (a == "--dir")
            o.dir = v;
        else if (a == "--record")
            o.record = v;
        else if (a == "--replay")
            o.replay = v;
        else if (a == "--write-replay")
            o.writeReplay = v;
        else if (a == "--keep-replay")
            o.keepReplay = v;
        else if (a == "--watch")
            o.watch = v;
        else if (a == "--every" && ParseNumber(v, n) && n > 0)
            o.every = n;
        else if (a == "--start" && ParseNumber(v, n) && n >= 0 && n <= 3)
            o.ship = static_cast<int>(n);
        else if (a == "--stage" && ParseNumber(v, n) && n >= 1 && n <= kStageCount)
            o.stage = static_cast<int>(n);
        else if (a == "--difficulty" && ParseNumber(v, n) && n >= 0 && n <= 2)
            o.difficulty = static_cast<int>(n);
        else if (a == "--power" && ParseNumber(v, n) && n >= 0 && n <= 3)
            o.power = static_cast<int>(n);
        else if (a == "--extra") {
            // This branch is outside the && chain, so a bad --extra must return false here itself.
            if (!ParseExtra(v, o.extraA, o.extraB)) return false;
        } else if (a == "--mode" && (std::strcmp(v, "normal") == 0 || std::strcmp(v, "boss") == 0))
            o.mode = std::strcmp(v, "boss") == 0 ? 1 : 0;
        else
            return false;
    }
    // With no arguments at all, every default stands.
    return true;
}

// Input scripts and golden replays, through the game's bounded reader: at most as long as the
// longest replay the game keeps.
bool ReadTextFile(const std::string& path, std::string& text) {
    // ContentCap::Replay bounds the size; any refusal is reported with the reader's own reason.
    const ContentFile file = ReadContentFile(path, ContentCap::Replay);
    if (!file.Ok()) {
        std::fprintf(stderr, "korvaxion-sim: %s cannot be used: %s\n", path.c_str(), file.Why.c_str());
        return false;
    }
    text.assign(file.Bytes.begin(), file.Bytes.end());
    return true;
}

// Replays are saved as the game saves its files: whole, never through a link.
bool SaveFile(const std::string& path, std::string_view text) {
    // The text is copied into bytes because WriteAtomically takes a byte vector.
    if (WriteAtomically(path, std::vector<uint8_t>(text.begin(), text.end()))) return true;
    std::fprintf(stderr, "korvaxion-sim: cannot write %s\n", path.c_str());
    return false;
}

// The state dump is an output like the picture: written wherever it is pointed, a pipe included.
bool WriteOutput(const std::string& path, std::string_view text) {
    // Both the byte count written and fclose's result must succeed: buffered bytes can still fail
    // at close. fclose runs even after a short write.
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "korvaxion-sim: cannot write %s\n", path.c_str());
    return ok;
}

// /proc/self/exe names the real executable, where it exists. readlink does not add a terminator,
// so n is used as the length. On failure argv0 is used. "/opt/k/korvaxion-sim" gives "/opt/k", and
// a name with no slash gives ".".
std::string ExecutableDirectory(const char* argv0) {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// One boss fight of a run: how long it took, what it cost, how it ended.
struct BossFightLog {
    std::string name;
    int stage = 0;
    bool extra = false;
    int deaths = 0;
    // Once killedAt is set, ObserveBoss and the loss counting in Observe stop touching this log.
    int killedAt = -1; // fight frame of the kill (the entry included); -1 while it lasts
    bool timedOut = false;
    long long loopFrame = 0;                       // the run's frame the fight began in
    std::vector<std::pair<int, long long>> losses; // the boss's clock and the run's frame at each life lost
};

// What a play-test wants to know about a run.
struct PlayReport {
    // wasDying holds the previous frame's state, so a death lasting many frames counts once.
    // lastPhase holds the previous frame's phase, for spotting the start of a boss fight.
    int deaths = 0;
    int highestPhase = 0;
    bool wasDying = false;
    int lastPhase = 0;
    std::vector<BossFightLog> fights;
    long long loopFrame = 0;
    // main calls this once per loop frame, before RunOneFrame. loopFrame is set first so that a
    // fight logged by ObserveBoss carries this frame.
    void Observe(const Game& g, long long frame) {
        loopFrame = frame;
        const bool dying = g.Player.Arrived && g.Player.StateTimer > 0;
        // A life counts on the frame dying turns true. If a fight is still unfinished, it is
        // charged to that fight too, with the clock of the boss the fight is against.
        if (dying && !wasDying) {
            ++deaths;
            if (!fights.empty() && fights.back().killedAt < 0) {
                BossFightLog& log = fights.back();
                ++log.deaths;
                log.losses.emplace_back(log.extra ? g.ExtraBoss.Timer : g.Boss.Timer, loopFrame);
            }
        }
        wasDying = dying;
        highestPhase = std::max<int>(highestPhase, g.StagePhase);
        ObserveBoss(g);
        // Updated only after ObserveBoss, which compares against the previous frame's phase.
        lastPhase = g.StagePhase;
    }
    void ObserveBoss(const Game& g) {
        const int phase = g.StagePhase;
        // Keeps the name index within 0..kStageCount-1; stage 0 reads index 0.
        const int index = std::clamp<int>(g.StageNumber, 1, kStageCount) - 1;
        // A fight is logged only on the frame a boss phase begins. Staying in it adds none, while
        // a change from StageBoss to ExtraBoss starts another.
        if ((phase == Phase::StageBoss || phase == Phase::ExtraBoss) && phase != lastPhase) {
            BossFightLog log;
            log.stage = g.StageNumber;
            log.extra = phase == Phase::ExtraBoss;
            log.loopFrame = loopFrame;
            log.name = log.extra ? g.ExtraBossNames[index] : g.BossNames[index];
            fights.push_back(log);
        }
        // Nothing more to watch when no fight is logged, the last is finished, or play is outside
        // a boss phase.
        if (fights.empty() || fights.back().killedAt >= 0 ||
            (phase != Phase::StageBoss && phase != Phase::ExtraBoss))
            return;
        const BossRecord& b = phase == Phase::StageBoss ? g.Boss : g.ExtraBoss;
        // The first frame with the boss record active and a countdown above zero ends the fight at
        // that frame.
        if (b.Active && b.Countdown > 0) {
            BossFightLog& log = fights.back();
            log.killedAt = g.FrameCounter;
            // The time limit strikes once the counter has passed it (R S F's own end after its
            // last pod is not a time-out).
            log.timedOut = phase == Phase::StageBoss
                               ? g.BossTimedOut
                               : g.FrameCounter > StageOf(g.StageNumber).Extra.TimeLimit;
        }
    }
    // Reached once any boss phase has been seen, or once the script has moved past the first
    // BossRecord entry among the first 512. With no such entry, only the phase counts. With
    // BossRecord at 40 and ScriptIndex 41, the boss is reached.
    bool BossReached(const Game& g) const {
        int bossRecord = -1;
        for (int i = 0; i < 512; ++i)
            if (g.StageScript[i].Kind == EnemyKind::BossRecord) {
                bossRecord = i;
                break;
            }
        return highestPhase >= Phase::StageBoss || (bossRecord >= 0 && g.ScriptIndex > bossRecord);
    }
    void Print(const Game& g) const {
        const bool bossReached = BossReached(g);
        // Percent destroyed: 30 of 40 gives 75. No enemies gives 0 rather than a division by zero.
        const double rate = g.EnemiesAppeared > 0 ? 100.0 * g.EnemiesDestroyed / g.EnemiesAppeared : 0.0;
        std::printf("stage %d  appeared %d  destroyed %d  rate %.0f%%  lives lost %d  boss reached %s  "
                    "score %d  frame %d  phase %d  power %d\n",
                    g.StageNumber, g.EnemiesAppeared, g.EnemiesDestroyed, rate, deaths,
                    bossReached ? "yes" : "no", g.Score, g.FrameCounter, g.StagePhase, g.Player.PowerLevel);
        // One line per fight, with padded columns so the fights line up.
        for (const BossFightLog& f : fights) {
            std::printf("  boss stage %d %-5s %-14s from run frame %-6lld ", f.stage,
                        f.extra ? "extra" : "stage", f.name.c_str(), f.loopFrame);
            if (f.killedAt < 0)
                std::printf("not finished  lives lost %d", f.deaths);
            else
                std::printf("%s at frame %d  lives lost %d", f.timedOut ? "timed out" : "destroyed",
                            f.killedAt, f.deaths);
            // Lives lost follow in one bracket, as in " (boss clock 812 at run frame 4000, 300 at
            // run frame 5200)".
            for (size_t i = 0; i < f.losses.size(); ++i)
                std::printf("%s%d at run frame %lld", i == 0 ? " (boss clock " : ", ", f.losses[i].first,
                            f.losses[i].second);
            // The bracket is closed only when something was printed in it.
            std::printf(f.losses.empty() ? "\n" : ")\n");
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    // A command line that cannot be used gives the usage and status 2.
    if (!ParseArgs(argc, argv, o)) {
        Usage();
        return 2;
    }
    // The content folder defaults to the one the executable is in.
    const std::string dir = o.dir.empty() ? ExecutableDirectory(argv[0]) : o.dir;

    InputScript script;
    std::string inputText;
    // Without --input the script is empty, and no keys change by script.
    if (!o.input.empty()) {
        if (!ReadTextFile(o.input, inputText)) return 2;
        script = InputScript::Parse(inputText);
        if (!script.Error.empty()) {
            std::fprintf(stderr, "korvaxion-sim: %s: %s\n", o.input.c_str(), script.Error.c_str());
            return 2;
        }
    }

    // With no --record, the record is read beside the content.
    const std::string recordPath = o.record.empty() ? dir + "/Record.dat" : o.record;
    // Refused with status 2 before the replay is even read.
    if (o.extraA >= 0 && !o.replay.empty()) {
        std::fprintf(stderr, "korvaxion-sim: a replay brings its own extra options\n");
        return 2;
    }
    // Checks a golden replay. An unusable file gives status 2, a difference or a failed run gives
    // 1, and a full match gives 0.
    if (!o.replay.empty()) {
        std::string text;
        if (!ReadTextFile(o.replay, text)) return 2;
        const Replay replay = Replay::Parse(text);
        if (!replay.Error.empty()) {
            std::fprintf(stderr, "korvaxion-sim: %s: %s\n", o.replay.c_str(), replay.Error.c_str());
            return 2;
        }
        const ReplayRun run = RunReplay(replay, dir);
        if (!run.Error.empty()) std::fprintf(stderr, "korvaxion-sim: %s\n", run.Error.c_str());
        // Only a run without an error rewrites the file in place, keeping seed, start and input
        // but taking the run's hashes.
        if (o.rehash && run.Error.empty()) {
            // Same seed, start and input: only the hashes are new (a deliberate re-recording).
            Replay rehashed = replay;
            rehashed.Checkpoints = run.Hashes;
            if (!SaveFile(o.replay, rehashed.Format())) return 1;
            std::printf("replay re-hashed at %zu checkpoints\n", run.Hashes.size());
            return 0;
        }
        if (run.FirstMismatch >= 0) {
            std::printf("replay differs first at frame %lld\n", run.FirstMismatch);
            return 1;
        }
        // A run that produced fewer or more hashes than the file holds fails even when no error
        // was reported.
        if (!run.Error.empty() || run.Hashes.size() != replay.Checkpoints.size()) return 1;
        std::printf("replay matches at all %zu checkpoints\n", run.Hashes.size());
        return 0;
    }
    if (!o.watch.empty()) {
        // A player's replay, played back to its end without a window. An unusable file ends it
        // as it ends the game: status 1.
        ReplayParse replay = ReadReplayFile(o.watch);
        if (!replay.Data) {
            std::fprintf(stderr, "korvaxion-sim: %s cannot be used: %s\n", o.watch.c_str(),
                         replay.Why.c_str());
            return 1;
        }
        HeadlessPlatform host(dir + "/font.ttf");
        const auto game = MakeReplayGame(host, dir, recordPath, std::move(*replay.Data));
        if (!game) return 1;
        // Frames run until the playback leaves Running or the game stops. The picture is written
        // whether or not the replay matched.
        while (game->Playback->Result == InputPlayback::Outcome::Running && game->RunOneFrame()) {}
        if (!o.png.empty()) WritePng(game->Picture1, o.png);
        const InputPlayback& p = *game->Playback;
        if (p.Result != InputPlayback::Outcome::Matched) {
            std::printf("replay differs %s\n", p.Difference.c_str());
            return 1;
        }
        std::printf("replay matches: score %d after %u frames\n", game->Score, p.Frames());
        return 0;
    }
    // A new golden replay needs a start. Difficulty defaults to 1, and the extra options are
    // stored only when given.
    if (!o.writeReplay.empty()) {
        if (o.ship < 0) {
            std::fprintf(stderr, "korvaxion-sim: --write-replay needs --start\n");
            return 2;
        }
        Replay replay;
        replay.Seed = o.seed;
        replay.Ship = o.ship;
        replay.Stage = o.stage;
        replay.Difficulty = o.difficulty >= 0 ? o.difficulty : 1;
        replay.Mode = o.mode;
        replay.Power = o.power;
        if (o.extraA >= 0) {
            replay.ExtraA = o.extraA;
            replay.ExtraB = o.extraB;
        }
        replay.Frames = o.frames;
        replay.InputText = inputText;
        // Hashes are taken every o.every frames. With --bot the keys it pressed become the input
        // text, so the replay plays back without the bot.
        const ReplayRun run = RunReplay(replay, dir, o.every, o.bot);
        if (!run.Error.empty()) {
            std::fprintf(stderr, "korvaxion-sim: %s\n", run.Error.c_str());
            return 1;
        }
        replay.Checkpoints = run.Hashes;
        if (o.bot) replay.InputText = "# keys of the automatic player\n" + run.RecordedInput;
        return SaveFile(o.writeReplay, replay.Format()) ? 0 : 1;
    }

    HeadlessPlatform host(dir + "/font.ttf");
    // The help texts follow the language named by the environment.
    host.TextsIn = ChooseTextLanguage(LocaleFromEnvironment()); // the help texts as the game shows them
    Game game(host, dir, o.seed);
    game.RecordPath = recordPath;
    if (!game.StartUp()) {
        for (const auto& e : host.Errors) std::fprintf(stderr, "korvaxion-sim: %s\n", e.c_str());
        return 1;
    }
    // Set after StartUp, before a direct start, so the start sees them.
    if (o.extraA >= 0) {
        game.ExtraFlagsA = static_cast<uint8_t>(o.extraA);
        game.ExtraFlagsB = static_cast<uint8_t>(o.extraB);
    }
    if (o.ship >= 0)
        StartGameDirectly(game, o.ship, o.stage, o.difficulty >= 0 ? o.difficulty : game.Difficulty, o.mode);
    // A later stage is reached with the power gathered before it.
    if (o.ship >= 0 && o.power >= 0) game.Player.PowerLevel = static_cast<int16_t>(o.power);

    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(o.frames));
    const auto started = std::chrono::steady_clock::now();
    PlayReport report;
    size_t keptRankings = 0;
    // Each frame takes the script's change for that frame, then the bot's keys, which are set
    // last. The report looks at the state before the frame, and only RunOneFrame is timed. Frames
    // with no script entry leave the host's keys as they were.
    for (long long f = 0; f < o.frames; ++f) {
        auto change = script.Changes.find(f);
        if (change != script.Changes.end()) host.HoldKeys(change->second);
        if (o.bot) host.HoldKeys(BotKeys(game));
        report.Observe(game, f);
        const double t0 = ThreadCpuMicroseconds();
        const bool running = game.RunOneFrame();
        costs.push_back(ThreadCpuMicroseconds() - t0);
        // The last frame's cost is kept even when the game stops on it.
        if (!running) break;
        if (o.stopAtBoss && report.BossReached(game)) break;
        // The player's replay of the game at each ranking it reaches.
        const auto kept = o.keepReplay.empty() ? std::nullopt : game.Recorder.Replay();
        if (kept && kept->Marks.size() != keptRankings) {
            keptRankings = kept->Marks.size();
            if (!WriteAtomically(o.keepReplay, FormatReplay(*kept)))
                std::fprintf(stderr, "korvaxion-sim: cannot write %s\n", o.keepReplay.c_str());
        }
    }
    // Wall-clock time, used only for frames per second.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The game's message boxes come out as lines on stderr.
    for (const auto& e : host.Errors) std::fprintf(stderr, "korvaxion-sim: message box: %s\n", e.c_str());
    if (!o.dump.empty() && !WriteOutput(o.dump, DumpState(game) + '\n')) return 1;
    if (!o.png.empty() && !WritePng(game.Picture1, o.png)) {
        std::fprintf(stderr, "korvaxion-sim: cannot write %s\n", o.png.c_str());
        return 1;
    }
    if (o.report) report.Print(game);
    // The median is sorted[size/2]: of four frames, index 2, the upper of the two middle ones.
    // Frames per second counts every frame, the first included, over wall-clock time.
    if (o.bench && !costs.empty()) {
        // The first frame reads the stage's sheets: told apart, so the rest shows the frames of play.
        std::printf("first frame %.1f us\n", costs.front());
        std::vector<double> sorted(costs.begin() + 1, costs.end());
        std::sort(sorted.begin(), sorted.end());
        if (!sorted.empty())
            std::printf("frames %zu  frames/s %.0f  median %.1f us  worst %.1f us (processor time)\n",
                        sorted.size(), static_cast<double>(costs.size()) / seconds, sorted[sorted.size() / 2],
                        sorted.back());
    }
    // Status 1 when the game ended in failure, whatever was written before.
    return game.Failed ? 1 : 0;
}
