// The session's hall of fame: entering games, the two screens, the daily day.
#include "host/runs/session_hall.h"

#include "base/sheet_layout.h"
#include "host/runs/daily.h"
#include "render/render.h"
#include "state/cheats.h"

// ownFiles_ is declared ahead of store_, so the memory files already exist when store_ is given
// them; swapping the two members would dereference an unbuilt pointer. An empty Warn becomes a
// function that does nothing.
SessionHall::SessionHall(const HallSetup& setup)
    : ownFiles_(setup.Files ? nullptr : std::make_unique<MemoryHallFiles>()),
      store_(setup.Files ? *setup.Files : *ownFiles_, setup.Warn ? setup.Warn : HallWarn([](const std::string&) {})),
      askInitials_(setup.AskInitials),
      fixedInitials_(setup.Initials) {
    store_.Load();
}

// An empty day fits, as it means no daily challenge; any other text has to parse as a day.
bool HallWatchFits(const HallWatch& w) { return w.DailyDay.empty() || ParseDay(w.DailyDay).has_value(); }

bool SessionHall::AfterLiveFrame(const Game& g, int frame, const RunRecorder& recorder, int speedPercent) {
    HallWatch& w = watch_;
    if (w.LastScene == kSceneTitle && g.Scene != kSceneTitle) {
        // A game begins: what it carries in (a cheat mode left on) counts.
        w.Cheated = false;
        // The pending mark moves to the first game that leaves the title, so a second game in the
        // same run finds it already false.
        w.GameDaily = w.DailyPending;
        w.DailyPending = false;
    }
    w.LastScene = g.Scene;
    // Once set, this stays set until the next game leaves the title, so switching the cheat off
    // before the game over does not clear it.
    w.Cheated = w.Cheated || g.CheatMode != kCheatNone;
    if (g.Scene != kSceneGameOver) {
        refusal_ = HallRefusal::None;
        return false;
    }
    // A game is judged on one tick of its game over; later ticks leave here with refusal_
    // untouched, which keeps its line on screen.
    if (g.SceneTick != 1) return false;
    // The game is over: does it enter its table? A day's table takes the
    // first game of that day's run only (a save state of another run loaded
    // in the meantime makes it a game like any other).
    const std::optional<CivilDay> parsed = ParseDay(w.DailyDay);
    // The test of parsed has to stay ahead of DailySeed, which dereferences it.
    const bool daily = w.GameDaily && parsed && recorder.Daily() == w.DailyDay && recorder.Seed() == DailySeed(*parsed);
    const std::string day = daily ? w.DailyDay : std::string();
    w.GameDaily = false;
    store_.Load();  // as every copy of the game saved it
    // The score is tested before the refusals, so a game too low for the table shows no reason
    // even if it was slow or cheated.
    if (!EntersHall(store_.hall(), day, g.Score)) return false;
    if (g.PlayedSlow) refusal_ = HallRefusal::Slow;
    else if (w.Cheated) refusal_ = HallRefusal::Cheat;
    else if (!recorder.Intact()) refusal_ = HallRefusal::TooLong;
    if (refusal_ != HallRefusal::None) return false;
    pending_ = HallEntry{};
    pending_.Day = day;
    pending_.Score = g.Score;
    // Today's day comes first, then the challenge's day, then a fixed date, so Date is never
    // empty.
    pending_.Date = today_.empty() ? (day.empty() ? "2000-01-01" : day) : today_;
    pending_.Speed = speedPercent;
    pending_.Replay = recorder.Text(frame, g.Score);
    const std::string& last = store_.hall().LastInitials;
    if (!askInitials_) {
        Save(ValidInitials(fixedInitials_) ? fixedInitials_ : ValidInitials(last) ? last : "AAA");
        return false;
    }
    // The place it would take, were it saved now.
    Hall trial = store_.hall();
    // The rank comes from adding to a copy; the store itself is unchanged until Save.
    const int rank = AddToHall(trial, pending_);
    entry_.Open(g.Score, rank, last, day);
    return true;
}

void SessionHall::Save(const std::string& initials) {
    pending_.Initials = ValidInitials(initials) ? initials : "AAA";
    store_.Add(pending_);
    pending_ = HallEntry{};
}

// One entry screen serves two uses: a name is kept for TakeName, while initials save the pending
// game.
void SessionHall::EntryFinished() {
    if (entry_.ForName()) nameDone_ = entry_.Name();
    else Save(entry_.Initials());
}

bool SessionHall::EntryCommand(OptionsCommand c) {
    if (!entry_.Command(c)) return false;
    EntryFinished();
    return true;
}

bool SessionHall::EntryLetter(char c) { return entry_.Letter(c); }

bool SessionHall::EntryTap(int x, int y) {
    if (!entry_.Tap(x, y)) return false;
    EntryFinished();
    return true;
}

bool SessionHall::OpenNameEntry(const std::string& offered, const std::string& problem) {
    if (entry_.IsOpen()) return false;
    entry_.OpenName(offered, problem);
    // Drops a name nobody collected, so TakeName can't return an older entry's answer.
    nameDone_.reset();
    return true;
}

std::optional<std::string> SessionHall::TakeName() {
    std::optional<std::string> n = std::move(nameDone_);
    // A moved-from optional still holds a value, so without this reset the next call would return
    // a name again.
    nameDone_.reset();
    return n;
}

void SessionHall::OpenPage(bool attract) {
    store_.Load();
    page_.Open(store_.hall(), today_, attract);
}

std::optional<std::string> SessionHall::Chosen(const HallPage::Choice& c) {
    if (!c.Watch) return std::nullopt;
    return c.Watch->Replay;
}

std::optional<std::string> SessionHall::PageCommand(OptionsCommand c) { return Chosen(page_.Command(c)); }
std::optional<std::string> SessionHall::PageTap(int x, int y) { return Chosen(page_.Tap(x, y)); }

std::string HallRefusalText(HallRefusal r) {
    switch (r) {
        case HallRefusal::Slow: return "NOT IN THE HALL  SLOW GAME";
        case HallRefusal::Cheat: return "NOT IN THE HALL  CHEAT ON";
        case HallRefusal::TooLong: return "NOT IN THE HALL  RUN TOO LONG";
        case HallRefusal::None: break;
    }
    return {};
}

bool SessionHall::DrawsOver(const Game& live) const {
    return entry_.IsOpen() || page_.IsOpen() ||
           (askInitials_ && refusal_ != HallRefusal::None && live.Scene == kSceneGameOver);
}

bool SessionHall::Draw(const Game& live, Bitmap& picture) const {
    if (page_.IsOpen()) {
        page_.Draw(live, picture);
        return true;
    }
    if (entry_.IsOpen()) {
        entry_.Draw(live, picture);
        return true;
    }
    // With both screens closed, only a refusal can make this true.
    if (!DrawsOver(live)) return false;
    // The game over's own picture, with a band saying why it is not entered.
    constexpr int kTop = 150;
    const std::string text = HallRefusalText(refusal_);
    for (int y = kTop; y < kTop + spritesheet::kGlyphHeight + 6; ++y)
        for (int x = 0; x < picture.Width; ++x) picture.Set(x, y, kBlack);
    // Centres the line: 26 characters start 13 glyph widths left of the middle. The 3 added to
    // kTop is half the band's 6 spare rows.
    DrawText(live, picture, (picture.Width - spritesheet::kGlyphWidth * static_cast<int>(text.size())) / 2, kTop + 3,
             text);
    return true;
}
