// Every sound of the game, composed for it. Effects are short, most a tenth
// to half a second, and each family has its own colour: successes are
// arpeggios and calls on the pulses, each with its own shape; hits and
// crashes are noise over a falling triangle; shots are quick pulse sweeps;
// moves are soft thuds and ticks; timers are wooden tocks and bells on the
// triangle. Voices: A and B are the pulses, T the triangle, N the noise.
//
// The title tune: 32 bars in G major at 125 beats a minute (61 seconds a
// loop). Bars 1-8 state the theme over off-beat plucked chords, bars 9-16
// answer it over rolling eighths, bars 17-24 turn to E minor with long sung
// notes over sixteenth-note arpeggios and a sparse beat, and bars 25-32 bring
// the theme back with an echo of itself on the second pulse, ending on a
// turnaround into bar 1. Kick drums share the triangle with the bass; the
// noise plays hats and snares.
#include "sound/sound_table.h"

namespace {

using enum GameEvent;
constexpr SoundKind E = SoundKind::Effect;
constexpr SoundPriority R = SoundPriority::Routine;
constexpr SoundPriority A = SoundPriority::Action;
constexpr SoundPriority V = SoundPriority::Event;
constexpr SoundPriority M = SoundPriority::Major;

// The theme's first seven bars: G, Em, C, D, G, Em, Am-D.
#define THEME                                      \
    "d5/4 b4/2 d5/2 g5/4 f#5/2 g5/2 "              \
    "e5/6 d5/2 b4/4 g4/4 "                         \
    "c5/2 e5/2 g5/4 a5/2 g5/2 e5/4 "               \
    "f#5/6 e5/2 d5/4 a4/4 "                        \
    "b4/2 d5/2 g5/4 b5/4 a5/2 g5/2 "               \
    "e5/4 g5/4 b5/6 a5/2 "                         \
    "c6/4 b5/2 a5/2 f#5/4 a5/4 "

// Bar 32: G, then D7 climbing back to the first note.
#define TURNAROUND "g5/4 d5/2 e5/2 f#5/4 a5/4 "

#define TITLE_MELODY                                                 \
    "A d2 p0 ~40 t120 v11-8 " THEME "g5/12 r/4 "                     \
    "d5/4 b4/2 d5/2 g5/4 a5/2 b5/2 "                                 \
    "c6/4 b5/2 g5/2 e5/8 "                                           \
    "e5/2 g5/2 c6/4 b5/2 a5/2 g5/4 "                                 \
    "a5/6 f#5/2 d5/8 "                                               \
    "g5/2 f#5/2 e5/4 b4/4 e5/4 "                                     \
    "c5/2 e5/2 g5/4 c6/4 e6/4 "                                      \
    "d6/4 c6/2 b5/2 a5/4 f#5/4 "                                     \
    "g5/8 d5/4 b4/4 "                                                \
    "d1 px ~56 v12-7 "                                               \
    "b5/8 a5/4 g5/4 e5/12 g5/4 f#5/8 e5/4 d5/4 f#5/12 r/4 "          \
    "g5/6 a5/2 g5/4 e5/4 d5/6 e5/2 d5/4 b4/4 "                       \
    "c5/4 e5/4 a5/4 c6/4 b5/8 a5/4 f#5/4 "                           \
    "d2 p0 ~40 v11-8 " THEME TURNAROUND

// Off-beat chord plucks, eighth by eighth.
#define STABS(x, y) "r/2 " x "/2 r/2 " y "/2 r/2 " x "/2 r/2 " y "/2 "
// Rolling eighths over a chord.
#define ROLL(x, y, z) x "/2 " y "/2 " z "/2 " y "/2 " x "/2 " y "/2 " z "/2 " y "/2 "
// Sixteenth-note arpeggio up and down.
#define ARP(w, x, y, z) w "/1 " x "/1 " y "/1 " z "/1 " y "/1 " x "/1 " w "/1 " x "/1 " \
    y "/1 " z "/1 " y "/1 " x "/1 " w "/1 " x "/1 " y "/1 " z "/1 "

#define TITLE_HARMONY                                                                          \
    "| B d2 p0 t120 v6-3 "                                                                     \
    STABS("b4", "d5") STABS("g4", "b4") STABS("e4", "g4") STABS("f#4", "a4")                   \
    STABS("b4", "d5") STABS("g4", "b4") STABS("e4", "a4") STABS("b4", "d5")                    \
    "d1 px v6-4 "                                                                              \
    ROLL("g4", "b4", "d5") ROLL("e4", "g4", "b4") ROLL("e4", "g4", "c5") ROLL("d4", "f#4", "a4") \
    ROLL("e4", "g4", "b4") ROLL("e4", "g4", "c5") ROLL("c4", "f#4", "a4") ROLL("d4", "g4", "b4") \
    "d0 v6-3 "                                                                                 \
    ARP("e4", "g4", "b4", "e5") ARP("c4", "e4", "g4", "c5") ARP("d4", "f#4", "a4", "d5")       \
    ARP("b3", "d4", "f#4", "b4") ARP("c4", "e4", "g4", "c5") ARP("b3", "d4", "g4", "b4")       \
    ARP("a3", "c4", "e4", "a4") ARP("b3", "d#4", "f#4", "a4")                                  \
    "d2 p0 ~32 v5-2 r/3 " THEME TURNAROUND "<3 "

// Kick and root, fifth; kick and root, fifth.
#define BASS_HALVES(r, f) "k/1 " r "/3 " f "/4 k/1 " r "/3 " f "/4 "
#define BASS_OCTAVES(r, o) "k/1 " r "/1 " o "/2 " r "/2 " o "/2 k/1 " r "/1 " o "/2 " r "/2 " o "/2 "
#define BASS_DRIVE                                                                            \
    BASS_OCTAVES("g2", "g3") BASS_OCTAVES("e2", "e3") BASS_OCTAVES("c3", "c4")                \
    BASS_OCTAVES("d3", "d4") BASS_OCTAVES("g2", "g3") BASS_OCTAVES("e2", "e3")                \
    "k/1 a2/1 a3/2 a2/2 a3/2 k/1 d3/1 d4/2 d3/2 d4/2 "

#define TITLE_BASS                                                                            \
    "| T t120 v12-9 "                                                                        \
    BASS_HALVES("g2", "d3") BASS_HALVES("e2", "b2") BASS_HALVES("c3", "g3")                   \
    BASS_HALVES("d3", "a3") BASS_HALVES("g2", "d3") BASS_HALVES("e2", "b2")                   \
    "k/1 a2/3 e3/4 k/1 d3/3 a3/4 " BASS_HALVES("g2", "d3")                                    \
    BASS_DRIVE "k/1 g2/1 g3/2 g2/2 g3/2 k/1 d3/1 d4/2 d3/2 c4/2 "                              \
    "k/1 e2/11 b2/4 c3/12 g3/4 d3/12 a3/4 b2/12 f#3/4 "                                       \
    "c3/12 g3/4 b2/12 d3/4 a2/12 e3/4 b2/8 d#3/4 f#3/4 "                                      \
    BASS_DRIVE "k/1 g2/1 g3/2 g2/2 g3/2 k/1 d3/1 d4/2 d3/2 c4/2 "

#define HATS_STEADY "h/2 h/2 s/2 h/2 h/2 h/2 s/2 h/2 "
#define HATS_BUSY "h/1 h/1 h/2 s/2 h/2 h/1 h/1 h/2 s/2 o/2 "
#define HATS_SPARSE "r/4 h/4 s/4 h/4 "
#define FILL "s/1 s/1 s/2 s/1 s/1 s/2 s/2 s/1 s/1 o/4 "

#define TITLE_DRUMS                                                                            \
    "| N t120 v8-0 "                                                                           \
    HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY FILL   \
    HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY FILL                 \
    HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE        \
    "s/2 s/2 s/2 s/2 s/1 s/1 s/1 s/1 o/4 "                                                     \
    HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY FILL

constexpr SoundRow kRows[] = {
    // The hotel.
    {Step, E, R, 0, "T 50:130-90:15 50:90-60:15-0 | N 50:1800-500:11-0"},
    {Jump, E, A, 0, "A d2 150:330-990:13-4"},
    {Land, E, A, 0, "T 30:180-120:15 30:120-60:15-0 | N 60:1800-500:12-0"},
    {LiftMove, E, A, 0, "T 350:98-104:14-12 250:104-110:12-0 | N d1 500:700:5-0"},
    {LiftArrive, E, V, 0, "A d2 160:1568:11-4 300:1175:10-0"},
    {DoorOpen, E, V, 0, "A d1 120:220-300:13-10 180:300-180:10-0 | N 150:1200-400:8-0"},
    {DoorEnter, E, A, 0, "B d2 160:400-1600:12-0"},
    {Caught, E, M, 0, "A d2 650:800-110:12-0 | T 650:220-45:13-0 | N 300:1200-200:7-0"},
    {Ready, E, M, 0, "A d1 80:880:11-6 70:880:0 80:880:11-6 70:880:0 250:1760:12-0"},
    {GameOver, SoundKind::Jingle, M, 0,
     "A d2 p0 ~40 t110 v12-7 e5/3 d5/3 c5/3 b4/3 a4/8 r/2 "
     "| B d1 t110 v8-5 c5/3 a4/3 a4/3 g#4/3 e4/8 r/2 "
     "| T t110 v13-9 a2/3 f2/3 d2/3 e2/3 a2/8 r/2"},
    {NewBestScore, SoundKind::Jingle, M, 0,
     "A d1 p0 ~40 t90 v12-8 g4/2 c5/2 e5/2 g5/4 e5/2 g5/2 a5/2 b5/2 c6/8 r/2 "
     "| B d2 t90 v8-5 e4/2 g4/2 c5/2 e5/4 c5/2 e5/2 f5/2 g5/2 e5/8 r/2 "
     "| T t90 v13-9 c3/2 c3/2 c3/2 c3/4 a2/2 a2/2 f2/2 g2/2 c3/8 r/2"},
    {ScoreAdded, E, R, 70, "B d2 20:2637:9 40:3520:9-0"},
    {TitleShown, SoundKind::LoopTune, M, 0, TITLE_MELODY TITLE_HARMONY TITLE_BASS TITLE_DRUMS},
    {AllDoorsUsed, E, V, 0,
     "A d1 70:784:11-9 70:988:11-9 70:1175:11-9 320:1568:12-0 "
     "| B d2 70:523:8 70:659:8 70:784:8 320:1047:9-0 | T 210:196:0 320:196:13-0"},
    // What every subgame shares.
    {SubgameSetUp, E, M, 0, "A d3 300:100-2000:9-0 | N 200:6000:5-0"},
    {TimerLastSeconds, E, V, 0, "T 90:1400-1200:15-0 | B d1 40:2794:10-0 | N 25:9000:8-0"},
    {TimeUp, E, M, 0, "A d2 150:784:11-8 150:659:11-8 400:523:12-0 | T 700:131:13-0"},
    // The Turk.
    {TurkForkShot, E, A, 0, "A d2 140:400-1200:12-0"},
    {TurkCatch, E, V, 0, "B d2 40:880-1320:11 140:1760:11-0"},
    {TurkBin, E, V, 0, "T 200:150-50:13-0 | N 150:1000:7-0"},
    {TurkKnocked, E, M, 0, "A d3 200:600-150:11-0 | N 100:3000:8-0"},
    // Star Dust.
    {StarDustFire, E, A, 0, "A d1 130:1800-400:14-0"},
    {StarDustBurst, E, V, 0, "N 300:3000-300:12-0 | T 200:200-50:10-0"},
    {StarDustCrash, E, M, 0, "N d1 500:1500-200:12-0 | T 400:120-40:13-0"},
    // The Reflex: the paddle scores on every frame of touching, so its
    // sound does not restart on each.
    {ReflexPaddle, E, A, 150, "B d2 100:880-1320:12-0"},
    {ReflexBounce, E, A, 0, "T 60:660:15 50:660:15-0"},
    // Wild Waffers.
    {WaffersFire, E, A, 0, "A d1 130:2400-1200:14-0"},
    {WaffersHit, E, V, 0, "B d1 150:1200-300:11-0 | N 150:4000-1000:8-0"},
    {WaffersCrash, E, M, 0, "N d1 900:800-200:11-0 | T 900:80-55:13-0"},
    // Res Q.
    {ResQRescue, E, V, 0, "A d1 80:784:11-9 220:1047:12-0"},
    {ResQAllSaved, E, V, 0,
     "A d1 50:1047:11 50:1175:11 50:1319:11 50:1568:11 50:1760:11 260:2093:12-0 "
     "| T 250:262:0 260:262:12-0"},
    {ResQCrash, E, M, 0, "A d2 800:1000-150:11-0 | N 300:2000-300:8-0"},
    // 99 Red Balloons.
    {BalloonsGrab, E, A, 0, "B d2 110:600-900:12-0"},
    {BalloonsPop, E, V, 0, "N 90:8000-2000:12-0"},
    {BalloonsGirl, E, V, 0, "A d1 50:1319:11 50:1568:11 50:1319:11 50:1568:11 200:2093:12-0"},
    {BalloonsFall, E, V, 0, "A d2 500:1200-200:10-0"},
    // Eggie Chuck.
    {EggieEgg, E, V, 0, "B d2 30:2637:11 90:1976:10-0"},
    {EggieNewSet, E, V, 0, "A d1 70:784:11 70:659:11 260:1047:12-0"},
    {EggieCaught, E, M, 0, "A d0 100:900-1400:10-4 100:900-1400:10-4 220:700-300:10-0 | N 300:5000:5-0"},
    // Jay Walk.
    {JayWalkGirl, E, V, 0, "A d2 80:1568-2093:10-3 120:2093-1568:10-0"},
    {JayWalkRunOver, E, M, 0, "A d1 300:392:10-0 | B d1 300:494:9-0 | N 400:1500-300:12-0"},
    // Laser Tumbo.
    {LaserFire, E, A, 0, "A d2 150:1500-200:9-0"},
    {LaserHit, E, V, 0, "N 200:6000-800:11-0 | T 150:300-60:10-0"},
    {LaserWave, E, V, 0, "A d1 50:440:11 50:523:11 50:659:11 50:880:11 260:1047-1109:12-0"},
    {LaserMarch, E, R, 0, "T 40:98:15 80:98:15-0 | N 60:900-600:10-0"},
    // Hills Are Alive.
    {HillsFire, E, A, 0, "A d1 140:2500-600:13-0"},
    {HillsHit, E, V, 0, "N 250:4000-500:11-0 | T 200:900-100:12-0"},
    // Outland.
    {OutlandFire, E, A, 0, "A d1 130:300-700:14-0 | N 90:2000:10-0"},
    {OutlandHit, E, V, 0, "N d1 300:2500-400:12-0"},
    // The Wall: a step every fifth frame, each a dull tick.
    {WallStep, E, R, 0, "B d2 80:330-250:13-0"},
    {WallCrash, E, M, 0, "N 400:1000-100:12-0 | A d2 300:300-60:11-0"},
    // Wipe Out.
    {WipeOutBounce, E, A, 0, "T 60:523:15 50:523:15-0"},
    {WipeOutPaddle, E, A, 0, "B d2 100:784-1047:12-0"},
    {WipeOutBrick, E, A, 40, "A d1 90:1568-1175:13-0 | N 60:6000:9-0"},
    {WipeOutUncharged, E, V, 0, "B d1 80:600-450:13 120:450-200:13-0"},
    // Scout.
    {ScoutPad, E, V, 0, "A d1 70:1175:11 200:1976:11-0"},
    {ScoutWave, E, V, 0, "A d1 70:880:11 70:1319:11 260:1760:12-0"},
    {ScoutCrash, E, M, 0, "N 300:1800-200:12-0 | T 300:150-40:12-0"},
    // The bar.
    {BarServe, E, V, 0, "B d2 40:2637:9-0 90:3136:6-0"},
    {BarDrink, E, A, 0, "T 90:180-110:15-11 100:200-110:15-0"},
    {BarDrunkStep, E, R, 0, "A d1 40:700-900:13 70:900-1100:13-0"},
    {BarFall, E, M, 450, "A d2 400:700-150:11-0 | N 120:1500:6-0"},
    // The side rooms.
    {RoomFlush, E, V, 0, "N 1200:6000-1500:10-0 | A d0 1000:200-100:7-0"},
    {RoomVacuum, E, V, 0, "N d1 1500:2500-2600:7-0 | A d0 1500:120-140:6-0"},
    {RoomDrip, E, A, 0, "T 40:1500-1100:15 80:1100-700:15-0"},
    {RoomSnore, E, A, 0, "N 700:400-250:3-11 300:250:11-0 | T 900:60-50:11-0"},
    {RoomNightmare, E, V, 0,
     "A d2 400:392-370:1-8 400:370-392:8-6 400:392-349:6-4 600:349-330:4-0 "
     "| B d2 400:466-440:1-5 400:440-466:5-4 400:466-415:4-3 600:415-392:3-0"},
    // The museum and the About dialog.
    {MuseumCard, E, A, 0, "N 100:6000-2000:10-0 | B d1 70:1047:10-0"},
    {CheatAccepted, E, R, 0,
     "A d1 40:2093:11 40:1568:11 40:1319:11 40:1047:11 250:2093:12-0 | B d2 160:1047-1568:6 250:1568:8-0"},
};

#undef THEME
#undef TURNAROUND
#undef TITLE_MELODY
#undef STABS
#undef ROLL
#undef ARP
#undef TITLE_HARMONY
#undef BASS_HALVES
#undef BASS_OCTAVES
#undef BASS_DRIVE
#undef TITLE_BASS
#undef HATS_STEADY
#undef HATS_BUSY
#undef HATS_SPARSE
#undef FILL
#undef TITLE_DRUMS

}  // namespace

std::span<const SoundRow> SoundTable() { return kRows; }
