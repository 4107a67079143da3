// Writing and reading the session's save states (session_state.h). Reading
// checks every length and value before anything changes: the whole state is
// read into fresh copies first and only then taken over.
#include "host/session_state.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "game/frame.h"
#include "host/session.h"
#include "host/replay.h"
#include "host/session_runs.h"
#include "museum/museum_pages.h"
#include "sound/sound_bank.h"
#include "subgames/subgame_table.h"

namespace {

// Turns a running session into one block of bytes and back: a 24-byte header, then a body of
// untagged fields. SaveState has SessionStateAccess::Put fill a Writer, then frames the result
// with mark, version, length and checksum; LoadState checks that frame and hands the body to
// SessionStateAccess::Get through a Reader. The Put and Get functions come in pairs that must name
// the same fields in the same order, because position alone tells one field from the next. A
// failure anywhere in the body is gathered in Reader::ok, which Get judges once, before it touches
// the session.
constexpr char kMark[8] = {'D', 'O', 'R', 'B', 'S', 'A', 'V', 'E'};
// Mark, version, length and checksum: 8 + 4 + 4 + 8 = 24 bytes. SaveState's calls of put must fill
// exactly this much, since the body is copied to this offset.
constexpr size_t kHeaderBytes = sizeof kMark + 4 + 4 + 8;
constexpr size_t kMostTextBytes = 4096;  // a sprite's or a museum line's text, a note, a key name
constexpr size_t kMostHeldKeys = 64;
// The sound is kept as text of two bytes a sample, so this admits up to 32768 bytes.
constexpr size_t kMostFrameSamples = 16384;

// The game's numbers as play can make them. A state holding others was made
// by hand: its numbers would index past the game's tables or overflow in the
// game's sums, so it is refused. Doors are not bounded: a poke puts any
// number there and the game copes with any.
constexpr int32_t kMostScore = 999999999;
constexpr int32_t kMostLives = 99;  // three at the start, never more
// Positions, views, speeds and the scenes' scratch numbers stay within a few
// thousand pixels or counts; this leaves room to add and double them.
constexpr int32_t kMostCoordinate = 1 << 20;
// Frames in one scene: an idle title counts up for years before this.
constexpr int32_t kMostSceneTick = 1 << 30;

// Both ends are allowed, so table indexes are checked against the count less one.
bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool Coordinate(int32_t v) { return Within(v, -kMostCoordinate, kMostCoordinate); }

// The first of the game's numbers that play cannot make, or null.
const char* GameFieldOutOfRange(const Game& g) {
    // The top score of nine nines is below 2147483647, so it still fits an int32_t with room to
    // add to it.
    if (!Within(g.HiScore, 0, kMostScore)) return "HiScore";
    if (!Within(g.Score, 0, kMostScore)) return "Score";
    if (!Within(g.CheatMode, kCheatNone, kCheatSameRoom)) return "CheatMode";
    // Pages count from 0, so the last one allowed is kMuseumPages - 1.
    if (!Within(g.MuseumPage, 0, kMuseumPages - 1)) return "MuseumPage";
    if (!Within(g.Lives, 0, kMostLives)) return "Lives";
    if (!Within(g.DoorsLeft, 0, kDoorColumns * kDoorFloors)) return "DoorsLeft";
    if (!Within(g.Facing, 0, 1)) return "Facing";
    // Negative ticks pass too. From the upper bound of 1073741824 the tick can still count up
    // 1073741823 times before an int32_t is full.
    if (!Within(g.SceneTick, -kMostSceneTick, kMostSceneTick)) return "SceneTick";
    // With the limit at 1048576, twice a coordinate is 2097152, far inside an int32_t.
    for (int32_t v : {g.SavedViewX, g.SavedViewY, g.ViewX, g.ViewY, g.VelX, g.VelY, g.ScrollPos, g.LogoSlide})
        if (!Coordinate(v)) return "a view, speed or scroll";
    for (const Sprite& s : g.Sprites) {
        for (int32_t v : {s.X, s.Y, s.Col, s.Row})
            if (!Coordinate(v)) return "a sprite's place or cell";
    }
    for (const StarPoint& s : g.Stars) {
        if (!Coordinate(s.X) || !Coordinate(s.Y)) return "a star's place";
        if (!Within(s.Grey, 0, 255)) return "a star's grey";
    }
    for (int32_t f : g.SceneFlags)
        if (!Coordinate(f)) return "SceneFlags";
    // The subgames' own numbers, as their rows limit them.
    if (const char* what = ScratchOutOfLimits(g)) return what;
    // GetGame has already refused a negative count; the upper bound leaves room for the count to
    // go on rising.
    if (!Within(g.Events.Dropped, 0, kMostCoordinate)) return "Events.Dropped";
    return nullptr;
}

// The multiplication is meant to wrap modulo 2^64, which unsigned arithmetic guarantees. It tells
// whether the bytes are those that were summed, not whether their values can be played; that is
// left to the Reader and the Get functions. No bytes at all give the starting constant.
uint64_t Checksum(const uint8_t* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

// Collects the body in a growing buffer, so nothing is cut off while writing; whether it fits is
// asked once, in SaveState.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    // Lowest byte first by shifting, whatever the machine's own order: 0x0102 becomes 02 01 00 00.
    // U64 does the same over eight bytes.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    // The length goes first, as four bytes, and no end mark follows, so a text may hold zero
    // bytes; the frame's sound and the recording rely on that.
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Takes values off the front of a block it does not own, so the bytes must outlive it. Once ok is
// false nothing here sets it back, which lets callers read a long run of fields and test once at
// the end. Loops whose count comes from the bytes test ok on each turn, so a bad count ends them
// early.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool ok = true;
    // Bytes left over count as a failure as much as bytes lacking: either way the fields did not
    // line up with what was written.
    bool Done() const { return ok && at_ == n_; }
    uint8_t U8() {
        // Past the end it yields 0 and does not move, so at_ never exceeds n_ and the subtraction
        // in Text cannot wrap.
        if (at_ >= n_) {
            ok = false;
            return 0;
        }
        return p_[at_++];
    }
    bool Bool() {
        const uint8_t v = U8();
        // Only 0 and 1 are ever written for a flag, so another byte means the reading is out of
        // step or the value was not saved by Writer.
        if (v > 1) ok = false;
        return v == 1;
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    // A number below limit, else the state is refused.
    uint32_t Below(uint32_t limit) {
        const uint32_t v = U32();
        if (v >= limit) ok = false;
        // Gives 0 after any earlier failure as well, even for a v that is in range. Callers cast
        // the result to an enum or index a table with it at once, before ok is looked at, so it
        // has to be a usable number.
        return ok ? v : 0;
    }
    std::string Text(size_t most) {
        const uint32_t len = U32();
        // Checked before the string is made, so a false length can neither claim a huge allocation
        // nor read past the end: with 10 bytes left, a length of 11 fails. The length is compared
        // with what is left rather than added to at_, which could overflow.
        if (!ok || len > most || len > n_ - at_) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p_ + at_), len);
        at_ += len;
        return s;
    }

private:
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
};

