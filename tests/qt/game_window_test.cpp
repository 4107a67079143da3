// The main window without a real display: its shape, the keys a frame sees,
// the menu's handlers, the pause, the picture and the frame pacing. The
// picture tests run at the device-pixel ratio QT_SCALE_FACTOR gives.
#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QIcon>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <thread>

#include "about/about_dialog.h"
#include "app/game_window.h"
#include "app/screen_fit.h"
#include "state/helpers.h"

namespace {

struct WindowFixture : ::testing::Test {
    void SetUp() override {
        GameWindowSetup setup;
        setup.Seed = 11;
        setup.Zoom = 2;
        window = std::make_unique<GameWindow>(setup);
        about = std::make_unique<AboutDialog>(window->session(), window.get());
        window->SetAboutDialog(about.get());
    }
    void TearDown() override {
        about.reset();
        window.reset();
    }
    void Key(QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(window.get(), &e);
    }
    // Presses Esc, waits for the menu to open and closes it without a choice;
    // where it opened on the screen, or (-1, -1) when it never did.
    QPoint EscMenuPosition() {
        QPoint menuAt(-1, -1);
        bool closed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuAt = popup->pos();
                popup->close();
                closed = true;
            }
        });
        poll.start(10);
        Key(QEvent::KeyPress, Qt::Key_Escape);
        Key(QEvent::KeyRelease, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000));
        return menuAt;
    }
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<AboutDialog> about;
};

bool SameKeys(const Keys& a, const Keys& b) {
    return a.Left == b.Left && a.Right == b.Right && a.Up == b.Up && a.Down == b.Down &&
           a.Fire == b.Fire;
}

TEST_F(WindowFixture, IsBorderlessTitledAndSizedByTheZoom) {
    EXPECT_EQ(window->windowTitle(), "Dorb Tumbo Zuziva");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->isWindow());
    const qreal dpr = window->devicePixelRatioF();
    ASSERT_EQ(window->LargestZoom(), 6) << "the test screen holds every zoom";
    for (int z = 1; z <= 6; ++z) {
        window->SetZoom(z);
        const QSize physical(std::lround(window->width() * dpr), std::lround(window->height() * dpr));
        EXPECT_GE(physical.width(), 292 * z) << z;
        EXPECT_LE(physical.width(), 292 * z + 1) << z;
        EXPECT_GE(physical.height(), 232 * z) << z;
        EXPECT_LE(physical.height(), 232 * z + 1) << z;
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    }
    window->SetZoom(9);
    EXPECT_EQ(window->Zoom(), 6);
    window->SetZoom(0);
    EXPECT_EQ(window->Zoom(), 1);
}

TEST_F(WindowFixture, PlusAndMinusChangeTheZoom) {
    const struct {
        int key, zoomAfter;
    } steps[] = {{Qt::Key_Plus, 3}, {Qt::Key_Equal, 4}, {Qt::Key_Minus, 3},
                 {Qt::Key_Minus, 2}, {Qt::Key_Minus, 1}, {Qt::Key_Minus, 1}};
    for (const auto& s : steps) {
        Key(QEvent::KeyPress, s.key);
        Key(QEvent::KeyRelease, s.key);
        EXPECT_EQ(window->Zoom(), s.zoomAfter);
        EXPECT_EQ(std::lround(window->width() * window->devicePixelRatioF()) / 292, s.zoomAfter);
    }
}

TEST_F(WindowFixture, TheMenuHasTheGamesEntriesOptionsWatchingTheHallThenQuit) {
    QStringList texts;
    for (QAction* a : window->menu().actions()) texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, QStringList({"&Restart", "&About...", "&Pause", "&Options...", "&Watch best run", "&Hall of fame",
                                  "&Daily challenge", "Ra&nked game", "Daily ran&ked game", "Online &board", "-", "&Quit"}));
}

