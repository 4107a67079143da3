// Cutting text into pieces the way the game's text readers need it: lines or
// comma lists (the pieces std::getline gives) and blank-separated words (the
// words a stream's >> gives). Without streams: a string stream brings the
// whole locale machinery into the browser build, tens of kilobytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces between separators. A separator at the very end of the text
// starts no further piece, so "a,b," and "a,b" both give "a", "b"; "a,,b"
// gives an empty piece between; empty text gives none.
std::vector<std::string> SplitOn(std::string_view text, char separator);

// The words: the runs of characters that are not blanks (space, tab, line
// feed, vertical tab, form feed, carriage return). No words in blank text.
std::vector<std::string> WordsOf(std::string_view text);
