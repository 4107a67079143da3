// The browser build without the online board (make web WEB_BOARD=off): the
// menu's board entries say "NO BOARD SET" and nothing goes to the network.
#include "board_link.h"

#include "host/session/session.h"

namespace {
Session* linked = nullptr;
}  // namespace

BoardKeep* PageBoardKeep() { return nullptr; }
void LinkBoard(Session& session, void (*)(const SessionUpdate&)) { linked = &session; }
void PumpBoard() {}
SessionUpdate ChooseBoardEntry(MenuAction entry) {
    return linked ? linked->Post(input::Chosen(entry)) : SessionUpdate{};
}
