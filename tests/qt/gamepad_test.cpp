// Gamepads, played with SDL's virtual game controllers (real device-added,
// button, axis and device-removed events without any hardware): buttons and
// stick positions to the five flags, plugging and pulling pads while
// playing, several pads at once, the mapping files, and in the window the
// pad together with the keyboard, Back for the pause and Start for the menu
// steered with the D-pad and A; every button's press by SDL's name, fire on
// the bound buttons, a button bound on the options screen from the pad, and
// pads plugged and pulled while the game is paused, in the menu or behind
// the About dialog.
#ifdef DORB_HAVE_SDL2

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "about/about_dialog.h"
#include "app/gamepads.h"
#include "active_window.h"
#include "app/game_window.h"

namespace {

// A game controller that exists only inside SDL. Its buttons and axes are
// numbered as SDL's controller buttons and axes, so SDL's own mapping for it
// reads them one for one.
class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Test pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        // pid.codes' test product: a GUID from a vendor and product, as a
        // real pad has, which mappings can name.
        desc.vendor_id = 0x1209;
        desc.product_id = 0x0001;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    void Set(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    // A trigger pulled to `value` of 0..32767 as SDL's controller reports it:
    // SDL maps the virtual axis's whole range onto the trigger's.
    void Trigger(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::clamp(2 * value - 32768, -32768, 32767)));
    }
    void Stick(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    void Rest() {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            SDL_JoystickSetVirtualButton(joystick_, b, 0);
        Stick(0, 0);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    }
    std::string Guid() const {
        char text[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
        return text;
    }
    // Pulled out: whatever it held is let go with it.
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

std::string FlagText(const Keys& k) {
    std::string s;
    if (k.Left) s += 'L';
    if (k.Right) s += 'R';
    if (k.Up) s += 'U';
    if (k.Down) s += 'D';
    if (k.Fire) s += 'F';
    return s.empty() ? "-" : s;
}

// Holds SDL's joystick subsystem for the test's virtual pads, so they
// outlive any window or Gamepads that comes and goes.
struct PadFixture : ::testing::Test {
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

using Button = SDL_GameControllerButton;

TEST_F(PadFixture, ButtonsAndStickPositionsGiveTheFiveFlags) {
    Gamepads pads;
    ASSERT_TRUE(pads.Ready());
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged());
    const int z = kStickDeadZone;
    const struct {
        std::vector<Button> buttons;
        int x, y;
        const char* flags;
    } cases[] = {
        {{}, 0, 0, "-"},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 0, 0, "L"},
        {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 0, 0, "R"},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP}, 0, 0, "U"},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, 0, "D"},
        {{SDL_CONTROLLER_BUTTON_A}, 0, 0, "F"},
        {{SDL_CONTROLLER_BUTTON_B}, 0, 0, "F"},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
          SDL_CONTROLLER_BUTTON_A}, 0, 0, "RUF"},
        // Buttons that steer the window, or nothing, never play.
        {{SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START,
          SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, 0, 0, "-"},
        {{}, -32768, 0, "L"},
        {{}, 32767, 0, "R"},
        {{}, 0, -32768, "U"},
        {{}, 0, 32767, "D"},
        {{}, 24000, 24000, "RD"},
        {{}, -24000, -24000, "LU"},
        // The dead zone: up to it a stick rests, one step past it moves.
        {{}, z, 0, "-"},
        {{}, -z, z, "-"},
        {{}, z + 1, 0, "R"},
        {{}, -z - 1, 0, "L"},
        {{}, 0, z + 1, "D"},
        {{}, 0, -z - 1, "U"},
        {{}, 3000, -2500, "-"},
        {{}, 30000, 5000, "R"},  // leaning a little off the line is still one way
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 30000, 0, "LR"},
    };
    for (const auto& c : cases) {
        pad.Rest();
        for (Button b : c.buttons) pad.Set(b, true);
        pad.Stick(c.x, c.y);
        pads.Poll();
        EXPECT_EQ(pads.Count(), 1);
        EXPECT_EQ(FlagText(pads.Held()), c.flags) << "stick " << c.x << "," << c.y
                                                   << " buttons " << c.buttons.size();
    }
}

