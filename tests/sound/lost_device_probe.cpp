// The real game window, offscreen, with its real sound output, left on the
// title (whose tune plays on and on) for a while; then it quits. Prints
// whether the sound opened as soon as it is shown, and at the end how many
// frames were stepped, so that a test can take the sound away meanwhile and
// check that the game went on.
//   lost_device_probe RUN_MS
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/game_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 10000;
    GameWindowSetup setup;
    setup.Seed = 3;
    setup.Zoom = 1;
    GameWindow window(setup);
    window.audio().SetSoundOn(true);
    window.show();
    std::printf("sound %s\n", window.audio().IsOpen() ? "open" : "none");
    std::fflush(stdout);
    QTimer::singleShot(runMs, &app, &QApplication::quit);
    const int rc = app.exec();
    std::printf("frames %lld\n", static_cast<long long>(window.FramesStepped()));
    std::printf("sound at the end %s\n", window.audio().IsOpen() ? "open" : "none");
    std::fflush(stdout);
    return rc;
}
