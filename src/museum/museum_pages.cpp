// The museum's sixteen cards: the history of the old hotel multigame, its
// music, the arcade games its subgames echo and the cheats of its 8-bit
// versions. The people, firms and records named here are made up for this
// museum. Lines use only the characters of the bitmap font ("\xB0" is its
// mid-height dot, a hyphen or a bullet) and stay within 27 characters so that
// they fit the screen from x 14.
#include "museum/museum_pages.h"

namespace {

using Page = std::array<const char*, kMuseumShownLines>;

const std::array<Page, kMuseumPages> kPages = {{
    // 0: the welcome card.
    {"WELCOME TO THE DORB TUMBO", "ZUZIVA MUSEUM! COLLECT ALL", "THE CARDS TO SEE SOME NICE",
     "GOODIES ABOUT THIS GREAT", "GAME! ENJOY!", "", "", "", "", ""},
    // 1: who made the old game.
    {"OSKAR BRENDLE CODED THIS", "GREAT MULTIGAME ARCADE IN", "THE EARLY 1984 FOR THE",
     "QUILLFROST SOFTWARE.", "OSKAR WROTE ALSO THE", "WELL\xB0KNOWN MUSICS.", "", "", "", ""},
    // 2: the cassette box cover.
    {"HERE YOU ARE A SHOT OF", "THE ORIGINAL COVER...", "", "", "", "", "", "", "", ""},
    // 3: an in-game screen.
    {"...AND A SHOT OF THE INGAME", "SCREEN...", "", "", "", "", "", "", "", ""},
    // 4: the loading screen.
    {"AFTER LOADING THE INTRO WAS", "THIS GRAY\xB0SHADED SCREEN...", "", "", "", "", "", "", "",
     ""},
    // 5 and 6: the tune that went to the dance charts.
    {"ABOUT THE MUSICS... ONE OF", "THE MUSICS FROM THIS GAME", "WAS REMIXED BY THE PLUMFIZZ",
     "TWINS AS HOTEL HOP HOORAY", "...WHEN IT CLIMBED HIGH IN", "THE DANCE CHARTS A RADIO",
     "HOST ASKED THE DJS WHERE", "PLUMFIZZ TWINS CAME FROM...", "", ""},
    {"DJ RUDI VANTASSEL", "LISTENED THE ORIGINAL MUSIC", "ON AN OLD TAPE AND THEN",
     "FIZZWAX DISCS", "RECORD HAS ADMITTED THAT", "HOTEL HOP HOORAY CONTAINS",
     "ELEMENTS OF MUSIC FROM", "THE GREAT DORB TUMBO!", "", ""},
    // 7: the author's other work.
    {"OSKAR BRENDLE ALSO MADE", "\xB0 PEBBLE PATROL 1983", "\xB0 MOONLIT MOLE 1984",
     "OSKAR COMPOSED A", "LOT OF MUSIC FOR OTHER", "GREAT C64 GAMES LIKE", "FROSTY CAVERNS AND",
     "WIZARD TOWER!", "", ""},
    // 8..11: the arcade games behind the subgames, with a tableau on 9..11.
    {"SOME HISTORY NOW!", "AS YOU KNOW THE GAMES IN", "DORB TUMBO ARE INSPIRED",
     "FROM GREAT ARCADE HITS OF", "THE PAST. LETS HAVE A LOOK", "OF SOME OF THEM... AND LETS",
     "HAVE FUN!", "", "", ""},
    {"...REMEMBER THIS GAME!", "", "", "", "", "", "", "", "YES! ITS A CLONE OF THE",
     "GREAT H.E.R.O.!"},
    {"...THIS ONE IS TOO EASY!", "", "", "", "", "", "", "", "IT SOUNDS LIKE SPACE",
     "INVADERS... OR NOT..."},
    {"..ANOTHER ONE! THIS IS..", "", "", "", "", "", "", "", "YES! YES! A SIMPLIFIED",
     "VERSION OF ARKANOID!"},
    // 12: the dedication.
    {"THATS ALL... DORB TUMBO", "WAS ITSELF A MUSEUM OF", "ALL THE GAMES THAT MADE",
     "THE HISTORY OF VIDEOGAMES.", "THIS REMAKE WANNA BE A", "LITTLE MONUMENT OF THE",
     "MAGIC OF OSKAR BRENDLE.", "OSKAR, THANK YOU!", "", ""},
    // 13: the home computer.
    {"REMEMBER... THIS RULES!", "", "", "", "", "", "", "", "", ""},
    // 14 and 15: the cheats of the 8-bit versions.
    {"NOW SOME CHEATS!", "", "\xB0 ORIGINAL C64 VERSION", "POKE 6813,9 OR", "POKE 9718,496 AND",
     "SYS 3978", "\xB0 CRACKED C64 VERSION", "POKE 7429,0", "", "FOR UNLIMITED LIVES!"},
    {"...MORE CHEATS!", "", "\xB0 ORIGINAL ZX48K VERSION", "POKE 18425,0",
     "\xB0 ORIGINAL MSX VERSION", "POKE &HB27A,X", "", "FOR UNLIMITED LIVES!", "", ""},
}};

}  // namespace

std::array<std::string, kMuseumShownLines> MuseumPageLines(int page) {
    std::array<std::string, kMuseumShownLines> lines{};
    if (page < 0 || page >= kMuseumPages) return lines;
    for (int i = 0; i < kMuseumShownLines; ++i)
        lines[static_cast<size_t>(i)] = kPages[static_cast<size_t>(page)][static_cast<size_t>(i)];
    return lines;
}

std::vector<MuseumTableauSprite> MuseumTableau(int page) {
    switch (page) {
        case 9:  // the jet-pack rescuer between two waving cave folk
            return {{23, 140, 70, 2, 9}, {24, 170, 124, 5, 9}, {25, 100, 124, 5, 9}};
        case 10:  // three invaders over a gun base and its shot
            return {{23, 120, 70, 0, 13},
                    {24, 145, 70, 1, 13},
                    {25, 170, 70, 2, 13},
                    {26, 130, 130, 4, 13},
                    {27, 142, 110, 5, 13}};
        case 11:  // an upright bat and its ball
            return {{23, 190, 70, 5, 14}, {24, 170, 90, 6, 14}};
        default:
            return {};
    }
}
