// dorb-soak: plays many games with a seeded random player and checks the
// game's invariants after every frame. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer, so any out-of-bounds access or undefined
// behaviour stops it at once.
//
//   dorb-soak [--seed N] [--frames N] [--seconds S] [--require-all-scenes]
//
// The player holds realistic key combinations for random spans, hammers fire,
// stands still, walks into doors and rides the lift; every now and then it
// types a cheat code (the fifth code with each room in turn and each value
// from -99 to 999 in turn, the others, near misses and garbage) or restarts
// from the menu.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/frame.h"
#include "render/render.h"
#include "state/cheats.h"
#include "state/random.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgame_table.h"

namespace {

// The longest a scene may stay current; the title, the corridor and the
// museum wait for the player and have no limit. Every subgame lasts until
// its last update.
int MaxSceneFrames(int32_t scene) {
    switch (scene) {
        case kSceneCorridor:
        case kSceneTitle:
        case kSceneMuseum: return -1;
        case kSceneCaught: return 30;
        case kSceneDoorOpening: return 30;
        case kSceneGetReady: return 151;
        case kSceneBarIntro: return 200;
        case kSceneBar: return 999;
        case kSceneBarOver: return 200;
        case kSceneToilet:
        case kSceneBroomCupboard: return 206;
        case kSceneNightmare: return 303;
        case kSceneSubgameOver: return 141;
        case kSceneReturn: return 10;
        case kSceneLiftUp:
        case kSceneLiftDown: return 135;
        case kSceneGameOver: return 200;
        case kSceneReady: return 74;
        default: return IsSubgameScene(scene) ? kSubgameLastTick : 0;
    }
}

bool IsTableContent(int32_t v) {
    return IsSubgameScene(v) || v == kSceneBarIntro || (v >= kSceneToilet && v <= kSceneNightmare) ||
           v == kDoorMuseum || v == kDoorUsed;
}

// What a door may lead to, as the fifth code can put it behind every door:
// each subgame, the bar, the side rooms and the museum.
std::vector<int32_t> DoorContents() {
    std::vector<int32_t> contents;
    for (int32_t code : KnownScenes())
        if (IsTableContent(code)) contents.push_back(code);
    contents.push_back(kDoorMuseum);
    return contents;
}

struct Player {
    Rng rng;
    Keys held;
    int spanLeft = 0;
    bool hammer = false;
    int32_t nextFifthValue = -99;
    // The fifth code alternates between the sweep of values above and the
    // next room in turn, so that even a short run visits every room (a door
    // hardly ever reached by walking, such as Wipe Out's, included).
    bool roomTurn = true;
    size_t nextRoom = 0;
};

int Roll(Player& p, int n) { return RandomBelow(p.rng, n); }

Keys RandomCombination(Player& p) {
    Keys k;
    switch (Roll(p, 9)) {
        case 0: break;  // stand still
        case 1: k.Left = true; break;
        case 2: k.Right = true; break;
        case 3: k.Up = true; break;
        case 4: k.Down = true; break;
        case 5: k.Fire = true; break;
        case 6: k.Fire = true; k.Down = true; break;
        case 7: k.Fire = true; (Roll(p, 2) ? k.Left : k.Right) = true; break;
        default:
            k.Left = Roll(p, 2);
            k.Right = Roll(p, 2);
            k.Up = Roll(p, 2);
            k.Down = Roll(p, 2);
            k.Fire = Roll(p, 2);
            break;
    }
    return k;
}

Keys NextKeys(const Game& g, Player& p) {
    if (--p.spanLeft <= 0) {
        p.held = RandomCombination(p);
        p.hammer = Roll(p, 6) == 0;
        p.spanLeft = 1 + Roll(p, Roll(p, 4) == 0 ? 200 : 40);
    }
    Keys k = p.held;
    if (p.hammer) k.Fire = (p.spanLeft & 1) != 0;
    if (g.Scene == kSceneTitle && Roll(p, 20) == 0) k.Fire = true;
    // In front of a door or the lift: often go through it.
    if (g.Scene == kSceneCorridor) {
        const Sprite& hero = g.Sprites[1];
        const int32_t inSection = hero.X % 100;
        if (inSection >= 21 && inSection <= 39 && g.VelY >= 10 && Roll(p, 4) == 0) {
            k = Keys{};
            k.Fire = true;
            if (hero.X / 100 == 3) (Roll(p, 2) ? k.Left : k.Right) = true;
            else k.Down = true;
        }
    }
    return k;
}

void RandomPoke(Game& g, Player& p, int32_t& fifthValue) {
    static const char* const kAddresses[] = {"7429", "6813", "18425", "9061", "&HB27A", "09", " 9",
                                             "74 29", "&hb27a", "HBA&", ""};
    static const char* const kValues[] = {"9", "0", "496", "09", " 9", "", "ABC", "$1F", "0x1F",
                                          "+5", "-1", "99999", "12"};
    std::string address, value;
    if (Roll(p, 2) == 0) {
        address = "&HB27A";
        static const std::vector<int32_t> rooms = DoorContents();
        if (p.roomTurn) {
            value = std::to_string(rooms[p.nextRoom++ % rooms.size()]);
        } else {
            value = std::to_string(p.nextFifthValue);
            p.nextFifthValue = p.nextFifthValue == 999 ? -99 : p.nextFifthValue + 1;
        }
        p.roomTurn = !p.roomTurn;
    } else {
        address = kAddresses[Roll(p, sizeof kAddresses / sizeof *kAddresses)];
        value = kValues[Roll(p, sizeof kValues / sizeof *kValues)];
    }
    const std::string box = TypeIntoAddressBox(address), valueBox = TypeIntoValueBox(value);
    const PokeResult r = ApplyPoke(g, box, valueBox);
    int32_t n;
    if (r.Closes && box == "&HB27A" && ConvertToInteger(valueBox, n)) fifthValue = n;
}

struct Failure {
    std::string what;
};

// Checks every invariant after a frame; returns an empty string when all hold.
std::string CheckInvariants(const Game& g, int32_t fifthValue, int framesInScene) {
    if (!IsKnownScene(g.Scene)) return "unknown scene " + std::to_string(g.Scene);
    const int limit = MaxSceneFrames(g.Scene);
    if (limit > 0 && framesInScene > limit)
        return "scene " + std::to_string(g.Scene) + " stuck for " + std::to_string(framesInScene) + " frames";
    // The bounds a save state is checked against hold in play too.
    if (const char* field = GameOutOfBounds(g)) return std::string("out of bounds: ") + field;
    for (int i = 0; i < 24; ++i) {
        const int32_t d = g.Doors[i % 6][i / 6];
        if (!IsTableContent(d) && d != fifthValue && d != 0)
            return "door " + std::to_string(i) + " holds " + std::to_string(d);
    }
    for (int slot = 1; slot <= 30; ++slot) {
        const Sprite& s = g.Sprites[static_cast<size_t>(slot)];
        if (s.Visible == 0) continue;
        for (char c : s.Text)
            if (FontIndex(c) == 0)
                return "slot " + std::to_string(slot) + " text \"" + s.Text + "\" has a character without a glyph";
    }
    return "";
}

long long ParseArg(const char* s) {
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (!end || *end || v < 0) {
        std::fprintf(stderr, "dorb-soak: bad number '%s'\n", s);
        std::exit(2);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 1, frameLimit = 0, seconds = 0;
    bool requireAll = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = ParseArg(argv[++i]);
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frameLimit = ParseArg(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = ParseArg(argv[++i]);
        else if (!std::strcmp(argv[i], "--require-all-scenes")) requireAll = true;
        else {
            std::fprintf(stderr, "usage: dorb-soak [--seed N] [--frames N] [--seconds S] [--require-all-scenes]\n");
            return 2;
        }
    }
    if (frameLimit == 0 && seconds == 0) frameLimit = 100000;

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::map<int32_t, long long> entries;
    long long frames = 0, games = 0;
    auto g = std::make_unique<Game>();
    Player p;
    // One run is many games; each game gets its own seed so a failure replays alone.
    while ((frameLimit == 0 || frames < frameLimit) && (seconds == 0 || elapsed() < seconds)) {
        const uint64_t gameSeed = static_cast<uint64_t>(seed) * 1000003ULL + static_cast<uint64_t>(games);
        *g = Game{};
        CreateGame(*g, gameSeed);
        RestartGame(*g);
        SeedRandom(p.rng, gameSeed ^ 0x5eed5eedULL);
        p.spanLeft = 0;
        int32_t fifthValue = 0;
        int32_t lastScene = g->Scene;
        int framesInScene = 0;
        const long long gameFrames = 20000 + RandomBelow(p.rng, 40000);
        for (long long f = 1; f <= gameFrames; ++f) {
            if (frameLimit && frames >= frameLimit) break;
            if (RandomBelow(p.rng, 900) == 0) RandomPoke(*g, p, fifthValue);
            if (RandomBelow(p.rng, 6000) == 0) RestartGame(*g);
            StepFrame(*g, NextKeys(*g, p));
            ++frames;
            if (g->Scene != lastScene) {
                lastScene = g->Scene;
                framesInScene = 0;
                ++entries[g->Scene];
            }
            ++framesInScene;
            const std::string broken = CheckInvariants(*g, fifthValue, framesInScene);
            if (!broken.empty()) {
                std::fprintf(stderr, "dorb-soak: game seed %llu, frame %lld: %s\n",
                             static_cast<unsigned long long>(gameSeed), f, broken.c_str());
                return 1;
            }
        }
        ++games;
    }
    std::printf("dorb-soak: %lld frames, %lld games, %.1f s, 0 invariant breaks\n", frames, games, elapsed());
    std::printf("scene entries:");
    for (const auto& [scene, count] : entries) std::printf(" %d:%lld", scene, count);
    std::printf("\n");
    if (requireAll) {
        std::string missing;
        for (int32_t code : KnownScenes())
            if (!entries.count(code) && code != kSceneTitle) missing += " " + std::to_string(code);
        if (!missing.empty()) {
            std::fprintf(stderr, "dorb-soak: scenes never entered:%s\n", missing.c_str());
            return 1;
        }
    }
    return 0;
}
