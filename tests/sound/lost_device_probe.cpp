// The real game window, offscreen, with its real sound output, left on the
// title (whose tune plays on and on) while a test takes the sound device
// away or brings one. Prints, as they happen:
//   sound open|none              as soon as the window is shown
//   output frames|sdl            the way the sound goes (fed by frames or SDL's)
//   silent N                     once N frames have been stepped without sound
//   sound lost at frame N        the device went away
//   sound found at frame N       a device opened after none or a lost one
//   frames N / sound at the end open|none   when it quits
// It quits AFTER frames after the first "found", or after RUN_MS at most.
//   lost_device_probe RUN_MS [AFTER]
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/game_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int64_t after = argc > 2 ? std::atoll(argv[2]) : -1;
    GameWindowSetup setup;
    setup.Seed = 3;
    setup.Zoom = 1;
    GameWindow window(setup);
    window.audio().SetSoundOn(true);
    window.show();
    bool open = window.audio().IsOpen();
    std::printf("sound %s\n", open ? "open" : "none");
    std::printf("output %s\n", window.audio().FeedsFrames() ? "frames" : "sdl");
    std::fflush(stdout);

    // The device is kept by the frame loop on this thread, so a check after
    // every event round sees each change within a frame of it.
    constexpr int64_t kSilentMark = 30;
    bool silentSaid = false;
    int64_t foundAt = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int64_t frame = window.FramesStepped();
        const bool now = window.audio().IsOpen();
        if (now != open) {
            open = now;
            std::printf("sound %s at frame %lld\n", now ? "found" : "lost", static_cast<long long>(frame));
            if (now && foundAt < 0) foundAt = frame;
        }
        if (!open && !silentSaid && foundAt < 0 && frame >= kSilentMark) {
            silentSaid = true;
            std::printf("silent %lld\n", static_cast<long long>(kSilentMark));
        }
        std::fflush(stdout);
        if (after >= 0 && foundAt >= 0 && frame >= foundAt + after) app.quit();
    });
    watch.start(5);
    QTimer::singleShot(runMs, &app, &QApplication::quit);
    const int rc = app.exec();
    std::printf("frames %lld\n", static_cast<long long>(window.FramesStepped()));
    std::printf("sound at the end %s\n", window.audio().IsOpen() ? "open" : "none");
    std::fflush(stdout);
    return rc;
}