TEST_F(WindowFixture, HeldKeysReachTheFrameAsFlags) {
    const struct {
        std::vector<int> held;
        Keys flags;
    } cases[] = {
        {{}, {}},
        {{Qt::Key_Left, Qt::Key_Space}, {true, false, false, false, true}},
        {{Qt::Key_Right}, {false, true, false, false, false}},
        {{Qt::Key_Up, Qt::Key_Down}, {false, false, true, true, false}},
        {{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space},
         {true, true, true, true, true}},
        {{Qt::Key_A, Qt::Key_Control}, {true, false, false, false, true}},
        {{Qt::Key_W, Qt::Key_S, Qt::Key_D}, {false, true, true, true, false}},
        {{Qt::Key_Z}, {false, false, false, false, true}},
        {{Qt::Key_Return, Qt::Key_B, Qt::Key_Q, Qt::Key_Shift}, {}},  // not game keys
    };
    for (const auto& c : cases) {
        for (int k : c.held) Key(QEvent::KeyPress, k);
        ASSERT_TRUE(window->RunFrame());
        EXPECT_TRUE(SameKeys(window->LastKeys(), c.flags));
        // Still held in the next frame.
        ASSERT_TRUE(window->RunFrame());
        EXPECT_TRUE(SameKeys(window->LastKeys(), c.flags));
        for (int k : c.held) Key(QEvent::KeyRelease, k);
        ASSERT_TRUE(window->RunFrame());
        EXPECT_TRUE(SameKeys(window->LastKeys(), Keys{}));
    }
}

TEST_F(WindowFixture, KeysBetweenFramesAutoRepeatAndFocusLoss) {
    // Pressed and released between two frames: never seen.
    Key(QEvent::KeyPress, Qt::Key_Space);
    Key(QEvent::KeyRelease, Qt::Key_Space);
    window->RunFrame();
    EXPECT_FALSE(window->LastKeys().Fire);

    // Auto-repeat releases and presses do not let go of a held key.
    Key(QEvent::KeyPress, Qt::Key_Left);
    Key(QEvent::KeyRelease, Qt::Key_Left, true);
    Key(QEvent::KeyPress, Qt::Key_Left, true);
    window->RunFrame();
    EXPECT_TRUE(window->LastKeys().Left);

    // Losing the focus lets go of everything: the window hears no releases then.
    Key(QEvent::KeyPress, Qt::Key_Up);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(window.get(), &out);
    window->RunFrame();
    EXPECT_TRUE(SameKeys(window->LastKeys(), Keys{}));
}

TEST_F(WindowFixture, RestartFromASubgameGoesToTheTitleWithTheTableCleared) {
    Game& g = window->game();
    SetScene(g, kSceneResQ, 250);
    SetView(g, 1);
    for (int slot = 0; slot < kSpriteSlots; slot += 3) PlaceSprite(g, slot, {slot, 40, {2, 1}, 1, true});
    g.Sprites[5].Text = "TIME 12";
    g.Score = 17;
    window->SetPaused(true);

    window->Restart();
    EXPECT_EQ(g.Scene, kSceneTitle);
    EXPECT_EQ(g.SceneTick, 0);
    for (const Sprite& s : g.Sprites) EXPECT_EQ(s.Visible, 0);
    auto title = std::make_unique<Game>();
    SetView(*title, 2);
    EXPECT_EQ(g.ViewX, title->ViewX);
    EXPECT_EQ(g.ViewY, title->ViewY);
    EXPECT_EQ(g.Score, 17) << "the title sets up the score when a game starts";
    EXPECT_TRUE(window->Paused()) << "restarting does not lift the pause";
    EXPECT_TRUE(window->LoopRunning());
}

TEST_F(WindowFixture, PauseTwiceResumesWithNoFrameSkippedOrRepeated) {
    Game& g = window->game();
    SetScene(g, kSceneTurk, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->RunFrame());
    EXPECT_EQ(window->FramesStepped(), 3);
    const int tickBefore = g.SceneTick;
    const std::vector<Colour> screenBefore = g.Screen.Pixels;

    window->TogglePause();
    EXPECT_TRUE(window->Paused());
    Key(QEvent::KeyPress, Qt::Key_Space);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(window->RunFrame());
    EXPECT_EQ(window->FramesStepped(), 3);
    EXPECT_EQ(g.SceneTick, tickBefore);
    EXPECT_EQ(g.Screen.Pixels, screenBefore) << "the last frame stays on screen";

    window->TogglePause();
    EXPECT_FALSE(window->Paused());
    ASSERT_TRUE(window->RunFrame());
    EXPECT_EQ(window->FramesStepped(), 4);
    EXPECT_TRUE(window->LastKeys().Fire) << "a key held through the pause is seen after it";
}