TEST_F(PadFixture, PadsPluggedAndPulledWhilePlayingAndSeveralAtOnce) {
    // One pad is there before the game starts; it is open at once, and the
    // added event SDL sends for it does not open it twice.
    auto first = std::make_unique<VirtualPad>("First pad");
    Gamepads pads;
    EXPECT_EQ(pads.Count(), 1);
    pads.Poll();
    EXPECT_EQ(pads.Count(), 1);
    first->Set(SDL_CONTROLLER_BUTTON_A, true);
    pads.Poll();
    EXPECT_EQ(FlagText(pads.Held()), "F");

    // A second pad plugged in while playing plays at the next poll, with
    // the first.
    auto second = std::make_unique<VirtualPad>("Second pad");
    second->Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pads.Poll();
    EXPECT_EQ(pads.Count(), 2);
    EXPECT_EQ(FlagText(pads.Held()), "LF");

    // The first pulled out while its A is down: fire is let go at once.
    first->Unplug();
    pads.Poll();
    EXPECT_EQ(pads.Count(), 1);
    EXPECT_EQ(FlagText(pads.Held()), "L");

    // Plugged back in, it plays again; the second pulled out with its stick
    // held over lets that go too.
    first = std::make_unique<VirtualPad>("First pad");
    second->Stick(0, 32767);
    first->Set(SDL_CONTROLLER_BUTTON_B, true);
    pads.Poll();
    EXPECT_EQ(pads.Count(), 2);
    EXPECT_EQ(FlagText(pads.Held()), "LDF");
    second->Unplug();
    pads.Poll();
    EXPECT_EQ(FlagText(pads.Held()), "F");
    first->Unplug();
    pads.Poll();
    EXPECT_EQ(pads.Count(), 0);
    EXPECT_EQ(FlagText(pads.Held()), "-");
}

TEST_F(PadFixture, EveryButtonIsAPressBySdlsNameUntilTaken) {
    Gamepads pads;
    VirtualPad pad;
    pads.Poll();
    using Names = std::vector<std::string>;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<Button>(b));
        const bool known = name && PadButtonFromName(name);
        pad.Set(static_cast<Button>(b), true);
        pads.Poll();
        pad.Set(static_cast<Button>(b), false);
        pads.Poll();  // released before it was taken: the press still counts
        EXPECT_EQ(pads.TakePresses(), known ? Names{name} : Names{}) << "button " << b;
        EXPECT_TRUE(pads.TakePresses().empty()) << "taken once";
    }
    // Held down, a button is one press, not one a frame.
    pad.Set(SDL_CONTROLLER_BUTTON_START, true);
    pads.Poll();
    pads.TakePresses();
    pads.Poll();
    pads.Poll();
    EXPECT_TRUE(pads.TakePresses().empty());
    // A trigger is a press as it passes half way, once until it goes back.
    pad.Rest();
    pads.Poll();
    pads.TakePresses();
    const auto trigger = [&](SDL_GameControllerAxis axis, int value) {
        pad.Trigger(axis, value);
        pads.Poll();
    };
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerPressed - 1000);
    EXPECT_TRUE(pads.TakePresses().empty()) << "not half way";
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(pads.TakePresses(), (Names{"righttrigger", "lefttrigger"}));
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(pads.TakePresses(), (Names{"righttrigger"})) << "let go and pulled again";
}

// Fire follows the settings' pad buttons: a face button, a shoulder or a
// trigger; the D-pad and the stick move whatever is bound.
TEST_F(PadFixture, FireFollowsTheBoundButtons) {
    Gamepads pads;
    VirtualPad pad;
    Bindings bound = DefaultPadButtons();
    bound[size_t(Action::Fire)] = {"x", "leftshoulder", "righttrigger"};
    pads.SetPadButtons(bound);
    const struct {
        Button button;
        int rightTrigger;
        const char* flags;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_X, 0, "F"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, "F"},
        {SDL_CONTROLLER_BUTTON_INVALID, 32767, "F"},
        {SDL_CONTROLLER_BUTTON_INVALID, kTriggerPressed - 1, "-"},
        {SDL_CONTROLLER_BUTTON_A, 0, "-"},
        {SDL_CONTROLLER_BUTTON_B, 0, "-"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, "L"},
    };
    for (const auto& c : cases) {
        pad.Rest();
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID) pad.Set(c.button, true);
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.rightTrigger);
        pads.Poll();
        EXPECT_EQ(FlagText(pads.Held()), c.flags) << "button " << c.button << " trigger " << c.rightTrigger;
    }
}

