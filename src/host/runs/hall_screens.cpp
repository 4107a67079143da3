// The hall page and the initials entry: their input and their drawing.
#include "host/runs/hall_screens.h"

#include <algorithm>
#include <cstring>

#include "base/sheet_layout.h"
#include "render/render.h"

namespace {

// Runs and draws two pages over the dimmed title picture: a letter entry, for initials or a board
// name, and the hall's two tables. InitialsEntry is set up by Open or OpenName, then edited
// through Command, Letter and Tap until Command closes it. HallPage holds pointers into a Hall,
// taken by Refresh, and its Command tells through a Choice which entry to watch and whether the
// page closed. Taps set the cursor and go through the same commands as keys, so both follow one
// set of rules. Drawing only reads this state.
constexpr Colour kHeadingBand = Rgb(110, 0, 0);
constexpr Colour kCursorBand = Rgb(0, 0, 150);
constexpr Colour kArrow = Rgb(0xff, 0xff, 0xff);
constexpr Colour kArrowEdge = Rgb(0x22, 0x20, 0x34);
constexpr int kGlyphW = spritesheet::kGlyphWidth;
constexpr int kGlyphH = spritesheet::kGlyphHeight;

int TextWidth(const std::string& t) { return kGlyphW * static_cast<int>(t.size()); }

void Fill(Bitmap& picture, int x, int y, int w, int h, Colour c) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) picture.Set(px, py, c);
}

void Centred(const Game& g, Bitmap& picture, int y, const std::string& text) {
    DrawText(g, picture, (picture.Width - TextWidth(text)) / 2, y, text);
}

void Heading(const Game& g, Bitmap& picture, const std::string& text) {
    Fill(picture, 0, 1, picture.Width, kGlyphH + 2, kHeadingBand);
    Centred(g, picture, 2, text);
}

// A small triangle pointing up or down, centred at x.
void Arrow(Bitmap& picture, int x, int y, bool up) {
    constexpr int kRows = 8;
    // An upward arrow widens by one pixel a side with each row: row 0 is edge, white, edge, and
    // row 7 is 17 pixels of edge colour, the base. A downward one runs the same rows in reverse.
    for (int r = 0; r < kRows; ++r) {
        const int half = up ? r : kRows - 1 - r;
        for (int dx = -half - 1; dx <= half + 1; ++dx) {
            const bool edge = dx == -half - 1 || dx == half + 1 || (up ? r == kRows - 1 : r == 0);
            picture.Set(x + dx, y + r, edge ? kArrowEdge : kArrow);
        }
    }
}

std::string RightAligned(const std::string& t, size_t width) {
    // The size is compared first because width - t.size() is unsigned and would wrap for a longer
    // text, which is returned uncut. "7" at width 2 becomes " 7".
    return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

}  // namespace

std::string FontDate(const std::string& day) {
    std::string t = day;
    std::replace(t.begin(), t.end(), '-', '.');
    return t;
}

// May replace the caller's bitmap when its size differs from the screen's. The dimming shifts all
// three colour channels at once, and the mask clears the bits that slid over from the channel
// above: 0xFF0000 becomes 0x3FC000 and then 0x3F0000.
void DrawHallBackdrop(const Game& g, Bitmap& picture) {
    const SheetRect r = backsheet::kTitleBackdrop;
    // The picture's own room when it has the screen's size: the backdrop
    // covers all of it.
    if (picture.Width != kScreenWidth || picture.Height != kScreenHeight) picture = Bitmap(kScreenWidth, kScreenHeight);
    CopyBlock(*g.BackSheet, r.X, r.Y, kScreenWidth, kScreenHeight, picture, 0, 0);
    // Dimmed to a quarter, so the texts stand out.
    for (Colour& c : picture.Pixels) c = (c >> 2) & 0x3F3F3Fu;
}

