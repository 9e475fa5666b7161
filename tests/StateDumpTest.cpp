#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/StateDump.h"

namespace {

// Not game state: the machine, where the game lives, and pictures (a replay compares play, and
// a PNG shows the pictures).
const std::set<std::string> kNotDumped = {
    "Host",             // the platform
    "ProgramDirectory", // where the game is installed
    "RecordPath",       // where the record file lives
    "InstalledRecordPath",
    "RecordSaveBlocked", // whether saving may write that file
    "SystemFontPath",
    "FrameStart",       // a tick time of the machine's clock
    "Failed",           // the program's exit status
    "PresentedChanges", // what the window was last shown
    "Picture1",
    "PicChr",
    "PicTeki",
    "PicStr",
    "PicKao",
    "PicBoss",
    "PicTemp",
    "FormPicture", // surfaces
    "Recorder",    // what the player did, kept to be watched
    "Playback",
    "ReplayFolder",
};

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The names declared by one member declaration: "int16_t A = 0, B = 0" gives A and B.
std::vector<std::string> DeclaredNames(const std::string& statement) {
    // Split at commas outside brackets, dropping initialisers.
    std::vector<std::string> pieces(1);
    int depth = 0;
    bool initialiser = false;
    for (char c : statement) {
        if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
        if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
        if (depth == 0 && c == ',') {
            pieces.emplace_back();
            initialiser = false;
            continue;
        }
        if (depth == 0 && c == '=') initialiser = true;
        if (c == '{' && depth == 1) initialiser = true; // brace initialiser
        if (!initialiser) pieces.back() += c;
    }
    std::vector<std::string> names;
    for (const std::string& piece : pieces) {
        // The name is the last identifier of the piece.
        int end = static_cast<int>(piece.size()) - 1;
        while (end >= 0 && !IsIdentChar(piece[end])) --end;
        int start = end;
        while (start > 0 && IsIdentChar(piece[start - 1])) --start;
        if (end >= 0) names.push_back(piece.substr(start, end - start + 1));
    }
    return names;
}

// Every data member of the state section of Game.h.
std::vector<std::string> GameStateMembers() {
    std::ifstream in(std::string(KORVAXION_SOURCE_DIR) + "/src/core/Game.h");
    std::string line, text;
    bool inState = false;
    while (std::getline(in, line)) {
        if (line.find("=== state") != std::string::npos || line.find("= state") != std::string::npos) {
            inState = true;
            continue;
        }
        if (!inState) continue;
        if (line.find("private:") != std::string::npos) break;
        const auto comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        text += line + " ";
    }
    std::vector<std::string> names;
    std::stringstream statements(text);
    std::string statement;
    while (std::getline(statements, statement, ';')) {
        if (statement.find_first_not_of(" \t") == std::string::npos) continue;
        for (const std::string& name : DeclaredNames(statement)) names.push_back(name);
    }
    return names;
}

// The values of every screen's own struct (declared in Game.h before the game, up to Fields()).
std::vector<std::string> ScreenStateMembers() {
    std::ifstream in(std::string(KORVAXION_SOURCE_DIR) + "/src/core/Game.h");
    std::string line, text;
    bool inStruct = false;
    while (std::getline(in, line)) {
        if (line.rfind("class Game", 0) == 0) break;
        if (line.rfind("struct ", 0) == 0 && line.find("State {") != std::string::npos) {
            inStruct = true;
            continue;
        }
        if (!inStruct) continue;
        if (line.find("template") != std::string::npos || line.rfind("};", 0) == 0) {
            inStruct = false;
            continue;
        }
        const auto comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        text += line + " ";
    }
    std::vector<std::string> names;
    std::stringstream statements(text);
    std::string statement;
    while (std::getline(statements, statement, ';')) {
        if (statement.find_first_not_of(" \t") == std::string::npos) continue;
        for (const std::string& name : DeclaredNames(statement)) names.push_back(name);
    }
    return names;
}

} // namespace

// A member of the game that the dump leaves out is state a replay cannot see: every member is
// either in the dump under its own name or on the short list above.
TEST(StateDump, EveryMemberOfTheGameIsDumpedOrDeliberatelyLeftOut) {
    const std::vector<std::string> members = GameStateMembers();
    ASSERT_GT(members.size(), 80u) << "the state section of Game.h was not found";
    TestGame t;
    const std::string dump = DumpState(t.game);
    for (const std::string& name : members) {
        if (kNotDumped.count(name)) continue;
        EXPECT_NE(dump.find("\"" + name + "\":"), std::string::npos)
            << name << " is neither dumped nor excluded";
    }
    // A screen's value missing from its struct's Fields() list would escape the dump as well.
    const std::vector<std::string> screenValues = ScreenStateMembers();
    EXPECT_GE(screenValues.size(), 3u) << "no screen-state struct was found in Game.h";
    for (const std::string& name : screenValues)
        EXPECT_NE(dump.find("\"" + name + "\":"), std::string::npos)
            << name << " is missing from its Fields()";
}

// Play that draws a random number and puts nothing else anywhere still changes the hash.
TEST(StateDump, TheHashFollowsTheRandomGenerator) {
    TestGame a, b;
    EXPECT_EQ(StateHash(a.game), StateHash(b.game));
    b.game.Random();
    EXPECT_NE(StateHash(a.game), StateHash(b.game));
}