// The sound starts SDL too: either side may start first and stop first, and
// each stops only what it started.
TEST_F(PadFixture, SharesSdlWithTheSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Gamepads pads;
        EXPECT_TRUE(pads.Ready());
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    }
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << "the pads left the sound running";
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    {
        Gamepads pads;
        VirtualPad pad;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the sound goes first this time
        pad.Set(SDL_CONTROLLER_BUTTON_B, true);
        pads.Poll();
        EXPECT_EQ(pads.Count(), 1);
        EXPECT_EQ(FlagText(pads.Held()), "F");
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_JOYSTICK)) << "the fixture still holds the joysticks";
}

// The player's gamecontrollerdb.txt is read at start-up; a mapping in
// SDL_GAMECONTROLLERCONFIG (Steam's) for the same pad wins over it.
TEST_F(PadFixture, MappingFileAndSteamVariable) {
    // SDL reads the variable when its joysticks start: the fixture's hold is
    // let go so that each Gamepads below starts them afresh.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    std::string guid;
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        VirtualPad probe("Mapped pad");
        guid = probe.Guid();
        probe.Unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Each mapping puts left on another button: X (b2) from the file, Y
    // (b3) from the variable.
    const std::string common = ",Mapped pad,a:b0,b:b1,start:b6,back:b4,leftx:a0,lefty:a1,";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(kPadMappingFileName);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(("# the player's own pads\n" + guid + common + "dpleft:b2,platform:Linux,\n" +
               "not a mapping\n").c_str());
    out.close();
    const std::string steam = guid + common + "dpleft:b3,";

    const struct {
        bool withFile, withSteam;
        int leftButton;
    } cases[] = {
        {false, false, SDL_CONTROLLER_BUTTON_DPAD_LEFT},  // SDL's own mapping
        {true, false, SDL_CONTROLLER_BUTTON_X},
        {true, true, SDL_CONTROLLER_BUTTON_Y},
        {false, true, SDL_CONTROLLER_BUTTON_Y},
    };
    for (const auto& c : cases) {
        if (c.withSteam) setenv("SDL_GAMECONTROLLERCONFIG", steam.c_str(), 1);
        else unsetenv("SDL_GAMECONTROLLERCONFIG");
        // The pad goes before the Gamepads that holds SDL's joysticks.
        Gamepads pads(c.withFile ? file.toStdString() : std::string());
        VirtualPad pad("Mapped pad");
        ASSERT_TRUE(pad.Plugged());
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            pad.Rest();
            pad.Set(static_cast<Button>(b), true);
            pads.Poll();
            EXPECT_EQ(pads.Held().Left, b == c.leftButton)
                << "button " << b << " file " << c.withFile << " steam " << c.withSteam;
        }
    }
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);  // for the fixture to let go
}

