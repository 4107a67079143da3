// The real game window, offscreen, with its real sound output: shows the
// title for a while, starts a game (music in play off), waits in the quiet
// corridor, jumps once and
// goes on jumping for a while, and quits. Prints when each part began (milliseconds since start) so that the
// server test can look for the title tune and the jump in its recording.
//   sound_probe TITLE_MS QUIET_MS
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/game_window.h"
#include "state/game.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int titleMs = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int quietMs = argc > 2 ? std::atoi(argv[2]) : 1500;
    GameWindowSetup setup;
    setup.Seed = 3;
    setup.Zoom = 2;
    GameWindow window(setup);
    window.audio().SetSoundOn(true);
    // The corridor stays quiet for the jump to be heard: the hotel's tune off.
    Settings quiet = window.settings();
    quiet.MusicInPlay = false;
    window.ChangeSettings(quiet);
    window.audio().SetVolumes(quiet.MusicVolume, quiet.EffectsVolume, quiet.MusicInPlay);
    window.show();
    QElapsedTimer clock;
    clock.start();
    std::printf("sound %s\n", window.audio().IsOpen() ? "open" : "none");

    // Title, then fire; then the corridor once "READY!" is over.
    QTimer::singleShot(titleMs, &window, [&] {
        std::printf("start %lld\n", static_cast<long long>(clock.elapsed()));
        QTest::keyPress(&window, Qt::Key_Space);
        QTimer::singleShot(200, &window, [&] { QTest::keyRelease(&window, Qt::Key_Space); });
    });
    int jumpFrame = -1;
    QObject::connect(&window, &GameWindow::FrameDone, &window, [&] {
        Game& g = window.game();
        for (GameEvent e : g.Events) {
            if (e == GameEvent::Jump && jumpFrame < 0) {
                jumpFrame = 1;
                std::printf("jump %lld\n", static_cast<long long>(clock.elapsed()));
                // Up stays held: the hero jumps again on every landing, which
                // gives the latency figures more events.
                QTimer::singleShot(quietMs, &app, &QApplication::quit);
            }
        }
    });
    // In the corridor: stand still for a quiet stretch, then jump.
    QTimer::singleShot(titleMs + 200 + 2600 + quietMs, &window, [&] {
        std::printf("corridor scene %d\n", window.game().Scene);
        QTest::keyPress(&window, Qt::Key_Up);
    });
    QTimer::singleShot(titleMs + 20000, &app, [&] {
        std::printf("no jump heard of\n");
        app.exit(1);
    });
    const int rc = app.exec();
    std::fflush(stdout);
    return rc;
}