// One bit for each move, Left lowest: Left with Fire is 1 + 16 = 17.
void PutKeys(Writer& w, const Keys& k) {
    w.U8(static_cast<uint8_t>(k.Left | k.Right << 1 | k.Up << 2 | k.Down << 3 | k.Fire << 4));
}
Keys GetKeys(Reader& r) {
    const uint8_t b = r.U8();
    // Five bits make at most 31; a higher bit stands for no move and is refused rather than
    // dropped.
    if (b >= 32) r.ok = false;
    return Keys{(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0, (b & 16) != 0};
}

// No pixel count is written; the reader knows it from the size it demands.
void PutBitmap(Writer& w, const Bitmap& b) {
    w.I32(b.Width);
    w.I32(b.Height);
    for (Colour c : b.Pixels) w.U32(c);
}
// A bitmap of exactly the given size.
Bitmap GetBitmap(Reader& r, int width, int height) {
    const int32_t wd = r.I32(), ht = r.I32();
    // The size is compared before the bitmap is made, so the room taken comes from the caller's
    // numbers and not from the bytes.
    if (wd != width || ht != height) {
        r.ok = false;
        return {};
    }
    Bitmap b(width, height);
    for (Colour& c : b.Pixels) c = r.U32();
    return b;
}

// The synthesizer's tone lists are the sound bank's: a list is written as
// its sound's event and voice (0 for none).
uint32_t ToneListCode(const std::vector<Tone>* tones) {
    // A pointer means nothing in another run of the program, so the list's place in the bank is
    // stored instead. The search compares addresses, not contents: two lists with equal tones
    // remain distinct. The added 1 keeps 0 free for no list.
    if (!tones) return 0;
    const SoundBank& bank = GetSoundBank();
    for (int e = 0; e < kGameEventCount; ++e)
        for (int v = 0; v < kVoiceCount; ++v)
            if (&bank.Sounds[static_cast<size_t>(e)].Voices[static_cast<size_t>(v)] == tones)
                return static_cast<uint32_t>(1 + e * kVoiceCount + v);
    return 0;
}
const std::vector<Tone>* ToneList(uint32_t code) {
    if (code == 0) return nullptr;
    // Undoes ToneListCode. If there were three voices, event 2 and voice 1 would give 1 + 2 * 3 +
    // 1 = 8; here 7 / 3 is 2 and 7 % 3 is 1. The code must already be within the bank, which
    // GetOscillator sees to with Below.
    const uint32_t i = code - 1;
    return &GetSoundBank().Sounds[i / kVoiceCount].Voices[i % kVoiceCount];
}

void PutOscillator(Writer& w, const Oscillator& o) {
    w.U32(ToneListCode(o.Tones));
    w.Bool(o.Loops);
    w.U32(o.Next);
    w.U32(o.Left);
    w.U32(o.Phase);
    w.I64(o.IncQ16);
    w.I64(o.IncSlideQ16);
    w.I32(o.VolumeQ16);
    w.I32(o.VolumeSlideQ16);
    w.U8(o.Duty);
    w.U8(o.Vibrato);
    w.U32(o.VibratoPhase);
    w.U32(o.Noise);
    w.U32(o.LoopNoise);
}
Oscillator GetOscillator(Reader& r) {
    Oscillator o;
    o.Tones = ToneList(r.Below(1 + kGameEventCount * kVoiceCount));
    o.Loops = r.Bool();
    o.Next = r.U32();
    // Next may equal the size, the place just past the last tone, but not exceed it. Without a
    // list there is nothing to measure it against.
    if (o.Tones && o.Next > o.Tones->size()) r.ok = false;
    o.Left = r.U32();
    o.Phase = r.U32();
    o.IncQ16 = r.I64();
    o.IncSlideQ16 = r.I64();
    o.VolumeQ16 = r.I32();
    o.VolumeSlideQ16 = r.I32();
    o.Duty = r.U8();
    if (o.Duty > 3) r.ok = false;
    o.Vibrato = r.U8();
    o.VibratoPhase = r.U32();
    // Written as four bytes although the value has sixteen bits; the limit of 65536 makes sure the
    // cast loses nothing.
    o.Noise = static_cast<uint16_t>(r.Below(1u << 16));
    o.LoopNoise = static_cast<uint16_t>(r.Below(1u << 16));
    return o;
}

GameEvent GetEvent(Reader& r) { return static_cast<GameEvent>(r.Below(kGameEventCount)); }

// Waiting, BusVolume and Ring are written without counts, so a change in the length of any of them
// changes the layout of the bytes.
void PutSynth(Writer& w, const Synth& s) {
    for (const Channel& c : s.Channels) {
        PutOscillator(w, c.Effect);
        PutOscillator(w, c.Music);
        PutOscillator(w, c.Fading);
        w.U32(static_cast<uint32_t>(c.EffectEvent));
        w.U32(static_cast<uint32_t>(c.EffectPriority));
        w.U32(c.EffectAge);
        w.U32(c.EffectBatch);
    }
    w.U32(static_cast<uint32_t>(s.Tune));
    for (GameEvent e : s.Waiting) w.U32(static_cast<uint32_t>(e));
    w.U32(s.TuneFadeLeft);
    for (uint8_t v : s.BusVolume) w.U8(v);
    w.U32(s.Batch);
    for (int32_t v : s.Ring) w.I32(v);
    w.I32(s.HighPassIn);
    w.I64(s.HighPassOutQ16);
}
// Fills s as it goes and leaves it half changed when the bytes are bad, so it must be given a
// copy, as Get does.
void GetSynth(Reader& r, Synth& s) {
    for (Channel& c : s.Channels) {
        c.Effect = GetOscillator(r);
        c.Music = GetOscillator(r);
        c.Fading = GetOscillator(r);
        c.EffectEvent = GetEvent(r);
        // Major is taken as the highest priority: one numbered above it would be refused here
        // until this limit is moved.
        c.EffectPriority = static_cast<SoundPriority>(r.Below(static_cast<uint32_t>(SoundPriority::Major) + 1));
        c.EffectAge = r.U32();
        c.EffectBatch = r.U32();
    }
    s.Tune = GetEvent(r);
    for (GameEvent& e : s.Waiting) e = GetEvent(r);
    s.TuneFadeLeft = r.U32();
    for (uint8_t& v : s.BusVolume) {
        v = r.U8();
        if (v > kBusVolumeMax) r.ok = false;
    }
    s.Batch = r.U32();
    for (int32_t& v : s.Ring) v = r.I32();
    s.HighPassIn = r.I32();
    s.HighPassOutQ16 = r.I64();
}

// The sheets and the score store are not written; GetGame leaves those of the game it reads into.
void PutGame(Writer& w, const Game& g) {
    w.I32(g.HiScore);
    w.I32(g.CheatMode);
    w.I32(g.MuseumPage);
    w.U64(g.Random.State);
    w.I32(g.Lives);
    w.I32(g.Score);
    w.Bool(g.PlayedSlow);
    for (const auto& column : g.Doors)
        for (int32_t d : column) w.I32(d);
    w.I32(g.DoorsLeft);
    w.I32(g.Facing);
    w.I32(g.SavedViewX);
    w.I32(g.SavedViewY);
    w.I32(g.Scene);
    w.I32(g.SceneTick);
    for (const Sprite& s : g.Sprites) {
        w.U8(s.Visible);
        w.I32(s.X);
        w.I32(s.Y);
        w.I32(s.Col);
        w.I32(s.Row);
        w.Bool(s.InWorld);
        w.Text(s.Text);
    }
    w.I32(g.ViewX);
    w.I32(g.ViewY);
    w.I32(g.VelX);
    w.I32(g.VelY);
    for (int32_t f : g.SceneFlags) w.I32(f);
    for (const StarPoint& s : g.Stars) {
        w.I32(s.X);
        w.I32(s.Y);
        w.I32(s.Grey);
    }
    w.I32(g.ScrollPos);
    w.I32(g.LogoSlide);
    for (const std::string& line : g.MuseumLines) w.Text(line);
    for (uint8_t c : g.WallGrid) w.U8(c);
    // The game holds its keys as five separate flags; they are gathered in the member order of
    // Keys so that they share the one-byte form of the other moves.
    PutKeys(w, Keys{g.KeyLeft, g.KeyRight, g.KeyUp, g.KeyDown, g.KeyFire});
    PutBitmap(w, g.WallPicture);
    PutBitmap(w, g.Screen);
    // Every slot is written, used or not, so the list takes the same room whatever Count is.
    for (GameEvent e : g.Events.Items) w.U32(static_cast<uint32_t>(e));
    w.I32(g.Events.Count);
    w.I32(g.Events.Dropped);
    w.Bool(g.Events.Sealed);
}
// Reads into g, which keeps its sheets and its best-score store.
void GetGame(Reader& r, Game& g) {
    g.HiScore = r.I32();
    g.CheatMode = r.I32();
    g.MuseumPage = r.I32();
    g.Random.State = r.U64();
    g.Lives = r.I32();
    g.Score = r.I32();
    g.PlayedSlow = r.Bool();
    for (auto& column : g.Doors)
        for (int32_t& d : column) d = r.I32();
    g.DoorsLeft = r.I32();
    g.Facing = r.I32();
    g.SavedViewX = r.I32();
    g.SavedViewY = r.I32();
    g.Scene = r.I32();
    // A scene that is not known must fail here, because the range checks at the end are run only
    // while ok holds.
    if (!IsKnownScene(g.Scene)) r.ok = false;
    g.SceneTick = r.I32();
    for (Sprite& s : g.Sprites) {
        s.Visible = r.U8();
        s.X = r.I32();
        s.Y = r.I32();
        s.Col = r.I32();
        s.Row = r.I32();
        s.InWorld = r.Bool();
        s.Text = r.Text(kMostTextBytes);
    }
    g.ViewX = r.I32();
    g.ViewY = r.I32();
    g.VelX = r.I32();
    g.VelY = r.I32();
    for (int32_t& f : g.SceneFlags) f = r.I32();
    for (StarPoint& s : g.Stars) {
        s.X = r.I32();
        s.Y = r.I32();
        s.Grey = r.I32();
    }
    g.ScrollPos = r.I32();
    g.LogoSlide = r.I32();
    for (std::string& line : g.MuseumLines) line = r.Text(kMostTextBytes);
    for (uint8_t& c : g.WallGrid) c = r.U8();
    const Keys k = GetKeys(r);
    g.KeyLeft = k.Left;
    g.KeyRight = k.Right;
    g.KeyUp = k.Up;
    g.KeyDown = k.Down;
    g.KeyFire = k.Fire;
    // The size wanted is that of the picture g already has, so g must come in as a copy of a
    // complete game, not an empty one.
    g.WallPicture = GetBitmap(r, g.WallPicture.Width, g.WallPicture.Height);
    g.Screen = GetBitmap(r, kScreenWidth, kScreenHeight);
    for (GameEvent& e : g.Events.Items) e = GetEvent(r);
    // The limit is one above the capacity because a full list is a proper state.
    g.Events.Count = static_cast<int>(r.Below(FrameEvents::kCapacity + 1));
    g.Events.Dropped = r.I32();
    if (g.Events.Dropped < 0) r.ok = false;
    g.Events.Sealed = r.Bool();
    // Runs last, when all the fields it compares are in place, and is skipped after a failure. The
    // name it returns is not passed on; Get reports one general message.
    if (r.ok && GameFieldOutOfRange(g)) r.ok = false;
}

}  // namespace

