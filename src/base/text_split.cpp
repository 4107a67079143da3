// Pieces and words of a text, as described in text_split.h.
#include "base/text_split.h"

std::vector<std::string> SplitOn(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(pos));
            break;
        }
        pieces.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return pieces;
}

namespace {

// The blanks of the "C" locale, which a stream's >> skips.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}
