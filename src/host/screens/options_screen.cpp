// The options screen's pages, its input and its drawing.
#include "host/screens/options_screen.h"

#include <algorithm>

#include "assets/palette.h"
#include "base/sheet_layout.h"
#include "render/render.h"

namespace {

constexpr int kLeft = 10;                 // where labels start
constexpr int kRight = kLeft + kOptionsRowChars * spritesheet::kGlyphWidth;  // where values end
constexpr int kKeysColumn = 130;           // where an action's keys start on the keys page
constexpr int kKeysChars = (kRight - kKeysColumn) / spritesheet::kGlyphWidth;
constexpr int kVisibleItems = kOptionsRows - 1;
constexpr int kRowChars = kOptionsRowChars;
// The bands in the artwork's palette: white letters stand out on both.
constexpr Colour kCursorBand = pal::Blue;
constexpr Colour kHeadingBand = pal::Red;

int TextWidth(const std::string& t) { return spritesheet::kGlyphWidth * static_cast<int>(t.size()); }

int RowY(int row) { return kOptionsTop + row * kOptionsRowHeight; }

// The keys (or pad buttons) of an action as one line of readable names.
std::string KeysText(const std::vector<std::string>& keys,
                     std::string (*readable)(const std::string&) = ReadableKeyName) {
    std::string t;
    for (const std::string& k : keys) t += (t.empty() ? "" : ",") + readable(k);
    return t.empty() ? "\xB0" : t;
}

// The keys page's items: an action's keys, then the pad rows, then BACK.
constexpr int kBackItem = kActionCount + kPadRowCount;
Action PadRowAction(int item) { return kPadRows[item - kActionCount]; }

// A volume bar's step as a filled block in a glyph's cell, the body as tall
// as a capital with the font's dark edge: the font's own '#' is the
// counters' multiplication sign and reads as a cross.
void DrawBlock(Bitmap& picture, int x, int y) {
    constexpr Colour kEdge = pal::NearBlack;  // the font's near-black edge
    constexpr Colour kBody = pal::White;      // as its letters
    for (int py = y + 2; py < y + 18; ++py)
        for (int px = x; px < x + 9; ++px)
            picture.Set(px, py, px > x && px < x + 8 && py > y + 2 && py < y + 17 ? kBody : kEdge);
}

// A row's text, the volume bars' '#' steps drawn as blocks.
void DrawRow(const Game& g, Bitmap& picture, int x, int y, std::string text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#') {
            text[i] = ' ';
            DrawBlock(picture, x + spritesheet::kGlyphWidth * static_cast<int>(i), y);
        }
    DrawText(g, picture, x, y, text);
}

// A row's band: the rows of its glyphs' cells that hold the letters.
void Band(Bitmap& picture, int row, Colour c) {
    const int top = RowY(row) + (spritesheet::kGlyphHeight - kOptionsRowHeight) / 2;
    for (int y = std::max(0, top); y < std::min(picture.Height, top + kOptionsRowHeight); ++y)
        for (int x = 4; x < picture.Width - 4; ++x) picture.Set(x, y, c);
}

// A small white triangle on a near-black edge, pointing up or down: more
// of the list lies that way. x is its left end, y its flat side's row.
void DrawMoreSign(Bitmap& picture, int x, int y, bool up) {
    constexpr int kHalf = 5;
    for (int i = 0; i <= kHalf; ++i) {
        const int row = up ? y - i : y + i;
        for (int px = x + i; px <= x + 2 * kHalf - i; ++px) {
            const bool edge = px == x + i || px == x + 2 * kHalf - i || i == 0 || i == kHalf;
            picture.Set(px, row, edge ? pal::NearBlack : pal::White);
        }
    }
}

}  // namespace

std::optional<OptionsCommand> CommandOfKey(const std::string& name, const Bindings& b) {
    // The keys that always work here, whatever they are bound to.
    if (name == "Esc") return OptionsCommand::Leave;
    if (name == "Return" || name == "Enter") return OptionsCommand::Choose;
    if (name == "Backspace" || name == "Del") return OptionsCommand::Clear;
    if (name == "Up") return OptionsCommand::Up;
    if (name == "Down") return OptionsCommand::Down;
    if (name == "Left") return OptionsCommand::Left;
    if (name == "Right") return OptionsCommand::Right;
    // Then the player's own keys for the moves and fire.
    if (const std::optional<Action> a = ActionOfKey(b, name)) {
        switch (*a) {
            case Action::Up: return OptionsCommand::Up;
            case Action::Down: return OptionsCommand::Down;
            case Action::Left: return OptionsCommand::Left;
            case Action::Right: return OptionsCommand::Right;
            case Action::Fire: return OptionsCommand::Choose;
            case Action::Menu: return OptionsCommand::Leave;
            default: break;
        }
    }
    return std::nullopt;
}