// A window that has the focus, with a settings directory of its own.
struct PadWindowFixture : PadFixture {
    void SetUp() override {
        PadFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        setup.Seed = 3;
        setup.Zoom = 1;
        setup.SettingsPath = dir.filePath("settings.ini");
    }
    std::unique_ptr<GameWindow> Open() { return OpenActiveWindow(setup); }
    // Waits for the frame loop to step `frames` more frames.
    static bool Frames(GameWindow& w, int frames) {
        const int64_t until = w.FramesStepped() + frames;
        return QTest::qWaitFor([&] { return w.FramesStepped() >= until; }, 3000);
    }
    static void Key(GameWindow& w, QEvent::Type type, int key) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    // Runs the steps one after another, each at least `gapMs` after the last,
    // from the event loop (so also while the menu's own loop runs), and waits
    // until all are done. On a loaded machine a late timer can fire twice in
    // quick succession; the clock keeps a press and its release apart so
    // that the window's pad poll always sees both.
    static bool Script(const std::vector<std::function<void()>>& steps, int gapMs = 80) {
        size_t next = 0;
        QElapsedTimer sinceStep;
        sinceStep.start();
        QTimer timer;
        timer.setInterval(gapMs / 4);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (next >= steps.size() || sinceStep.elapsed() < gapMs) return;
            steps[next++]();
            sinceStep.restart();
        });
        timer.start();
        const bool done = QTest::qWaitFor([&] { return next == steps.size(); }, 10000);
        timer.stop();
        return done;
    }
    // Steps each taken from the event loop (so also inside the menu's or a
    // dialog's loop) as soon as what it waits for holds; the number taken
    // (all of them, unless one waited ten seconds in vain: then an open menu
    // or dialog is closed, so that the test ends instead of hanging in it).
    struct Step {
        std::function<bool()> until;
        std::function<void()> action;
    };
    static size_t StepsWhenSeen(const std::vector<Step>& steps) {
        size_t next = 0;
        bool gaveUp = false;
        QElapsedTimer waited;
        waited.start();
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (next < steps.size() && steps[next].until()) {
                steps[next++].action();
                waited.restart();
            } else if (next < steps.size() && waited.elapsed() > 10000 && !gaveUp) {
                gaveUp = true;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            }
        });
        timer.start();
        (void)QTest::qWaitFor([&] { return next == steps.size() || gaveUp; }, 20000);
        QTest::qWait(0);
        timer.stop();
        return next;
    }
    QTemporaryDir dir;
    GameWindowSetup setup;
};

TEST_F(PadWindowFixture, PadPlaysWithTheKeyboardAndLetsGoWhenPulled) {
    auto w = Open();
    ASSERT_TRUE(Frames(*w, 2));
    EXPECT_EQ(w->gamepads().Count(), 0);
    auto pad = std::make_unique<VirtualPad>();
    pad->Set(SDL_CONTROLLER_BUTTON_A, true);
    pad->Stick(0, -32768);
    ASSERT_TRUE(Frames(*w, 2));
    EXPECT_EQ(w->gamepads().Count(), 1);
    EXPECT_EQ(FlagText(w->LastKeys()), "UF");
    Key(*w, QEvent::KeyPress, Qt::Key_Left);
    ASSERT_TRUE(Frames(*w, 2));
    EXPECT_EQ(FlagText(w->LastKeys()), "LUF");
    // Pulled out mid-press: only the keyboard's key is left.
    pad->Unplug();
    ASSERT_TRUE(Frames(*w, 2));
    EXPECT_EQ(w->gamepads().Count(), 0);
    EXPECT_EQ(FlagText(w->LastKeys()), "L");
    Key(*w, QEvent::KeyRelease, Qt::Key_Left);
    ASSERT_TRUE(Frames(*w, 2));
    EXPECT_EQ(FlagText(w->LastKeys()), "-");
}

TEST_F(PadWindowFixture, BackPausesAndGoesOn) {
    auto w = Open();
    VirtualPad pad;
    ASSERT_TRUE(Frames(*w, 2));
    const auto tap = [&](Button b) {
        return std::vector<std::function<void()>>{[&, b] { pad.Set(b, true); },
                                                  [&, b] { pad.Set(b, false); }, [] {}};
    };
    ASSERT_TRUE(Script(tap(SDL_CONTROLLER_BUTTON_BACK)));
    EXPECT_TRUE(w->Paused());
    const int64_t stepped = w->FramesStepped();
    QTest::qWait(150);
    EXPECT_EQ(w->FramesStepped(), stepped) << "a paused game is not stepped";
    // The paused game has no frames to read the pad: Back still reaches it.
    ASSERT_TRUE(Script(tap(SDL_CONTROLLER_BUTTON_BACK)));
    EXPECT_FALSE(w->Paused());
    EXPECT_TRUE(Frames(*w, 2));
}

