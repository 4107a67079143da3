// The tests' libretro front end (loader.h).
#include "loader.h"

#include <dlfcn.h>

#include <cstring>

namespace {
// Runs a libretro core inside the test process and records what it hands back. The constructor
// opens the library, resolves the entry points, registers the static callbacks and initialises the
// core; LoadNoGame then starts it, and each Run advances it once. During those calls the core
// calls back into the static functions, which reach the object through this pointer. Options
// travel the other way: the core polls a changed flag and then reads values out of the map.
LoadedCore* current = nullptr;  // the callbacks carry no context: one core at a time
}

void* LoadedCore::Symbol(const char* name) {
    void* p = dlsym(handle_, name);
    // The first missing name is kept and later ones are dropped, so a whole run of lookups can be
    // made before error_ is tested once.
    if (!p && error_.empty()) error_ = std::string("missing ") + name;
    return p;
}

LoadedCore::LoadedCore(const std::string& path, std::map<std::string, std::string> options, const std::string& saveDir)
    : options_(std::move(options)), saveDir_(saveDir) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = dlerror();
        return;
    }
    // Set before any entry point is called, because the core may call Environment from inside
    // retro_set_environment or retro_init, and Environment dereferences this pointer.
    current = this;
    auto setEnv = reinterpret_cast<void (*)(retro_environment_t)>(Symbol("retro_set_environment"));
    auto setVideo = reinterpret_cast<void (*)(retro_video_refresh_t)>(Symbol("retro_set_video_refresh"));
    auto setBatch = reinterpret_cast<void (*)(retro_audio_sample_batch_t)>(Symbol("retro_set_audio_sample_batch"));
    auto setPoll = reinterpret_cast<void (*)(retro_input_poll_t)>(Symbol("retro_set_input_poll"));
    auto setState = reinterpret_cast<void (*)(retro_input_state_t)>(Symbol("retro_set_input_state"));
    auto init = reinterpret_cast<void (*)()>(Symbol("retro_init"));
    auto version = reinterpret_cast<unsigned (*)()>(Symbol("retro_api_version"));
    run_ = reinterpret_cast<void (*)()>(Symbol("retro_run"));
    load_game_ = reinterpret_cast<bool (*)(const retro_game_info*)>(Symbol("retro_load_game"));
    unload_game_ = reinterpret_cast<void (*)()>(Symbol("retro_unload_game"));
    deinit_ = reinterpret_cast<void (*)()>(Symbol("retro_deinit"));
    serialize_size = reinterpret_cast<size_t (*)()>(Symbol("retro_serialize_size"));
    serialize = reinterpret_cast<bool (*)(void*, size_t)>(Symbol("retro_serialize"));
    unserialize = reinterpret_cast<bool (*)(const void*, size_t)>(Symbol("retro_unserialize"));
    get_system_info = reinterpret_cast<void (*)(retro_system_info*)>(Symbol("retro_get_system_info"));
    get_system_av_info = reinterpret_cast<void (*)(retro_system_av_info*)>(Symbol("retro_get_system_av_info"));
    reset = reinterpret_cast<void (*)()>(Symbol("retro_reset"));
    // Must come before version() is called: after a failed lookup that pointer may be null.
    if (!error_.empty()) return;
    if (version() != DORB_RETRO_API_VERSION) {
        error_ = "API version " + std::to_string(version());
        return;
    }
    setEnv(&Environment);
    setVideo(&Video);
    setBatch(&AudioBatch);
    setPoll(&InputPoll);
    setState(&InputState);
    init();
}

LoadedCore::~LoadedCore() {
    // An empty error_ means the constructor reached init(), so there is something to shut down and
    // both pointers are set. The library is closed last because these functions live in it.
    if (handle_ && error_.empty()) {
        unload_game_();
        deinit_();
    }
    if (handle_) dlclose(handle_);
    current = nullptr;
}

bool LoadedCore::LoadNoGame() {
    if (!load_game_(nullptr)) return false;
    retro_system_av_info info{};
    // Asked only after a successful load, since libretro defines the timing from then on. The core
    // can replace the rate later through kRetroEnvSetSystemAvInfo.
    get_system_av_info(&info);
    fps_ = info.timing.fps;
    return true;
}

void LoadedCore::Run() {
    // Cleared before the core runs because AudioBatch adds to it, possibly several times in one
    // run. sound_ is not cleared here and grows until TakeSound.
    handedFrames_ = 0;
    run_();
}