std::optional<OptionsCommand> CommandOfPadButton(PadButton b, const Bindings& padButtons) {
    // The buttons that always work here, whatever they are bound to.
    switch (b) {
        case PadButton::DpadUp: return OptionsCommand::Up;
        case PadButton::DpadDown: return OptionsCommand::Down;
        case PadButton::DpadLeft: return OptionsCommand::Left;
        case PadButton::DpadRight: return OptionsCommand::Right;
        case PadButton::A: return OptionsCommand::Choose;
        case PadButton::B:
        case PadButton::Start: return OptionsCommand::Leave;
        default: break;
    }
    // Then the player's own buttons for fire and the menu.
    switch (ActionOfPadButton(padButtons, b).value_or(Action::Count)) {
        case Action::Fire: return OptionsCommand::Choose;
        case Action::Menu: return OptionsCommand::Leave;
        default: return std::nullopt;
    }
}

void OptionsScreen::Open(const FrontEndControls& controls) {
    open_ = true;
    page_ = Page::Options;
    entries_ = OptionEntries(controls);
    cursor_ = 0;
    note_.clear();
    waiting_.reset();
}

int OptionsScreen::ItemCount() const {
    switch (page_) {
        case Page::Options: return static_cast<int>(entries_.size());
        case Page::KeyBindings: return kBackItem + 1;  // every action, the pad rows, then BACK
        case Page::ConfirmReset: return 2;         // NO, YES
    }
    return 0;
}

// The first item shown: the keys page scrolls to keep the cursor in sight.
int OptionsScreen::FirstShown() const {
    return std::clamp(cursor_ - (kVisibleItems - 1), 0, std::max(0, ItemCount() - kVisibleItems));
}

OptionsInput OptionsScreen::Key(const std::string& name, const Settings& s) {
    if (!open_) return {};
    if (waiting_ && !OnPadRow()) return CapturedKey(name, s);
    const std::optional<OptionsCommand> c = CommandOfKey(name, s.KeyBindings);
    if (!c) return {};
    return Command(*c, s);
}

OptionsInput OptionsScreen::Button(PadButton b, const Settings& s) {
    if (!open_) return {};
    if (waiting_ && OnPadRow()) return CapturedButton(b, s);
    const std::optional<OptionsCommand> c = CommandOfPadButton(b, s.PadButtons);
    if (!c) return {};
    return Command(*c, s);
}

OptionsInput OptionsScreen::Command(OptionsCommand c, const Settings& s) {
    if (!open_) return {};
    note_.clear();
    if (waiting_) {
        // Only leaving means anything while waiting for a key or a button:
        // it keeps them as they were.
        if (c == OptionsCommand::Leave) {
            waiting_.reset();
            note_ = "NOTHING CHANGED";
        }
        return {};
    }
    const int n = ItemCount();
    if (c == OptionsCommand::Up || c == OptionsCommand::Down) {
        cursor_ = (cursor_ + (c == OptionsCommand::Down ? 1 : n - 1)) % n;
        return {};
    }
    switch (page_) {
        case Page::Options: return OnOptions(c, s);
        case Page::KeyBindings: return OnKeyBindings(c, s);
        case Page::ConfirmReset: return OnConfirm(c, s);
    }
    return {};
}

OptionsInput OptionsScreen::OnOptions(OptionsCommand c, const Settings& s) {
    OptionsInput r;
    const OptionEntry e = Selected();
    const bool hasValue = !EntryValue(s, e, true).empty();
    if (c == OptionsCommand::Leave) {
        open_ = false;
        r.Closed = true;
        return r;
    }
    if (hasValue && (c == OptionsCommand::Left || c == OptionsCommand::Right || c == OptionsCommand::Choose)) {
        r.Values = StepEntry(s, e, c == OptionsCommand::Left ? -1 : 1);
        r.Changed = !(r.Values == s);
        return r;
    }
    if (c != OptionsCommand::Choose) return r;
    switch (e) {
        case OptionEntry::KeyBindings:
            page_ = Page::KeyBindings;
            cursor_ = 0;
            break;
        case OptionEntry::ResetAll:
            page_ = Page::ConfirmReset;
            cursor_ = 0;  // on NO
            break;
        case OptionEntry::Done:
            open_ = false;
            r.Closed = true;
            break;
        default: break;
    }
    return r;
}