// Reaches the private parts of the session and the host's pieces it owns.
struct SessionStateAccess {
    // The shown run goes last because it may be missing: without one the body simply ends after
    // its flag.
    static void Put(Writer& w, const Session& s) {
        PutGame(w, *s.game_);
        PutSynth(w, *s.synth_);
        w.U8(s.pause_);
        w.U32(static_cast<uint32_t>(s.held_.size()));
        for (const std::string& k : s.held_) w.Text(k);
        PutKeys(w, s.padMoves_);
        PutKeys(w, s.touchMoves_);
        PutKeys(w, s.lastMoves_);
        w.I64(s.framesStepped_);
        w.I64(s.framesMixed_);
        // The length counts bytes, so 735 samples are written as a text of 1470.
        w.Text(std::string(reinterpret_cast<const char*>(s.frameSound_.data()), s.frameSound_.size() * 2));
        // The options screen.
        const OptionsScreen& o = s.options_;
        w.Bool(o.open_);
        w.U32(static_cast<uint32_t>(o.page_));
        w.U32(static_cast<uint32_t>(o.entries_.size()));
        for (OptionEntry e : o.entries_) w.U32(static_cast<uint32_t>(e));
        w.I32(o.cursor_);
        w.Text(o.note_);
        // Actions count from 0, which leaves -1 free to say that no action is waited for.
        w.I32(o.waiting_ ? static_cast<int32_t>(*o.waiting_) : -1);
        for (const auto& keys : o.working_) {
            w.U32(static_cast<uint32_t>(keys.size()));
            for (const std::string& k : keys) w.Text(k);
        }
        // The calm picture's watch.
        for (const auto& slot : s.calm_.slots_) {
            w.U8(slot.LastVisible);
            w.I32(slot.Turns);
            w.I64(slot.LastTurn);
            w.I64(slot.LastLit);
        }
        w.I64(s.calm_.frame_);
        // The runs: the recording so far and the counts around it.
        const SessionRuns& runs = *s.runs_;
        const RunRecorder& rec = runs.recorder_;
        // A recording longer than its room is left out whole rather than cut, with its line count
        // 0 and intact_ false. The fields themselves are still written, so the layout stays the
        // same and the game can be saved however long the run.
        const bool keep = rec.body_.size() <= kStateRecordingBytes;
        w.Text(keep ? rec.body_ : std::string());
        w.U64(keep ? rec.lines_ : 0);
        PutKeys(w, rec.last_);
        w.Bool(keep && rec.intact_);
        w.U64(rec.seed_);
        w.I32(rec.bestBefore_);
        w.I32(rec.start_);
        w.I32(runs.frame_);
        w.I32(runs.lastScene_);
        w.I32(runs.idleFrames_);
        w.Bool(runs.holdBack_);
        // The run being watched (or the demo): its text, how far it has
        // played, and its game as it stands.
        w.Bool(runs.shown_ != nullptr);
        // Nothing may be written after this return without thought for GetShown, which likewise
        // stops after a false flag.
        if (!runs.shown_) return;
        const ReplayPlayer& shown = *runs.shown_;
        w.Bool(runs.demo_);
        w.Bool(runs.paused_);
        w.Bool(runs.fast_);
        w.I32(runs.holdLeft_);
        w.I32(runs.skipTo_);
        w.Text(runs.shownText_);
        w.I32(shown.frame_);
        PutKeys(w, shown.held_);
        // The best score lies in the player's own store and not in its game, so PutGame does not
        // cover it.
        w.I32(shown.store_->Best);
        PutGame(w, *shown.game_);
    }

