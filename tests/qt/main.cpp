// Entry point of the Qt tests: one QApplication for all of them. Without a
// display they run on the offscreen platform, given a 3840 x 2160 screen so
// that every zoom fits; QT_SCALE_FACTOR sets the device-pixel ratio.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir configDir;
    // The window tests never touch a real sound device or the player's own
    // settings: SDL's silent dummy driver, and a config folder of their own.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("XDG_CONFIG_HOME", configDir.filePath("config").toLocal8Bit());
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString path = configDir.filePath("screens.json");
        QFile config(path);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "test", "x": 0, "y": 0,
                           "width": 3840, "height": 2160, "logicalDpi": 96}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("dorb-tumbo-tests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
