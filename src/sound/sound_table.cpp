// Every sound of the game, composed for it. Effects are short, most a tenth
// to half a second, and each family has its own colour: successes are
// arpeggios and calls on the pulses, each with its own shape; hits and
// crashes are noise over a falling triangle; shots are quick pulse sweeps;
// moves are soft thuds and ticks; timers are wooden tocks and bells on the
// triangle. Voices: A and B are the pulses, T the triangle, N the noise.
//
// The title tune: 32 bars in G major at 125 beats a minute (61 seconds a
// turn), played twice to a loop. Bars 1-8 state the theme over off-beat
// plucked chords, bars 9-16 answer it over rolling eighths, bars 17-24 turn
// to E minor with long sung notes over sixteenth-note arpeggios and a sparse
// beat, and bars 25-32 bring the theme back with an echo of itself on the
// second pulse, ending on a turnaround into bar 1. The second turn opens
// brighter over rolled chords, busier hats and new roots under them (the
// theme over G, Cmaj7, Am7, Bm7 where the first turn has G, Em, C, D),
// drops its E minor song to a breakdown (no beat for six bars, the
// arpeggios and the bass held back, the song sung softer), lifts the
// theme's return an octave and comes down into bar 1 by a second ending.
// Kick drums share the triangle with the bass; the noise plays hats and
// snares.
#include "sound/sound_table.h"