TEST_F(WindowFixture, AboutLeavesTheGamePausedAfterTheDialogCloses) {
    ASSERT_FALSE(window->Paused());
    bool sawPausedWhileOpen = false;
    QTimer::singleShot(50, about.get(), [&] {
        sawPausedWhileOpen = window->Paused() && about->isVisible();
        about->pokeOk->click();  // empty boxes: no code, the dialog closes
    });
    window->ShowAbout();
    EXPECT_TRUE(sawPausedWhileOpen);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window->Paused());
    EXPECT_FALSE(window->RunFrame());
    window->TogglePause();
    EXPECT_TRUE(window->RunFrame());
}

TEST_F(WindowFixture, EscOpensTheMenuAtTheTopLeftEvenWhilePaused) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SetPaused(true);
    const QPoint menuAt = EscMenuPosition();
    EXPECT_EQ(menuAt, window->mapToGlobal(QPoint(0, 0)));
    // Closed without a choice: the game goes on as before (still paused).
    QTest::qWait(100);
    EXPECT_TRUE(window->Paused());
    EXPECT_TRUE(window->LoopRunning());
}

TEST_F(WindowFixture, DraggingFromAnyPointMovesTheWindowAndNoClickReachesTheGame) {
    window->SetPaused(true);  // the screen must not change by itself
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const std::vector<Colour> screen = window->game().Screen.Pixels;
    const struct {
        QPoint grab, by;
    } drags[] = {{{10, 10}, {50, 30}}, {{300, 200}, {-20, 15}}, {{1, 460}, {0, -40}}};
    for (const auto& d : drags) {
        const QPoint before = window->pos();
        const QPoint g0 = window->mapToGlobal(d.grab);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(d.grab), QPointF(g0), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        const QPoint g1 = g0 + d.by;
        QMouseEvent move(QEvent::MouseMove, QPointF(d.grab + d.by), QPointF(g1), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(d.grab + d.by), QPointF(g1),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
        // Where the window system does the move itself the position is its
        // business; where it cannot, the window follows the mouse by hand.
        if (!window->windowHandle()->startSystemMove()) {
            EXPECT_EQ(window->pos(), before + d.by);
        }
    }
    EXPECT_EQ(window->game().Screen.Pixels, screen);
    EXPECT_EQ(window->FramesStepped(), 0) << "a paused game is not stepped by mouse events";
}

// A test pattern where neighbouring game pixels differ, with nothing in the
// alpha byte: the window must still show every pixel opaque.
void FillPattern(Game& g) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            g.Screen.At(x, y) = Rgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) & 1) ? 255 : 16);
}

