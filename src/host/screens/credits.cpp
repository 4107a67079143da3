// The credit texts. The projects and tools the game is built with are thanked
// by their own names and public addresses; everyone else here is made up.
#include "host/screens/credits.h"

#include <cctype>

#include "state/game.h"

// The bound is kCreditsShown (15), not kCreditTableSize (16), to leave the blank last entry out of
// the draw. The number comes from the game's own generator, so an extra or a missing call here
// changes what the run draws afterwards.
int DrawFirstCredit(Game& g) { return Random(g, kCreditsShown); }

// Trims the ends, then checks the scheme, the host and every remaining character in turn; each
// refusal returns an empty string. The scheme is compared in lower case but returned as written,
// so HTTPS passes and stays in capitals.
std::string WebLinkOf(const std::string& link) {
    // The kept part is [first, last). Both loops stop when the two meet, so an empty or all-blank
    // link leaves an empty text, which the search for "://" then refuses. The casts keep bytes
    // above 0x7F from turning negative where char is signed and being trimmed as blanks.
    size_t first = 0, last = link.size();
    while (first < last && static_cast<unsigned char>(link[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(link[last - 1]) <= ' ') --last;
    const std::string text = link.substr(first, last - first);
    std::string scheme;
    // Everything before the first "://" counts as the scheme, so words in front of a web address
    // make it fail the comparison below. The npos test has to come before colon is used as a
    // length or an offset.
    const size_t colon = text.find("://");
    if (colon == std::string::npos) return {};
    for (char c : text.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return {};
    // Skips the three characters of "://": with https the colon is at 5 and the host starts at 8.
    // If nothing follows, hostStart equals the text's size, which substr accepts, giving an empty
    // host that is refused.
    const size_t hostStart = colon + 3;
    // The host ends at the first slash, question mark or hash, or else with the text. A third
    // slash right after the scheme therefore leaves it empty. A port or user name stays part of
    // it.
    const size_t hostEnd = text.find_first_of("/?#", hostStart);
    const std::string host = text.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A host, and no blank or control character anywhere inside.
    if (host.empty() || host.find('@') == 0) return {};
    // Covers the path and query as well as the host, so one space in the path refuses the whole
    // link. Reading the bytes as unsigned lets UTF-8 letters through.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7F) return {};
    return text;
}

// A new entry goes before the blank one, with both size constants raised by one. That also changes
// the bound DrawFirstCredit passes to the generator.
std::array<CreditEntry, kCreditTableSize> BuildCredits() {
    // Adjacent literals are joined with nothing between them, so each piece of a message needs its
    // own space at the break.
    return {{
        {"The Qt Project", "Windows, keys and timers",
         "Every window, every key press and every tick of the clock in this game goes through Qt. "
         "Thanks for a toolkit that just works on every desktop we tried.",
         "https://www.qt.io"},
        {"CMake", "Builds it, every time",
         "Thanks for turning a heap of source files into a game with one command, and for never "
         "asking which compiler we like best.",
         "https://cmake.org"},
        {"Aunt Fenwicka", "Queen of the lift buttons",
         "She pressed every lift button in the hotel twice and found the floor that was not "
         "there. Thanks for the tea, the biscuits and the bug reports written on napkins.",
         ""},
        {"GoogleTest", "Red, green, repeat",
         "Thousands of little checks run before every change lands. Thanks for catching our "
         "slips long before a player could.",
         "https://github.com/google/googletest"},
        {"Mister Plimsoll", "Ate the last waffle",
         "Played The Turk for a whole weekend and still claims the referee cheats. Thanks for "
         "the high score we are still trying to beat.",
         ""},
        {"The Night Shift", "Coffee, cold pizza, pixels",
         "Three tired painters who drew the hotel one pixel at a time. Thanks for the "
         "wallpaper, the doors and the moustache on the bar keeper.",
         ""},
        {"Debian", "The universal operating system",
         "The machines this game was written, built and tested on run Debian. Thanks for the "
         "packages, the patience and the stable ground under our feet.",
         "https://www.debian.org"},
        {"The GNU Project", "Compiler, linker, shell",
         "The GNU toolchain compiled every line of this game and the GNU tools ran every "
         "script around it. Thanks for the free software it all stands on.",
         "https://www.gnu.org"},
        {"Grumbold Vex", "Professional button masher",
         "Broke two space bars testing the Laser Tumbo. Thanks for the sore thumbs and the "
         "honest opinions, most of which we cannot print here.",
         ""},
        {"GNU Make", "make run, make test",
         "Two short words start the game or check all of it. Thanks for decades of "
         "knowing what to rebuild and what to leave alone.",
         "https://www.gnu.org"},
        {"Zippy Longsocks", "Still lost in the museum",
         "Walked into the museum on day one and has not been seen since. If you meet him on "
         "page sixteen, tell him dinner is ready.",
         ""},
        {"Liberation Fonts", "Letters for this very box",
         "The words you are reading now are set in Liberation type. Thanks for fonts that "
         "anyone may use, share and improve.",
         "https://github.com/liberationfonts"},
        {"X.Org Foundation", "Pixels without a monitor",
         "Every screenshot of this game was first taken on a screen that does not exist, "
         "thanks to the X server and its virtual frame buffer.",
         "https://www.x.org"},
        {"ImageMagick", "Crop, scale, compare",
         "Thanks for cutting, zooming and comparing thousands of frames while we hunted for "
         "the one pixel that was wrong.",
         "https://imagemagick.org"},
        {"freedesktop.org", "Menus, icons and fonts",
         "Thanks for the shared rules that put this game in your menu with its own little "
         "icon, and for fontconfig, which finds a face for every word here.",
         "https://www.freedesktop.org"},
        {},
    }};
}

// The size is fixed at five: a sixth line would not compile, while a removed one would silently
// leave an empty string at the end.
std::array<std::string, 5> MemoLines() {
    return {
        "Dorb Tumbo Zuziva",
        "Free under the MIT licence: use it, change it, share it.",
        "Code and rooms: the Dorb Tumbo crew",
        "Pixels: the Night Shift painters",
        "No guests were harmed in the making of this hotel.",
    };
}