    // The shown run of a state: the player made afresh from the text, then
    // brought to where the state's was. Null when the state shows none; ok
    // false when what it holds is not a run this version can show.
    struct Shown {
        std::unique_ptr<ReplayPlayer> player;
        std::string text;
        bool demo = false, paused = false, fast = false;
        int32_t holdLeft = 0, skipTo = 0;
    };
    // A null player has two meanings, no run shown or a bad state, and r.ok tells them apart. The
    // replay's text is parsed again instead of storing its events, so only the place reached and
    // the game as it stood need bytes of their own.
    static Shown GetShown(Reader& r) {
        Shown out;
        if (!r.Bool() || !r.ok) return out;
        out.demo = r.Bool();
        out.paused = r.Bool();
        out.fast = r.Bool();
        out.holdLeft = r.I32();
        out.skipTo = r.I32();
        out.text = r.Text(kMostReplayBytes);
        Replay replay;
        if (!r.ok || LoadReplay(out.text, replay).kind != ReplayLoad::Ok) {
            r.ok = false;
            return out;
        }
        // Taken now because the next line moves the replay away, and the frame checks below need
        // it.
        const int frames = replay.Header.Frames;
        auto player = std::make_unique<ReplayPlayer>(std::move(replay));
        const int32_t frame = r.I32();
        const Keys held = GetKeys(r);
        const int32_t best = r.I32();
        auto game = std::make_unique<Game>(*player->game_);  // keeps the player's own score store
        GetGame(r, *game);
        // A frame equal to the replay's length is allowed: the run has been played to its end.
        if (frame < 0 || frame > frames || out.holdLeft < 0 || out.holdLeft > kShownHoldFrames ||
            out.skipTo < 0 || out.skipTo > frames)
            r.ok = false;
        // The player is altered and handed out only beyond this point, so a refused state leaves
        // out.player null.
        if (!r.ok) return out;
        player->frame_ = frame;
        player->held_ = held;
        player->store_->Best = best;
        player->game_ = std::move(game);
        // The lines of the frames played are behind the player.
        const std::vector<ScriptEvent>& events = player->replay_.Events;
        // The cursor is the number of events at or before the frame, found by halving, so the
        // events must be in order of frame. With events at frames 0, 5, 5 and 9 and the frame at
        // 5, it becomes 3 and the event at 9 is next.
        player->cursor_ = static_cast<size_t>(
            std::partition_point(events.begin(), events.end(), [&](const ScriptEvent& e) { return e.frame <= frame; }) -
            events.begin());
        out.player = std::move(player);
        return out;
    }

