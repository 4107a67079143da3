// Every sound of the game, composed for it. Effects are short: most last a
// tenth to half a second; the soft ones (steps, the drunk's shuffle) stay at
// low volume. Voices: A and B are the pulses, T the triangle, N the noise.
// The title tune is 16 bars at 120 beats a minute (32 seconds): the melody
// on pulse A, broken chords on pulse B, a walking bass on the triangle.
#include "sound/sound_table.h"

namespace {

using enum GameEvent;
constexpr SoundKind E = SoundKind::Effect;

// Melody: two eight-bar halves; the last bar climbs back to the first note.
#define TITLE_MELODY                            \
    "A d1 t125 v11-7 "                         \
    "e5/4 g5/2 e5/2 c5/4 d5/2 e5/2 "            \
    "d5/4 b4/2 g4/2 d5/6 r/2 "                  \
    "c5/2 e5/2 a5/4 g5/2 e5/2 c5/2 e5/2 "       \
    "f5/6 e5/2 d5/4 c5/4 "                      \
    "e5/2 e5/2 g5/4 c6/4 b5/2 a5/2 "            \
    "g5/4 d5/4 b4/4 d5/4 "                      \
    "a5/4 g5/2 f5/2 e5/4 d5/4 "                 \
    "d5/8 r/4 g4/2 b4/2 "                       \
    "c5/4 b4/2 a4/2 e5/6 r/2 "                  \
    "b4/4 g4/2 e4/2 g4/4 b4/4 "                 \
    "a4/2 c5/2 f5/4 e5/2 f5/2 a5/4 "            \
    "g5/8 e5/4 c5/4 "                           \
    "f5/2 e5/2 d5/4 a4/4 d5/4 "                 \
    "b4/2 c5/2 d5/4 g5/4 f5/4 "                 \
    "e5/4 c5/4 g4/4 c5/4 "                      \
    "d5/4 e5/2 f5/2 g5/6 r/2 "

// Broken chords in sixteenths: C, G over B, Am, F, C, G, F, G | Am, Em, F,
// C, Dm, G, C, G7.
#define TITLE_CHORDS                                                                   \
    "| B d0 t125 v5-2 "                                                                \
    "c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 c4/1 e4/1 c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 g4/1 c5/1 " \
    "b3/1 d4/1 g4/1 b4/1 g4/1 d4/1 b3/1 d4/1 b3/1 d4/1 g4/1 b4/1 g4/1 d4/1 g4/1 b4/1 " \
    "a3/1 c4/1 e4/1 a4/1 e4/1 c4/1 a3/1 c4/1 a3/1 c4/1 e4/1 a4/1 e4/1 c4/1 e4/1 a4/1 " \
    "f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 f3/1 a3/1 f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 c4/1 f4/1 " \
    "c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 c4/1 e4/1 c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 g4/1 c5/1 " \
    "g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 g3/1 b3/1 g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 d4/1 g4/1 " \
    "f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 f3/1 a3/1 f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 c4/1 f4/1 " \
    "g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 g3/1 b3/1 g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 d4/1 g4/1 " \
    "a3/1 c4/1 e4/1 a4/1 e4/1 c4/1 a3/1 c4/1 a3/1 c4/1 e4/1 a4/1 e4/1 c4/1 e4/1 a4/1 " \
    "e3/1 g3/1 b3/1 e4/1 b3/1 g3/1 e3/1 g3/1 e3/1 g3/1 b3/1 e4/1 b3/1 g3/1 b3/1 e4/1 " \
    "f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 f3/1 a3/1 f3/1 a3/1 c4/1 f4/1 c4/1 a3/1 c4/1 f4/1 " \
    "c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 c4/1 e4/1 c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 g4/1 c5/1 " \
    "d4/1 f4/1 a4/1 d5/1 a4/1 f4/1 d4/1 f4/1 d4/1 f4/1 a4/1 d5/1 a4/1 f4/1 a4/1 d5/1 " \
    "g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 g3/1 b3/1 g3/1 b3/1 d4/1 g4/1 d4/1 b3/1 d4/1 g4/1 " \
    "c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 c4/1 e4/1 c4/1 e4/1 g4/1 c5/1 g4/1 e4/1 g4/1 c5/1 " \
    "g3/1 b3/1 d4/1 f4/1 d4/1 b3/1 g3/1 b3/1 g3/1 b3/1 d4/1 f4/1 d4/1 b3/1 d4/1 f4/1 "

// Root, octave, fifth, octave in eighths.
#define TITLE_BASS                                   \
    "| T t125 v12-9 "                                \
    "c3/2 c4/2 g3/2 c4/2 c3/2 c4/2 g3/2 c4/2 "       \
    "b2/2 b3/2 g3/2 b3/2 b2/2 b3/2 g3/2 b3/2 "       \
    "a2/2 a3/2 e3/2 a3/2 a2/2 a3/2 e3/2 a3/2 "       \
    "f2/2 f3/2 c3/2 f3/2 f2/2 f3/2 c3/2 f3/2 "       \
    "c3/2 c4/2 g3/2 c4/2 c3/2 c4/2 g3/2 c4/2 "       \
    "g2/2 g3/2 d3/2 g3/2 g2/2 g3/2 d3/2 g3/2 "       \
    "f2/2 f3/2 c3/2 f3/2 f2/2 f3/2 c3/2 f3/2 "       \
    "g2/2 g3/2 d3/2 g3/2 g2/2 g3/2 d3/2 g3/2 "       \
    "a2/2 a3/2 e3/2 a3/2 a2/2 a3/2 e3/2 a3/2 "       \
    "e2/2 e3/2 b2/2 e3/2 e2/2 e3/2 b2/2 e3/2 "       \
    "f2/2 f3/2 c3/2 f3/2 f2/2 f3/2 c3/2 f3/2 "       \
    "c3/2 c4/2 g3/2 c4/2 c3/2 c4/2 g3/2 c4/2 "       \
    "d3/2 d4/2 a3/2 d4/2 d3/2 d4/2 a3/2 d4/2 "       \
    "g2/2 g3/2 d3/2 g3/2 g2/2 g3/2 d3/2 g3/2 "       \
    "c3/2 c4/2 g3/2 c4/2 c3/2 c4/2 g3/2 c4/2 "       \
    "g2/2 g3/2 f3/2 g3/2 g2/2 g3/2 f3/2 g3/2 "

constexpr SoundRow kRows[] = {
    // The hotel.
    {Step, E, 0, "N 20:3000-1200:3-0"},
    {Jump, E, 0, "A d1 150:330-990:10-2"},
    {Land, E, 0, "T 60:180-60:11-0 | N 30:1800-500:5-0"},
    {LiftMove, E, 0, "T 350:98-104:8-6 250:104-110:6-0 | N d1 500:700:3-0"},
    {LiftArrive, E, 0, "A d2 160:1568:10-3 260:1175:9-0"},
    {DoorOpen, E, 0, "A d0 120:220-300:7-5 180:300-180:5-0 | N 150:1200-400:4-0"},
    {DoorEnter, E, 0, "A d1 60:523-1047:9-5 80:784-1568:9-0"},
    {Caught, E, 0, "A d2 650:800-110:12-0 | T 650:220-45:12-0"},
    {Ready, E, 0, "A d1 80:880:9-8 70:0:0 80:880:9-8 70:0:0 220:1760:10-0"},
    {GameOver, SoundKind::Jingle, 0,
     "A d2 t110 v11-6 e5/3 d#5/3 d5/3 c#5/3 c5/10 r/2 "
     "| B d1 t110 v7-4 c5/3 b4/3 a#4/3 a4/3 g#4/10 r/2 "
     "| T t110 v12-8 a2/6 f2/6 e2/10 r/2"},
    {NewBestScore, SoundKind::Jingle, 0,
     "A d1 t90 v12-8 c5/2 e5/2 g5/2 c6/4 g5/2 c6/2 d6/2 e6/8 r/2 "
     "| B d2 t90 v7-5 e4/2 g4/2 c5/2 e5/4 e5/2 e5/2 f5/2 g5/8 r/2 "
     "| T t90 v12-9 c3/2 c3/2 c3/2 c3/4 g2/2 g2/2 g2/2 c3/8 r/2"},
    {ScoreAdded, E, 70, "B d2 45:1760:6-0"},
    {TitleShown, SoundKind::LoopTune, 0, TITLE_MELODY TITLE_CHORDS TITLE_BASS},
    {AllDoorsUsed, E, 0, "A d1 60:523:10-8 60:659:10-8 60:784:10-8 250:1047:10-0"},
    // What every subgame shares.
    {SubgameSetUp, E, 0, "A d3 300:100-2000:8-0 | N 200:6000:4-0"},
    {TimerLastSeconds, E, 0, "B d1 50:2093:8-0"},
    {TimeUp, E, 0, "A d2 400:1047-523:10-0 | B d1 400:784-392:6-0"},
    // The Turk.
    {TurkForkShot, E, 0, "A d1 120:400-1200:9-0"},
    {TurkCatch, E, 0, "B d2 60:1047:10-9 140:1568:10-0"},
    {TurkBin, E, 0, "T 200:150-50:12-0 | N 150:1000:5-0"},
    {TurkKnocked, E, 0, "A d3 200:600-150:10-0 | N 100:3000:6-0"},
    // Star Dust.
    {StarDustFire, E, 0, "A d0 110:1800-400:9-0"},
    {StarDustBurst, E, 0, "N 300:3000-300:12-0 | T 200:200-50:8-0"},
    {StarDustCrash, E, 0, "N d1 500:1500-200:12-0 | T 400:120-40:12-0"},
    // The Reflex: the paddle scores on every frame of touching, so its
    // sound does not restart on each.
    {ReflexPaddle, E, 150, "B d2 60:880-1320:10-0"},
    {ReflexBounce, E, 0, "T 40:660:7-0"},
    // Wild Waffers.
    {WaffersFire, E, 0, "A d0 80:2400-1200:8-0"},
    {WaffersHit, E, 0, "B d1 150:1200-300:10-0 | N 150:4000-1000:8-0"},
    {WaffersCrash, E, 0, "N d1 900:800-200:10-0 | T 900:80-55:10-0"},
    // Res Q.
    {ResQRescue, E, 0, "A d1 70:784:10-8 70:988:10-8 70:1175:10-8 140:1568:10-0"},
    {ResQAllSaved, E, 0, "A d1 70:1047:10-8 70:1319:10-8 70:1568:10-8 70:2093:10-8 200:2637:10-0"},
    {ResQCrash, E, 0, "A d2 800:1000-150:10-0 | N 300:2000-300:8-0"},
    // 99 Red Balloons.
    {BalloonsGrab, E, 0, "B d1 80:600-900:9-0"},
    {BalloonsPop, E, 0, "N 90:8000-2000:12-0"},
    {BalloonsGirl, E, 0, "A d1 90:1047:10-6 90:1319:10-6 180:1568:10-0"},
    {BalloonsFall, E, 0, "A d2 500:1200-200:9-0"},
    // Eggie Chuck.
    {EggieEgg, E, 0, "B d1 40:1319:10-8 80:1760:10-0"},
    {EggieNewSet, E, 0, "A d1 60:659:10-8 60:784:10-8 60:988:10-8 200:1319:10-0"},
    {EggieCaught, E, 0, "A d0 100:900-1400:9-4 100:900-1400:9-4 220:700-300:9-0 | N 300:5000:4-0"},
    // Jay Walk.
    {JayWalkGirl, E, 0, "A d2 80:1568-2093:9-2 120:2093-1568:9-0"},
    {JayWalkRunOver, E, 0, "A d1 300:392:9-8 | B d1 300:494:8-7 | N 400:1500-300:12-0"},
    // Laser Tumbo.
    {LaserFire, E, 0, "A d2 150:1500-200:9-0"},
    {LaserHit, E, 0, "N 200:6000-800:11-0 | T 150:300-60:8-0"},
    {LaserWave, E, 0, "A d1 60:392:10-8 60:523:10-8 60:659:10-8 220:784:10-0"},
    {LaserMarch, E, 0, "T 90:98:9-0"},
    // Hills Are Alive.
    {HillsFire, E, 0, "A d0 120:2500-600:8-0"},
    {HillsHit, E, 0, "N 250:4000-500:11-0 | B d3 200:900-100:8-0"},
    // Outland.
    {OutlandFire, E, 0, "A d3 120:300-700:10-0 | N 80:2000:6-0"},
    {OutlandHit, E, 0, "N d1 300:2500-400:12-0"},
    // The Wall: a step every fifth frame, each a dull tick.
    {WallStep, E, 0, "B d1 30:330:6-0"},
    {WallCrash, E, 0, "N 400:1000-100:12-0 | A d2 300:300-60:10-0"},
    // Wipe Out.
    {WipeOutBounce, E, 0, "T 40:523:9-0"},
    {WipeOutPaddle, E, 0, "B d2 60:784-1047:10-0"},
    {WipeOutBrick, E, 40, "A d1 60:1568-1175:9-0 | N 40:6000:6-0"},
    {WipeOutUncharged, E, 0, "B d3 200:600-200:8-0"},
    // Scout.
    {ScoutPad, E, 0, "A d1 60:1175:10-8 150:1760:10-0"},
    {ScoutWave, E, 0, "A d1 60:880:10-8 60:1109:10-8 60:1319:10-8 220:1760:10-0"},
    {ScoutCrash, E, 0, "N 300:1800-200:12-0 | T 300:150-40:10-0"},
    // The bar.
    {BarServe, E, 0, "B d2 40:2637:8-0 90:3136:5-0"},
    {BarDrink, E, 0, "T 80:180-110:12-6 90:200-110:12-0"},
    {BarDrunkStep, E, 0, "A d0 60:700-1100:4-0"},
    {BarFall, E, 0, "A d2 400:700-150:10-0 | N 120:1500:6-0"},
    // The side rooms.
    {RoomFlush, E, 0, "N 1200:6000-1500:10-0 | T 1000:200-100:5-0"},
    {RoomVacuum, E, 0, "N d1 1500:2500-2600:7-0 | A d0 1500:120-140:4-3"},
    {RoomDrip, E, 0, "T 70:1500-700:11-0"},
    {RoomSnore, E, 0, "N 700:400-250:2-7 300:250:7-0 | T 900:60-50:5-0"},
    {RoomNightmare, E, 0,
     "A d2 400:392-370:1-8 400:370-392:8-6 400:392-349:6-4 600:349-330:4-0 "
     "| B d2 400:466-440:1-5 400:440-466:5-4 400:466-415:4-3 600:415-392:3-0"},
    // The museum and the About dialog.
    {MuseumCard, E, 0, "N 80:6000-2000:6-0 | B d1 40:1047:5-0"},
    {CheatAccepted, E, 0,
     "A d1 60:1047:10-8 60:1319:10-8 60:1568:10-8 200:2093:10-0 | B d2 240:0:0 200:1047:6-0"},
};

#undef TITLE_MELODY
#undef TITLE_CHORDS
#undef TITLE_BASS

}  // namespace

std::span<const SoundRow> SoundTable() { return kRows; }