void DrawTextScaled(const Game& g, Bitmap& picture, int x, int y, const std::string& text, int scale) {
    // The text is first drawn at normal size into a bitmap of its own, so each of its pixels can
    // be read back and enlarged.
    Bitmap small(TextWidth(text), kGlyphH);
    DrawText(g, small, 0, 0, text);
    for (int sy = 0; sy < small.Height; ++sy)
        for (int sx = 0; sx < small.Width; ++sx) {
            const Colour c = small.At(sx, sy);
            // Black counts as background and is skipped, so a cursor band or the backdrop shows
            // between the strokes. Any other pixel becomes a square of scale by scale.
            if (c != kBlack) Fill(picture, x + sx * scale, y + sy * scale, scale, scale, c);
        }
}

// ---- initials entry ----------------------------------------------------------

namespace {

// The letters an entry offers; '.' is a blank.
const char* InitialsEntryLetters(bool name) { return name ? kNameLetters : kInitialsLetters; }

// Falls back to the first letter for a character not in the list. c is tested too because strchr
// finds the terminating zero, whose index would be one past the last letter.
int LetterIndexIn(const char* letters, char c) {
    const char* p = std::strchr(letters, c);
    return p && c ? static_cast<int>(p - letters) : 0;
}

// Where box i (the end mark at i == length) of an entry stands.
int BoxX(bool name, int i) { return name ? kNameBoxX + kNameBoxWidth * i + (i == kBoardNameLength ? 6 : 0) : kInitialsBoxX[i]; }
int BoxWidth(bool name, bool end) {
    // A name box is two pixels narrower than the step from one box to the next, which leaves a gap
    // between neighbours.
    if (name) return end ? kNameEndWidth : kNameBoxWidth - 2;
    return end ? kInitialsEndWidth : kInitialsBoxWidth;
}

}  // namespace

void InitialsEntry::OpenName(const std::string& offered, const std::string& problem) {
    open_ = true;
    name_ = true;
    left_ = false;
    problem_ = problem;
    letters_ = std::string(kBoardNameLength, '.');
    // Characters keep their positions: one the board does not take leaves a blank in its box and
    // does not pull the rest forward. Anything past the last box is dropped.
    for (size_t i = 0; i < offered.size() && i < letters_.size(); ++i)
        if (offered[i] != ' ' && std::strchr(kNameLetters, offered[i])) letters_[i] = offered[i];
    // Only an empty offer starts with an A. An offer made up of unusable characters opens as all
    // blanks.
    if (offered.empty()) letters_[0] = 'A';
    cursor_ = 0;
}