void LoadedCore::SetOption(const std::string& key, const std::string& value) {
    options_[key] = value;
    optionsChanged_ = true;
}

bool LoadedCore::Environment(unsigned cmd, void* data) {
    LoadedCore& c = *current;
    switch (cmd) {
        case kRetroEnvSetSupportNoGame: c.noGame_ = *static_cast<const bool*>(data); return true;
        case kRetroEnvSetPixelFormat: c.pixelFormat_ = *static_cast<const int*>(data); return true;
        case kRetroEnvSetVariables:
            // The array has no length; an entry with a null key ends it.
            for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v) c.declared_[v->key] = v->value;
            return true;
        case kRetroEnvGetVariable: {
            auto* v = static_cast<retro_variable*>(data);
            auto it = c.options_.find(v->key);
            // The core gets a pointer into options_, so it stays good only until that option is
            // assigned again. An unknown key gives null and false.
            v->value = it == c.options_.end() ? nullptr : it->second.c_str();
            return it != c.options_.end();
        }
        case kRetroEnvGetVariableUpdate:
            *static_cast<bool*>(data) = c.optionsChanged_;
            // Reading the flag clears it, so several changes made between two polls are reported
            // to the core once.
            c.optionsChanged_ = false;
            return true;
        case kRetroEnvGetSaveDirectory:
            *static_cast<const char**>(data) = c.saveDir_.empty() ? nullptr : c.saveDir_.c_str();
            return true;
        case kRetroEnvSetSystemAvInfo:
            c.fps_ = static_cast<const retro_system_av_info*>(data)->timing.fps;
            return true;
        case kRetroEnvSetVariable: {
            if (!c.acceptSetVariable_) return false;
            if (!data) return true;  // the core asks whether the call is known
            ++c.setVariableCalls_;
            // Only a declared key and one of its declared values, as a front
            // end checks them.
            const auto* v = static_cast<const retro_variable*>(data);
            auto it = c.declared_.find(v->key ? v->key : "");
            if (it == c.declared_.end() || !v->value) return false;
            const std::string& decl = it->second;
            const size_t list = decl.find("; ");
            // Bars at both ends let whole values be matched. With "Speed; slow|fast" the list
            // becomes "|slow|fast|": "fast" is found as "|fast|", but "fas" is refused. A
            // declaration without "; " gives an empty list and refuses everything.
            std::string values = list == std::string::npos ? "" : "|" + decl.substr(list + 2) + "|";
            if (values.find("|" + std::string(v->value) + "|") == std::string::npos) return false;
            c.options_[v->key] = v->value;
            c.optionsChanged_ = true;
            return true;
        }
        case kRetroEnvSetInputDescriptors: return true;
        default: return false;
    }
}

void LoadedCore::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    LoadedCore& c = *current;
    if (!data) return;  // a repeated frame
    c.width_ = width;
    c.height_ = height;
    // Stored before the keepCopies_ test, so HandedPicture works in both modes.
    c.handed_ = data;
    if (!c.keepCopies_) return;
    // The copy is packed at four bytes a pixel while pitch is the source's row length in bytes. At
    // width 320 and pitch 1536, each row copies 1280 bytes and skips 256.
    c.picture_.resize(static_cast<size_t>(width) * height);
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(&c.picture_[static_cast<size_t>(y) * width], static_cast<const uint8_t*>(data) + y * pitch,
                    width * sizeof(uint32_t));
}

size_t LoadedCore::AudioBatch(const int16_t* data, size_t frames) {
    current->handedFrames_ += frames;
    // A frame is a left and a right sample, so 735 frames append 1470 values.
    if (current->keepCopies_) current->sound_.insert(current->sound_.end(), data, data + 2 * frames);
    return frames;
}

// Nothing to sample: the tests set buttons and stick before Run, and InputState reads them
// directly.
void LoadedCore::InputPoll() {}

int16_t LoadedCore::InputState(unsigned port, unsigned device, unsigned index, unsigned id) {
    LoadedCore& c = *current;
    if (port != 0) return 0;
    if (device == kRetroDeviceJoypad) {
        // Looked up with find so that asking about a button never set reads as released without
        // adding an entry.
        auto it = c.buttons_.find(id);
        return it != c.buttons_.end() && it->second ? 1 : 0;
    }
    if (device == kRetroDeviceAnalog && index == kRetroAnalogIndexLeft) return id == kRetroAnalogX ? c.stickX_ : c.stickY_;
    return 0;
}
