// dorb-sim: the game without a window. See README.md for the command line.
#include <QImage>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "assets/sheets.h"
#include "game/frame.h"
#include "sim.h"
#include "sound/synth.h"
#include "wav_writer.h"

namespace {

const char* const kUsage =
    "usage: dorb-sim [--seed N] [--frames N] [--keys FILE] [--trace FILE]\n"
    "                [--png DIR --png-frames LIST] [--hiscore-dir DIR] [--export-sheets DIR]\n"
    "                [--audio FILE.wav]\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "dorb-sim: %s\n", message.c_str());
    return 2;
}

QImage ToImage(const Bitmap& b) {
    QImage img(b.Width, b.Height, QImage::Format_RGB32);
    for (int y = 0; y < b.Height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < b.Width; ++x) line[x] = 0xFF000000u | b.At(x, y);
    }
    return img;
}

bool ParseNumber(const std::string& s, long long min, long long max, long long& out) {
    if (s.empty() || s.size() > 19) return false;
    size_t used = 0;
    try {
        out = std::stoll(s, &used, 10);
    } catch (...) {
        return false;
    }
    return used == s.size() && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 1, frames = 1;
    std::string keysFile, traceFile, pngDir, pngFrames, hiscoreDir, exportDir, audioFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) return Fail("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--seed") {
            if (!ParseNumber(value, 0, INT64_MAX, seed)) return Fail("bad --seed '" + value + "'");
        } else if (arg == "--frames") {
            if (!ParseNumber(value, 0, 100000000, frames)) return Fail("bad --frames '" + value + "'");
        } else if (arg == "--keys") keysFile = value;
        else if (arg == "--trace") traceFile = value;
        else if (arg == "--png") pngDir = value;
        else if (arg == "--png-frames") pngFrames = value;
        else if (arg == "--hiscore-dir") hiscoreDir = value;
        else if (arg == "--export-sheets") exportDir = value;
        else if (arg == "--audio") audioFile = value;
        else return Fail("unknown argument '" + arg + "'");
    }

    if (!exportDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(exportDir, ec);
        const PaintedSheets& sheets = GetPaintedSheets();
        if (!ToImage(sheets.Back).save(QString::fromStdString(exportDir + "/back.png")) ||
            !ToImage(sheets.Sprites).save(QString::fromStdString(exportDir + "/sprites.png")))
            return Fail("cannot write the sheets to '" + exportDir + "'");
        return 0;
    }

    std::set<int> pngSet;
    if (pngDir.empty() != pngFrames.empty()) return Fail("--png and --png-frames go together");
    if (!pngDir.empty()) {
        auto list = ParseFrameList(pngFrames);
        if (!list) return Fail("bad --png-frames '" + pngFrames + "'");
        pngSet = *list;
        std::error_code ec;
        std::filesystem::create_directories(pngDir, ec);
        if (!std::filesystem::is_directory(pngDir)) return Fail("cannot create '" + pngDir + "'");
    }

    std::vector<ScriptEvent> script;
    if (!keysFile.empty()) {
        // A directory opens as a file here but reads as nothing; say so instead.
        std::error_code ec;
        if (std::filesystem::is_directory(keysFile, ec))
            return Fail("cannot read key script '" + keysFile + "': it is a directory");
        std::ifstream in(keysFile, std::ios::binary);
        if (!in) return Fail("cannot read key script '" + keysFile + "'");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = ParseScript(text.str(), error);
        if (in.bad()) return Fail("cannot read key script '" + keysFile + "'");
        if (!parsed) return Fail(keysFile + ": " + error);
        script = std::move(*parsed);
    }
    if (!hiscoreDir.empty() && !std::filesystem::is_directory(hiscoreDir))
        return Fail("no such directory '" + hiscoreDir + "'");

    std::unique_ptr<std::ofstream> trace;
    if (!traceFile.empty()) {
        trace = std::make_unique<std::ofstream>(traceFile, std::ios::binary | std::ios::trunc);
        if (!*trace) return Fail("cannot write trace '" + traceFile + "'");
    }

    // The whole run's sound: each frame's events start their sounds, then
    // one frame period of samples is mixed.
    std::unique_ptr<WavWriter> audio;
    auto synth = std::make_unique<Synth>();
    std::vector<int16_t> frameSound(kSamplesPerFrame);
    if (!audioFile.empty()) {
        audio = std::make_unique<WavWriter>();
        if (!audio->Open(audioFile, kSampleRate)) return Fail("cannot write audio '" + audioFile + "'");
    }

    auto game = std::make_unique<Game>();
    CreateGame(*game, static_cast<uint64_t>(seed), hiscoreDir);
    RestartGame(*game);

    Keys held;
    size_t cursor = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        held = ApplyScriptFrame(*game, script, cursor, frame, held);
        StepFrame(*game, held);
        if (trace) *trace << TraceLine(*game, frame) << '\n';
        if (audio) {
            RenderFrameSound(*synth, game->Events, frameSound.data());
            if (!audio->Write(frameSound.data(), kSamplesPerFrame)) return Fail("cannot write audio '" + audioFile + "'");
        }
        if (pngSet.count(frame)) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
            if (!ToImage(game->Screen).save(QString::fromStdString(pngDir + name)))
                return Fail("cannot write '" + pngDir + name + "'");
        }
    }
    if (trace && !trace->flush()) return Fail("cannot write trace '" + traceFile + "'");
    if (audio && !audio->Finish()) return Fail("cannot write audio '" + audioFile + "'");
    return 0;
}
