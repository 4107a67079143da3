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

// The memo's five lines: the title, the licence and three credit lines.
std::array<std::string, 5> MemoLines();
