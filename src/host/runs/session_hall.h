// The session's hall of fame: the store, the watch over the live game that
// enters a game at its game over (or says why it is not entered), the
// initials entry and the hall page, the hall's turn in the attract loop and
// the daily challenge's day. The session calls it at a few points (a live
// frame stepped, a key, a pad button, a tap, the menu's entries) and draws
// its screens over the picture; none of it touches the game's own screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/runs/hall.h"
#include "host/runs/hall_screens.h"
#include "host/runs/hall_watch.h"
#include "host/runs/replay.h"
#include "state/game.h"

// Why a game that would enter a table is not entered.
enum class HallRefusal { None, Slow, Cheat, TooLong };

struct HallSetup {
    HallFiles* Files = nullptr;  // where the hall is kept; null: memory for the run
    HallWarn Warn;               // trouble with the files, in one line
    // A player is there to type initials (the window, the page, the core);
    // otherwise (dorb-sim) an entering game is saved at once with Initials,
    // or the last initials, and nothing is drawn.
    bool AskInitials = false;
    std::string Initials;
};

class SessionHall {
public:
    explicit SessionHall(const HallSetup& setup);

    HallStore& store() { return store_; }
    const Hall& hall() const { return store_.hall(); }
    // Today's UTC day (YYYY-MM-DD), as the front end's clock says; the day
    // of entries and of the daily challenge.
    void SetToday(const std::string& day) { today_ = day; }
    const std::string& Today() const { return today_; }

    // A daily challenge's run begins: its first game goes to the day's table.
    void BeginDaily(const std::string& day) {
        watch_.DailyDay = day;
        watch_.DailyPending = true;
    }
    // Any other run begins (a restart keeps the run).
    void EndDaily() { watch_.DailyPending = false; }
    HallWatch& Watch() { return watch_; }
    const HallWatch& Watch() const { return watch_; }

    // After each live frame: notes the start of a game and a cheat mode at
    // any moment; at a game over, enters the game or opens the initials
    // entry (true: the session waits for it).
    bool AfterLiveFrame(const Game& g, int frame, const RunRecorder& recorder, int speedPercent);
    // A poke changed the game between frames.
    void NoteCheat(const Game& g) { watch_.Cheated = watch_.Cheated || g.CheatMode != 0; }

    // ---- the initials entry
    bool EntryOpen() const { return entry_.IsOpen(); }
    const InitialsEntry& entry() const { return entry_; }
    // Input on the open entry; true when it finished (the game is saved).
    bool EntryCommand(OptionsCommand c);
    bool EntryLetter(char c);
    bool EntryTap(int x, int y);
    // The same entry takes the online board's name (up to ten letters);
    // false while the initials entry is open.
    bool OpenNameEntry(const std::string& offered, const std::string& problem);
    // Once the name entry finished: the name, empty when it was given up.
    std::optional<std::string> TakeName();

    // ---- the hall page
    void OpenPage(bool attract);
    bool PageOpen() const { return page_.IsOpen(); }
    bool AttractPageOpen() const { return page_.Attract(); }
    const HallPage& page() const { return page_; }
    // Input on the open page: the replay to watch, if one was chosen.
    std::optional<std::string> PageCommand(OptionsCommand c);
    std::optional<std::string> PageTap(int x, int y);
    void ClosePage() { page_.Close(); }
    // Both screens go (a save state loaded); a game waiting for initials is not entered.
    void CloseScreens() {
        page_.Close();
        entry_.Close();
    }
    // One attract frame; true when the page's time is up.
    bool StepAttract() { return page_.StepAttract(); }

    // Why the last game over was not entered (None once the game over is past).
    HallRefusal Refusal() const { return refusal_; }
    // Draws the open screen, or the game over's refusal, over a picture.
    // False when there is nothing of the hall to draw.
    bool Draw(const Game& live, Bitmap& picture) const;
    bool DrawsOver(const Game& live) const;

private:
    void Save(const std::string& initials);
    void EntryFinished();
    std::optional<std::string> Chosen(const HallPage::Choice& c);

    std::unique_ptr<MemoryHallFiles> ownFiles_;
    HallStore store_;
    bool askInitials_;
    std::string fixedInitials_;
    std::string today_;
    HallWatch watch_;
    HallRefusal refusal_ = HallRefusal::None;
    // The game waiting for its initials.
    HallEntry pending_;
    InitialsEntry entry_;
    std::optional<std::string> nameDone_;  // the name entry finished with this
    HallPage page_;
};

// The line the game over shows for a refusal.
std::string HallRefusalText(HallRefusal r);
