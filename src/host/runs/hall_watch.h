// What the hall of fame follows of the live run from frame to frame, kept in
// save states (host/session_hall.h watches the run with it).
#pragma once

#include <cstdint>
#include <string>

#include "state/game.h"

// What the hall follows of the live run between frames: the daily
// challenge's day and whether its game is still to come, and the game being
// played (begun in the day's run, a cheat mode on at some moment). Part of a
// save state, so a state loaded goes on as the run it was taken in.
struct HallWatch {
    std::string DailyDay;             // the last daily challenge's day (YYYY-MM-DD); empty: none
    bool DailyPending = false;        // the day's run has not begun its game yet
    int32_t LastScene = kSceneTitle;  // the live game's scene after the last frame
    bool Cheated = false;             // a cheat mode was on at some moment of the game
    bool GameDaily = false;           // the game being played is the day's

    // The fields a save state keeps (state/state_io.h); w: this struct,
    // const or not.
    template <class Io, class W>
    static void StateFields(Io& io, W& w) {
        io.Text(w.DailyDay, 10);
        io(w.DailyPending);
        io(w.LastScene);
        io(w.Cheated);
        io(w.GameDaily);
    }
};
// Whether a watch read from a save state is one this version makes.
bool HallWatchFits(const HallWatch& w);
