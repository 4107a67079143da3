// The session's save and load (Session::SaveState and LoadState, with the
// runs' part of them) over the bytes and load records of session_state.h.
// Reading checks every length and value before anything changes: the whole
// state is read into the session's SessionLoad first and only then taken
// over, by swapping, so the load's room is reused by the next one. This is
// the session's own code, so it sees session.h; the format's header sees
// nothing of the session, so the two files do not lean on each other.
#include "host/session/session_state.h"

#include <algorithm>
#include <cstring>

#include "game/frame.h"
#include "host/board/session_board.h"
#include "host/runs/session_hall.h"
#include "host/session/session.h"
#include "render/render.h"
#include "state/state_io.h"
#include "subgames/wall_grid.h"

namespace {

constexpr char kMark[8] = {'D', 'O', 'R', 'B', 'S', 'A', 'V', 'E'};
constexpr size_t kPlayBytes = 8;  // the play version's text, zero-padded
static_assert(kStateHeaderBytes == sizeof kMark + 4 + kPlayBytes + 4 + 8);

// The play version as the header holds it.
std::array<char, kPlayBytes> PlayField() {
    std::array<char, kPlayBytes> field{};
    const size_t n = std::min(std::strlen(kPlayVersion), kPlayBytes);
    std::memcpy(field.data(), kPlayVersion, n);
    return field;
}

// A 64-bit checksum that takes eight bytes at a time in four lanes, so that
// a state of some kilobytes costs well under a microsecond (a byte at a time
// cost more than the frame itself).
uint64_t Checksum(const uint8_t* p, size_t n) {
    constexpr uint64_t kMul1 = 0x9E3779B185EBCA87ULL, kMul2 = 0xC2B2AE3D27D4EB4FULL;
    auto round = [](uint64_t acc, uint64_t word) {
        acc += word * kMul2;
        acc = (acc << 31) | (acc >> 33);
        return acc * kMul1;
    };
    uint64_t lane[4] = {kMul1, kMul2, ~kMul1, ~kMul2};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = round(lane[k], w);
        }
    uint64_t h = n;
    for (uint64_t l : lane) h = round(h ^ l, l);
    for (; i < n; ++i) h = round(h, p[i]);
    return h ^ (h >> 29);
}

// Keeps game's pictures true to the rest of it after a read: the wall's
// picture from its tiles (only the squares that changed, when the picture
// showed the tiles `before`), the screen drawn afresh.
void RemakePictures(Game& g, const decltype(Game::WallTiles)& before, bool wallKnown) {
    if (wallKnown) {
        RedrawWallPicture(g, before);
    } else {
        decltype(Game::WallTiles) unknown;
        unknown.fill(0xFF);
        RedrawWallPicture(g, unknown);
    }
    DrawFrame(g);
}

}  // namespace

bool SessionRuns::PrepareState(SessionRunsLoad& load) const {
    load.player.reset();
    if (load.shownFrom_ == ShownRun::None) return true;
    if (load.shownFrom_ == ShownRun::BestRun) load.shownText_ = load.bestRun_;
    else if (load.shownFrom_ == ShownRun::ShippedDemo) load.shownText_ = ShippedDemo();
    const ReplayPlayer* player = shown_.get();
    if (!shown_ || load.shownText_ != shownText_) {
        Replay replay;
        if (LoadReplay(load.shownText_, replay).kind != ReplayLoad::Ok) return false;
        load.player = std::make_unique<ReplayPlayer>(std::move(replay));
        player = load.player.get();
    }
    const ReplayHeader& header = player->Header();
    return player->CanTake(*load.shown_) && load.skipTo_ >= 0 && load.skipTo_ <= header.Frames;
}

void SessionRuns::TakeState(SessionRunsLoad& load) {
    frame_ = load.frame_;
    lastScene_ = load.lastScene_;
    idleFrames_ = load.idleFrames_;
    holdBack_ = load.holdBack_;
    bestRun_.swap(load.bestRun_);
    std::swap(recorder_, load.recorder_);
    if (load.shownFrom_ == ShownRun::None) {
        shown_.reset();
        shownText_.clear();
        shownFrom_ = ShownRun::None;
        return;
    }
    if (load.player) shown_ = std::move(load.player);
    shown_->Take(*load.shown_);
    shownText_.swap(load.shownText_);
    shownFrom_ = load.shownFrom_;
    demo_ = load.demo_;
    paused_ = load.paused_;
    fast_ = load.fast_;
    holdLeft_ = load.holdLeft_;
    skipTo_ = load.skipTo_;
}

