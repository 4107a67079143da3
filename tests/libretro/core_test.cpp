// The libretro core as a front end loads it: opened with dlopen by the tests'
// own loader (loader.h). The same key script played on the RetroPad gives
// dorb-sim's screens pixel for pixel; save states give back exactly what
// playing on gave; states that are not this version's are refused; the core
// options act at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/runs/daily.h"
#include "loader.h"
#include "state/hiscore_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kVolumeSteps = 10;  // from the loudest to silence

// A run with moves only (the pad cannot poke): start, walk the corridor both
// ways, ride the lift, go through doors and play what is behind them.
const char* const kScript =
    "1 -\n20 F\n22 -\n60 R\n130 RU\n140 -\n170 L\n260 U\n262 -\n300 D\n302 -\n330 F\n336 -\n"
    "380 LF\n420 R\n470 U\n480 FD\n520 -\n560 RF\n640 L\n700 UF\n760 D\n800 -\n840 F\n900 RU\n960 -\n";
constexpr int kFrames = 1000;

struct Step {
    int frame;
    std::string keys;
};

std::vector<Step> ParseMoves(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    Step s;
    while (in >> s.frame >> s.keys) steps.push_back(s);
    return steps;
}

// Holds the keys the script holds at the frame on the pad (those of its last
// line at or before the frame): the D-pad moves, A fires.
void HoldFrameKeys(LoadedCore& core, const std::vector<Step>& steps, int frame) {
    const Step* held = nullptr;
    for (const Step& s : steps)
        if (s.frame <= frame) held = &s;
    if (held) {
        const Step& s = *held;
        auto has = [&](char c) { return s.keys.find(c) != std::string::npos; };
        core.SetButton(kRetroJoypadLeft, has('L'));
        core.SetButton(kRetroJoypadRight, has('R'));
        core.SetButton(kRetroJoypadUp, has('U'));
        core.SetButton(kRetroJoypadDown, has('D'));
        core.SetButton(kRetroJoypadA, has('F'));
    }
}

fs::path TempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("dorb-libretro-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<uint32_t> PngPixels(const fs::path& file) {
    QImage image(QString::fromStdString(file.string()));
    std::vector<uint32_t> pixels;
    if (image.isNull()) return pixels;
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0x00FFFFFFu);
    return pixels;
}

// dorb-sim's screens of the listed frames, written as PNG and read back.
std::map<int, std::vector<uint32_t>> SimScreens(const fs::path& dir, const std::string& seed,
                                                const std::string& script, int frames, const std::vector<int>& list,
                                                const std::string& extra = "") {
    const fs::path keys = dir / "run.keys";
    std::ofstream(keys) << script;
    std::string frameList;
    for (int f : list) frameList += (frameList.empty() ? "" : ",") + std::to_string(f);
    const std::string command = std::string(DORB_SIM) + " --seed " + seed + " --frames " + std::to_string(frames) +
                                " --keys " + keys.string() + " --png " + (dir / "png").string() + " --png-frames " +
                                frameList + extra;
    std::map<int, std::vector<uint32_t>> screens;
    if (std::system(command.c_str()) != 0) return screens;
    for (int f : list) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", f);
        screens[f] = PngPixels(dir / "png" / name);
    }
    return screens;
}

std::vector<int> EveryNth(int n, int last) {
    std::vector<int> list;
    for (int f = n; f <= last; f += n) list.push_back(f);
    return list;
}

class CoreTest : public ::testing::Test {
protected:
    std::unique_ptr<LoadedCore> Load(std::map<std::string, std::string> options, const std::string& saveDir = "") {
        auto core = std::make_unique<LoadedCore>(DORB_LIBRETRO_CORE, std::move(options), saveDir);
        EXPECT_TRUE(core->loaded()) << core->error();
        if (core->loaded()) {
            EXPECT_TRUE(core->LoadNoGame());
        }
        return core;
    }
};