// The window's own pixels as the last paint left them (the picture goes
// straight into them), and what a grab of the window shows.
QImage StorePixels(GameWindow& w) {
    w.repaint();
    QPaintDevice* device = w.backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return QImage();
    return static_cast<QImage*>(device)->copy();
}
QImage Grabbed(GameWindow& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Compares a picture of the window with the screen drawn at zoom z at
// target, black around it; every step-th pixel. Returns the count of wrong
// pixels; a pixel that is not opaque counts as wrong.
int WrongPixels(const QImage& shot, QSize area, const QRect& target, int z, const Game& g,
                int step = 1) {
    int wrong = 0;
    for (int py = 0; py < area.height(); py += step) {
        for (int px = 0; px < area.width(); px += step) {
            const QPoint in = QPoint(px, py) - target.topLeft();
            const Colour want = target.contains(px, py) ? g.Screen.At(in.x() / z, in.y() / z)
                                                        : kBlack;
            const QRgb got = shot.pixel(px, py);
            if ((got & 0xFFFFFF) != (want & 0xFFFFFF) || qAlpha(got) != 255) ++wrong;
        }
    }
    return wrong;
}

QSize PhysicalSize(const QWidget& w) {
    const qreal dpr = w.devicePixelRatioF();
    return QSize(std::lround(w.width() * dpr), std::lround(w.height() * dpr));
}

TEST_F(WindowFixture, ScreenIsDrawnWithSquareSharpOpaquePixelsInsideABlackBorder) {
    Game& g = window->game();
    FillPattern(g);
    const std::vector<Colour> pattern = g.Screen.Pixels;
    // The open About box holds the frames back without the PAUSED sign, so
    // the pattern, not the title, is what the window shows.
    window->session().Post(input::Chosen(MenuAction::About));
    window->SetPaused(false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int z = 1; z <= 6; ++z) {
        window->SetZoom(z);
        QTest::qWait(20);
        const QSize area = PhysicalSize(*window);
        const QRect target = ScreenTarget(area, z);
        EXPECT_EQ(target.topLeft(), QPoint(z, z) + QPoint((area.width() - 292 * z) / 2,
                                                          (area.height() - 232 * z) / 2));
        const QImage store = StorePixels(*window);
        ASSERT_FALSE(store.isNull()) << "the window paints into an image";
        ASSERT_GE(store.width(), area.width());
        ASSERT_GE(store.height(), area.height());
        EXPECT_EQ(WrongPixels(store, area, target, z, g), 0) << "window's pixels, zoom " << z;
        const QImage shot = Grabbed(*window);
        ASSERT_EQ(shot.size(), area);
        EXPECT_EQ(WrongPixels(shot, area, target, z, g), 0) << "grab, zoom " << z;
    }
    EXPECT_EQ(g.Screen.Pixels, pattern) << "the pattern was what the window showed";
}

TEST_F(WindowFixture, TheBorderIsDrawnOnceAndAFrameRepaintsOnlyThePicture) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SetZoom(3);
    QTest::qWait(20);
    QImage first = StorePixels(*window);
    ASSERT_FALSE(first.isNull());
    // Scribble on the border in the window's own pixels: a frame does not
    // draw the border again, so the scribble stays until the size changes.
    QPaintDevice* device = window->backingStore()->paintDevice();
    QImage* pixels = static_cast<QImage*>(device);
    const uchar* before = pixels->constBits();
    reinterpret_cast<QRgb*>(pixels->bits())[0] = 0xFF123456;
    ASSERT_EQ(pixels->constBits(), before);
    ASSERT_TRUE(window->RunFrame());
    EXPECT_EQ(StorePixels(*window).pixel(0, 0), 0xFF123456u);
    window->SetZoom(2);
    QTest::qWait(20);
    window->SetZoom(3);
    QTest::qWait(20);
    EXPECT_EQ(StorePixels(*window).pixel(0, 0), 0xFF000000u) << "a new size draws the border";
}

// The window's pixels after only the paints the window itself asked for
// (unlike StorePixels, which repaints the whole window first).
QImage PaintedPixels(GameWindow& w) {
    QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
    QPaintDevice* device = w.backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return QImage();
    return static_cast<QImage*>(device)->copy();
}

// The smallest rectangle holding every pixel of the window that differs from
// the screen drawn at its zoom inside a black border; empty when none does.
QRect WrongArea(GameWindow& w, const QImage& shot) {
    const QSize area = PhysicalSize(w);
    const QRect target = ScreenTarget(area, w.Zoom());
    const Game& g = w.game();
    QRect wrong;
    for (int py = 0; py < area.height(); ++py) {
        const QRgb* line = reinterpret_cast<const QRgb*>(shot.constScanLine(py));
        for (int px = 0; px < area.width(); ++px) {
            const QPoint in = QPoint(px, py) - target.topLeft();
            const Colour want = target.contains(px, py)
                                    ? g.Screen.At(in.x() / w.Zoom(), in.y() / w.Zoom())
                                    : kBlack;
            if (line[px] != (0xFF000000u | want)) wrong |= QRect(px, py, 1, 1);
        }
    }
    return wrong;
}

// Where the wrong pixels are, for failure messages.
std::string WrongPixelsIn(const QRect& r) {
    return "wrong pixels in " + std::to_string(r.width()) + "x" + std::to_string(r.height()) +
           " at " + std::to_string(r.x()) + "," + std::to_string(r.y());
}

// How many rows of the screen differ between two pictures of it.
int ChangedRows(const std::vector<Colour>& before, const std::vector<Colour>& after) {
    int rows = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto row = before.begin() + static_cast<ptrdiff_t>(y) * kScreenWidth;
        if (!std::equal(row, row + kScreenWidth, after.begin() + (row - before.begin()))) ++rows;
    }
    return rows;
}

