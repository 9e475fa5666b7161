/*
 * Turns the whole Game into one JSON text, used as a readable dump and, through 64-bit FNV-1a, as
 * the state and play hashes. A single Dump routine serves three purposes. Dump writes everything.
 * Hash leaves out the sound byte counts and the replay list. Play also drops machine-bound values
 * (switches, high scores, joystick id, menus, loop counters, record flags) and swaps the joystick
 * look frame for its age. The small Json writer only tracks whether a comma is due, so callers
 * must pair each Open with a Close and put a Key before every value inside an object. Any change
 * to the fields or their order changes every hash.
 */
#include "core/StateDump.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <type_traits>

#include "core/Game.h"

namespace {

// Written straight into a string: the replays hash the whole state every few seconds of play.
class Json {
  public:
    // 65536 bytes up front, so the many appends of a full dump rarely reallocate.
    Json() { out_.reserve(1 << 16); }
    // The name is written as given, so it must hold no quote or backslash; fresh_ keeps a comma
    // out between the colon and the value.
    Json& Key(const char* name) {
        Separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        fresh_ = true;
        return *this;
    }
    // Every value but bool goes out as a signed 64-bit decimal, so a uint8_t of 65 prints as 65,
    // not as a character; 24 chars hold the longest, -9223372036854775808, which is 20.
    template <typename T> Json& Value(T v) {
        Separate();
        if constexpr (std::is_same_v<T, bool>) {
            out_ += v ? "true" : "false";
        } else {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr;
            out_.append(digits, end);
        }
        return *this;
    }
    // Only quote and backslash are escaped, each by a leading backslash: the text a"b becomes
    // "a\"b"; every other byte goes out unchanged.
    Json& String(const std::string& s) {
        Separate();
        out_ += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') out_ += '\\';
            out_ += c;
        }
        out_ += '"';
        return *this;
    }
    template <typename T> Json& Field(const char* name, T v) { return Key(name).Value(v); }
    // Setting fresh_ keeps the first element of the new container from getting a comma.
    Json& Open(char bracket) {
        Separate();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    // No comma goes before a closing bracket; clearing fresh_ makes the next sibling get one.
    Json& Close(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    std::string Text() const { return out_; }

  private:
    // A comma goes before every element except the first of its container and a value right after
    // its key. Example: Open('{'), Key("A"), Value(1), Key("B"), Value(2), Close('}') gives
    // {"A":1,"B":2}.
    void Separate() {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }
    std::string out_;
    bool fresh_ = true;
};

// Any iterable whose elements Value accepts becomes a flat array of numbers.
template <typename Array> void Numbers(Json& j, const char* name, const Array& a) {
    j.Key(name).Open('[');
    for (auto v : a) j.Value(v);
    j.Close(']');
}

// Each element becomes an object holding whatever the fields callback writes for it.
template <typename Table, typename Fields>
void Records(Json& j, const char* name, const Table& t, Fields fields) {
    j.Key(name).Open('[');
    for (const auto& r : t) {
        j.Open('{');
        fields(j, r);
        j.Close('}');
    }
    j.Close(']');
}

// Writes fields only; the caller adds the braces, so Boss and ExtraBoss share one layout.
void BossFields(Json& j, const BossRecord& b) {
    j.Field("X", b.X).Field("Y", b.Y).Field("VX", b.VX).Field("VY", b.VY).Field("Width", b.Width);
    j.Field("Height", b.Height).Field("SheetX", b.SheetX).Field("SheetY", b.SheetY).Field("Timer", b.Timer);
    j.Field("Countdown", b.Countdown).Field("Energy", b.Energy).Field("Active", b.Active);
}

// A screen's own values, under the screen's member name.
template <typename State> void ScreenState(Json& j, const char* name, const State& state) {
    j.Key(name).Open('{');
    // The state's Fields method hands back each member by name; arithmetic members become single
    // fields, and anything else is written as an array of numbers.
    state.Fields([&](const char* field, const auto& value) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>)
            j.Field(field, value);
        else
            Numbers(j, field, value);
    });
    j.Close('}');
}

} // namespace

namespace {
// Dump: everything. Hash: everything that follows play. Play: what a game played back from its
// recorded input reaches as well, so not the lists and settings of the record on the machine it
// plays on, nor where the loop around it stands.
enum class Purpose { Dump, Hash, Play };
std::string Dump(const Game& g, Purpose purpose);
} // namespace