TEST_F(CoreTest, StartsWithoutContentAtTheGamesSizeRateAndFormat) {
    auto core = Load({{"dorb_seed", "3"}});
    ASSERT_TRUE(core->loaded());
    EXPECT_TRUE(core->SupportsNoGame());
    EXPECT_EQ(core->PixelFormat(), kRetroPixelFormatXrgb8888);
    EXPECT_NEAR(core->Fps(), 1000.0 / 33.0, 1e-9);
    retro_system_av_info info{};
    core->get_system_av_info(&info);
    EXPECT_EQ(info.geometry.base_width, 290u);
    EXPECT_EQ(info.geometry.base_height, 230u);
    EXPECT_EQ(info.timing.sample_rate, 48000.0);
    core->Run();
    EXPECT_EQ(core->Width(), 290u);
    EXPECT_EQ(core->Height(), 230u);
    const std::vector<int16_t> sound = core->TakeSound();
    EXPECT_EQ(sound.size(), 2u * 48u * 33u);  // one frame of stereo at full speed
    // The options as front ends have stored them since the first core (and
    // those added since): a change of a key or a value would lose the
    // player's choice.
    const std::map<std::string, std::string> declared = {
        {"dorb_music_volume", "Music volume; 10|9|8|7|6|5|4|3|2|1|0"},
        {"dorb_effects_volume", "Effects volume; 10|9|8|7|6|5|4|3|2|1|0"},
        {"dorb_game_speed", "Game speed (percent); 100|90|80|70|60|50"},
        {"dorb_calm_flashing", "Calm flashing; disabled|enabled"},
        {"dorb_music_in_play", "Music in play; enabled|disabled"},  // added later, on at first
        {"dorb_seed", "Seed of a new game (clock: different each time); clock|1|2|3|4|5|6|7|8|9|10|42|1234"},
    };
    EXPECT_EQ(core->Declared(), declared);
}

TEST_F(CoreTest, SameKeyScriptGivesDorbSimsScreensPixelForPixel) {
    const fs::path dir = TempDir("sim");
    const std::vector<int> list = EveryNth(20, kFrames);
    auto sim = SimScreens(dir, "7", kScript, kFrames, list);
    ASSERT_EQ(sim.size(), list.size());
    auto core = Load({{"dorb_seed", "7"}});
    ASSERT_TRUE(core->loaded());
    const std::vector<Step> steps = ParseMoves(kScript);
    std::set<std::vector<uint32_t>> distinct;
    for (int frame = 1; frame <= kFrames; ++frame) {
        HoldFrameKeys(*core, steps, frame);
        core->Run();
        if (!sim.count(frame)) continue;
        ASSERT_EQ(sim[frame].size(), core->Picture().size()) << "frame " << frame;
        EXPECT_TRUE(sim[frame] == core->Picture()) << "frame " << frame << " differs from dorb-sim's";
        distinct.insert(core->Picture());
    }
    // The run goes through many different screens, so equal screens say something.
    EXPECT_GE(distinct.size(), list.size() / 2);
    fs::remove_all(dir);
}

