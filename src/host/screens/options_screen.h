// The options screen: drawn in the game's font over the dimmed, paused
// picture, in 290 x 230 (eleven rows of the font: a heading, then the
// entries). Three pages: the options, the keys (one row an action, then one
// row each for the pad buttons of fire, pause and the menu) and the question
// before "Reset all". It takes keys by name, pad buttons by the pads' table
// and taps at screen points, and hands back the settings as they change;
// the session stores them.
//
// No binding locks a player out: on this screen Esc always leaves (and
// cancels waiting for a key or a button), Return and Enter always choose,
// the arrow keys always move, Backspace and Del clear; on a pad the D-pad
// moves and changes, A chooses, B and Start leave. The keys bound to the
// moves and fire, and the buttons bound to fire and the menu, work here too.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/sheet_layout.h"
#include "host/input/pads.h"
#include "host/settings/options.h"
#include "host/settings/settings.h"
#include "state/game.h"

enum class OptionsCommand { Up, Down, Left, Right, Choose, Leave, Clear };

// What a key means on the screen; nullopt for nothing.
std::optional<OptionsCommand> CommandOfKey(const std::string& name, const Bindings& b);
// What a pad button means on the screen (padButtons: the settings' pad
// bindings); nullopt for nothing.
std::optional<OptionsCommand> CommandOfPadButton(PadButton b, const Bindings& padButtons);

// The actions whose pad buttons the keys page lists, after the keys.
constexpr Action kPadRows[] = {Action::Fire, Action::Pause, Action::Menu, Action::Sound};
constexpr int kPadRowCount = static_cast<int>(std::size(kPadRows));

// What an input did.
struct OptionsInput {
    bool Changed = false;  // Values are new settings, to be stored at once
    Settings Values;
    bool Closed = false;  // the screen went away
};

class OptionsScreen {
public:
    enum class Page { Options, KeyBindings, ConfirmReset };

    // Opens on the first entry, offering what the front end's controls do.
    void Open(const FrontEndControls& controls);
    // windowControls: offer zoom and full screen (with keys and focus).
    void Open(bool windowControls) { Open(FrontEndControls{windowControls}); }
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }

    // A key pressed, by name ("Alt+" in front when Alt was held).
    OptionsInput Key(const std::string& name, const Settings& s);
    // A command from a pad (or a key already understood).
    OptionsInput Command(OptionsCommand c, const Settings& s);
    // A pad button pressed: a command, or the button to bind while the
    // screen waits for one.
    OptionsInput Button(PadButton b, const Settings& s);
    // A click or a tap at a point of the 290 x 230 screen: the row under it
    // is chosen; on an entry with a value, the left half lowers it (or
    // clears an action's keys) and the right half raises it (or adds one).
    OptionsInput Tap(int x, int y, const Settings& s);

    // What the board's row says (the board and the player's name on it, cut
    // to the row's room) and the heading's line while it is chosen (the
    // whole of it, or what to do); the session says it, the screen keeps
    // nothing of it in a save state.
    void SetBoardRow(std::string value, std::string hint) {
        boardValue_ = std::move(value);
        boardHint_ = std::move(hint);
    }

    // Draws the screen over picture (a copy of the game's screen).
    void Draw(const Game& g, Bitmap& picture, const Settings& s, bool soundOn) const;

    Page CurrentPage() const { return page_; }
    int Cursor() const { return cursor_; }
    // The entry under the cursor on the options page.
    OptionEntry Selected() const { return entries_[static_cast<size_t>(cursor_)]; }
    // Waiting for a key for this action (the keys page).
    std::optional<Action> WaitingForKey() const {
        return OnPadRow() ? std::nullopt : waiting_;
    }
    // Waiting for a pad button for this action (a pad row of the keys page).
    std::optional<Action> WaitingForPadButton() const {
        return OnPadRow() ? waiting_ : std::nullopt;
    }
    // The heading row's text as drawn (a note, a question or the title).
    std::string Heading(const Settings& s, bool soundOn) const;
    // Rows of the page after the heading, as drawn.
    std::vector<std::string> RowTexts(const Settings& s, bool soundOn) const;

    // The fields a save state keeps (state/state_io.h); o: this class, const or not.
    template <class Io, class O>
    static void StateFields(Io& io, O& o) {
        io(o.open_);
        io.Within(o.page_, Page::Options, Page::ConfirmReset);
        io.Items(o.entries_, 32, [](auto& io, auto& e) { io.Within(e, OptionEntry::MusicVolume, OptionEntry::Board); });
        io(o.cursor_);
        io.Text(o.note_, 4096);
        int32_t waiting = o.waiting_ ? static_cast<int32_t>(*o.waiting_) : -1;
        io.Within(waiting, -1, kActionCount - 1);
        if constexpr (Io::kReading) o.waiting_ = waiting < 0 ? std::nullopt : std::optional<Action>(Action(waiting));
        for (auto& keys : o.working_) io.Items(keys, 64, [](auto& io, auto& k) { io.Text(k, 4096); });
        // The cursor stays on an entry of its page.
        if (o.open_ && (o.entries_.empty() || o.cursor_ < 0 || o.cursor_ >= o.ItemCount())) io.Fail();
    }

private:
    int ItemCount() const;
    int FirstShown() const;
    OptionsInput OnOptions(OptionsCommand c, const Settings& s);
    OptionsInput OnKeyBindings(OptionsCommand c, const Settings& s);
    OptionsInput OnConfirm(OptionsCommand c, const Settings& s);
    OptionsInput CapturedKey(const std::string& name, const Settings& s);
    OptionsInput CapturedButton(PadButton b, const Settings& s);
    OptionsInput Captured(const KeyAdded& added, bool pad, const Settings& s);
    // The cursor is on a pad row of the keys page.
    bool OnPadRow() const {
        return page_ == Page::KeyBindings && cursor_ >= kActionCount && cursor_ < kActionCount + kPadRowCount;
    }

    bool open_ = false;
    Page page_ = Page::Options;
    std::vector<OptionEntry> entries_;
    int cursor_ = 0;
    std::string note_;  // shown in the heading until the next input
    std::optional<Action> waiting_;
    Bindings working_;  // the keys, or on a pad row the pad buttons, while waiting (the action's own maybe cleared)
    std::string boardValue_, boardHint_;
};

// Screen geometry of the rows: row 0 is the heading, at the top edge; under
// the last row a margin where the list's signs go. Rows of 18 pixels (the
// font's capitals are 16 tall) leave room for eleven entries, the desktop's
// whole list.
constexpr int kOptionsTop = 1;
// A row's characters between its margins, and the room left there for the
// board row's value after its label ("BOARD") and a blank.
constexpr int kOptionsRowChars = (kScreenWidth - 20) / spritesheet::kGlyphWidth;
constexpr size_t kBoardRowValueChars = kOptionsRowChars - 6;
constexpr int kOptionsRowHeight = 18;
constexpr int kOptionsRows = 12;
// The margin's top: under the glyph cells of the last row (a cell is a
// little taller than a row; its lowest pixels hold the commas' tails).
constexpr int kOptionsMarginTop = kOptionsTop + (kOptionsRows - 1) * kOptionsRowHeight + spritesheet::kGlyphHeight;
