// The browser's link to the online board (board_link.cpp).
#pragma once

class BoardKeep;
class Session;

// Where the page keeps the board's player and sent games: local storage.
BoardKeep* PageBoardKeep();
// From now on the session's board requests go out with fetch; onChange is
// called after each answer (the picture may show something new).
void LinkBoard(Session& session, void (*onChange)());
// Sends what is due now; call after each frame.
void PumpBoard();
// The player asks for the board (a ranked game, the board pages) and none
// is set: the page's own server is asked whether it is one (once).
void FindOwnBoard();