TEST_F(CoreTest, LoadingAStateAndPlayingOnGivesWhatPlayingOnGave) {
    auto core = Load({{"dorb_seed", "11"}});
    ASSERT_TRUE(core->loaded());
    const std::vector<Step> steps = ParseMoves(kScript);
    constexpr int kSaveAt = 420, kOn = 300;
    for (int frame = 1; frame <= kSaveAt; ++frame) {
        HoldFrameKeys(*core, steps, frame);
        core->Run();
    }
    const size_t size = core->serialize_size();
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> state(size);
    ASSERT_TRUE(core->serialize(state.data(), state.size()));
    core->TakeSound();
    auto playOn = [&](std::vector<std::vector<uint32_t>>& screens) {
        for (int frame = kSaveAt + 1; frame <= kSaveAt + kOn; ++frame) {
            HoldFrameKeys(*core, steps, frame);
            core->Run();
            screens.push_back(core->Picture());
        }
        return core->TakeSound();
    };
    std::vector<std::vector<uint32_t>> first, second;
    const std::vector<int16_t> firstSound = playOn(first);
    EXPECT_EQ(core->serialize_size(), size);  // the size stays fixed
    ASSERT_TRUE(core->unserialize(state.data(), state.size()));
    const std::vector<int16_t> secondSound = playOn(second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "frame " << kSaveAt + 1 + i;
    EXPECT_TRUE(firstSound == secondSound);
    // Something happened in those frames: the picture moved and sound played.
    EXPECT_GT(std::set<std::vector<uint32_t>>(first.begin(), first.end()).size(), 10u);
    EXPECT_TRUE(std::any_of(firstSound.begin(), firstSound.end(), [](int16_t v) { return v != 0; }));
}

// Presses a RetroPad button for one frame and lets it go the next.
void Tap(LoadedCore& core, unsigned id) {
    core.SetButton(id, true);
    core.Run();
    core.SetButton(id, false);
    core.Run();
}

// A save directory holding a best score and the run that set it: a golden
// key script that scores, recorded by dorb-sim.
fs::path SaveDirWithBestRun(const std::string& name, int32_t* score) {
    const fs::path dir = TempDir(name);
    const fs::path run = dir / "best.replay";
    const std::string command = std::string(DORB_SIM) + " --seed 7 --frames 3000 --keys " + DORB_GOLDEN_KEYS +
                                "/door_13.keys --record " + run.string() + " > /dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(run);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("# score ");
    *score = at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 8);
    HiScoreFileStore store((dir / "dorb-tumbo").string(), [](const std::string&) {});
    store.SaveBestWithRun(*score, text);
    return dir;
}

TEST_F(CoreTest, StatesSavedWhileWatchingTheBestRunGiveWhatWatchingOnGave) {
    int32_t score = 0;
    const fs::path dir = SaveDirWithBestRun("watch", &score);
    ASSERT_FALSE(dir.empty());
    ASSERT_GT(score, 0);  // a best run is only kept with a score
    auto core = Load({{"dorb_seed", "12"}}, dir.string());
    ASSERT_TRUE(core->loaded());
    for (int i = 0; i < 30; ++i) core->Run();
    const std::vector<uint32_t> live = core->Picture();
    Tap(*core, kRetroJoypadX);  // watch the best run
    constexpr int kWatchFirst = 120, kOn = 200;
    for (int i = 0; i < kWatchFirst; ++i) core->Run();
    Tap(*core, kRetroJoypadA);  // fast forward: the state keeps it
    std::vector<uint8_t> state(core->serialize_size());
    ASSERT_TRUE(core->serialize(state.data(), state.size()));
    core->TakeSound();
    auto watchOn = [&](std::vector<std::vector<uint32_t>>& screens) {
        for (int i = 0; i < kOn; ++i) {
            core->Run();
            screens.push_back(core->Picture());
        }
        return core->TakeSound();
    };
    std::vector<std::vector<uint32_t>> first, second;
    const std::vector<int16_t> firstSound = watchOn(first);
    // Stopped watching and played on before loading: the state brings the run back.
    Tap(*core, kRetroJoypadX);
    for (int i = 0; i < 50; ++i) core->Run();
    core->TakeSound();
    ASSERT_TRUE(core->unserialize(state.data(), state.size()));
    const std::vector<int16_t> secondSound = watchOn(second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == second[i]) << "frame " << i + 1 << " after the state";
    EXPECT_TRUE(firstSound == secondSound);
    // It was the run that was shown, and it moved: not the live title.
    EXPECT_GT(std::set<std::vector<uint32_t>>(first.begin(), first.end()).size(), 20u);
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [&](const auto& p) { return p == live; }));
    fs::remove_all(dir);
}

