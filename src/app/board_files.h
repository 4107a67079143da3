// Where the desktop keeps the board's player and sent games: two files in
// the settings folder, board-player.json and board-games.json, each written
// whole through a temporary file and readable and writable by their owner
// only (mode 0600 from the moment they exist): the player's file holds the
// token.
#pragma once

#include <QString>

#include <memory>

#include "host/board/board_client.h"

// The files in folder (the settings file's folder); an empty folder keeps
// nothing (memory only).
std::unique_ptr<BoardKeep> BoardFiles(const QString& folder);
QString BoardFileName(BoardKept what);
