/*
 * Checks a stage's records against the rules of a stage and gathers what it places per window of
 * the stage clock. InspectStage finds the first boss record, sizes one window for every
 * kWindowTime of Time before it, and counts placements, carriers and kinds per window. It also
 * lists problems it can see in the records alone: unknown Params, far starts, misplaced carriers,
 * duplicates and records after the boss. It then calls Fly, which runs the records through a
 * headless Game whose ship cannot be hit, to learn each record's hits, placement frame, lifetime
 * and visibility, and the shots made in each window. FormatReport turns the finished StageReport
 * into text, and Main sets the exit status from its Error and Issues.
 */
#include "stageinfo/StageInfo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "core/Game.h"
#include "enemies/ShotKinds.h"
#include "platform/headless/HeadlessPlatform.h"

namespace stageinfo {

namespace {

constexpr int kFieldWidth = 320, kFieldHeight = 480;
// Further out than this an enemy of any size starts out of all reach of the field.
constexpr int kFarMargin = 100;
// A holding carrier cannot stop the clock for longer than its three rounds; this only guards
// against a stage that never ends.
constexpr int kMostFrames = 60000;
// Clock and the per-record alive time divide frames by this to get seconds.
constexpr int kFramesPerSecond = 25;

// For example Plural(1, "record comes", "records come") gives "1 record comes" and a count of 3
// gives "3 records come".
std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Rounds to the nearest second before splitting into minutes: 37 frames become (37 + 12) / 25 = 1,
// shown as "0:01", and 1500 frames become "1:00".
std::string Clock(int frames) {
    const int seconds = (frames + kFramesPerSecond / 2) / kFramesPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// ParamsOf always yields 0 up to ParamCount - 1 with no gaps, so three or more values read as a
// range such as "0 to 4".
std::string ParamList(int kind) {
    const std::vector<int> params = ParamsOf(kind);
    if (params.size() == 1) return "only " + std::to_string(params[0]);
    if (params.size() == 2) return std::to_string(params[0]) + " or " + std::to_string(params[1]);
    return std::to_string(params.front()) + " to " + std::to_string(params.back());
}

// Records at the boss's own time count in the last window.
int WindowOf(const StageReport& rep, int time) {
    // There are ceil(BossTime / kWindowTime) windows, so a time exactly on a window boundary at
    // BossTime would index one past the end; the min keeps it in the last window.
    return std::min(time / kWindowTime, static_cast<int>(rep.Windows.size()) - 1);
}

// Flies the records before the boss through the game's own timeline and enemy code. The ship
// waits low in the middle and cannot be hit; nothing is ever destroyed by it.
void Fly(StageReport& rep, int difficulty, unsigned seed) {
    // The empty font path and the "." game directory leave nothing to load from disk; only the
    // timeline and enemy code are used.
    HeadlessPlatform host{std::string()};
    auto game = std::make_unique<Game>(host, ".", seed);
    Game& g = *game;
    g.Difficulty = static_cast<uint8_t>(difficulty);
    g.GameMode = 0;
    g.StageNumber = 1;
    g.StagePhase = Phase::Stage;
    g.Player.X = 160;
    g.Player.Y = 400;
    g.Player.Arrived = false; // watching only: no body contact, no hits
    std::copy(rep.Records.begin(), rep.Records.begin() + rep.BossIndex, g.StageScript.begin());
    g.StageScript[rep.BossIndex] = ScriptRecord{3001, 0, 0, 0, 0}; // a time the clock never reaches

    rep.Flights.assign(rep.BossIndex, RecordFlight{});
    // The hits of each record as the timeline would place it, read off a scratch slot.
    for (int i = 0; i < rep.BossIndex; ++i) {
        // Each placement goes into slot 0 and is wiped at once, so the timeline run below begins
        // with an empty enemy table.
        g.PlaceTimelineEnemy(0, rep.Records[i]);
        rep.Flights[i].Hits = g.EnemyTable[0].Hits;
        g.EnemyTable[0] = EnemyRecord{};
    }
    // Reset after the scratch placements so the run starts with the timeline not held and no boss,
    // whatever those placements left.
    g.TimelineHold = false;
    g.BossMode = 0;
    // Maps an enemy slot to the index of the record that placed it; -1 means the slot holds
    // nothing of the records.
    std::array<int, 16> owner;
    owner.fill(-1);
    // One unit of Time is ten frames of FrameCounter, so the run stops just before the boss would
    // fire.
    const int bossFrame = 10 * rep.BossTime;
    // frame counts every loop, held frames included, while FrameCounter stops during a hold;
    // PlacedFrame takes frame, not FrameCounter.
    for (int frame = 0; g.FrameCounter < bossFrame && frame < kMostFrames; ++frame) {
        std::array<bool, 16> wasActive{};
        // Snapshot taken before the script runs, so slots newly filled this frame can be told from
        // ones already in use.
        for (int s = 0; s < 16; ++s) wasActive[s] = g.EnemyTable[s].Active;
        const int first = g.ScriptIndex;
        g.RunStageScript();
        // Records of one frame take the lowest free slots in file order until the table is full.
        std::vector<int> fresh;
        for (int s = 0; s < 16; ++s)
            if (g.EnemyTable[s].Active && !wasActive[s]) fresh.push_back(s);
        size_t next = 0;
        for (int i = first; i < g.ScriptIndex && i < rep.BossIndex; ++i) {
            rep.Flights[i].PlacedFrame = frame;
            if (next < fresh.size())
                owner[fresh[next++]] = i;
            else
                rep.Flights[i].Dropped = true;
        }

        g.UpdateEnemies();
        // FrameCounter divided by ten times the window length gives the window, clamped to the
        // last one as in WindowOf.
        const int window =
            std::min<int>(g.FrameCounter / (10 * kWindowTime), static_cast<int>(rep.Windows.size()) - 1);
        StageWindow& w = rep.Windows[window];
        for (EnemyShotRecord& shot : g.EnemyShotTable) {
            if (!shot.Active) continue;
            // A shot with zero speed is not counted unless it is a Blast, and Puffs are never
            // counted.
            const bool flash = shot.Speed == 0 && shot.Kind != ShotKind::Blast;
            if (!flash && shot.Kind != ShotKind::Puff) ++w.Shots;
            shot.Active = false; // counted once, the frame it was made
        }
        // Emptied together with each shot's Active flag, so the next frame counts only the shots
        // it makes itself.
        g.EnemyShotCount = 0;

        for (int s = 0; s < 16; ++s) {
            if (owner[s] < 0) continue;
            const EnemyRecord& e = g.EnemyTable[s];
            // Freeing the slot's owner keeps a later enemy placed in the same slot from being
            // credited to this record.
            if (!e.Active) {
                owner[s] = -1;
                continue;
            }
            RecordFlight& f = rep.Flights[owner[s]];
            f.FramesAlive += 1;
            // The most enemies alive on any frame of this record's life, itself included.
            f.MostAlive = std::max<int>(f.MostAlive, g.EnemyCount);
            if (e.X >= 0 && e.X < kFieldWidth && e.Y >= 0 && e.Y < kFieldHeight) f.Seen = true;
        }
        w.MostAlive = std::max<int>(w.MostAlive, g.EnemyCount);
        rep.MostAlive = std::max<int>(rep.MostAlive, g.EnemyCount);
        // While the timeline is held, FrameCounter stands still and the frame is added to
        // HoldFrames instead.
        if (g.TimelineHold)
            rep.HoldFrames += 1;
        else if (g.FrameCounter < 30000)
            g.FrameCounter += 1;
    }
}

} // namespace

// Empty for an unknown kind or one not used on the timeline, so any Param of such a kind is
// reported as unknown.
std::vector<int> ParamsOf(int kind) {
    std::vector<int> params;
    const EnemyKindInfo* row = FindEnemyKind(kind);
    if (row && row->Timeline)
        for (int p = 0; p < row->ParamCount; ++p) params.push_back(p);
    return params;
}

// For example a record with Time 120, X 160, Y -20, Kind 5, Param 1 prints as "120,160,-20,5,1".
std::string FormatRecord(const ScriptRecord& r) {
    return std::to_string(r.Time) + "," + std::to_string(r.X) + "," + std::to_string(r.Y) + "," +
           std::to_string(r.Kind) + "," + std::to_string(r.Param);
}

StageReport InspectStage(const StageFile& file, int difficulty, unsigned seed) {
    StageReport rep;
    // A read error is passed on with no windows, kinds or flights, and FormatReport prints only
    // the error.
    if (!file.Error.empty()) {
        rep.Error = file.Error;
        return rep;
    }
    rep.Records = file.Records;
    // Only the first boss record counts; any records after it, later boss records included, are
    // reported once below as records that never fire.
    for (size_t i = 0; i < rep.Records.size(); ++i)
        if (rep.Records[i].Kind == EnemyKind::BossRecord) {
            rep.BossIndex = static_cast<int>(i);
            break;
        }
    if (rep.BossIndex < 0) { // the reader always ends a stage with one
        rep.Error = "it has no boss record";
        return rep;
    }
    rep.BossTime = rep.Records[rep.BossIndex].Time;
    // At least one window even when BossTime is 0; each window's FromTime is its index times
    // kWindowTime.
    rep.Windows.resize(std::max(1, (rep.BossTime + kWindowTime - 1) / kWindowTime));
    for (size_t w = 0; w < rep.Windows.size(); ++w)
        rep.Windows[w].FromTime = static_cast<int>(w) * kWindowTime;
    // The warning starts 10 Time, which is 100 frames, before the boss; a window is marked when
    // its span reaches past BossTime - 10 and starts no later than BossTime.
    const int warningTime = rep.BossTime - 10;
    for (StageWindow& w : rep.Windows)
        w.Warning = w.FromTime + kWindowTime > warningTime && w.FromTime <= rep.BossTime;

    // Marks records already reported as starting far out, so the flight check below does not also
    // call them never seen.
    std::vector<bool> far(rep.BossIndex, false); // reported once, not again as never seen
    for (int i = 0; i < rep.BossIndex; ++i) {
        const ScriptRecord& r = rep.Records[i];
        rep.Kinds.insert(r.Kind);
        StageWindow& w = rep.Windows[WindowOf(rep, r.Time)];
        w.Kinds[r.Kind] += 1;
        // Obstacles are counted apart from placed enemies and their hits are left out of the
        // window totals below.
        if (r.Kind == EnemyKind::Obstacle)
            w.Obstacles += 1;
        else
            w.Placed += 1;
        if (r.Kind == EnemyKind::ItemCarrier) {
            (r.Param == 0 ? w.PowerUps : r.Param == 1 ? w.LargeBonus : w.SmallBonus) += 1;
        }
        const std::vector<int> params = ParamsOf(r.Kind);
        if (std::find(params.begin(), params.end(), r.Param) == params.end())
            rep.Issues.push_back({i, "kind " + std::to_string(r.Kind) + " knows no Param " +
                                         std::to_string(r.Param) + " (" + ParamList(r.Kind) + ")"});
        if (r.X < -kFarMargin || r.X > kFieldWidth + kFarMargin || r.Y < -kFarMargin ||
            r.Y > kFieldHeight + kFarMargin) {
            rep.Issues.push_back({i, "starts far outside the field"});
            far[i] = true;
        }
        // An item made outside 0..310 across or above the top edge is gone the frame it appears.
        if (r.Kind == EnemyKind::ItemCarrier && (r.Y < 0 || r.X < 0 || r.X > 310))
            rep.Issues.push_back(
                {i, "is a carrier that can be destroyed where its item falls out of the field at "
                    "once: start it at Y 0 or lower, X 0 to 310"});
        // Compares with every earlier record and reports only the first one with the same Time, X
        // and Y, so three identical records give two problems.
        for (int j = 0; j < i; ++j) {
            const ScriptRecord& o = rep.Records[j];
            if (o.Time == r.Time && o.X == r.X && o.Y == r.Y) {
                rep.Issues.push_back({i, "is placed on top of " + FormatRecord(o)});
                break;
            }
        }
    }
    // Record -1 marks a problem of the whole file; FormatReport prints no record for it.
    const int unused = static_cast<int>(rep.Records.size()) - rep.BossIndex - 1;
    if (unused > 0)
        rep.Issues.push_back({-1, Plural(unused, "record comes", "records come") +
                                      " after the boss record and can never fire"});

    // Fly needs Records, BossIndex and the sized Windows set above.
    Fly(rep, difficulty, seed);
    // Hits are summed into the window of the record's Time, not of the frame the flight actually
    // placed it.
    for (int i = 0; i < rep.BossIndex; ++i)
        if (rep.Records[i].Kind != EnemyKind::Obstacle)
            rep.Windows[WindowOf(rep, rep.Records[i].Time)].Hits += rep.Flights[i].Hits;
    for (int i = 0; i < rep.BossIndex; ++i) {
        const RecordFlight& f = rep.Flights[i];
        // A dropped record is never also reported as never seen; records the run never placed
        // leave PlacedFrame negative and are skipped.
        if (f.Dropped)
            rep.Issues.push_back({i, "is dropped: 16 enemies are alive at frame " +
                                         std::to_string(f.PlacedFrame) + " even when none is destroyed"});
        else if (f.PlacedFrame >= 0 && !f.Seen && !far[i])
            rep.Issues.push_back({i, "is never seen: it does not fly into the field"});
    }
    // Stable, so each record's problems keep the order they were found in; file problems with
    // Record -1 come first.
    std::stable_sort(rep.Issues.begin(), rep.Issues.end(),
                     [](const StageIssue& a, const StageIssue& b) { return a.Record < b.Record; });
    return rep;
}

// Same as InspectStage for stage text already held in memory.
StageReport InspectStageText(const std::string& text, int difficulty, unsigned seed) {
    std::istringstream in(text);
    return InspectStage(ReadStageFile(in), difficulty, seed);
}

std::string FormatReport(const std::string& name, const StageReport& rep, bool listRecords) {
    std::ostringstream out;
    if (!rep.Error.empty()) {
        out << name << ": cannot be used: " << rep.Error << "\n";
        return out.str();
    }
    // The warning frame shown equals the 10 Time before the boss used for the Warning flags.
    const int bossFrame = 10 * rep.BossTime;
    out << name << ": " << rep.BossIndex << " records before the boss; boss record at Time " << rep.BossTime
        << " (" << Clock(bossFrame) << " of play, boss warning from frame " << bossFrame - 100 << ")\n";
    if (rep.HoldFrames > 0)
        out << "  a holding carrier stops the clock for up to " << Clock(rep.HoldFrames) << " more ("
            << Clock(bossFrame + rep.HoldFrames) << " in all) unless it is destroyed\n";
    out << "   time    placed  hits  items  alive  shots  kinds\n";
    int placed = 0, hits = 0, powerUps = 0, large = 0, small = 0;
    for (const StageWindow& w : rep.Windows) {
        // One letter per carrier: P for power-up, B for large bonus, b for small bonus; two
        // power-ups and one small bonus give "PPb".
        std::string items =
            std::string(w.PowerUps, 'P') + std::string(w.LargeBonus, 'B') + std::string(w.SmallBonus, 'b');
        std::string kinds;
        // A kind placed three times in the window shows as "5x3", once as just "5".
        for (const auto& [kind, n] : w.Kinds) {
            if (!kinds.empty()) kinds += ' ';
            kinds += std::to_string(kind);
            if (n > 1) {
                kinds += 'x';
                kinds += std::to_string(n);
            }
        }
        if (w.Warning) kinds += kinds.empty() ? "(boss warning)" : "  (boss warning)";
        char line[256];
        // A window's end is shown as FromTime + kWindowTime - 1 but never past BossTime.
        std::snprintf(line, sizeof line, "  %3d-%3d   %5d  %4d  %-5s  %5d  %5d  %s\n", w.FromTime,
                      std::min(w.FromTime + kWindowTime - 1, rep.BossTime), w.Placed, w.Hits, items.c_str(),
                      w.MostAlive, w.Shots, kinds.c_str());
        out << line;
        placed += w.Placed;
        hits += w.Hits;
        powerUps += w.PowerUps;
        large += w.LargeBonus;
        small += w.SmallBonus;
    }
    out << "  enemies placed " << placed << ", hits " << hits << "; carriers: " << powerUps << " power-up, "
        << large << " large bonus, " << small << " small bonus; most alive at once " << rep.MostAlive << "\n";
    out << "  kinds:";
    for (int k : rep.Kinds) out << " " << k;
    out << "\n";
    if (listRecords) {
        out << "  record               placed  alive  with\n";
        for (int i = 0; i < rep.BossIndex; ++i) {
            const RecordFlight& f = rep.Flights[i];
            char line[160];
            std::snprintf(line, sizeof line, "  %-20s %6d  %5.1fs  %4d%s\n",
                          FormatRecord(rep.Records[i]).c_str(), f.PlacedFrame,
                          f.FramesAlive / double(kFramesPerSecond), f.MostAlive,
                          f.Dropped ? "  dropped"
                          : f.Seen  ? ""
                                    : "  never seen");
            out << line;
        }
    }
    for (const StageIssue& issue : rep.Issues) {
        out << "  problem: ";
        // Record holds a zero-based index; it is printed one-based.
        if (issue.Record >= 0)
            out << "record " << issue.Record + 1 << " (" << FormatRecord(rep.Records[issue.Record]) << ") ";
        out << issue.Text << "\n";
    }
    if (rep.Issues.empty()) out << "  no problems\n";
    return out.str();
}

} // namespace stageinfo