TEST_F(CoreTest, StatesNotOfThisVersionAreRefusedAndPlayGoesOn) {
    auto core = Load({{"dorb_seed", "5"}});
    ASSERT_TRUE(core->loaded());
    for (int i = 0; i < 100; ++i) core->Run();
    std::vector<uint8_t> good(core->serialize_size());
    ASSERT_TRUE(core->serialize(good.data(), good.size()));
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    const Damage kDamages[] = {
        {"another format", [](std::vector<uint8_t>& s) { s[8] ^= 1; }},
        {"another play version", [](std::vector<uint8_t>& s) { s[12] ^= 1; }},
        {"another game's mark", [](std::vector<uint8_t>& s) { s[0] = 'X'; }},
        {"a byte of the game changed", [](std::vector<uint8_t>& s) { s[100] ^= 0x40; }},
        {"cut short", [](std::vector<uint8_t>& s) { s.resize(s.size() / 4); }},
        {"only the header", [](std::vector<uint8_t>& s) { s.resize(32); }},
        {"empty", [](std::vector<uint8_t>& s) { s.clear(); }},
        {"a longer length than given", [](std::vector<uint8_t>& s) { s[20] = s[21] = s[22] = 0xFF; }},
        {"the core's part holding a button there is not",
         [](std::vector<uint8_t>& s) { s[s.size() - 1] = 0x80; }},
        {"the core's part cut off", [](std::vector<uint8_t>& s) { s.resize(s.size() - 4); }},
        {"random bytes",
         [](std::vector<uint8_t>& s) {
             uint32_t x = 12345;
             for (uint8_t& b : s) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
         }},
    };
    core->Run();
    const std::vector<uint32_t> before = core->Picture();
    for (const Damage& d : kDamages) {
        std::vector<uint8_t> bad = good;
        d.change(bad);
        EXPECT_FALSE(core->unserialize(bad.data(), bad.size())) << d.what;
    }
    // Nothing of the refused states was taken: the good one still loads and plays.
    ASSERT_TRUE(core->unserialize(good.data(), good.size()));
    core->Run();
    EXPECT_TRUE(core->Picture() == before);
}

TEST_F(CoreTest, GameSpeedOptionChangesTheFrameRateAndSoundAtOnce) {
    auto core = Load({{"dorb_seed", "2"}});
    ASSERT_TRUE(core->loaded());
    core->Run();
    EXPECT_EQ(core->TakeSound().size(), 2u * 1584u);
    core->SetOption("dorb_game_speed", "50");
    core->Run();
    EXPECT_NEAR(core->Fps(), 1000.0 / 66.0, 0.01);
    EXPECT_EQ(core->TakeSound().size(), 2u * 3168u);
}

TEST_F(CoreTest, SoundIsTheMonoMixOnBothChannelsAndTheVolumeOptionActs) {
    auto core = Load({{"dorb_seed", "4"}});
    ASSERT_TRUE(core->loaded());
    std::vector<int16_t> loud;
    for (int i = 0; i < 60; ++i) {
        core->Run();
        const auto s = core->TakeSound();
        loud.insert(loud.end(), s.begin(), s.end());
    }
    ASSERT_TRUE(std::any_of(loud.begin(), loud.end(), [](int16_t v) { return v != 0; }));  // the title tune
    for (size_t i = 0; i + 1 < loud.size(); i += 2) ASSERT_EQ(loud[i], loud[i + 1]) << "sample " << i / 2;
    core->SetOption("dorb_music_volume", "0");
    core->SetOption("dorb_effects_volume", "0");
    std::vector<int16_t> quiet;
    for (int i = 0; i < 60; ++i) {
        core->Run();
        const auto s = core->TakeSound();
        quiet.insert(quiet.end(), s.begin(), s.end());
    }
    // The high-pass filter's tail aside, silence after a few frames.
    EXPECT_TRUE(std::all_of(quiet.begin() + quiet.size() / 2, quiet.end(), [](int16_t v) { return v == 0; }));
}