std::string InitialsEntry::Name() const {
    // Gives an empty name for an initials entry and after the player has left the name entry, so a
    // caller can tell giving up from finishing.
    if (!name_ || left_) return {};
    std::string out;
    // Blanks inside a name stay and those at either end go, so the boxes ".AB.C....." give "AB C".
    for (const char c : letters_) out += c == '.' ? ' ' : c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

void InitialsEntry::Open(int32_t score, int rank, const std::string& offered, const std::string& day) {
    open_ = true;
    name_ = false;
    left_ = false;
    problem_.clear();
    // The fallback also keeps letters_ at exactly kInitialsLength characters, which the indexing
    // by cursor_ relies on.
    letters_ = ValidInitials(offered) ? offered : "AAA";
    cursor_ = 0;
    score_ = score;
    rank_ = rank;
    day_ = day;
}

// Returns true only for the command that closes the entry, by choosing END or by leaving; edits
// and cursor moves return false.
bool InitialsEntry::Command(OptionsCommand c) {
    if (!open_) return false;
    const int length = Length();
    const char* letters = InitialsEntryLetters(name_);
    const int count = static_cast<int>(std::strlen(letters));
    switch (c) {
        case OptionsCommand::Up:
        case OptionsCommand::Down:
            if (cursor_ < length) {
                // Down is a step of count - 1 forward, which modulo count is one back without a
                // negative remainder. With the 27 initials letters, Down from A gives (0 + 26) %
                // 27 = 26, the blank.
                const int step = c == OptionsCommand::Up ? 1 : count - 1;
                letters_[static_cast<size_t>(cursor_)] =
                    letters[(LetterIndexIn(letters, letters_[static_cast<size_t>(cursor_)]) + step) % count];
            }
            return false;
        case OptionsCommand::Left: cursor_ = std::max(0, cursor_ - 1); return false;
        // The cursor may stand at length, one past the last letter, which is the END mark. That is
        // why each access to letters_ by cursor_ is guarded by cursor_ < length.
        case OptionsCommand::Right: cursor_ = std::min(length, cursor_ + 1); return false;
        case OptionsCommand::Clear:
            // Works like a backspace: it blanks the box under the cursor and steps left. On END
            // there is nothing to blank, so it only steps back onto the last letter.
            if (cursor_ < length) letters_[static_cast<size_t>(cursor_)] = '.';
            cursor_ = std::max(0, cursor_ - 1);
            return false;
        case OptionsCommand::Choose:
            if (cursor_ < length) {
                ++cursor_;
                return false;
            }
            // A name too short for the board is not sent: the entry stays.
            if (name_ && Name().size() < static_cast<size_t>(kBoardNameLeast)) {
                // The length is that of the trimmed name, so blanks at the ends do not count but
                // inner ones do. The message stays until the entry is opened again.
                problem_ = "AT LEAST 3 LETTERS";
                return false;
            }
            open_ = false;
            return true;
        case OptionsCommand::Leave:
            open_ = false;
            // Leaving gives up a name, and Name() then returns nothing. Initials have no such way
            // out: the entry closes with the letters as they stand.
            left_ = name_;
            return true;
    }
    return false;
}

bool InitialsEntry::Letter(char c) {
    if (c == ' ') c = '.';
    // The zero character is refused by its own test because strchr would find it at the end of the
    // list.
    if (!open_ || cursor_ >= Length() || !c || !std::strchr(InitialsEntryLetters(name_), c)) return false;
    letters_[static_cast<size_t>(cursor_)] = c;
    // Typing the last letter puts the cursor on END but does not close the entry; that still takes
    // a Choose, which leaves time to correct it.
    ++cursor_;
    return false;
}

bool InitialsEntry::Tap(int x, int y) {
    if (!open_) return false;
    const int length = Length();
    const int height = name_ ? kNameHeight : kInitialsHeight;
    // One pixel on either side makes up for the gap between name boxes, so neighbouring boxes meet
    // without overlapping. Where a tap could fit two boxes, the loop takes the left one.
    const int slack = name_ ? 1 : 5;
    for (int i = 0; i <= length; ++i) {
        const int left = BoxX(name_, i);
        if (x < left - slack || x >= left + BoxWidth(name_, i == length) + slack) continue;
        if (i == length) {
            // The END mark accepts taps up to 25 pixels above and below the letter area. Outside
            // that the tap is ignored and the cursor stays where it was.
            if (y < kInitialsTop - 25 || y >= kInitialsTop + height + 25) return false;
            // The cursor has to be on END first, because Choose on a letter would only move on by
            // one box.
            cursor_ = i;
            return Command(OptionsCommand::Choose);
        }
        // Above a letter raises it, below lowers it, on it picks it.
        cursor_ = i;
        if (y >= kInitialsTop - 30 && y < kInitialsTop) Command(OptionsCommand::Up);
        else if (y >= kInitialsTop + height && y < kInitialsTop + height + 30)
            Command(OptionsCommand::Down);
        return false;
    }
    return false;
}

void InitialsEntry::Draw(const Game& g, Bitmap& picture) const {
    DrawHallBackdrop(g, picture);
    if (name_) {
        Heading(g, picture, "YOUR NAME FOR THE BOARD");
        Centred(g, picture, 30, "3 TO 10 LETTERS OR FIGURES");
        if (!problem_.empty()) Centred(g, picture, 52, problem_);
        for (int i = 0; i < kBoardNameLength; ++i) {
            const int x = BoxX(true, i);
            // The band is painted before the letter, since later drawing covers earlier; the other
            // way round it would hide the letter.
            if (i == cursor_) Fill(picture, x - 1, kInitialsTop - 3, kNameBoxWidth - 2, kNameHeight + 6, kCursorBand);
            const char c = letters_[static_cast<size_t>(i)];
            // A blank is shown as the font's 0xB0 glyph, so an empty box can still be seen.
            DrawTextScaled(g, picture, x, kInitialsTop, std::string(1, c == '.' ? '\xB0' : c), 2);
            Arrow(picture, x + 10, kInitialsTop - 16, true);
            Arrow(picture, x + 10, kInitialsTop + kNameHeight + 8, false);
        }
        const int ex = BoxX(true, kBoardNameLength);
        if (cursor_ == kBoardNameLength) Fill(picture, ex - 2, kInitialsTop + 7, kNameEndWidth, 26, kCursorBand);
        DrawText(g, picture, ex + 2, kInitialsTop + 10, "END");
        Centred(g, picture, 180, "UP OR DOWN CHANGES A LETTER");
        Centred(g, picture, 202, "FIRE MOVES ON  ESC GIVES UP");
        return;
    }
    Heading(g, picture, day_.empty() ? "YOU ARE IN THE HALL OF FAME" : "A DAILY BEST " + FontDate(day_));
    Centred(g, picture, 30, "SCORE " + std::to_string(score_) + "  PLACE " + std::to_string(rank_));
    Centred(g, picture, 52, "ENTER YOUR INITIALS");
    for (int i = 0; i < kInitialsLength; ++i) {
        const int x = kInitialsBoxX[i];
        if (i == cursor_) Fill(picture, x - 3, kInitialsTop - 3, kInitialsBoxWidth, kInitialsHeight + 6, kCursorBand);
        const char c = letters_[static_cast<size_t>(i)];
        DrawTextScaled(g, picture, x + 2, kInitialsTop, std::string(1, c == '.' ? '\xB0' : c), 3);
        Arrow(picture, x + kInitialsBoxWidth / 2 - 3, kInitialsTop - 16, true);
        Arrow(picture, x + kInitialsBoxWidth / 2 - 3, kInitialsTop + kInitialsHeight + 8, false);
    }
    const int ex = kInitialsBoxX[kInitialsLength];
    if (cursor_ == kInitialsLength) Fill(picture, ex - 3, kInitialsTop + 7, kInitialsEndWidth, 46, kCursorBand);
    DrawTextScaled(g, picture, ex, kInitialsTop + 10, "END", 2);
    Centred(g, picture, 180, "UP OR DOWN CHANGES A LETTER");
    Centred(g, picture, 202, "FIRE MOVES ON  END FINISHES");
}

// ---- hall page ---------------------------------------------------------------

void HallPage::Open(const Hall& hall, const std::string& today, bool attract) {
    open_ = true;
    attract_ = attract;
    framesLeft_ = kHallAttractFrames;
    // Column and row are reset before Refresh, which clamps the row against the table of the
    // current column.
    column_ = 0;
    row_ = 0;
    Refresh(hall, today);
    // Only the day's table has games yet: the cursor starts there.
    if (main_.empty() && !daily_.empty()) column_ = 1;
}

// Both lists point into hall.Entries, so this must run again after that hall is reloaded or saved
// to, and before the page is next used.
void HallPage::Refresh(const Hall& hall, const std::string& today) {
    today_ = today;
    main_ = HallTable(hall, "");
    // An empty day means the main table to HallTable, so without this test the daily column would
    // repeat the main one.
    daily_ = today.empty() ? std::vector<const HallEntry*>{} : HallTable(hall, today);
    const int rows = static_cast<int>(Rows(column_).size());
    // The inner max keeps the upper bound at 0 for an empty table; std::clamp requires it not to
    // lie below the lower one.
    row_ = std::clamp(row_, 0, std::max(0, rows - 1));
}

const HallEntry* HallPage::Selected() const {
    const auto& rows = Rows(column_);
    // An empty table leaves row_ at 0, which is not below its size, so nothing is selected.
    return row_ < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row_)] : nullptr;
}

