// The game events of one frame: what happened that a front end may want to
// react to (a sound, a rumble). The frame step starts a fresh list before the
// scene's steps run and seals it at the end; the scenes add to it with
// RaiseEvent. The list never
// changes what the game does: no rule reads it.
#pragma once

#include <array>
#include <cstdint>

// Every event, with the name it has in the simulator's trace. One list, so
// the enum and the names cannot drift apart.
#define DORB_GAME_EVENTS(X)                                                        \
    /* the hotel */                                                                \
    X(Step) X(Jump) X(Land) X(LiftMove) X(LiftArrive) X(DoorOpen) X(DoorEnter)     \
    X(Caught) X(Ready) X(GameOver) X(NewBestScore) X(ScoreAdded) X(TitleShown)      \
    X(AllDoorsUsed)                                                                \
    /* what every subgame shares */                                                \
    X(SubgameSetUp) X(TimerLastSeconds) X(TimeUp)                                  \
    /* The Turk */                                                                 \
    X(TurkForkShot) X(TurkCatch) X(TurkBin) X(TurkKnocked)                         \
    /* Star Dust */                                                                \
    X(StarDustFire) X(StarDustBurst) X(StarDustCrash)                              \
    /* The Reflex */                                                               \
    X(ReflexPaddle) X(ReflexBounce)                                                \
    /* Wild Waffers */                                                             \
    X(WaffersFire) X(WaffersHit) X(WaffersCrash)                                   \
    /* Res Q */                                                                    \
    X(ResQRescue) X(ResQAllSaved) X(ResQCrash)                                     \
    /* 99 Red Balloons */                                                          \
    X(BalloonsGrab) X(BalloonsPop) X(BalloonsGirl) X(BalloonsFall)                 \
    /* Eggie Chuck */                                                              \
    X(EggieEgg) X(EggieNewSet) X(EggieCaught)                                      \
    /* Jay Walk */                                                                 \
    X(JayWalkGirl) X(JayWalkRunOver)                                               \
    /* Laser Tumbo */                                                              \
    X(LaserFire) X(LaserHit) X(LaserWave) X(LaserMarch)                            \
    /* Hills Are Alive */                                                          \
    X(HillsFire) X(HillsHit)                                                       \
    /* Outland */                                                                  \
    X(OutlandFire) X(OutlandHit)                                                   \
    /* The Wall */                                                                 \
    X(WallStep) X(WallCrash)                                                       \
    /* Wipe Out */                                                                 \
    X(WipeOutBounce) X(WipeOutPaddle) X(WipeOutBrick) X(WipeOutUncharged)          \
    /* Scout */                                                                    \
    X(ScoutPad) X(ScoutWave) X(ScoutCrash)                                         \
    /* the bar */                                                                  \
    X(BarServe) X(BarDrink) X(BarDrunkStep) X(BarFall)                             \
    /* the side rooms */                                                           \
    X(RoomFlush) X(RoomVacuum) X(RoomDrip) X(RoomSnore) X(RoomNightmare)           \
    /* the museum and the About dialog */                                          \
    X(MuseumCard) X(CheatAccepted)                                                 \
    /* the hotel's music: play has come (back) into the hotel */                   \
    X(HotelShown)

enum class GameEvent : uint8_t {
    None = 0,  // never raised; the list's empty value
#define DORB_EVENT_ENUM(name) name,
    DORB_GAME_EVENTS(DORB_EVENT_ENUM)
#undef DORB_EVENT_ENUM
    Count  // not an event: the number of codes above, None included
};

constexpr int kGameEventCount = static_cast<int>(GameEvent::Count);

// The event's name as the trace writes it ("Jump", "DoorOpen"); "None" for
// None and "?" for a code outside the list.
constexpr const char* GameEventName(GameEvent e) {
    constexpr const char* kNames[] = {
        "None",
#define DORB_EVENT_NAME(name) #name,
        DORB_GAME_EVENTS(DORB_EVENT_NAME)
#undef DORB_EVENT_NAME
    };
    const int i = static_cast<int>(e);
    return i >= 0 && i < kGameEventCount ? kNames[i] : "?";
}

// A fixed-size list, so that raising an event never allocates. A frame has
// only a handful of events; any beyond the capacity are counted and dropped.
// Events raised between two frames (a cheat typed into the About dialog, a
// simulator poke) are kept for the next frame: the frame step only empties a
// list that a finished frame has sealed.
struct FrameEvents {
    static constexpr int kCapacity = 32;
    std::array<GameEvent, kCapacity> Items{};
    int Count = 0;
    int Dropped = 0;
    bool Sealed = false;  // a finished frame's list: the next Add or frame starts afresh

    const GameEvent* begin() const { return Items.data(); }
    const GameEvent* end() const { return Items.data() + Count; }
    void Clear() { Count = 0; Dropped = 0; Sealed = false; }
    // The start of a frame: keeps what was raised since the last frame ended.
    void BeginFrame() {
        if (Sealed) Clear();
    }
    void Seal() { Sealed = true; }
    void Add(GameEvent e) {
        if (Sealed) Clear();
        if (Count < kCapacity) Items[static_cast<size_t>(Count++)] = e;
        else ++Dropped;
    }
};