TEST_F(WindowFixture, FrameAfterFrameTheWindowsPixelsAreExactlyTheScreen) {
    // The title (where only some rows change from frame to frame), a pause,
    // the change to the next scene (every row changes), then the corridor
    // with the hero walking right under a scrolling view (most rows change),
    // with the zoom changed twice on the way. After every frame the window's
    // pixels must be the zoomed screen exactly.
    Game& g = window->game();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SetZoom(1);
    QTest::qWait(20);
    ASSERT_FALSE(PaintedPixels(*window).isNull()) << "the window paints into an image";
    int frame = 0, partialFrames = 0, scrollFrames = 0, wholeFrames = 0;
    const auto step = [&] {
        const std::vector<Colour> before = g.Screen.Pixels;
        ASSERT_TRUE(window->RunFrame());
        ++frame;
        const int rows = ChangedRows(before, g.Screen.Pixels);
        if (rows > 0 && rows < kScreenHeight) ++partialFrames;
        if (rows >= kScreenHeight * 3 / 4) ++scrollFrames;
        if (rows == kScreenHeight) ++wholeFrames;
        const QRect wrong = WrongArea(*window, PaintedPixels(*window));
        EXPECT_TRUE(wrong.isEmpty())
            << WrongPixelsIn(wrong) << ", frame " << frame << " at zoom " << window->Zoom() << ", " << rows
            << " rows changed";
    };
    const auto zoomTo = [&](int z) {
        window->SetZoom(z);
        QTest::qWait(20);
        const QRect wrong = WrongArea(*window, PaintedPixels(*window));
        EXPECT_TRUE(wrong.isEmpty()) << WrongPixelsIn(wrong) << ", zoom " << z;
    };

    for (int i = 0; i < 8; ++i) step();
    zoomTo(2);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_GT(partialFrames, 8) << "the title changes only some rows";

    // The sign lies over the middle of the picture and goes with the pause,
    // before any frame draws over it.
    window->SetPaused(true);
    const QRect sign = WrongArea(*window, PaintedPixels(*window));
    const QRect target = ScreenTarget(PhysicalSize(*window), 2);
    EXPECT_FALSE(sign.isEmpty()) << "the sign is shown";
    EXPECT_TRUE(QRect(target.left(), target.top() + 2 * 99, target.width(), 2 * 32).contains(sign))
        << "only the sign's band differs from the screen";
    window->SetPaused(false);
    const QRect after = WrongArea(*window, PaintedPixels(*window));
    EXPECT_TRUE(after.isEmpty()) << WrongPixelsIn(after) << ": the sign is gone";
    step();

    Key(QEvent::KeyPress, Qt::Key_Space);
    step();
    Key(QEvent::KeyRelease, Qt::Key_Space);
    for (int i = 0; i < 300 && g.Scene != kSceneCorridor; ++i) step();
    ASSERT_EQ(g.Scene, kSceneCorridor);
    EXPECT_GE(wholeFrames, 1) << "a new scene changes every row";
    scrollFrames = 0;
    Key(QEvent::KeyPress, Qt::Key_Right);
    for (int i = 0; i < 100 && g.Scene == kSceneCorridor; ++i) {
        if (scrollFrames == 5 && window->Zoom() == 2) zoomTo(3);
        step();
    }
    Key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(window->Zoom(), 3);
    EXPECT_GE(scrollFrames, 10) << "the corridor scrolls under the walking hero";
}

TEST_F(WindowFixture, FullScreenCentresTheLargestWholeFactorBetweenBlackBars) {
    Game& g = window->game();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) g.Screen.At(x, y) = Rgb(x & 255, y & 255, 200);
    const std::vector<Colour> pattern = g.Screen.Pixels;
    // The open About box holds the frames back without the PAUSED sign, so
    // the pattern, not the title, is what the window shows.
    window->session().Post(input::Chosen(MenuAction::About));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SetPaused(false);
    const QPoint before = window->pos();
    const QSize sizeBefore = window->size();
    window->ToggleFullScreen();
    QTest::qWait(50);
    ASSERT_TRUE(window->FullScreen());
    EXPECT_EQ(window->size(), window->screen()->geometry().size());
    const QSize area = PhysicalSize(*window);
    const int z = FitZoom(area);
    const QRect target = ScreenTarget(area, z);
    EXPECT_EQ(WrongPixels(StorePixels(*window), area, target, z, g, 3), 0) << "window's pixels";
    EXPECT_EQ(WrongPixels(Grabbed(*window), area, target, z, g, 3), 0) << "grab";
    EXPECT_EQ(g.Screen.Pixels, pattern) << "the pattern was what the window showed";
    // Zoom keys do nothing in full screen; F11 goes back to the window.
    Key(QEvent::KeyPress, Qt::Key_Plus);
    EXPECT_EQ(window->Zoom(), 2);
    Key(QEvent::KeyPress, Qt::Key_F11);
    QTest::qWait(50);
    EXPECT_FALSE(window->FullScreen());
    EXPECT_EQ(window->size(), sizeBefore);
    EXPECT_EQ(window->pos(), before) << "back where it was";
    // Alt+Enter does the same as F11; Enter alone does nothing.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(window->FullScreen());
    QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    QApplication::sendEvent(window.get(), &altEnter);
    EXPECT_TRUE(window->FullScreen());
}