HallPage::Choice HallPage::Command(OptionsCommand c) {
    Choice choice;
    if (!open_) return choice;
    const int rows = static_cast<int>(Rows(column_).size());
    switch (c) {
        case OptionsCommand::Up: row_ = std::max(0, row_ - 1); break;
        case OptionsCommand::Down: row_ = std::min(std::max(0, rows - 1), row_ + 1); break;
        case OptionsCommand::Left:
        case OptionsCommand::Right:
            column_ = c == OptionsCommand::Left ? 0 : 1;
            // The other table may be shorter: moving from the eighth main place to a day with five
            // games lands on the fifth.
            row_ = std::clamp(row_, 0, std::max(0, static_cast<int>(Rows(column_).size()) - 1));
            break;
        case OptionsCommand::Choose:
            // On an empty table there is nothing to watch, so the page stays open and the returned
            // Choice is empty.
            choice.Watch = Selected();
            if (choice.Watch) {
                open_ = false;
                choice.Closed = true;
            }
            break;
        case OptionsCommand::Leave:
            open_ = false;
            choice.Closed = true;
            break;
        case OptionsCommand::Clear: break;
    }
    return choice;
}

HallPage::Choice HallPage::Tap(int x, int y) {
    if (!open_) return {};
    const int column = x < kHallColumnWidth ? 0 : 1;
    // Integer division rounds toward zero, so a tap just above the first row also gives row 0. The
    // test of y in the next line keeps it from choosing that entry.
    const int row = (y - kHallRowsTop) / kHallRowHeight;
    if (y >= kHallRowsTop && row < static_cast<int>(Rows(column).size())) {
        column_ = column;
        row_ = row;
        return Command(OptionsCommand::Choose);
    }
    // Anywhere else leaves.
    return Command(OptionsCommand::Leave);
}

