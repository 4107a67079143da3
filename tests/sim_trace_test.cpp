// The simulator's pieces that the command line alone cannot reach with a
// game of any scene: texts turned into UTF-8 JSON, the trace line, script
// parsing and the frame list. The simulator's source is compiled in here
// (it needs nothing but the core).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "../tools/sim/sim.cpp"
#include "host/events/json_text.h"
#include "host/events/key_script.h"
#include "host/session/post_script.h"
#include "host/session/session.h"
#include "state/helpers.h"

// Each input byte is taken as the character of that number, so B0 becomes the two bytes C2 B0 and
// FF becomes C3 BF. Some literals are split after \xB0 because the D of DUST would otherwise be
// read as part of the hex escape. The last input gives its length, since it holds a zero byte that
// would end a plain literal.
TEST(SimJson, FontDotBecomesTheDegreeSignAndControlsAreEscaped) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", "\"\""},
        {"HI\xB0SCORE 120", "\"HI\xC2\xB0SCORE 120\""},
        {"STAR\xB0" "DUST", "\"STAR\xC2\xB0" "DUST\""},
        {"\xFF\x80", "\"\xC3\xBF\xC2\x80\""},
        {"A\"B\\C", "\"A\\\"B\\\\C\""},
        {std::string("\x01\n\0", 3), "\"\\u0001\\u000a\\u0000\""},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

