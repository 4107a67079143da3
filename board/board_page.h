// The board page served at /board: one HTML file with its script, built
// into the program from board/page/board.html.
#pragma once

#include <string>

const std::string& BoardPageHtml();