std::string DumpState(const Game& g) {
    return Dump(g, Purpose::Dump);
}

namespace {
std::string Dump(const Game& g, Purpose purpose) {
    // forHash holds for both Hash and Play, while machine is false only for Play; Play output is
    // therefore a subset of Hash output.
    const bool forHash = purpose != Purpose::Dump;
    const bool machine = purpose != Purpose::Play; // the record, the menus and the loop
    Json j;
    j.Open('{');
    // settings and persistent data
    j.Field("WaitSetting", g.WaitSetting).Field("Difficulty", g.Difficulty);
    if (machine)
        j.Field("SoundOn", g.SoundOn).Field("MusicOn", g.MusicOn).Field("SettingsByte", g.SettingsByte);
    j.Field("UnlockFlags", g.UnlockFlags).Field("UnlockFlags2", g.UnlockFlags2);
    if (machine) {
        Numbers(j, "HighScores", g.HighScores);
        Numbers(j, "HighScoreNames", g.HighScoreNames);
    }
    j.Field("ExtraFlagsA", g.ExtraFlagsA).Field("ExtraFlagsB", g.ExtraFlagsB);
    j.Field("SpeedSetting", g.SpeedSetting).Field("ShotRangeSetting", g.ShotRangeSetting);
    j.Field("StartStage", g.StartStage).Field("GameMode", g.GameMode).Field("BackgroundOff", g.BackgroundOff);
    j.Field("JoystickEnabled", g.JoystickEnabled);
    if (machine) j.Field("JoystickId", g.JoystickId);
    j.Field("JoyLatch", g.JoyLatch);
    // Played back, the loop counts its frames from elsewhere: only the age says anything.
    if (machine)
        j.Field("JoyLookFrame", g.JoyLookFrame);
    else
        j.Field("JoyLookAge", JoyLookAge(g));
    j.Field("JoyHeldNow", g.JoyHeldNow).Field("JoyHeldBefore", g.JoyHeldBefore);
    Numbers(j, "KeyHistory", g.KeyHistory);
    // Only the buffers' sizes are ever written; their bytes appear in no purpose's output.
    const std::pair<const char*, const std::vector<uint8_t>*> sounds[] = {
        {"HitSound", &g.HitSound},   {"Hit2Sound", &g.Hit2Sound},     {"Hit3Sound", &g.Hit3Sound},
        {"BeamSound", &g.BeamSound}, {"SelectSound", &g.SelectSound}, {"DecideSound", &g.DecideSound},
        {"ItemSound", &g.ItemSound}, {"WarnSound", &g.WarnSound},     {"UpSound", &g.UpSound}};
    // Byte counts; left out of the hash, which should follow play, not the sound files' lengths.
    if (!forHash)
        for (const auto& [name, buffer] : sounds) j.Field(name, buffer->size());
    // Relative to the program folder, so dumps and hashes do not depend on where the game lives.
    std::string midi = g.MidiFileName;
    const std::string folder = g.ProgramPath("");
    // rfind at position 0 is a prefix test: with folder "/k/" and "/k/boss1.mid" the name becomes
    // "boss1.mid"; a name outside the folder stays whole.
    if (!folder.empty() && midi.rfind(folder, 0) == 0) midi = midi.substr(folder.size());
    // The track follows the player's music switch.
    if (machine) j.Key("MidiFileName").String(midi);

    // current game
    j.Field("Score", g.Score).Field("Lives", g.Lives).Field("StageNumber", g.StageNumber);
    j.Field("ContinueUsed", g.ContinueUsed).Field("ErasedShots", g.ErasedShots);
    j.Field("PodAllowed", g.PodAllowed).Field("PodBonus", g.PodBonus);
    // Boss names go through String, so quotes and backslashes in them are escaped.
    j.Key("BossNames").Open('[');
    for (const auto& s : g.BossNames) j.String(s);
    j.Close(']');
    j.Key("ExtraBossNames").Open('[');
    for (const auto& s : g.ExtraBossNames) j.String(s);
    j.Close(']');
    j.Field("BossMaxEnergy", g.BossMaxEnergy).Field("SeparatorColor", g.SeparatorColor);

    // current stage
    j.Field("StagePhase", g.StagePhase).Field("FrameCounter", g.FrameCounter);
    j.Field("TimelineHold", g.TimelineHold).Field("ScriptIndex", g.ScriptIndex);
    j.Field("WarningFrame", g.WarningFrame).Field("EnemyCount", g.EnemyCount);
    j.Field("EnemyShotCount", g.EnemyShotCount).Field("PlayerShotCount", g.PlayerShotCount);
    j.Field("BeamCount", g.BeamCount).Field("ItemCount", g.ItemCount).Field("CancelBeams", g.CancelBeams);
    j.Field("ScrollDX", g.ScrollDX).Field("ScrollDY", g.ScrollDY).Field("BossStep", g.BossStep);
    j.Field("BossMode", g.BossMode);
    Records(j, "BossPoints", g.BossPoints,
            [](Json& o, const PointRecord& p) { o.Field("X", p.X).Field("Y", p.Y); });
    j.Field("EnemiesAppeared", g.EnemiesAppeared).Field("EnemiesDestroyed", g.EnemiesDestroyed);
    j.Field("MaxCombo", g.MaxCombo).Field("StageBonus", g.StageBonus).Field("NoMissStage", g.NoMissStage);
    j.Field("BossTimedOut", g.BossTimedOut);

    // player and weapons
    const PlayerRecord& p = g.Player;
    j.Key("Player").Open('{');
    j.Field("X", p.X).Field("Y", p.Y).Field("DX", p.DX).Field("DY", p.DY).Field("SpriteX", p.SpriteX);
    j.Field("SpriteY", p.SpriteY).Field("PowerLevel", p.PowerLevel).Field("Energy", p.Energy);
    j.Field("GrazeTimer", p.GrazeTimer).Field("AnimCounter", p.AnimCounter).Field("StateTimer", p.StateTimer);
    j.Field("ShipType", p.ShipType).Field("Arrived", p.Arrived);
    j.Close('}');
    j.Field("FireCounter", g.FireCounter).Field("SpecialTimer", g.SpecialTimer);
    j.Field("SpecialKills", g.SpecialKills).Field("SpecialX", g.SpecialX).Field("SpecialY", g.SpecialY);
    j.Field("ComboTimer", g.ComboTimer).Field("SpecialPressed", g.SpecialPressed);
    j.Field("MoveStarted", g.MoveStarted);

    // tables
    Records(j, "StarTable", g.StarTable, [](Json& o, const StarRecord& r) {
        o.Field("X", r.X).Field("Y", r.Y).Field("Speed", r.Speed).Field("Active", r.Active);
    });
    Records(j, "EnemyTable", g.EnemyTable, [](Json& o, const EnemyRecord& r) {
        o.Field("Kind", r.Kind).Field("Variant", r.Variant).Field("X", r.X).Field("Y", r.Y);
        o.Field("Heading", r.Heading)
            .Field("Speed", r.Speed)
            .Field("Width", r.Width)
            .Field("Height", r.Height);
        o.Field("SpriteX", r.SpriteX).Field("SpriteY", r.SpriteY).Field("Timer", r.Timer);
        o.Field("DeathTimer", r.DeathTimer).Field("Hits", r.Hits).Field("Active", r.Active);
        o.Field("Points", r.Points);
    });
    Records(j, "StageScript", g.StageScript, [](Json& o, const ScriptRecord& r) {
        o.Field("Time", r.Time).Field("X", r.X).Field("Y", r.Y).Field("Kind", r.Kind).Field("Param", r.Param);
    });
    Records(j, "PlayerShotTable", g.PlayerShotTable, [](Json& o, const PlayerShotRecord& r) {
        o.Field("Kind", r.Kind)
            .Field("X", r.X)
            .Field("Y", r.Y)
            .Field("Speed", r.Speed)
            .Field("Heading", r.Heading);
        o.Field("Age", r.Age).Field("HitTimer", r.HitTimer).Field("Active", r.Active);
    });
    Records(j, "EnemyShotTable", g.EnemyShotTable, [](Json& o, const EnemyShotRecord& r) {
        o.Field("Kind", r.Kind)
            .Field("X", r.X)
            .Field("Y", r.Y)
            .Field("Speed", r.Speed)
            .Field("Heading", r.Heading);
        o.Field("Age", r.Age).Field("VanishTimer", r.VanishTimer).Field("Active", r.Active);
    });
    Records(j, "BeamTable", g.BeamTable, [](Json& o, const BeamRecord& r) {
        o.Field("X", r.X).Field("Y", r.Y).Field("Owner", r.Owner).Field("OffsetX", r.OffsetX);
        o.Field("OffsetY", r.OffsetY).Field("Radius", r.Radius).Field("ChargeTime", r.ChargeTime);
        o.Field("Duration", r.Duration).Field("Age", r.Age).Field("Active", r.Active);
    });
    Records(j, "FragmentTable", g.FragmentTable, [](Json& o, const FragmentRecord& r) {
        o.Field("X", r.X).Field("Y", r.Y).Field("DX", r.DX).Field("DY", r.DY);
    });
    Records(j, "ItemTable", g.ItemTable, [](Json& o, const ItemRecord& r) {
        o.Field("Kind", r.Kind).Field("X", r.X).Field("Y", r.Y).Field("DX", r.DX).Field("DY", r.DY);
        o.Field("Active", r.Active);
    });
    Records(j, "SceneryTable", g.SceneryTable, [](Json& o, const SceneryRecord& r) {
        o.Field("X", r.X).Field("Y", r.Y).Field("DX", r.DX).Field("DY", r.DY).Field("SpriteX", r.SpriteX);
        o.Field("SpriteY", r.SpriteY)
            .Field("Width", r.Width)
            .Field("Height", r.Height)
            .Field("Active", r.Active);
    });
    // The stage boss and the extra boss get separate objects with identical keys.
    j.Key("Boss").Open('{');
    BossFields(j, g.Boss);
    j.Close('}');
    j.Key("ExtraBoss").Open('{');
    BossFields(j, g.ExtraBoss);
    j.Close('}');

    // screens
    if (machine) {
        ScreenState(j, "Title", g.Title);
        ScreenState(j, "Options", g.Options);
        ScreenState(j, "ExtraOptions", g.ExtraOptions);
        ScreenState(j, "ShipSelect", g.ShipSelect);
    }
    // Continue is the only screen state written for every purpose.
    ScreenState(j, "Continue", g.Continue);
    if (machine) {
        ScreenState(j, "GameOver", g.GameOver);
        ScreenState(j, "AllClear", g.AllClear);
        ScreenState(j, "StaffRoll", g.StaffRoll);
        ScreenState(j, "NameEntry", g.NameEntry);
        ScreenState(j, "HighScoreView", g.HighScoreView);
        // A replay list never leads into play: dumped, not hashed.
        if (!forHash) ScreenState(j, "ReplayList", g.ReplayList);
        Numbers(j, "MenuJoyTests", g.MenuJoyTests);
    }

    // the loop around the game
    j.Field("Paused", g.Paused);
    // The current screen's name, or an empty string when no screen runs; Screens then lists the
    // stack bottom to top.
    j.Key("Screen").String(g.Screens.Current() ? g.Screens.Current()->Name() : "");
    j.Key("Screens").Open('[');
    for (const char* name : g.Screens.StackNames()) j.String(name);
    j.Close(']');
    if (machine) j.Field("LoopFrames", g.LoopFrames);
    j.Field("KeyRecording", g.KeyRecording);
    if (machine) j.Field("Ended", g.Ended).Field("RecordLoaded", g.RecordLoaded);
    // The generator's whole state, so a replay sees a random draw that play did not.
    j.Key("Rng").Open('[');
    // Each word becomes 16 lowercase hex digits with leading zeros, written as a string: Value
    // would turn words above the signed range negative.
    for (uint64_t word : g.Rng.State()) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(word));
        j.String(hex);
    }
    j.Close(']');
    j.Close('}');
    return j.Text();
}
} // namespace

namespace {
// 64-bit FNV-1a over the dump's bytes: xor in each byte, then multiply by the prime. Reading bytes
// as unsigned char keeps bytes above 127 from sign-extending.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}
} // namespace

// StateHash covers the record and loop as well; PlayHash covers only what a played-back game also
// reaches.
uint64_t StateHash(const Game& game) {
    return Fnv1a(Dump(game, Purpose::Hash));
}

uint64_t PlayHash(const Game& game) {
    return Fnv1a(Dump(game, Purpose::Play));
}

// Frames since the last joystick look, capped at 2, so the result is 0, 1 or 2. With LoopFrames
// 100, JoyLookFrame 99 gives 1 and 90 gives 2; a look frame ahead of the loop, a negative age,
// also gives 2.
uint8_t JoyLookAge(const Game& g) {
    const long long age = g.LoopFrames - g.JoyLookFrame;
    return static_cast<uint8_t>(age < 0 ? 2 : std::min(age, 2LL));
}