bool Session::SaveState(uint8_t* out, size_t size, std::string* why) const {
    if (!out || size < kSessionStateBytes) {
        if (why) *why = "the state does not fit";
        return false;
    }
    uint8_t* body = out + kStateHeaderBytes;
    StateWriter w(body, kSessionStateBytes - kStateHeaderBytes);
    StateFields(w, *this);
    if (!w.ok()) {
        if (why) *why = "the state does not fit";
        return false;
    }
    const size_t length = w.Written();
    std::memset(body + length, 0, kSessionStateBytes - kStateHeaderBytes - length);
    std::memcpy(out, kMark, sizeof kMark);
    uint8_t* at = out + sizeof kMark;
    auto put = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) *at++ = static_cast<uint8_t>(v >> (8 * i));
    };
    put(kSessionStateVersion, 4);
    const auto play = PlayField();
    std::memcpy(at, play.data(), play.size());
    at += play.size();
    put(length, 4);
    put(Checksum(body, length), 8);
    return true;
}

bool Session::LoadState(const uint8_t* data, size_t size, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (!data || size < kStateHeaderBytes || std::memcmp(data, kMark, sizeof kMark) != 0)
        return fail("not a save state of this game");
    StateReader header(data + sizeof kMark, kStateHeaderBytes - sizeof kMark);
    uint32_t version = 0, length = 0;
    std::array<char, kPlayBytes> play{};
    uint64_t sum = 0;
    header(version);
    header.Bytes(play.data(), play.size());
    header(length);
    header(sum);
    if (version != kSessionStateVersion) return fail("a save state of another format");
    if (play != PlayField()) return fail("a save state of another play version");
    if (length > size - kStateHeaderBytes) return fail("the save state is cut short");
    const uint8_t* body = data + kStateHeaderBytes;
    if (Checksum(body, length) != sum) return fail("the save state is damaged");
    // The room after the fields is written as zeros: anything else there
    // was not saved by this version.
    const uint8_t* end = data + std::min(size, kSessionStateBytes);
    if (body + length < end && std::any_of(body + length, end, [](uint8_t b) { return b != 0; }))
        return fail("the save state is damaged");

    // The load's room: copies of the live parts the first time, so that
    // what a state does not hold (the sheets, the stores) is the session's.
    if (!load_) {
        load_ = std::make_unique<SessionLoad>();
        load_->game_ = std::make_unique<Game>(*game_);
        load_->wallKnown = true;
    }
    SessionLoad& l = *load_;
    SessionRunsLoad& lr = *l.runs_;
    if (!lr.shown_->game_) {
        lr.shown_->game_ = std::make_unique<Game>(*game_);
        lr.wallKnown = true;
    }
    // A screen handed out is never drawn over (the load's own game may hold
    // the one handed before the last load).
    Unhanded(l.game_->Screen);
    const auto liveTiles = l.game_->WallTiles;
    const auto shownTiles = lr.shown_->game_->WallTiles;
    StateReader r(body, length);
    StateFields(r, l);
    const bool read = r.ok() && r.AtEnd() && IsKnownScene(l.game_->Scene) && !GameOutOfBounds(*l.game_) &&
                      HallWatchFits(l.hallWatch_) &&
                      (lr.shownFrom_ == ShownRun::None ||
                       (IsKnownScene(lr.shown_->game_->Scene) && !GameOutOfBounds(*lr.shown_->game_)));
    if (!read || !runs_->PrepareState(lr)) {
        // What was read in part leaves the pictures untrue to the tiles.
        l.wallKnown = lr.wallKnown = false;
        return fail(read ? "the state's shown run cannot be played by this version"
                         : "the state's contents do not fit this version");
    }
    RemakePictures(*l.game_, liveTiles, l.wallKnown);
    l.wallKnown = true;
    if (lr.shownFrom_ != ShownRun::None) {
        RemakePictures(*lr.shown_->game_, shownTiles, lr.wallKnown);
        lr.wallKnown = true;
    }

    // Everything read: take it over.
    std::swap(*game_, *l.game_);
    std::swap(*synth_, *l.synth_);
    pause_ = l.pause_;
    held_ = std::set<std::string>(l.held_.begin(), l.held_.end());
    padMoves_ = l.padMoves_;
    touchMoves_ = l.touchMoves_;
    lastMoves_ = l.lastMoves_;
    scriptMoves_ = l.scriptMoves_;
    pads_.swap(l.pads_);
    framesStepped_ = l.framesStepped_;
    framesMixed_ = l.framesMixed_;
    std::swap(options_, l.options_);
    calm_ = l.calm_;
    std::swap(hall_->Watch(), l.hallWatch_);
    runs_->TakeState(lr);
    // The hall's screens are not part of a state: a state taken while one
    // was open goes on without it.
    hall_->CloseScreens();
    // Nor is a ranked game: the game loaded is an ordinary one, and the
    // ticket is given up.
    board_->Abandon();
    board_->ClosePage();
    pause_ = static_cast<uint8_t>(pause_ & ~kPausedByHall);
    return true;
}