    // Reads into locals up to the test of Done and changes s only after it, so a refused state
    // leaves the session as it was. A new field must keep to this: read it above the test, assign
    // it below.
    static bool Get(Reader& r, Session& s, std::string* why) {
        // Starts from a copy of the live game, so what the bytes do not hold carries on from the
        // session.
        auto game = std::make_unique<Game>(*s.game_);
        GetGame(r, *game);
        auto synth = std::make_unique<Synth>(*s.synth_);
        GetSynth(r, *synth);
        const uint8_t pause = r.U8();
        std::set<std::string> held;
        const uint32_t heldCount = r.U32();
        // The count is bounded before the loop, which also tests ok on each turn. Keys named twice
        // fall together in the set.
        if (heldCount > kMostHeldKeys) r.ok = false;
        for (uint32_t i = 0; r.ok && i < heldCount; ++i) held.insert(r.Text(kMostTextBytes));
        // Declarators in one statement are evaluated from left to right, so this reads in the
        // order written. The same calls as arguments of a function would have no fixed order.
        const Keys pad = GetKeys(r), touch = GetKeys(r), last = GetKeys(r);
        const int64_t stepped = r.I64(), mixed = r.I64();
        const std::string sound = r.Text(kMostFrameSamples * 2);
        // Half a sample cannot be restored, so an odd number of bytes is refused.
        if (sound.size() % 2) r.ok = false;

        OptionsScreen options = s.options_;
        options.open_ = r.Bool();
        // The pages are numbered 0 to 2 here; a further page needs this limit raised.
        options.page_ = static_cast<OptionsScreen::Page>(r.Below(3));
        const uint32_t entryCount = r.Below(32);
        options.entries_.clear();
        for (uint32_t i = 0; r.ok && i < entryCount; ++i)
            options.entries_.push_back(static_cast<OptionEntry>(r.Below(static_cast<uint32_t>(OptionEntry::Done) + 1)));
        options.cursor_ = r.I32();
        options.note_ = r.Text(kMostTextBytes);
        const int32_t waiting = r.I32();
        // Accepts -1 for none and 0 up to kActionCount - 1 for an action.
        if (waiting < -1 || waiting >= kActionCount) r.ok = false;
        options.waiting_ = waiting < 0 ? std::nullopt : std::optional<Action>(static_cast<Action>(waiting));
        for (auto& keys : options.working_) {
            const uint32_t n = r.Below(kMostHeldKeys);
            keys.clear();
            for (uint32_t i = 0; r.ok && i < n; ++i) keys.push_back(r.Text(kMostTextBytes));
        }
        // The cursor stays on an entry of its page.
        if (options.open_ && (options.entries_.empty() || options.cursor_ < 0 || options.cursor_ >= options.ItemCount()))
            r.ok = false;

        CalmPicture calm = s.calm_;
        for (auto& slot : calm.slots_) {
            slot.LastVisible = r.U8();
            slot.Turns = r.I32();
            slot.LastTurn = r.I64();
            slot.LastLit = r.I64();
        }
        calm.frame_ = r.I64();

        RunRecorder rec = s.runs_->recorder_;
        // The same limit by which Put decides to keep a recording, so one it kept is never too
        // long here.
        rec.body_ = r.Text(kStateRecordingBytes);
        rec.lines_ = static_cast<size_t>(r.U64());
        rec.last_ = GetKeys(r);
        rec.intact_ = r.Bool();
        rec.seed_ = r.U64();
        rec.bestBefore_ = r.I32();
        rec.start_ = r.I32();
        const int32_t runFrame = r.I32(), lastScene = r.I32(), idle = r.I32();
        const bool holdBack = r.Bool();
        Shown shown = GetShown(r);

        // Catches every failure noted on the way, in GetShown too, and also a body with bytes to
        // spare.
        if (!r.Done()) {
            if (why) *why = "the state's contents do not fit this version";
            return false;
        }
        // Everything read: take it over.
        s.runs_->StopShowing();
        // With no player in the state, the runs stay as StopShowing has just left them.
        if (shown.player) {
            SessionRuns& runs = *s.runs_;
            runs.shown_ = std::move(shown.player);
            runs.shownText_ = std::move(shown.text);
            runs.demo_ = shown.demo;
            runs.paused_ = shown.paused;
            runs.fast_ = shown.fast;
            runs.holdLeft_ = shown.holdLeft;
            runs.skipTo_ = shown.skipTo;
        }
        // The session now has another Game and another Synth object, so a pointer or reference to
        // the former ones must not be used after a load.
        s.game_ = std::move(game);
        s.synth_ = std::move(synth);
        s.pause_ = pause;
        s.held_ = std::move(held);
        s.padMoves_ = pad;
        s.touchMoves_ = touch;
        s.lastMoves_ = last;
        s.framesStepped_ = stepped;
        s.framesMixed_ = mixed;
        s.frameSound_.assign(sound.size() / 2, 0);
        // Skipped when there is no sound, since data() of an empty container may be null and
        // memcpy must not be given that.
        if (!sound.empty()) std::memcpy(s.frameSound_.data(), sound.data(), sound.size());
        s.options_ = std::move(options);
        s.calm_ = calm;
        s.runs_->recorder_ = std::move(rec);
        s.runs_->frame_ = runFrame;
        s.runs_->lastScene_ = lastScene;
        s.runs_->idleFrames_ = idle;
        s.runs_->holdBack_ = holdBack;
        return true;
    }
};