bool HallPage::StepAttract() {
    if (!Attract()) return false;
    // Counts down one frame a call and returns true just once, on the call that closes the page.
    // Afterwards the caller has to open it again.
    if (--framesLeft_ > 0) return false;
    open_ = false;
    return true;
}

void HallPage::Draw(const Game& g, Bitmap& picture) const {
    DrawHallBackdrop(g, picture);
    Heading(g, picture, "HALL OF FAME");
    DrawText(g, picture, 4, 23, "THE BEST");
    DrawText(g, picture, kHallColumnWidth + 4, 23, "DAILY " + FontDate(today_).substr(5));
    for (int column = 0; column < 2; ++column) {
        const auto& rows = Rows(column);
        // Every place of a table is drawn, filled or not, so the loop runs to the table's full
        // size and each use of rows checks i against the games really there.
        const int size = column ? kDailyHallSize : kHallSize;
        const int left = column * kHallColumnWidth;
        for (int i = 0; i < size; ++i) {
            const int y = kHallRowsTop + i * kHallRowHeight;
            // No cursor is shown while the page runs by itself, nor on an empty place.
            if (!attract_ && column == column_ && i == row_ && i < static_cast<int>(rows.size()))
                Fill(picture, left, y - 1, kHallColumnWidth, kHallRowHeight, kCursorBand);
            std::string t = RightAligned(std::to_string(i + 1), 2) + " ";
            if (i < static_cast<int>(rows.size())) {
                const HallEntry& e = *rows[static_cast<size_t>(i)];
                std::string initials = e.Initials;
                // Works on a copy, so the stored initials keep their '.' while the screen shows
                // the blank glyph.
                std::replace(initials.begin(), initials.end(), '.', '\xB0');
                t += initials + " " + RightAligned(std::to_string(e.Score), 7);
            } else {
                t += "\xB0\xB0\xB0";
            }
            DrawText(g, picture, left + 2, y - 3, t);
        }
    }
    // The chosen row's day and how to watch it.
    const HallEntry* e = Selected();
    std::string foot;
    if (attract_) foot = "PUSH FIRE TO START";
    else if (e) foot = FontDate(e->Date) + "  FIRE WATCHES";
    else foot = "NO GAMES YET  ESC LEAVES";
    Centred(g, picture, 206, foot);
}