namespace {

using enum GameEvent;
constexpr SoundKind E = SoundKind::Effect;
constexpr SoundPriority R = SoundPriority::Routine;
constexpr SoundPriority A = SoundPriority::Action;
constexpr SoundPriority V = SoundPriority::Event;
constexpr SoundPriority M = SoundPriority::Major;
constexpr SoundRepeat Re = SoundRepeat::Restart;
constexpr SoundRepeat Ly = SoundRepeat::Layer;
constexpr SoundRepeat Ho = SoundRepeat::Hold;

// The theme's first seven bars: G, Em, C, D, G, Em, Am-D.
#define THEME                                      \
    "d5/4 b4/2 d5/2 g5/4 f#5/2 g5/2 "              \
    "e5/6 d5/2 b4/4 g4/4 "                         \
    "c5/2 e5/2 g5/4 a5/2 g5/2 e5/4 "               \
    "f#5/6 e5/2 d5/4 a4/4 "                        \
    "b4/2 d5/2 g5/4 b5/4 a5/2 g5/2 "               \
    "e5/4 g5/4 b5/6 a5/2 "                         \
    "c6/4 b5/2 a5/2 f#5/4 a5/4 "

// The theme's second time round, its middle lifted an octave.
#define THEME_HIGH                                 \
    "d5/4 b4/2 d5/2 g5/4 f#5/2 g5/2 "              \
    "e5/6 d5/2 b4/4 g4/4 "                         \
    "c5/2 e5/2 g5/4 a5/2 g5/2 e5/4 "               \
    "f#5/6 e5/2 d5/4 a4/4 "                        \
    "d5/2 g5/2 b5/4 d6/4 c6/2 b5/2 "               \
    "e6/4 d6/4 b5/6 a5/2 "                         \
    "c6/4 b5/2 a5/2 f#5/4 a5/4 "

// Bar 32: G, then D7 climbing back to the first note; the second ending
// comes down to it instead.
#define TURNAROUND "g5/4 d5/2 e5/2 f#5/4 a5/4 "
#define TURNAROUND_DOWN "b5/4 a5/2 g5/2 f#5/2 e5/2 c5/4 "

// One turn of the melody: the theme, its answer, the E minor song, the
// theme again; OPEN sets the first section's colour, SONG the E minor
// song's volume, then its return's theme and turnaround.
#define TITLE_MELODY_TURN(OPEN, SONG, RETURN)                        \
    OPEN " ~40 t120 v11-8 " THEME "g5/12 r/4 "                       \
    "d5/4 b4/2 d5/2 g5/4 a5/2 b5/2 "                                 \
    "c6/4 b5/2 g5/2 e5/8 "                                           \
    "e5/2 g5/2 c6/4 b5/2 a5/2 g5/4 "                                 \
    "a5/6 f#5/2 d5/8 "                                               \
    "g5/2 f#5/2 e5/4 b4/4 e5/4 "                                     \
    "c5/2 e5/2 g5/4 c6/4 e6/4 "                                      \
    "d6/4 c6/2 b5/2 a5/4 f#5/4 "                                     \
    "g5/8 d5/4 b4/4 "                                                \
    "d1 px ~56 " SONG " "                                            \
    "b5/8 a5/4 g5/4 e5/12 g5/4 f#5/8 e5/4 d5/4 f#5/12 r/4 "          \
    "g5/6 a5/2 g5/4 e5/4 d5/6 e5/2 d5/4 b4/4 "                       \
    "c5/4 e5/4 a5/4 c6/4 b5/8 a5/4 f#5/4 "                           \
    "d2 p0 ~40 v11-8 " RETURN

// Two turns make the loop: the second opens brighter and plucked harder,
// sings the E minor song softer over the breakdown, lifts the theme's return
// and comes down into the first bar.
#define TITLE_MELODY                                                 \
    "A " TITLE_MELODY_TURN("d2 p0", "v12-7", THEME TURNAROUND)       \
    TITLE_MELODY_TURN("d1 p3", "v10-6", THEME_HIGH TURNAROUND_DOWN)

// Off-beat chord plucks, eighth by eighth.
#define STABS(x, y) "r/2 " x "/2 r/2 " y "/2 r/2 " x "/2 r/2 " y "/2 "
// Rolling eighths over a chord.
#define ROLL(x, y, z) x "/2 " y "/2 " z "/2 " y "/2 " x "/2 " y "/2 " z "/2 " y "/2 "
// Sixteenth-note arpeggio up and down.
#define ARP(w, x, y, z) w "/1 " x "/1 " y "/1 " z "/1 " y "/1 " x "/1 " w "/1 " x "/1 " \
    y "/1 " z "/1 " y "/1 " x "/1 " w "/1 " x "/1 " y "/1 " z "/1 "

#define HARMONY_STABS                                                                          \
    "d2 p0 ~0 t120 v6-3 "                                                                       \
    STABS("b4", "d5") STABS("g4", "b4") STABS("e4", "g4") STABS("f#4", "a4")                   \
    STABS("b4", "d5") STABS("g4", "b4") STABS("e4", "a4") STABS("b4", "d5")
#define HARMONY_ROLLS_FIRST                                                                    \
    "d1 px ~0 t120 v5-3 "                                                                       \
    ROLL("g4", "b4", "d5") ROLL("e4", "g4", "b4") ROLL("c4", "e4", "g4") ROLL("d4", "f#4", "a4") \
    ROLL("g4", "b4", "d5") ROLL("e4", "g4", "b4") ROLL("e4", "a4", "c5") ROLL("d4", "f#4", "b4")
// ARPS: the volume of the E minor song's arpeggios.
#define HARMONY_REST(ARPS)                                                                     \
    "d1 px v6-4 "                                                                              \
    ROLL("g4", "b4", "d5") ROLL("e4", "g4", "b4") ROLL("e4", "g4", "c5") ROLL("d4", "f#4", "a4") \
    ROLL("e4", "g4", "b4") ROLL("e4", "g4", "c5") ROLL("c4", "f#4", "a4") ROLL("d4", "g4", "b4") \
    "d0 " ARPS " "                                                                             \
    ARP("e4", "g4", "b4", "e5") ARP("c4", "e4", "g4", "c5") ARP("d4", "f#4", "a4", "d5")       \
    ARP("b3", "d4", "f#4", "b4") ARP("c4", "e4", "g4", "c5") ARP("b3", "d4", "g4", "b4")       \
    ARP("a3", "c4", "e4", "a4") ARP("b3", "d#4", "f#4", "a4")                                  \
    "d2 p0 ~32 v5-2 r/3 "

#define TITLE_HARMONY                                                                          \
    "| B " HARMONY_STABS HARMONY_REST("v6-3") THEME TURNAROUND "<3 "                          \
    HARMONY_ROLLS_FIRST HARMONY_REST("v4-2") THEME_HIGH TURNAROUND_DOWN "<3 "

// Kick and root, fifth; kick and root, fifth.
#define BASS_HALVES(r, f) "k/1 " r "/3 " f "/4 k/1 " r "/3 " f "/4 "
#define BASS_OCTAVES(r, o) "k/1 " r "/1 " o "/2 " r "/2 " o "/2 k/1 " r "/1 " o "/2 " r "/2 " o "/2 "
#define BASS_DRIVE                                                                            \
    BASS_OCTAVES("g2", "g3") BASS_OCTAVES("e2", "e3") BASS_OCTAVES("c3", "c4")                \
    BASS_OCTAVES("d3", "d4") BASS_OCTAVES("g2", "g3") BASS_OCTAVES("e2", "e3")                \
    "k/1 a2/1 a3/2 a2/2 a3/2 k/1 d3/1 d4/2 d3/2 d4/2 "

// The opening's first six bars under the theme: G, Em, C, D, G, Em; the
// second turn puts the same chords of the harmony over other roots, so that
// the theme sings over G, Cmaj7, Am7, Bm7, G, Cmaj7.
#define BASS_OPENING                                                                          \
    BASS_HALVES("g2", "d3") BASS_HALVES("e2", "b2") BASS_HALVES("c3", "g3")                   \
    BASS_HALVES("d3", "a3") BASS_HALVES("g2", "d3") BASS_HALVES("e2", "b2")
#define BASS_OPENING_NEW_ROOTS                                                                \
    BASS_HALVES("g2", "d3") BASS_HALVES("c3", "g3") BASS_HALVES("a2", "e3")                   \
    BASS_HALVES("b2", "f#3") BASS_HALVES("g2", "d3") BASS_HALVES("c3", "g3")

// OPENING: the first six bars; SONG: the bass's volume under the E minor song.
#define BASS_TURN(OPENING, SONG)                                                              \
    "t120 v12-9 " OPENING                                                                     \
    "k/1 a2/3 e3/4 k/1 d3/3 a3/4 " BASS_HALVES("g2", "d3")                                    \
    BASS_DRIVE "k/1 g2/1 g3/2 g2/2 g3/2 k/1 d3/1 d4/2 d3/2 c4/2 "                              \
    SONG " k/1 e2/11 b2/4 c3/12 g3/4 d3/12 a3/4 b2/12 f#3/4 "                                 \
    "c3/12 g3/4 b2/12 d3/4 a2/12 e3/4 b2/8 d#3/4 f#3/4 v12-9 "                                \
    BASS_DRIVE "k/1 g2/1 g3/2 g2/2 g3/2 k/1 d3/1 d4/2 d3/2 c4/2 "

#define TITLE_BASS "| T " BASS_TURN(BASS_OPENING, "v12-9") BASS_TURN(BASS_OPENING_NEW_ROOTS, "v9-7")

#define HATS_STEADY "h/2 h/2 s/2 h/2 h/2 h/2 s/2 h/2 "
#define HATS_BUSY "h/1 h/1 h/2 s/2 h/2 h/1 h/1 h/2 s/2 o/2 "
#define HATS_SPARSE "r/4 h/4 s/4 h/4 "
#define FILL "s/1 s/1 s/2 s/1 s/1 s/2 s/2 s/1 s/1 o/4 "

// Bars 17-24 under the E minor song: a sparse beat into a snare run; in the
// second turn a breakdown, six bars without a beat, then hats and snares
// building back.
#define DRUMS_SONG                                                                             \
    HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE HATS_SPARSE        \
    "s/2 s/2 s/2 s/2 s/1 s/1 s/1 s/1 o/4 "
#define DRUMS_BREAKDOWN                                                                        \
    "r/16 r/16 r/16 r/16 r/16 r/16 v4-0 h/4 h/4 h/4 h/4 "                                      \
    "v6-0 s/2 s/2 s/2 s/2 v8-0 s/1 s/1 s/1 s/1 o/4 "
#define DRUMS_REST(SONG)                                                                       \
    HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY FILL                 \
    SONG                                                                                       \
    HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY HATS_BUSY FILL

// The second turn's drums open busy where the first's are steady.
#define TITLE_DRUMS                                                                            \
    "| N t120 v8-0 "                                                                           \
    HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY HATS_STEADY FILL   \
    DRUMS_REST(DRUMS_SONG)                                                                     \
    HATS_BUSY HATS_BUSY HATS_BUSY HATS_STEADY HATS_BUSY HATS_BUSY HATS_BUSY FILL               \
    DRUMS_REST(DRUMS_BREAKDOWN)

// The hotel's tune: D minor at 100 beats a minute with swung eighths (a
// sixteenth of the notation here is a third of a beat, 200 ms), for the
// corridor and the rooms: walking bass on the triangle, brushes on the
// noise, guide tones comped on the second pulse and a soft lead on the
// first. Sections of eight bars: A (D minor, moving through G7 and A7), B
// (the relative major), A again with a cadence home, a quiet break over
// long chords, then A and B once more in a new colour (the lead with a slow
// vibrato, the comping rolled). 48 bars, 115 seconds a loop, well under the
// title tune and under every effect. Play keeps leaving the hotel and coming
// back (a door, a capture), so each return takes the tune up at the start of
// the section after the one it left: a short stay hears the next section,
// not the first bars again.
#define HOTEL_A_LEAD                                                      \
    "r/3 a4/2 c5/1 e5/3 d5/3 b4/6 r/2 a4/1 b4/3 "                         \
    "c5/2 e5/1 g5/3 b5/4 a5/2 g5/3 e5/2 c#5/1 a4/6 "                      \
    "r/3 d5/2 f5/1 a5/3 g5/3 f5/2 d5/1 a#4/3 a5/6 "
#define HOTEL_A_END "g5/3 e5/2 a#4/1 d5/3 c#5/3 e5/9 r/3 "
#define HOTEL_A_HOME "g5/2 f5/1 e5/3 c#5/3 a4/3 d5/12 "
#define HOTEL_B_LEAD                                                      \
    "c5/3 e5/3 f5/2 a5/1 g5/3 f5/6 d5/3 a#4/3 "                           \
    "a#4/2 d5/1 f5/3 a5/3 g5/3 e5/9 c5/3 "                                \
    "a4/2 c5/1 f5/3 e5/2 f5/1 a5/3 c6/6 a5/3 f5/3 "                       \
    "a#5/3 a5/2 g5/1 f5/3 d5/3 c#5/6 e5/3 g5/3 "
#define HOTEL_BREAK_LEAD "r/12 r/6 a4/3 d5/3 f5/12 d5/6 r/6 r/6 g4/3 a#4/3 d5/12 c#5/6 e5/6 a4/12 "

#define HOTEL_LEAD                                                        \
    "A d1 px ~0 t200 v7-4 " HOTEL_A_LEAD HOTEL_A_END "% " HOTEL_B_LEAD    \
    "% " HOTEL_A_LEAD HOTEL_A_HOME "% d2 v7-3 " HOTEL_BREAK_LEAD          \
    "% d2 p1 ~28 v7-4 " HOTEL_A_LEAD HOTEL_A_END "% " HOTEL_B_LEAD

// Comping: the chord's third and seventh on the swung off-beats of one and
// three; the break holds long chord tones; the last turn rolls them.
#define COMP(x, y) "r/2 " x "/1 r/3 r/2 " y "/1 r/3 "
#define COMP_ROLL(x, y) "r/2 " x "/1 " y "/2 " x "/1 r/2 " y "/1 " x "/2 " y "/1 "
#define HOTEL_A_CHORDS(C)                                                 \
    C("f4", "c5") C("f4", "b4") C("e4", "b4") C("g4", "c#5")               \
    C("f4", "c5") C("d4", "a4") C("d4", "g4") C("g4", "c#5")
#define HOTEL_B_CHORDS(C)                                                 \
    C("a4", "e5") C("a4", "d5") C("a#4", "f5") C("a#4", "e5")              \
    C("a4", "e5") C("c5", "f5") C("a#4", "f5") C("g4", "c#5")
#define HOTEL_BREAK_CHORDS "v4-2 d4/12 f4/12 d4/12 f4/12 a#3/12 d4/12 c#4/12 e4/12 "

#define HOTEL_COMP                                                        \
    "| B d2 px t200 v4-2 " HOTEL_A_CHORDS(COMP) "% " HOTEL_B_CHORDS(COMP) \
    "% " HOTEL_A_CHORDS(COMP) "% " HOTEL_BREAK_CHORDS                     \
    "% d1 v4-2 " HOTEL_A_CHORDS(COMP_ROLL) "% " HOTEL_B_CHORDS(COMP_ROLL)

// Walking bass, a quarter note (three of the notation's units) a step.
#define WALK(a, b, c, d) a "/3 " b "/3 " c "/3 " d "/3 "
#define HOTEL_A_WALK                                                      \
    WALK("d2", "f2", "a2", "c3") WALK("g2", "b2", "d3", "b2")              \
    WALK("c3", "e3", "g2", "b2") WALK("a2", "c#3", "e3", "g2")             \
    WALK("d2", "a2", "d3", "c3") WALK("a#2", "d3", "f3", "d3")             \
    WALK("e2", "g2", "a#2", "g2") WALK("a2", "e2", "g2", "c#3")
#define HOTEL_B_WALK                                                      \
    WALK("f2", "a2", "c3", "e3") WALK("a#2", "d3", "f3", "d3")             \
    WALK("g2", "a#2", "d3", "f3") WALK("c3", "e3", "g2", "a#2")            \
    WALK("f2", "c3", "a2", "f2") WALK("d2", "f2", "a2", "c3")              \
    WALK("g2", "d3", "a#2", "g2") WALK("a2", "c#3", "e3", "c#3")
#define HOTEL_BREAK_BASS "d2/12 a2/12 a#2/24 g2/24 a2/12 e2/12 "

#define HOTEL_BASS                                                        \
    "| T t200 v9-7 " HOTEL_A_WALK "% " HOTEL_B_WALK "% " HOTEL_A_WALK    \
    "% v9-4 " HOTEL_BREAK_BASS "% v9-7 " HOTEL_A_WALK "% " HOTEL_B_WALK

// Brushes: a ride on the swung beat, a soft snare on two and four.
#define RIDE "h/3 h/2 h/1 h/3 h/2 h/1 "
#define BRUSH "h/3 s/2 h/1 h/3 s/2 h/1 "
#define BRUSH_FILL "h/3 s/2 h/1 s/1 s/1 s/1 o/3 "
#define HOTEL_BRUSHES BRUSH BRUSH BRUSH BRUSH BRUSH BRUSH BRUSH BRUSH_FILL
#define HOTEL_RIDES RIDE RIDE RIDE RIDE RIDE RIDE RIDE BRUSH_FILL
#define HOTEL_DRUMS                                                       \
    "| N t200 v5-0 " HOTEL_BRUSHES "% " HOTEL_RIDES "% " HOTEL_BRUSHES    \
    "% h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/6 h/3 s/3 s/3 o/3 " \
    "% " HOTEL_RIDES "% " HOTEL_BRUSHES


constexpr SoundRow kRows[] = {
    // The hotel.
    {Step, E, R, Re, 0, "T 50:130-90:15 50:90-60:15-0 | N 50:1800-500:11-0"},
    {Jump, E, A, Re, 0, "A d2 150:330-990:13-4"},
    {Land, E, A, Re, 0, "T 30:180-120:15 30:120-60:15-0 | N 60:1800-500:12-0"},
    {LiftMove, E, A, Re, 0, "T 350:98-104:14-12 250:104-110:12-0 | N d1 500:700:5-0"},
    {LiftArrive, E, V, Re, 0, "A d2 160:1568:11-4 300:1175:10-0"},
    {DoorOpen, E, V, Re, 0, "A d1 120:220-300:13-10 180:300-180:10-0 | N 150:1200-400:8-0"},
    {DoorEnter, E, A, Re, 0, "B d2 160:400-1600:12-0"},
    {Caught, E, M, Re, 0, "A d2 650:800-110:12-0 | T 650:220-45:13-0 | N 300:1200-200:7-0"},
    {Ready, E, M, Re, 0, "A d1 80:880:11-6 70:880:0 80:880:11-6 70:880:0 250:1760:12-0"},
    {GameOver, SoundKind::Jingle, M, Re, 0,
     "A d2 p0 ~40 t110 v12-7 e5/3 d5/3 c5/3 b4/3 a4/8 r/2 "
     "| B d1 t110 v8-5 c5/3 a4/3 a4/3 g#4/3 e4/8 r/2 "
     "| T t110 v13-9 a2/3 f2/3 d2/3 e2/3 a2/8 r/2"},
    {NewBestScore, SoundKind::Jingle, M, Re, 0,
     "A d1 p0 ~40 t90 v12-8 g4/2 c5/2 e5/2 g5/4 e5/2 g5/2 a5/2 b5/2 c6/8 r/2 "
     "| B d2 t90 v8-5 e4/2 g4/2 c5/2 e5/4 c5/2 e5/2 f5/2 g5/2 e5/8 r/2 "
     "| T t90 v13-9 c3/2 c3/2 c3/2 c3/4 a2/2 a2/2 f2/2 g2/2 c3/8 r/2"},
    {ScoreAdded, E, R, Ly, 0, "B d2 20:2637:9 40:3520:9-0"},
    {TitleShown, SoundKind::LoopTune, M, Re, 0, TITLE_MELODY TITLE_HARMONY TITLE_BASS TITLE_DRUMS},
    {AllDoorsUsed, E, V, Re, 0,
     "A d1 70:784:11-9 70:988:11-9 70:1175:11-9 320:1568:12-0 "
     "| B d2 70:523:8 70:659:8 70:784:8 320:1047:9-0 | T 210:196:0 320:196:13-0"},
    // What every subgame shares.
    {SubgameSetUp, E, M, Re, 0, "A d3 300:100-2000:9-0 | N 200:6000:5-0"},
    {TimerLastSeconds, E, V, Re, 0, "T 90:1400-1200:15-0 | B d1 40:2794:10-0 | N 25:9000:8-0"},
    {TimeUp, E, M, Re, 0, "A d2 150:784:11-8 150:659:11-8 400:523:12-0 | T 700:131:13-0"},
    // The Turk.
    {TurkForkShot, E, A, Re, 0, "A d2 140:400-1200:12-0"},
    {TurkCatch, E, V, Re, 0, "B d2 40:880-1320:11 140:1760:11-0"},
    {TurkBin, E, V, Re, 0, "T 200:150-50:13-0 | N 150:1000:7-0"},
    {TurkKnocked, E, M, Re, 0, "A d3 200:600-150:11-0 | N 100:3000:8-0"},
    // Star Dust.
    {StarDustFire, E, A, Re, 0, "A d1 130:1800-400:14-0"},
    {StarDustBurst, E, V, Re, 0, "N 300:3000-300:12-0 | T 200:200-50:10-0"},
    {StarDustCrash, E, M, Re, 0, "N d1 500:1500-200:12-0 | T 400:120-40:13-0"},
    // The Reflex: the paddle scores on every frame of touching, so its
    // sound does not restart on each.
    {ReflexPaddle, E, A, Ho, 150, "B d2 100:880-1320:12-0"},
    {ReflexBounce, E, A, Re, 0, "T 60:660:15 50:660:15-0"},
    // Wild Waffers.
    {WaffersFire, E, A, Re, 0, "A d1 130:2400-1200:14-0"},
    {WaffersHit, E, V, Re, 0, "B d1 150:1200-300:11-0 | N 150:4000-1000:8-0"},
    {WaffersCrash, E, M, Re, 0, "N d1 900:800-200:11-0 | T 900:80-55:13-0"},
    // Res Q.
    {ResQRescue, E, V, Re, 0, "A d1 80:784:11-9 220:1047:12-0"},
    {ResQAllSaved, E, V, Re, 0,
     "A d1 50:1047:11 50:1175:11 50:1319:11 50:1568:11 50:1760:11 260:2093:12-0 "
     "| T 250:262:0 260:262:12-0"},
    {ResQCrash, E, M, Re, 0, "A d2 800:1000-150:11-0 | N 300:2000-300:8-0"},
    // 99 Red Balloons.
    {BalloonsGrab, E, A, Re, 0, "B d2 110:600-900:12-0"},
    {BalloonsPop, E, V, Re, 0, "N 90:8000-2000:12-0"},
    {BalloonsGirl, E, V, Re, 0, "A d1 50:1319:11 50:1568:11 50:1319:11 50:1568:11 200:2093:12-0"},
    {BalloonsFall, E, V, Re, 0, "A d2 500:1200-200:10-0"},
    // Eggie Chuck.
    {EggieEgg, E, V, Re, 0, "B d2 30:2637:11 90:1976:10-0"},
    {EggieNewSet, E, V, Re, 0, "A d1 70:784:11 70:659:11 260:1047:12-0"},
    {EggieCaught, E, M, Re, 0, "A d0 100:900-1400:10-4 100:900-1400:10-4 220:700-300:10-0 | N 300:5000:5-0"},
    // Jay Walk.
    {JayWalkGirl, E, V, Re, 0, "A d2 80:1568-2093:10-3 120:2093-1568:10-0"},
    {JayWalkRunOver, E, M, Re, 0, "A d1 300:392:10-0 | B d1 300:494:9-0 | N 400:1500-300:12-0"},
    // Laser Tumbo.
    {LaserFire, E, A, Re, 0, "A d2 150:1500-200:9-0"},
    {LaserHit, E, V, Re, 0, "N 200:6000-800:11-0 | T 150:300-60:10-0"},
    {LaserWave, E, V, Re, 0, "A d1 50:440:11 50:523:11 50:659:11 50:880:11 260:1047-1109:12-0"},
    {LaserMarch, E, R, Re, 0, "T 40:98:15 80:98:15-0 | N 60:900-600:10-0"},
    // Hills Are Alive.
    {HillsFire, E, A, Re, 0, "A d1 140:2500-600:13-0"},
    {HillsHit, E, V, Re, 0, "N 250:4000-500:11-0 | T 200:900-100:12-0"},
    // Outland.
    {OutlandFire, E, A, Re, 0, "A d1 130:300-700:14-0 | N 90:2000:10-0"},
    {OutlandHit, E, V, Re, 0, "N d1 300:2500-400:12-0"},
    // The Wall: a step every fifth frame, each a dull tick.
    {WallStep, E, R, Ly, 0, "B d2 80:330-250:13-0"},
    {WallCrash, E, M, Re, 0, "N 400:1000-100:12-0 | A d2 300:300-60:11-0"},
    // Wipe Out.
    {WipeOutBounce, E, A, Re, 0, "T 60:523:15 50:523:15-0"},
    {WipeOutPaddle, E, A, Re, 0, "B d2 100:784-1047:12-0"},
    {WipeOutBrick, E, A, Ly, 0, "A d1 90:1568-1175:13-0 | N 60:6000:9-0"},
    {WipeOutUncharged, E, V, Re, 0, "B d1 80:600-450:13 120:450-200:13-0"},
    // Scout.
    {ScoutPad, E, V, Re, 0, "A d1 70:1175:11 200:1976:11-0"},
    {ScoutWave, E, V, Re, 0, "A d1 70:880:11 70:1319:11 260:1760:12-0"},
    {ScoutCrash, E, M, Re, 0, "N 300:1800-200:12-0 | T 300:150-40:12-0"},
    // The bar.
    {BarServe, E, V, Re, 0, "B d2 40:2637:9-0 90:3136:6-0"},
    {BarDrink, E, A, Re, 0, "T 90:180-110:15-11 100:200-110:15-0"},
    {BarDrunkStep, E, R, Ly, 0, "A d1 40:700-900:13 70:900-1100:13-0"},
    {BarFall, E, M, Re, 0, "A d2 400:700-150:11-0 | N 120:1500:6-0"},
    // The side rooms.
    {RoomFlush, E, V, Re, 0, "N 1200:6000-1500:10-0 | A d0 1000:200-100:7-0"},
    {RoomVacuum, E, V, Re, 0, "N d1 1500:2500-2600:7-0 | A d0 1500:120-140:6-0"},
    {RoomDrip, E, A, Re, 0, "T 40:1500-1100:15 80:1100-700:15-0"},
    {RoomSnore, E, A, Re, 0, "N 700:400-250:3-11 300:250:11-0 | T 900:60-50:11-0"},
    {RoomNightmare, E, V, Re, 0,
     "A d2 400:392-370:1-8 400:370-392:8-6 400:392-349:6-4 600:349-330:4-0 "
     "| B d2 400:466-440:1-5 400:440-466:5-4 400:466-415:4-3 600:415-392:3-0"},
    // The museum and the About dialog.
    {MuseumCard, E, A, Re, 0, "N 100:6000-2000:10-0 | B d1 70:1047:10-0"},
    {CheatAccepted, E, R, Re, 0,
     "A d1 40:2093:11 40:1568:11 40:1319:11 40:1047:11 250:2093:12-0 | B d2 160:1047-1568:6 250:1568:8-0"},
    // The hotel's music.
    {HotelShown, SoundKind::LoopTune, M, Re, 0, HOTEL_LEAD HOTEL_COMP HOTEL_BASS HOTEL_DRUMS},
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
#undef THEME_HIGH
#undef TURNAROUND_DOWN
#undef TITLE_MELODY_TURN
#undef HARMONY_STABS
#undef HARMONY_ROLLS_FIRST
#undef HARMONY_REST
#undef BASS_TURN
#undef BASS_OPENING
#undef BASS_OPENING_NEW_ROOTS
#undef DRUMS_REST
#undef DRUMS_SONG
#undef DRUMS_BREAKDOWN
#undef HOTEL_A_LEAD
#undef HOTEL_A_END
#undef HOTEL_A_HOME
#undef HOTEL_B_LEAD
#undef HOTEL_BREAK_LEAD
#undef HOTEL_LEAD
#undef COMP
#undef COMP_ROLL
#undef HOTEL_A_CHORDS
#undef HOTEL_B_CHORDS
#undef HOTEL_BREAK_CHORDS
#undef HOTEL_COMP
#undef WALK
#undef HOTEL_A_WALK
#undef HOTEL_B_WALK
#undef HOTEL_BREAK_BASS
#undef HOTEL_BASS
#undef RIDE
#undef BRUSH
#undef BRUSH_FILL
#undef HOTEL_BRUSHES
#undef HOTEL_RIDES
#undef HOTEL_DRUMS

}  // namespace

std::span<const SoundRow> SoundTable() { return kRows; }
