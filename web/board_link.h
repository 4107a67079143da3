// The browser's link to the online board (board_link.cpp).
#pragma once

#include "host/events/input_event.h"

class BoardKeep;
class Session;

// Where the page keeps the board's player and sent games: local storage.
BoardKeep* PageBoardKeep();
// From now on the session's board requests go out with fetch; onChange is
// called after each answer with what it changed (the picture may show
// something new, a ranked game may have begun).
void LinkBoard(Session& session, void (*onChange)(const SessionUpdate&));
// Sends what is due now; call after each frame.
void PumpBoard();
// A menu entry of the board (a ranked game, the board's pages). With no
// board set, the page's own server is first asked whether it is one (once):
// when it is, the entry is chosen again. The update of the choice.
SessionUpdate ChooseBoardEntry(MenuAction entry);