// The samples of a mono 16-bit WAV file (its "data" chunk).
std::vector<int16_t> WavSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t data = bytes.find("data");
    std::vector<int16_t> samples;
    if (data == std::string::npos || data + 8 > bytes.size()) return samples;
    samples.resize((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

TEST_F(CoreTest, SoundIsDorbSimsMixSampleForSampleOnBothChannels) {
    const fs::path dir = TempDir("audio");
    constexpr int kSoundFrames = 400;
    const fs::path keys = dir / "run.keys", wav = dir / "run.wav";
    std::ofstream(keys) << kScript;
    const std::string command = std::string(DORB_SIM) + " --seed 8 --frames " + std::to_string(kSoundFrames) +
                                " --keys " + keys.string() + " --audio " + wav.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<int16_t> mono = WavSamples(wav);
    auto core = Load({{"dorb_seed", "8"}});
    ASSERT_TRUE(core->loaded());
    const std::vector<Step> steps = ParseMoves(kScript);
    std::vector<int16_t> stereo;
    for (int frame = 1; frame <= kSoundFrames; ++frame) {
        HoldFrameKeys(*core, steps, frame);
        core->Run();
        const std::vector<int16_t> s = core->TakeSound();
        stereo.insert(stereo.end(), s.begin(), s.end());
    }
    ASSERT_EQ(stereo.size(), 2 * mono.size());
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(stereo[2 * i], mono[i]) << "left, sample " << i;
        ASSERT_EQ(stereo[2 * i + 1], mono[i]) << "right, sample " << i;
    }
    // The title tune and the game's effects: sound that changes, not silence.
    EXPECT_GT(std::set<int16_t>(mono.begin(), mono.end()).size(), 100u);
    fs::remove_all(dir);
}

TEST_F(CoreTest, TheBestScoreComesFromTheSaveDirectory) {
    const fs::path dir = TempDir("save");
    ASSERT_EQ(WriteHiScoreFile((dir / "dorb-tumbo").string(), 4321).kind, HiScoreSaveResult::Written);
    // The title shows the kept best score as dorb-sim shows it from the same file.
    const std::vector<int> list = {30};
    auto withScore = SimScreens(dir, "9", "1 -\n", 30, list, " --hiscore-dir " + (dir / "dorb-tumbo").string());
    auto without = SimScreens(dir, "9", "1 -\n", 30, list);
    ASSERT_EQ(withScore.size(), 1u);
    ASSERT_FALSE(withScore[30] == without[30]);  // the score is on the screen
    auto core = Load({{"dorb_seed", "9"}}, dir.string());
    ASSERT_TRUE(core->loaded());
    for (int i = 0; i < 30; ++i) core->Run();
    EXPECT_TRUE(core->Picture() == withScore[30]);
    fs::remove_all(dir);
}

// The sound of some frames, and whether its second half is silent (the
// high-pass filter's tail aside).
bool QuietAfter(LoadedCore& core, int frames) {
    std::vector<int16_t> sound;
    core.TakeSound();
    for (int i = 0; i < frames; ++i) {
        core.Run();
        const auto s = core.TakeSound();
        sound.insert(sound.end(), s.begin(), s.end());
    }
    return std::all_of(sound.begin() + sound.size() / 2, sound.end(), [](int16_t v) { return v == 0; });
}

TEST_F(CoreTest, InGameOptionsAreWrittenBackWhereTheFrontEndTakesThem) {
    struct Case {
        const char* frontEnd;
        bool takes;
        const char* musicOptionAfter;  // the front end's value after the in-game change
    };
    const Case kCases[] = {{"takes the core's changes", true, "0"}, {"refuses them (an older front end)", false, "10"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.frontEnd);
        auto core = std::make_unique<LoadedCore>(DORB_LIBRETRO_CORE,
                                                 std::map<std::string, std::string>{{"dorb_seed", "4"},
                                                                                    {"dorb_music_volume", "10"},
                                                                                    {"dorb_effects_volume", "10"}},
                                                 "");
        ASSERT_TRUE(core->loaded());
        core->AcceptSetVariable(c.takes);
        ASSERT_TRUE(core->LoadNoGame());
        for (int i = 0; i < 10; ++i) core->Run();
        // The music turned all the way down on the options screen (its first entry).
        Tap(*core, kRetroJoypadStart);
        for (int i = 0; i < kVolumeSteps; ++i) Tap(*core, kRetroJoypadLeft);
        Tap(*core, kRetroJoypadB);
        EXPECT_EQ(core->Options().at("dorb_music_volume"), c.musicOptionAfter);
        EXPECT_EQ(core->Options().at("dorb_effects_volume"), "10");
        EXPECT_EQ(core->SetVariableCalls() > 0, c.takes);
        EXPECT_TRUE(QuietAfter(*core, 60)) << "the title tune plays on after the music was turned down";
        // Another option changed in the front end: the in-game music volume stays.
        core->SetOption("dorb_effects_volume", "9");
        EXPECT_TRUE(QuietAfter(*core, 60)) << "changing the effects option brought the music back";
        // The music option itself changed in the front end: that wins.
        core->SetOption("dorb_music_volume", "7");
        EXPECT_FALSE(QuietAfter(*core, 60)) << "the music option did not act";
    }
}

TEST_F(CoreTest, GameSpeedChangedInGameTellsTheFrontEndTheNewFrameRate) {
    for (bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "the front end takes option changes" : "the front end refuses option changes");
        auto core = std::make_unique<LoadedCore>(DORB_LIBRETRO_CORE,
                                                 std::map<std::string, std::string>{{"dorb_seed", "4"}}, "");
        ASSERT_TRUE(core->loaded());
        core->AcceptSetVariable(takes);
        ASSERT_TRUE(core->LoadNoGame());
        core->Run();
        const double full = core->Fps();
        Tap(*core, kRetroJoypadStart);
        Tap(*core, kRetroJoypadDown);  // effects
        Tap(*core, kRetroJoypadDown);  // music in play
        Tap(*core, kRetroJoypadDown);  // game speed
        Tap(*core, kRetroJoypadLeft);  // one step slower
        EXPECT_NEAR(core->Fps(), full * 0.9, 0.01);
        EXPECT_EQ(core->Options().count("dorb_game_speed") ? core->Options().at("dorb_game_speed") : "", takes ? "90" : "");
    }
}