TEST(SimTrace, OneLineWithEveryFieldInOrder) {
    auto g = std::make_unique<Game>();
    g->Scene = 5;
    g->SceneTick = 17;
    g->Doors[1][0] = 7;   // index floor * 6 + column = 1
    g->Doors[0][1] = 100; // index 6
    g->SceneFlags[10] = -4;
    g->Sprites[30].Text = "STAR\xB0" "DUST";
    PlaceSprite(*g, 30, {190, 10, {2, 3}});
    const std::string line = TraceLine(*g, 42);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("{\"frame\":42,\"scene\":5,\"tick\":17,", 0), 0u) << line.substr(0, 60);
    EXPECT_NE(line.find("\"doors\":[0,7,0,0,0,0,100,0,"), std::string::npos);
    EXPECT_NE(line.find("\"flags\":[0,0,0,0,0,0,0,0,0,0,-4]"), std::string::npos);
    EXPECT_NE(line.find("{\"slot\":30,\"visible\":1,\"x\":190,\"y\":10,\"col\":2,\"row\":3,\"inWorld\":false,"
                        "\"text\":\"STAR\xC2\xB0" "DUST\"}"),
              std::string::npos);
    EXPECT_NE(line.find("{\"slot\":31,"), std::string::npos);
    size_t at = 0;
    for (const char* key : {"frame", "scene", "tick", "score", "lives", "hiscore", "cheat", "museumPage",
                            "doorsLeft", "doors", "viewX", "viewY", "velX", "velY", "facing", "scrollPos",
                            "logoSlide", "flags", "sprites"}) {
        const size_t found = line.find("\"" + std::string(key) + "\":", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
}

// Without sounds the line is the same but for the "sounds" field, which
// always ends a full line.
TEST(SimTrace, WithoutSoundsOnlyTheSoundsFieldIsLeftOut) {
    auto g = std::make_unique<Game>();
    g->Score = 120;
    g->Events.BeginFrame();
    RaiseEvent(*g, GameEvent::Jump);
    RaiseEvent(*g, GameEvent::ScoreAdded);
    const std::string full = TraceLine(*g, 9);
    const std::string bare = TraceLine(*g, 9, false);
    const std::string sounds = ",\"sounds\":[\"Jump\",\"ScoreAdded\"]}";
    // Without this guard a shorter line would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(full.size(), sounds.size());
    EXPECT_EQ(full.substr(full.size() - sounds.size()), sounds);
    EXPECT_EQ(bare, full.substr(0, full.size() - sounds.size()) + "}");
    EXPECT_EQ(bare.find("sounds"), std::string::npos);
}

TEST(SimScript, LinesInFrameOrderWithFileOrderWithinAFrame) {
    std::string error;
    const auto events = ParseScript("3 L\n1 R # start\n\n3 poke \"&HB27A\" \"\"\n3 restart\n2 -\n", error);
    ASSERT_TRUE(events.has_value()) << error;
    ASSERT_EQ(events->size(), 5u);
    EXPECT_EQ((*events)[0].frame, 1);
    EXPECT_TRUE((*events)[0].keys.Right);
    EXPECT_EQ((*events)[1].frame, 2);
    EXPECT_EQ((*events)[2].kind, ScriptEvent::KeysHeld);
    EXPECT_EQ((*events)[3].kind, ScriptEvent::Poke);
    EXPECT_EQ((*events)[3].address, "&HB27A");
    EXPECT_EQ((*events)[3].value, "");
    EXPECT_EQ((*events)[4].kind, ScriptEvent::Restart);

    // Keys hold until the next keys line; frames without lines keep them.
    Session session(SessionSetup{});
    size_t cursor = 0;
    Keys held;
    PostScriptFrame(session, *events, cursor, 1);
    held = session.Status().MovesHeld;
    EXPECT_TRUE(held.Right);
    PostScriptFrame(session, *events, cursor, 2);
    held = session.Status().MovesHeld;
    EXPECT_FALSE(held.Right);
    session.game().Scene = 8;
    PostScriptFrame(session, *events, cursor, 3);
    held = session.Status().MovesHeld;
    EXPECT_TRUE(held.Left);
    EXPECT_EQ(session.game().Scene, kSceneTitle);  // the restart
    PostScriptFrame(session, *events, cursor, 4);
    held = session.Status().MovesHeld;
    EXPECT_TRUE(held.Left);
}

TEST(SimFrameList, NumbersAndRanges) {
    // Ranges include both ends, and the set puts the frames in order whatever the order of the
    // text.
    EXPECT_EQ(ParseFrameList("10,50-53,3"), (std::set<int>{3, 10, 50, 51, 52, 53}));
    EXPECT_EQ(ParseFrameList("7-7"), (std::set<int>{7}));
    // One bad part refuses the whole list, as "1," shows. Frames count from 1, so 0 is refused,
    // and so are backward ranges and spaces.
    for (const char* bad : {"", ",", "1,", "0", "-5", "5-", "5-3", "a", "1;2", " 1", "1-2-3"})
        EXPECT_FALSE(ParseFrameList(bad).has_value()) << bad;
}

// Script and replay files are outside input: read whole up to their cap, a
// pipe only where the reader takes one, and every refusal one line naming
// the file. The game's --replay never waits on a FIFO without a writer.
TEST(SimScript, ScriptFilesAreReadWithinTheirCapAndOnlyFromWhatTheReaderTakes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("dorb-script-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string small = write("small.keys", "1 L\n2 -\n");
    const std::string exact = write("exact.keys", std::string(64, 'x'));
    const std::string over = write("over.keys", std::string(65, 'x'));
    const std::string fifo = (dir / "fifo.keys").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        ScriptSource source;
        bool read;
        std::string text;     // when read
        std::string message;  // when refused: the whole line
    } cases[] = {
        {small, ScriptSource::FileOrPipe, true, "1 L\n2 -\n", ""},
        {small, ScriptSource::RegularFile, true, "1 L\n2 -\n", ""},
        {exact, ScriptSource::RegularFile, true, std::string(64, 'x'), ""},
        {over, ScriptSource::FileOrPipe, false, "", "replay '" + over + "' is larger than 64 bytes"},
        {(dir / "missing").string(), ScriptSource::FileOrPipe, false, "",
         "cannot read replay '" + (dir / "missing").string() + "': No such file or directory"},
        {dir.string(), ScriptSource::RegularFile, false, "",
         "cannot read replay '" + dir.string() + "': not a regular file"},
        {dir.string(), ScriptSource::FileOrPipe, false, "",
         "cannot read replay '" + dir.string() + "': Is a directory"},
        {fifo, ScriptSource::RegularFile, false, "", "cannot read replay '" + fifo + "': not a regular file"},
    };
    for (const Case& c : cases) {
        std::string text = "left over", error;
        const bool read = ReadScriptFile(c.path, "replay", 64, c.source, text, error);
        EXPECT_EQ(read, c.read) << c.path << ": " << error;
        if (c.read) {
            EXPECT_EQ(text, c.text) << c.path;
        } else {
            EXPECT_EQ(error, c.message) << c.path;
        }
    }

    // A pipe with a writer is read to its end where pipes are taken.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "5 R\n"; });
    std::string text, error;
    EXPECT_TRUE(ReadScriptFile(fifo, "key script", 64, ScriptSource::FileOrPipe, text, error)) << error;
    writer.join();
    EXPECT_EQ(text, "5 R\n");
    std::filesystem::remove_all(dir);
}
