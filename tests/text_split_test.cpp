// SplitOn and WordsOf against what the streams they stand in for give: the
// pieces std::getline reads and the words >> reads, over texts with the
// edges that differ (separators at either end or doubled, every blank, bytes
// above 127, no text at all).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/text_split.h"

namespace {

std::vector<std::string> GetlinePieces(const std::string& text, char separator) {
    std::istringstream in(text);
    std::vector<std::string> pieces;
    for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> StreamWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

const std::vector<std::string> kTexts = {
    "",
    ",",
    ",,",
    "a",
    "a,",
    ",a",
    "a,,b",
    "a,b,",
    " a , b ,c",
    "one\ntwo\n",
    "one\n\ntwo\n\n",
    "\n",
    "line\r\nnext\r\n",
    "A 1 2\t3\v4\f5\r6\n7  ",
    "   ",
    "\t\n\v\f\r",
    "x\xa0y \xc3\xa9t\xc3\xa9 \x85z",
    std::string("nul\0inside,it", 13),
    "entry 2027-01-04 5000 ABC 2027-01-04 100 7 run-7.keys",
};

TEST(TextSplit, PiecesAreTheOnesGetlineReads) {
    for (const std::string& text : kTexts)
        for (char separator : {',', '\n', '|', ' '})
            EXPECT_EQ(SplitOn(text, separator), GetlinePieces(text, separator))
                << "text '" << text << "' separator '" << separator << "'";
}

TEST(TextSplit, WordsAreTheOnesAStreamReads) {
    for (const std::string& text : kTexts) EXPECT_EQ(WordsOf(text), StreamWords(text)) << "text '" << text << "'";
}

TEST(TextSplit, PiecesKeepWhatIsBetweenTheSeparators) {
    EXPECT_EQ(SplitOn("A c4 | B e4 |", '|'), (std::vector<std::string>{"A c4 ", " B e4 "}));
    EXPECT_EQ(SplitOn("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitOn("", ',').empty());
    EXPECT_EQ(WordsOf("\tentry  7 \r"), (std::vector<std::string>{"entry", "7"}));
    EXPECT_TRUE(WordsOf(" \n ").empty());
}

}  // namespace