TEST_F(CoreTest, StartOpensTheOptionsScreenAndBLeavesIt) {
    auto core = Load({{"dorb_seed", "6"}});
    ASSERT_TRUE(core->loaded());
    for (int i = 0; i < 10; ++i) core->Run();
    const std::vector<uint32_t> title = core->Picture();
    core->SetButton(kRetroJoypadStart, true);
    core->Run();
    core->SetButton(kRetroJoypadStart, false);
    core->Run();
    const std::vector<uint32_t> options = core->Picture();
    EXPECT_FALSE(options == title);
    core->Run();
    EXPECT_TRUE(core->Picture() == options);  // the game waits meanwhile
    core->SetButton(kRetroJoypadB, true);
    core->Run();
    core->SetButton(kRetroJoypadB, false);
    core->Run();
    EXPECT_FALSE(core->Picture() == options);
}

}  // namespace

// R starts the daily challenge of today's UTC date: the same game as
// dorb-sim --daily of that date, screen for screen through the game over;
// there the initials entry is worked with the pad, and the day's entry is
// kept in the save directory as dorb-sim keeps it.
TEST_F(CoreTest, RStartsTheDailyChallengeAsDorbSimAndTheEntryIsKeptInTheSaveDirectory) {
    const std::string today = FormatDay(DayOfUnixTime(static_cast<int64_t>(std::time(nullptr))));
    // The scripted hotel game's moves up to its game over at frame 1937.
    std::ifstream in(std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys");
    std::string script, line;
    const std::regex move("^([0-9]+) [LRUDF-]+$");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, move) && std::stoi(m[1]) <= 1940) script += line + "\n";
    constexpr int kGameOver = 1937, kLast = 1945;
    const fs::path dir = TempDir("daily");
    const fs::path simHall = dir / "sim-hall";
    fs::create_directories(simHall);
    std::vector<int> list = EveryNth(40, kGameOver);
    list.push_back(kGameOver);
    list.push_back(1941);
    // The pad at the entry: up (B), then A four times: on, on, to END, done.
    auto sim = SimScreens(dir, "1",
                          script + "1941 pad dpup\n1942 pad a\n1942 pad a\n1942 pad a\n1942 pad a\n", kLast, list,
                          " --daily " + today + " --ask-initials --hiscore-dir " + simHall.string());
    ASSERT_EQ(sim.size(), list.size());
    const fs::path save = dir / "save";
    fs::create_directories(save);
    auto core = Load({{"dorb_seed", "1"}}, save.string());
    ASSERT_TRUE(core->loaded());
    const std::vector<Step> steps = ParseMoves(script);
    // A press is a frame with the button down and one with it up again.
    std::vector<uint32_t> entry;
    auto press = [&](unsigned button) {
        core->SetButton(button, true);
        core->Run();
        if (entry.empty()) entry = core->Picture();
        core->SetButton(button, false);
        core->Run();
    };
    // R on the first frame: the day's run begins before its first frame.
    core->SetButton(kRetroJoypadR, true);
    for (int frame = 1; frame <= 1940; ++frame) {
        HoldFrameKeys(*core, steps, frame);
        core->Run();
        if (frame == 1) core->SetButton(kRetroJoypadR, false);
        if (!std::count(list.begin(), list.end(), frame)) continue;
        ASSERT_TRUE(sim[frame] == core->Picture()) << "frame " << frame << " differs from dorb-sim --daily " << today;
    }
    for (unsigned b : {kRetroJoypadLeft, kRetroJoypadRight, kRetroJoypadUp, kRetroJoypadDown, kRetroJoypadA})
        core->SetButton(b, false);
    press(kRetroJoypadUp);
    EXPECT_TRUE(entry == sim[1941]) << "the initials entry as dorb-sim draws it";
    for (int i = 0; i < 4; ++i) press(kRetroJoypadA);
    // The same hall in both places, byte for byte.
    for (const auto& f : fs::directory_iterator(simHall)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("Hall", 0) != 0) continue;
        std::ifstream a(f.path()), b(save / "dorb-tumbo" / name);
        ASSERT_TRUE(b.good()) << name << " is not in the save directory";
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}))
            << name;
    }
    std::ifstream index(save / "dorb-tumbo" / "Hall.dat");
    const std::string text((std::istreambuf_iterator<char>(index)), {});
    EXPECT_NE(text.find("entry " + today + " 110 BAA " + today + " 100 "), std::string::npos) << text;
    fs::remove_all(dir);
}