OptionsInput OptionsScreen::OnKeyBindings(OptionsCommand c, const Settings& s) {
    const bool onBack = cursor_ == kBackItem;
    if (c == OptionsCommand::Leave || (onBack && c == OptionsCommand::Choose)) {
        page_ = Page::Options;
        const auto at = std::find(entries_.begin(), entries_.end(), OptionEntry::KeyBindings);
        cursor_ = static_cast<int>(at - entries_.begin());
        return {};
    }
    if (onBack) return {};
    const bool pad = OnPadRow();
    const Action a = pad ? PadRowAction(cursor_) : static_cast<Action>(cursor_);
    working_ = pad ? s.PadButtons : s.KeyBindings;
    if (c == OptionsCommand::Right || c == OptionsCommand::Choose) {
        waiting_ = a;
    } else if (pad && !PadButtonRequired(a) && (c == OptionsCommand::Left || c == OptionsCommand::Clear)) {
        // The sound switch can do without a button: cleared at once.
        OptionsInput r;
        r.Values = s;
        r.Values.PadButtons[static_cast<size_t>(a)].clear();
        r.Changed = !(r.Values == s);
        if (r.Changed) note_ = std::string("NO BUTTON FOR ") + InfoOf(a).Label;
        return r;
    } else if (c == OptionsCommand::Left || c == OptionsCommand::Clear) {
        // Cleared, then the first key (or button) pressed is its only one;
        // Esc (or the D-pad) keeps the old ones.
        working_[static_cast<size_t>(a)].clear();
        waiting_ = a;
    }
    return {};
}

OptionsInput OptionsScreen::OnConfirm(OptionsCommand c, const Settings& s) {
    OptionsInput r;
    const bool yes = cursor_ == 1;
    if (c == OptionsCommand::Choose && yes) {
        // Every option of this screen; the board's address, which only the
        // settings file sets, stays.
        r.Values = Settings{};
        r.Values.BoardUrl = s.BoardUrl;
        r.Changed = true;
        note_ = "EVERY OPTION RESET";
    }
    if (c == OptionsCommand::Choose || c == OptionsCommand::Leave) {
        page_ = Page::Options;
        cursor_ = static_cast<int>(std::find(entries_.begin(), entries_.end(), OptionEntry::ResetAll) - entries_.begin());
    }
    return r;
}

OptionsInput OptionsScreen::CapturedKey(const std::string& name, const Settings& s) {
    OptionsInput r;
    note_.clear();
    const Action a = *waiting_;
    if (name == "Esc") {
        waiting_.reset();
        note_ = "NOTHING CHANGED";
        return r;
    }
    return Captured(AddKey(working_, a, name), false, s);
}

OptionsInput OptionsScreen::CapturedButton(PadButton b, const Settings& s) {
    note_.clear();
    // The D-pad cannot be bound (it moves): pressed while waiting, it is the
    // pad's way to keep the buttons as they were, B being a button to bind.
    if (IsDpad(b)) {
        waiting_.reset();
        note_ = "NOTHING CHANGED";
        return {};
    }
    return Captured(AddPadButton(working_, *waiting_, b), true, s);
}

OptionsInput OptionsScreen::Captured(const KeyAdded& added, bool pad, const Settings& s) {
    OptionsInput r;
    note_ = added.Note;
    const bool empty = working_[static_cast<size_t>(*waiting_)].empty();
    if (!added.Changed && empty) return r;  // refused: still waiting, the old ones stand meanwhile
    waiting_.reset();
    r.Values = s;
    (pad ? r.Values.PadButtons : r.Values.KeyBindings) = added.Table;
    r.Changed = !(r.Values == s);
    return r;
}

OptionsInput OptionsScreen::Tap(int x, int y, const Settings& s) {
    if (!open_ || y < kOptionsTop) return {};
    if (waiting_) return Command(OptionsCommand::Leave, s);
    const int row = (y - kOptionsTop) / kOptionsRowHeight;
    if (row < 1 || row >= kOptionsRows) return {};
    const int item = FirstShown() + row - 1;
    if (page_ == Page::ConfirmReset) {
        if (row != 2 && row != 3) return {};
        cursor_ = row - 2;
        return Command(OptionsCommand::Choose, s);
    }
    if (item >= ItemCount()) return {};
    cursor_ = item;
    const bool leftHalf = x < kScreenWidth / 2;
    if (page_ == Page::KeyBindings) {
        if (cursor_ == kBackItem) return Command(OptionsCommand::Choose, s);
        return Command(leftHalf ? OptionsCommand::Clear : OptionsCommand::Right, s);
    }
    if (!EntryValue(s, Selected(), true).empty()) return Command(leftHalf ? OptionsCommand::Left : OptionsCommand::Right, s);
    return Command(OptionsCommand::Choose, s);
}