TEST_F(PadWindowFixture, StartOpensTheMenuTheDpadMovesAndAChooses) {
    auto w = Open();
    VirtualPad pad;
    ASSERT_TRUE(Frames(*w, 2));
    const QList<QAction*> entries = w->menu().actions();  // Restart About Pause - Quit
    const auto at = [&](int i) { return entries[i]; };
    bool wasOpen = false;
    std::vector<QAction*> highlighted;
    const auto press = [&](Button b) { return [&, b] { pad.Set(b, true); }; };
    const auto release = [&](Button b) { return [&, b] { pad.Set(b, false); }; };
    const auto look = [&] {
        wasOpen = wasOpen || w->MenuOpen();
        highlighted.push_back(w->menu().activeAction());
    };
    // A held while playing does not choose anything when the menu opens.
    ASSERT_TRUE(Script({press(SDL_CONTROLLER_BUTTON_A), press(SDL_CONTROLLER_BUTTON_START),
                        release(SDL_CONTROLLER_BUTTON_START), release(SDL_CONTROLLER_BUTTON_A),
                        look,
                        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                        release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), look,
                        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                        release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), look,
                        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                        release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), look,
                        press(SDL_CONTROLLER_BUTTON_DPAD_UP),
                        release(SDL_CONTROLLER_BUTTON_DPAD_UP),
                        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                        release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), look,
                        press(SDL_CONTROLLER_BUTTON_A), release(SDL_CONTROLLER_BUTTON_A),
                        [] {}}));
    EXPECT_TRUE(wasOpen);
    ASSERT_EQ(highlighted.size(), 5u);
    EXPECT_EQ(highlighted[0], nullptr);
    EXPECT_EQ(highlighted[1], at(0));  // Restart
    EXPECT_EQ(highlighted[2], at(1));  // About
    EXPECT_EQ(highlighted[3], at(2));  // Pause
    EXPECT_EQ(highlighted[4], at(2));  // up and down again
    EXPECT_FALSE(w->MenuOpen());
    EXPECT_TRUE(w->Paused()) << "A chose Pause";

    // From the pause, Start opens the menu again; B closes it with nothing
    // chosen, and the game stays paused.
    wasOpen = false;
    ASSERT_TRUE(Script({press(SDL_CONTROLLER_BUTTON_START), release(SDL_CONTROLLER_BUTTON_START),
                        look, press(SDL_CONTROLLER_BUTTON_B), release(SDL_CONTROLLER_BUTTON_B),
                        [] {}}));
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(w->MenuOpen());
    EXPECT_TRUE(w->Paused());
    EXPECT_TRUE(w->LoopRunning());
}

// From the pad alone: Start, the D-pad down to Options... and A; the keys
// page's PAD PAUSE row given Y; B and Start leave. The file holds it, and Y
// pauses while Back no longer does.
TEST_F(PadWindowFixture, APadButtonIsBoundOnTheOptionsScreenFromThePad) {
    auto w = Open();
    VirtualPad pad;
    ASSERT_TRUE(Frames(*w, 2));
    std::vector<std::function<void()>> steps;
    const auto tap = [&](Button b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            steps.push_back([&, b] { pad.Set(b, true); });
            steps.push_back([&, b] { pad.Set(b, false); });
        }
    };
    bool sawOptions = false, sawWaiting = false;
    const auto look = [&] {
        steps.push_back([&] {
            sawOptions = sawOptions || w->session().Status().OptionsOpen;
            sawWaiting = sawWaiting || w->session().optionsScreen().WaitingForPadButton() == Action::Pause;
        });
    };
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 4);  // Restart About Pause Options...
    tap(SDL_CONTROLLER_BUTTON_A);
    look();
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP, 4);  // DONE, RESET ALL, BOARD, KEYS AND PAD
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP, 4);  // BACK, PAD SOUND, PAD MENU, PAD PAUSE
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    look();
    tap(SDL_CONTROLLER_BUTTON_Y);
    tap(SDL_CONTROLLER_BUTTON_B);
    tap(SDL_CONTROLLER_BUTTON_START);
    steps.push_back([] {});
    ASSERT_TRUE(Script(steps));
    EXPECT_TRUE(sawOptions);
    EXPECT_TRUE(sawWaiting);
    ASSERT_FALSE(w->session().Status().OptionsOpen);
    EXPECT_EQ(w->settings().PadButtons[size_t(Action::Pause)], (std::vector<std::string>{"back", "y"}));
    QFile file(setup.SettingsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\n[pad]\nfire=a, b\npause=back, y\nsound=\nmenu=start\n"));
    EXPECT_FALSE(w->Paused());
    steps.clear();
    tap(SDL_CONTROLLER_BUTTON_Y);
    steps.push_back([] {});
    ASSERT_TRUE(Script(steps));
    EXPECT_TRUE(w->Paused()) << "Y pauses";
}