// The button that finishes the initials entry does nothing in the game until
// it is let go: A held on from the entry's last press past the game over to
// the title starts no game, as A let go at once does not.
TEST_F(CoreTest, TheButtonThatFinishesTheInitialsEntryDoesNothingUntilLetGo) {
    std::ifstream in(std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys");
    std::string script, line;
    const std::regex move("^([0-9]+) [LRUDF-]+$");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, move) && std::stoi(m[1]) <= 1940) script += line + "\n";
    const std::vector<Step> steps = ParseMoves(script);
    constexpr int kHeld = 400;  // frames past the entry: the game over ends, the title shows
    // The picture a few frames after A is let go, held kHeld frames or none.
    auto playedOn = [&](int held) {
        const fs::path save = TempDir("entry-" + std::to_string(held));
        std::vector<uint32_t> picture;
        {
            auto core = Load({{"dorb_seed", "1"}}, save.string());
            if (!core->loaded()) return picture;
            for (int frame = 1; frame <= 1940; ++frame) {
                HoldFrameKeys(*core, steps, frame);
                core->Run();
            }
            for (unsigned b : {kRetroJoypadLeft, kRetroJoypadRight, kRetroJoypadUp, kRetroJoypadDown, kRetroJoypadA})
                core->SetButton(b, false);
            core->Run();
            // A four times: on, on, to END, done; the last one held.
            for (int i = 0; i < 4; ++i) {
                core->SetButton(kRetroJoypadA, true);
                core->Run();
                if (i < 3) {
                    core->SetButton(kRetroJoypadA, false);
                    core->Run();
                }
            }
            for (int i = 0; i < held; ++i) core->Run();
            core->SetButton(kRetroJoypadA, false);
            for (int i = 0; i < kHeld - held + 30; ++i) core->Run();
            picture = core->Picture();
            std::ifstream index(save / "dorb-tumbo" / "Hall.dat");
            EXPECT_NE(std::string(std::istreambuf_iterator<char>(index), {}).find(" 120 AAA "), std::string::npos)
                << "the entry was kept";
        }
        fs::remove_all(save);
        return picture;
    };
    const std::vector<uint32_t> letGo = playedOn(0);
    ASSERT_FALSE(letGo.empty());
    EXPECT_TRUE(playedOn(kHeld) == letGo) << "A held from the entry played in the game";
}

