// Opening the game's window the way a player starts it: shown, with the
// keyboard focus, so that keys, pads and the focus pause all reach it.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/game_window.h"

inline std::unique_ptr<GameWindow> OpenActiveWindow(const GameWindowSetup& setup) {
    auto w = std::make_unique<GameWindow>(setup);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}