TEST_F(WindowFixture, InFullScreenThePointerHidesWhileTheMouseRestsAndTheMenuOpensAtThePicture) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->ToggleFullScreen();
    QTest::qWait(50);
    ASSERT_TRUE(window->FullScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::BlankCursor; },
                                kPointerHideMs + 1000));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(window->mapToGlobal(QPoint(30, 30))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the mouse moved";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::BlankCursor; },
                                kPointerHideMs + 1000));

    const QPoint menuAt = EscMenuPosition();
    EXPECT_EQ(menuAt, window->mapToGlobal(window->PictureRect().topLeft()));
    EXPECT_NE(window->PictureRect().topLeft(), QPoint(0, 0)) << "the picture lies inside the bars";

    window->ToggleFullScreen();
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "a window shows the pointer";
}

TEST_F(WindowFixture, TheWindowIconIsTheHero) {
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage small = icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(small.size(), QSize(32, 32));
    int clear = 0, red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = small.pixel(x, y);
            if (qAlpha(c) == 0) ++clear;
            else if (qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100) ++red;
        }
    }
    EXPECT_GT(clear, 100) << "the background is see-through";
    EXPECT_GT(red, 4) << "the red cap";
}

TEST_F(WindowFixture, FramesKeepTheThirtyThreeMillisecondTimeline) {
    window->RecordPeriods(true);
    // A plain event loop: QTest's waiting naps between event checks, which
    // would make the frames late.
    QEventLoop loop;
    QObject::connect(window.get(), &GameWindow::FrameDone, &loop, [&] {
        if (window->PeriodsMs().size() >= 300) loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    ASSERT_GE(window->PeriodsMs().size(), 300u);
    const std::vector<double> p = window->PeriodsMs();
    const double mean = std::accumulate(p.begin(), p.end(), 0.0) / p.size();
    const double shortest = *std::min_element(p.begin(), p.end());
    // Frames keep one timeline a period apart: a late frame is followed by
    // a shorter wait, never by a burst.
    EXPECT_GE(shortest, 30.0) << "never a burst";
    EXPECT_GE(mean, 32.9);
    // A busy machine can only make frames late; allow for it whenever anything
    // else is running (the other tests run beside this one), since the load
    // average lags behind what the processors are doing right now.
    double load = 0;
    QFile loadavg("/proc/loadavg");
    if (loadavg.open(QIODevice::ReadOnly)) load = loadavg.readAll().split(' ').value(0).toDouble();
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    const double limit = load > 0.5 * cores ? 50.0 : 34.0;
    std::printf("frame periods over %zu frames: mean %.2f ms, shortest %.2f ms, load %.1f\n",
                p.size(), mean, shortest, load);
    EXPECT_LE(mean, limit) << "load " << load;
}

}  // namespace

namespace {

TEST(FrameLog, TheEnvironmentsLogFileGetsEveryPeriodAndTheStartUpTime) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GameWindowSetup setup;
    setup.Zoom = 1;
    setup.FrameLogPath = dir.filePath("frames.log");
    {
        GameWindow window(setup);
        QEventLoop loop;
        QObject::connect(&window, &GameWindow::FrameDone, &loop, [&] {
            if (window.FramesStepped() >= 12) loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
        ASSERT_GE(window.FramesStepped(), 12);
    }
    QFile log(setup.FrameLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    int periods = 0, notes = 0;
    for (const QByteArray& raw : log.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith('#')) {
            EXPECT_TRUE(line.contains("first frame shown")) << line.constData();
            ++notes;
            continue;
        }
        bool ok = false;
        const double ms = line.toDouble(&ok);
        EXPECT_TRUE(ok) << line.constData();
        EXPECT_GE(ms, 30.0) << line.constData();
        ++periods;
    }
    EXPECT_GE(periods, 11);  // one period between each two stepped frames
    EXPECT_LE(notes, 1);
}

}  // namespace