namespace {

// Leaving the options screen on the title with B or Start, the button held
// on for a while after: the title stays, as it does when the screen is left
// with a tap of Start (B is also fire; held on, it once started a game).
TEST_F(CoreTest, TheButtonThatLeavesTheOptionsScreenDoesNotActInTheGame) {
    auto titleAfterLeaving = [&](unsigned button, int heldFrames) {
        auto core = Load({{"dorb_seed", "6"}});
        std::vector<std::vector<uint32_t>> pictures;
        if (!core->loaded()) return pictures;
        for (int i = 0; i < 10; ++i) core->Run();
        Tap(*core, kRetroJoypadStart);
        // From the frame the button goes down (and the screen goes away).
        for (int i = 0; i < 40; ++i) {
            core->SetButton(button, i < heldFrames);
            core->Run();
            pictures.push_back(core->Picture());
        }
        return pictures;
    };
    const auto reference = titleAfterLeaving(kRetroJoypadStart, 1);
    ASSERT_EQ(reference.size(), 40u);
    EXPECT_GT(std::set<std::vector<uint32_t>>(reference.begin(), reference.end()).size(), 5u) << "the title moves on";
    for (unsigned button : {kRetroJoypadB, kRetroJoypadStart}) {
        SCOPED_TRACE(button == kRetroJoypadB ? "B" : "Start");
        EXPECT_TRUE(titleAfterLeaving(button, 15) == reference);
    }
    // And fire let go and pressed again starts the game, as on any title.
    auto core = Load({{"dorb_seed", "6"}});
    for (int i = 0; i < 10; ++i) core->Run();
    Tap(*core, kRetroJoypadStart);
    Tap(*core, kRetroJoypadB);
    Tap(*core, kRetroJoypadB);
    std::vector<std::vector<uint32_t>> started;
    for (int i = 0; i < 39; ++i) {
        core->Run();
        started.push_back(core->Picture());
    }
    EXPECT_FALSE(started.back() == reference.back());
}

// The best run travels in the state: a netplay peer or a loaded state
// whose save directory holds no run shows the run the state's session
// kept, as that session showed it.
TEST_F(CoreTest, TheBestRunIsInTheStateAndShowsWhereNoneIsKept) {
    int32_t score = 0;
    const fs::path dir = SaveDirWithBestRun("carried", &score);
    ASSERT_FALSE(dir.empty());
    auto watch = [](LoadedCore& core) {
        Tap(core, kRetroJoypadX);
        std::vector<std::vector<uint32_t>> pictures;
        for (int i = 0; i < 90; ++i) {
            core.Run();
            pictures.push_back(core.Picture());
        }
        return pictures;
    };
    std::vector<uint8_t> state;
    std::vector<std::vector<uint32_t>> kept;
    {
        auto core = Load({{"dorb_seed", "3"}}, dir.string());
        ASSERT_TRUE(core->loaded());
        for (int i = 0; i < 20; ++i) core->Run();
        state.resize(core->serialize_size());
        ASSERT_TRUE(core->serialize(state.data(), state.size()));
        kept = watch(*core);
    }
    const fs::path empty = TempDir("carried-empty");
    auto core = Load({{"dorb_seed", "4"}}, empty.string());
    ASSERT_TRUE(core->loaded());
    for (int i = 0; i < 20; ++i) core->Run();
    const std::vector<std::vector<uint32_t>> none = watch(*core);  // nothing to watch: the title goes on
    ASSERT_TRUE(core->unserialize(state.data(), state.size()));
    const std::vector<std::vector<uint32_t>> carried = watch(*core);
    EXPECT_TRUE(carried == kept);
    EXPECT_FALSE(none == kept);
    fs::remove_all(dir);
    fs::remove_all(empty);
}

}  // namespace