bool Session::SaveState(uint8_t* out, size_t size, std::string* why) const {
    Writer w;
    SessionStateAccess::Put(w, *this);
    // The body is complete before its size is judged, and out is written only after this test, so
    // a failed save leaves the caller's buffer alone.
    if (size < kSessionStateBytes || w.bytes.size() > kSessionStateBytes - kHeaderBytes) {
        if (why) *why = "the state does not fit";
        return false;
    }
    // Clears the whole block first, so the bytes behind the body are zero and not what the buffer
    // held before; equal sessions then give equal blocks.
    std::memset(out, 0, kSessionStateBytes);
    std::memcpy(out, kMark, sizeof kMark);
    size_t at = sizeof kMark;
    auto put = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(kSessionStateVersion, 4);
    // The body's true length, without the zeros behind it; loading uses it to know where the
    // fields end.
    put(w.bytes.size(), 4);
    put(Checksum(w.bytes.data(), w.bytes.size()), 8);
    std::memcpy(out + kHeaderBytes, w.bytes.data(), w.bytes.size());
    return true;
}

bool Session::LoadState(const uint8_t* data, size_t size, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    // The size is tested before the mark is compared, so memcmp has its eight bytes. It also keeps
    // the subtraction in the length check below from wrapping.
    if (!data || size < kHeaderBytes || std::memcmp(data, kMark, sizeof kMark) != 0)
        return fail("not a save state of this game");
    Reader header(data + sizeof kMark, kHeaderBytes - sizeof kMark);
    const uint32_t version = header.U32();
    const uint32_t length = header.U32();
    const uint64_t sum = header.U64();
    // Comes before the length and checksum are used, so a state of another version is named as
    // such and not called damaged.
    if (version != kSessionStateVersion) return fail("a save state of another version");
    if (length > size - kHeaderBytes) return fail("the save state is cut short");
    // Covers the body alone; the header and the zeros after the body are not part of the sum.
    if (Checksum(data + kHeaderBytes, length) != sum) return fail("the save state is damaged");
    // Ends at the saved length and not at the end of the block, otherwise the zeros behind the
    // body would count as bytes left over and Done would fail.
    Reader r(data + kHeaderBytes, length);
    return SessionStateAccess::Get(r, *this, why);
}