std::string OptionsScreen::Heading(const Settings& s, bool soundOn) const {
    if (waiting_) {
        if (!note_.empty()) return note_;
        return (OnPadRow() ? "PRESS A BUTTON FOR " : "PRESS A KEY FOR ") + std::string(InfoOf(*waiting_).Label);
    }
    if (!note_.empty()) return note_;
    switch (page_) {
        case Page::ConfirmReset: return "RESET EVERY OPTION?";
        case Page::KeyBindings: {
            if (cursor_ < kBackItem) {
                const std::string all =
                    OnPadRow() ? KeysText(s.PadButtons[static_cast<size_t>(PadRowAction(cursor_))], ReadablePadButtonName)
                               : KeysText(s.KeyBindings[static_cast<size_t>(cursor_)]);
                if (static_cast<int>(all.size()) > kKeysChars) return all;
            }
            return "RIGHT ADDS  LEFT CLEARS";
        }
        case Page::Options: break;
    }
    if (Selected() == OptionEntry::Board && !boardHint_.empty()) return boardHint_;
    if (const OptionRow* row = FindOption(Selected())) {
        if (row->Look == OptionLook::VolumeBar && !soundOn) return "M TURNED THE SOUND OFF";
        if (row->Hint) return row->Hint;
    }
    return "OPTIONS";
}

std::vector<std::string> OptionsScreen::RowTexts(const Settings& s, bool soundOn) const {
    std::vector<std::string> rows;
    switch (page_) {
        case Page::Options:
            for (OptionEntry e : entries_) {
                const std::string label = EntryLabel(e);
                std::string value = EntryValue(s, e, soundOn);
                if (e == OptionEntry::Board) {
                    // Cut to the row, a dot saying there is more (the heading has it all).
                    value = boardValue_;
                    const size_t room = static_cast<size_t>(kRowChars) - label.size() - 1;
                    if (value.size() > room) value = value.substr(0, room - 1) + ".";
                }
                const int gap = std::max(1, kRowChars - static_cast<int>(label.size() + value.size()));
                rows.push_back(value.empty() ? label : label + std::string(static_cast<size_t>(gap), ' ') + value);
            }
            break;
        case Page::KeyBindings:
            for (int item = 0; item < kBackItem; ++item) {
                const bool pad = item >= kActionCount;
                const Action a = pad ? PadRowAction(item) : static_cast<Action>(item);
                const Bindings& table = pad ? s.PadButtons : s.KeyBindings;
                const bool edited = waiting_ && *waiting_ == a && OnPadRow() == pad;
                const std::vector<std::string>& keys = (edited ? working_ : table)[static_cast<size_t>(a)];
                std::string label = (pad ? "PAD " : "") + std::string(InfoOf(a).Label);
                label.resize((kKeysColumn - kLeft) / spritesheet::kGlyphWidth, ' ');
                std::string keysText = pad ? KeysText(keys, ReadablePadButtonName) : KeysText(keys);
                if (static_cast<int>(keysText.size()) > kKeysChars) keysText = keysText.substr(0, kKeysChars - 1) + ".";
                rows.push_back(label + keysText);
            }
            rows.push_back("BACK");
            break;
        case Page::ConfirmReset:
            rows = {"", "NO", "YES"};
            break;
    }
    return rows;
}

void OptionsScreen::Draw(const Game& g, Bitmap& picture, const Settings& s, bool soundOn) const {
    // The paused game, dimmed to a quarter, so the texts stand out.
    for (Colour& c : picture.Pixels) c = (c >> 2) & 0x3F3F3Fu;
    const std::string heading = Heading(s, soundOn);
    Band(picture, 0, kHeadingBand);
    DrawText(g, picture, (picture.Width - TextWidth(heading)) / 2, RowY(0), heading);
    const std::vector<std::string> rows = RowTexts(s, soundOn);
    const int first = page_ == Page::ConfirmReset ? 0 : FirstShown();
    const int cursorRow = page_ == Page::ConfirmReset ? cursor_ + 2 : cursor_ - first + 1;
    Band(picture, cursorRow, waiting_ ? kHeadingBand : kCursorBand);
    for (int i = first; i < static_cast<int>(rows.size()) && i - first < kVisibleItems; ++i) {
        const std::string& t = rows[static_cast<size_t>(i)];
        const int x = page_ == Page::ConfirmReset ? (picture.Width - TextWidth(t)) / 2 : kLeft;
        DrawRow(g, picture, x, RowY(i - first + 1), t);
    }
    // Where the list goes on past the rows shown, signs in the margin under
    // the last row: one pointing down for rows below, one up for rows above.
    if (page_ != Page::ConfirmReset) {
        const int signY = kOptionsMarginTop;
        if (first + kVisibleItems < static_cast<int>(rows.size())) DrawMoreSign(picture, kRight - 11, signY, false);
        if (first > 0) DrawMoreSign(picture, kRight - 27, signY + 5, true);
    }
}
