// A small libretro front end for the tests: opens the core's shared library
// with dlopen as RetroArch does, hands it callbacks, and keeps what it gets
// back (the last picture, the sound, the options, the frame rate) for the
// tests to look at. It holds pad 0's buttons and stick as the tests set them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libretro/retro_api.h"

class LoadedCore {
public:
    // Opens the library and calls retro_set_environment and retro_init;
    // loaded() says whether every entry point was found.
    LoadedCore(const std::string& path, std::map<std::string, std::string> options, const std::string& saveDir);
    ~LoadedCore();
    LoadedCore(const LoadedCore&) = delete;
    LoadedCore& operator=(const LoadedCore&) = delete;

    bool loaded() const { return handle_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }

    bool LoadNoGame();
    void Run();  // one retro_run
    void SetOption(const std::string& key, const std::string& value);
    // The option values as the front end holds them now.
    const std::map<std::string, std::string>& Options() const { return options_; }
    // Whether the front end takes the core's own changes of its options (an
    // older front end does not know the call); set before LoadNoGame, when
    // the core asks. Taken changes are counted.
    void AcceptSetVariable(bool on) { acceptSetVariable_ = on; }
    int SetVariableCalls() const { return setVariableCalls_; }

    // Pad 0: RetroPad button ids and the left stick.
    void SetButton(unsigned id, bool down) { buttons_[id] = down; }
    void SetStick(int16_t x, int16_t y) { stickX_ = x, stickY_ = y; }

    // Off: the picture and the sound are looked at where the core hands them
    // over and not copied, as a front end that draws straight from the
    // core's buffer does (the benchmark's front end, whose own copies are no
    // part of the core's frame). Picture() and TakeSound() then stay empty.
    void KeepCopies(bool on) { keepCopies_ = on; }
    // The last picture where the core handed it over (valid until the next
    // Run) and the stereo frames of the last Run.
    const void* HandedPicture() const { return handed_; }
    size_t HandedSoundFrames() const { return handedFrames_; }

    // What the core handed over.
    const std::vector<uint32_t>& Picture() const { return picture_; }
    unsigned Width() const { return width_; }
    unsigned Height() const { return height_; }
    std::vector<int16_t> TakeSound() { return std::move(sound_); }  // interleaved stereo
    double Fps() const { return fps_; }
    int PixelFormat() const { return pixelFormat_; }
    bool SupportsNoGame() const { return noGame_; }
    const std::map<std::string, std::string>& Declared() const { return declared_; }

    // The library's entry points.
    size_t (*serialize_size)() = nullptr;
    bool (*serialize)(void*, size_t) = nullptr;
    bool (*unserialize)(const void*, size_t) = nullptr;
    void (*get_system_info)(retro_system_info*) = nullptr;
    void (*get_system_av_info)(retro_system_av_info*) = nullptr;
    void (*reset)() = nullptr;

private:
    static bool Environment(unsigned cmd, void* data);
    static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
    static size_t AudioBatch(const int16_t* data, size_t frames);
    static void InputPoll();
    static int16_t InputState(unsigned port, unsigned device, unsigned index, unsigned id);
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
    std::map<std::string, std::string> options_;
    std::map<std::string, std::string> declared_;  // key: description and values
    bool optionsChanged_ = false;
    bool acceptSetVariable_ = true;
    int setVariableCalls_ = 0;
    std::string saveDir_;
    std::map<unsigned, bool> buttons_;
    int16_t stickX_ = 0, stickY_ = 0;
    std::vector<uint32_t> picture_;
    unsigned width_ = 0, height_ = 0;
    std::vector<int16_t> sound_;
    bool keepCopies_ = true;
    const void* handed_ = nullptr;
    size_t handedFrames_ = 0;
    double fps_ = 0;
    int pixelFormat_ = -1;
    bool noGame_ = false;
    void (*run_)() = nullptr;
    bool (*load_game_)(const retro_game_info*) = nullptr;
    void (*unload_game_)() = nullptr;
    void (*deinit_)() = nullptr;
};
