// The hall of fame's two screens, drawn by the host in the game's font over
// the game's title backdrop (dimmed), into a picture, never into the game's
// screen: the hall page (the ten best games beside the day's best, each one
// watchable) and the arcade-style entry of three initials after a game that
// enters a table.
//
// Both take the options screen's commands (options_screen.h), so no binding
// locks a player out: the arrow keys, Return, Enter and Esc always work, the
// D-pad, A, B and Start on a pad, and the player's own keys for the moves and
// fire; and taps or clicks at screen points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "host/runs/hall.h"
#include "host/screens/options_screen.h"
#include "state/game.h"

// Three letters chosen one at a time: up and down change the letter under
// the cursor, left and right move it, fire moves on to the next letter and,
// on the end mark, finishes; Esc (B, Start) finishes with the letters shown.
// The same entry takes the player's name for the online board: up to
// kBoardNameLength of A-Z, 0-9 and blank, at least kBoardNameLeast of them
// not blank; there Esc gives up.
class InitialsEntry {
public:
    // offered: the initials shown first (the last ones entered); day: a daily
    // challenge's day, or empty.
    void Open(int32_t score, int rank, const std::string& offered, const std::string& day);
    // The board's name entry: offered, the name shown first; problem, a line
    // saying why the last name was not taken (empty the first time).
    void OpenName(const std::string& offered, const std::string& problem);
    bool ForName() const { return name_; }
    // The name entered (blanks trimmed); empty when the entry was left.
    std::string Name() const;
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    // True when the entry finished with this input (Initials() are the choice).
    bool Command(OptionsCommand c);
    // A letter key typed: it becomes the letter under the cursor, which moves on.
    bool Letter(char c);
    bool Tap(int x, int y);
    void Draw(const Game& g, Bitmap& picture) const;

    const std::string& Initials() const { return letters_; }
    int Cursor() const { return cursor_; }  // 0..Length()-1 a letter, Length() the end mark
    int Length() const { return static_cast<int>(letters_.size()); }
    int32_t Score() const { return score_; }
    const std::string& Day() const { return day_; }

private:
    friend struct SessionStateAccess;
    bool open_ = false;
    std::string letters_ = "AAA";
    int cursor_ = 0;
    int32_t score_ = 0;
    int rank_ = 0;
    std::string day_;
    bool name_ = false;
    bool left_ = false;  // the name entry was given up
    std::string problem_;
};

// The hall page: the main table on the left, the day's best on the right.
// Up and down choose a row, left and right the table, fire (a click or a
// tap on a row) watches it, Esc leaves. In the attract loop it stands alone
// for a while and any key ends it.
class HallPage {
public:
    struct Choice {
        bool Closed = false;
        const HallEntry* Watch = nullptr;  // the entry to watch (valid until the hall changes)
    };
    void Open(const Hall& hall, const std::string& today, bool attract);
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    bool Attract() const { return open_ && attract_; }
    // Re-reads the rows (after a save of another copy).
    void Refresh(const Hall& hall, const std::string& today);
    Choice Command(OptionsCommand c);
    Choice Tap(int x, int y);
    // One frame of the attract loop; true when its time is up.
    bool StepAttract();
    void Draw(const Game& g, Bitmap& picture) const;

    int Column() const { return column_; }
    int Row() const { return row_; }
    const std::vector<const HallEntry*>& Rows(int column) const { return column ? daily_ : main_; }
    const std::string& Today() const { return today_; }

private:
    const HallEntry* Selected() const;
    bool open_ = false;
    bool attract_ = false;
    int framesLeft_ = 0;
    int column_ = 0;
    int row_ = 0;
    std::vector<const HallEntry*> main_, daily_;
    std::string today_;
};

// How long the hall page stands in the attract loop.
constexpr int kHallAttractFrames = 10 * 30;

// Screen geometry of the hall page's rows, for taps and tests.
constexpr int kHallRowsTop = 44;
constexpr int kHallRowHeight = 16;
constexpr int kHallColumnWidth = 145;
// Of the initials entry: the letters' boxes and the end mark.
constexpr int kInitialsTop = 90;
constexpr int kInitialsHeight = 60;
constexpr int kInitialsBoxX[4] = {35, 85, 135, 195};
constexpr int kInitialsBoxWidth = 40;
constexpr int kInitialsEndWidth = 64;
// Of the name entry: ten smaller boxes and a smaller end mark.
constexpr int kBoardNameLength = 10;
constexpr int kBoardNameLeast = 3;
constexpr int kNameBoxX = 8;
constexpr int kNameBoxWidth = 24;
constexpr int kNameHeight = 40;
constexpr int kNameEndWidth = 34;
constexpr const char* kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";

// The game's title backdrop, dimmed, as the background of the host's pages.
void DrawHallBackdrop(const Game& g, Bitmap& picture);
// Text in the game's font, each pixel drawn as a scale x scale block.
void DrawTextScaled(const Game& g, Bitmap& picture, int x, int y, const std::string& text, int scale);
// A date YYYY-MM-DD as the font writes it (it has no dash): YYYY.MM.DD.
std::string FontDate(const std::string& day);