// A pad pulled out and another plugged in while the game is not being
// played (paused, in the menu, behind the About dialog): the plug neither
// lifts the pause nor closes anything nor steps a frame, what the pulled
// pad held is let go, and the new pad plays once the game goes on.
TEST_F(PadWindowFixture, PadsPluggedAndPulledWhilePausedInTheMenuOrAbout) {
    enum class While { Paused, Menu, About };
    for (While where : {While::Paused, While::Menu, While::About}) {
        SCOPED_TRACE(where == While::Paused ? "paused" : where == While::Menu ? "menu" : "about");
        auto w = Open();
        AboutDialog about(w->session(), w.get());
        w->SetAboutDialog(&about);
        auto first = std::make_unique<VirtualPad>("First pad");
        first->Set(SDL_CONTROLLER_BUTTON_A, true);
        first->Stick(32767, 0);
        ASSERT_TRUE(Frames(*w, 2));
        ASSERT_EQ(FlagText(w->LastKeys()), "RF");

        const auto stopped = [&] {
            switch (where) {
                case While::Paused: return w->Paused();
                case While::Menu: return w->MenuOpen();
                case While::About: return about.isVisible();
            }
            return false;
        };
        // The menu and the dialog run loops of their own, so each step is
        // taken from a timer inside them, once what it waits for is seen.
        std::unique_ptr<VirtualPad> second;
        int64_t steppedBefore = -1;
        bool stillStopped = false;
        std::string heldAfterPull;
        const auto count = [&](int n) { return [&, n] { return w->gamepads().Count() == n; }; };
        std::vector<Step> steps = {
            {stopped, [&] { steppedBefore = w->FramesStepped(); first->Unplug(); }},
            {count(0),
             [&] {
                 heldAfterPull = FlagText(w->gamepads().Held());
                 second = std::make_unique<VirtualPad>("Second pad");
             }},
            {count(1), [&] { second->Stick(-32768, 0); }},
            {[&] { return FlagText(w->gamepads().Held()) == "L"; },
             [&] { stillStopped = stopped() && w->FramesStepped() == steppedBefore; }},
        };
        switch (where) {
            case While::Paused: w->SetPaused(true); break;
            case While::Menu:
                steps.push_back({[] { return true; }, [&] { QTest::keyClick(&w->menu(), Qt::Key_Escape); }});
                QTimer::singleShot(0, w.get(), [&] { w->OpenMenu(); });
                break;
            case While::About:
                steps.push_back({[] { return true; }, [&] { about.reject(); }});
                QTimer::singleShot(0, w.get(), [&] { w->ShowAbout(); });
                break;
        }
        const size_t done = StepsWhenSeen(steps);
        ASSERT_EQ(done, steps.size()) << "stuck before step " << done
                                      << " (0 stopped, 1 pulled pad gone, 2 new pad open, 3 new pad read)";
        EXPECT_EQ(heldAfterPull, "-") << "the pulled pad still holds its buttons";
        EXPECT_TRUE(stillStopped) << "the plug went on or stepped a frame";
        EXPECT_FALSE(w->MenuOpen());
        EXPECT_FALSE(about.isVisible());
        // The menu's Escape goes back to the game; the pause and the dialog
        // (which pauses) are lifted by the player.
        if (where != While::Menu) {
            EXPECT_TRUE(w->Paused());
            w->SetPaused(false);
        }
        // The focus back on the window, as a window manager gives it when a
        // popup or a dialog closes (the offscreen platform leaves it away).
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(Frames(*w, 2));
        EXPECT_EQ(FlagText(w->LastKeys()), "L") << "the new pad does not play, or the pulled one still does";
        second->Stick(0, 0);
        second->Set(SDL_CONTROLLER_BUTTON_B, true);
        ASSERT_TRUE(Frames(*w, 2));
        EXPECT_EQ(FlagText(w->LastKeys()), "F");
    }
}

}  // namespace

#endif  // DORB_HAVE_SDL2
