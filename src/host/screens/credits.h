// The thank-you entries of the About dialog's carousel and the lines of its
// memo. Plain texts, no Qt.
#pragma once

#include <array>
#include <string>

struct CreditEntry {
    std::string RealName;  // a project, group or invented name
    std::string Nickname;  // a nickname or a short quip
    std::string Message;   // one to four sentences of thanks
    std::string Link;      // a web address, or empty
};

constexpr int kCreditTableSize = 16;  // the last entry stays empty
constexpr int kCreditsShown = 15;

// The table as the dialog rebuilds it each time it opens.
std::array<CreditEntry, kCreditTableSize> BuildCredits();

// Opening the box draws the first credit shown with the game's generator
// (so an About opening is part of a run): the live game's and a replay's alike.
struct Game;
int DrawFirstCredit(Game& g);

// The credit's link as a web address to open: blanks and control characters
// at either end left out, http or https with a host only (anything else could
// start a program or open a local file); empty when it is no web address.
std::string WebLinkOf(const std::string& link);

// The memo's five lines: the title, the licence and three credit lines.
std::array<std::string, 5> MemoLines();
