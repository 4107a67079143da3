// The libretro core: the game as a shared library that RetroArch (or any
// libretro front end) loads. It is one more front end of the session: it
// turns the RetroPad into pad moves and session calls, hands the session's
// picture and sound to the front end each frame, takes the core options as
// the settings record, keeps the best score in the front end's save
// directory through the same safe store as the desktop, and saves and loads
// the whole session as a save state. The hall of fame is kept beside the
// best score.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/input/pads.h"
#include "host/runs/daily.h"
#include "host/runs/session_hall.h"
#include "host/session/pacing.h"
#include "host/session/session.h"
#include "host/session/session_state.h"
#include "host/settings/options.h"
#include "libretro/retro_api.h"
#include "sound/synth.h"
#include "state/hall_files.h"
#include "state/hiscore_file.h"

#ifndef DORB_VERSION
#define DORB_VERSION "0"
#endif

namespace {

retro_environment_t environ_cb = nullptr;
retro_video_refresh_t video_cb = nullptr;
retro_audio_sample_batch_t audio_batch_cb = nullptr;
retro_input_poll_t input_poll_cb = nullptr;
retro_input_state_t input_state_cb = nullptr;
retro_log_printf_t log_cb = nullptr;

const retro_input_descriptor kInputDescriptors[] = {
    {0, kRetroDeviceJoypad, 0, kRetroJoypadLeft, "Left"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadRight, "Right"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadUp, "Up"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadDown, "Down"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadA, "Fire"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadB, "Fire"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadStart, "Options"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadSelect, "Pause"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadX, "Watch the best run / stop watching"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadY, "Restart"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadL, "Hall of fame"},
    {0, kRetroDeviceJoypad, 0, kRetroJoypadR, "Daily challenge"},
    {0, kRetroDeviceAnalog, kRetroAnalogIndexLeft, kRetroAnalogX, "Move left and right"},
    {0, kRetroDeviceAnalog, kRetroAnalogIndexLeft, kRetroAnalogY, "Move up and down"},
    {0, 0, 0, 0, nullptr},
};

// The settings that are also core options: the option table's rows that
// name a core option, in the table's order.
const std::vector<const OptionRow*>& CoreOptions() {
    static const std::vector<const OptionRow*> rows = [] {
        std::vector<const OptionRow*> list;
        for (const OptionRow& row : OptionTable())
            if (row.CoreKey) list.push_back(&row);
        return list;
    }();
    return rows;
}

// A row's value as the core option writes it.
std::string CoreText(const OptionRow& row, const Settings& s) {
    if (row.Switch) return s.*(row.Switch) ? "enabled" : "disabled";
    return std::to_string(s.*(row.Number));
}

// Takes a core option's value; false when it is not one of the row's values.
bool ReadCoreText(const OptionRow& row, const char* text, Settings& s) {
    if (!text || !*text) return false;
    if (row.Switch) {
        if (std::strcmp(text, "enabled") != 0 && std::strcmp(text, "disabled") != 0) return false;
        s.*(row.Switch) = std::strcmp(text, "enabled") == 0;
        return true;
    }
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < row.Min || n > row.Max || (n - row.Min) % row.Step != 0) return false;
    s.*(row.Number) = static_cast<int>(n);
    return true;
}

// The core options as the front end is told them: each key and
// "Name; first value (the default)|...", the rest of a number's values from
// the top down; then the core's own seed.
const retro_variable* CoreVariables() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list;
        const Settings defaults;
        for (const OptionRow* row : CoreOptions()) {
            const std::string first = CoreText(*row, defaults);
            std::string text = std::string(row->CoreName) + "; " + first;
            if (row->Switch) text += first == "enabled" ? "|disabled" : "|enabled";
            for (int k = (row->Max - row->Min) / row->Step; row->Number && k >= 0; --k) {
                const std::string value = std::to_string(row->Min + k * row->Step);
                if (value != first) text += "|" + value;
            }
            list.push_back(text);
        }
        return list;
    }();
    static const std::vector<retro_variable> variables = [] {
        std::vector<retro_variable> list;
        for (size_t i = 0; i < CoreOptions().size(); ++i) list.push_back({CoreOptions()[i]->CoreKey, texts[i].c_str()});
        list.push_back({"dorb_seed", "Seed of a new game (clock: different each time); clock|1|2|3|4|5|6|7|8|9|10|42|1234"});
        list.push_back({nullptr, nullptr});
        return list;
    }();
    return variables.data();
}

// What of the settings the core options hold, to see at a glance each frame
// whether the options screen changed one of them.
std::vector<std::string> OptionPart(const Settings& s) {
    std::vector<std::string> part;
    for (const OptionRow* row : CoreOptions()) part.push_back(CoreText(*row, s));
    return part;
}

struct Core {
    std::unique_ptr<HiScoreFileStore> store;
    std::unique_ptr<DirHallFiles> hall;
    std::unique_ptr<Session> session;
    std::vector<int16_t> stereo;
    // Per option: the value the front end was last known to hold (read from
    // it, or written to it and taken). A front end value is applied only
    // when it differs from this, so an in-game change the front end would
    // not take stays until the player changes that option there.
    std::vector<std::string> known = std::vector<std::string>(CoreOptions().size());
    std::vector<std::string> synced;  // the settings' option part when last compared
    int announcedSpeed = kFullSpeed;  // the game speed the front end paces the core at
    bool canSetVariable = false;
};
std::unique_ptr<Core> core;

void Log(retro_log_level level, const std::string& line) {
    if (log_cb)
        log_cb(level, "%s\n", line.c_str());
    else
        std::fprintf(stderr, "dorb-tumbo libretro: %s\n", line.c_str());
}

const char* Variable(const char* key) {
    retro_variable v{key, nullptr};
    if (environ_cb && environ_cb(kRetroEnvGetVariable, &v) && v.value) return v.value;
    return nullptr;
}

uint64_t SeedFromOptions() {
    const char* text = Variable("dorb_seed");
    if (text && std::strcmp(text, "clock") != 0) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(text, &end, 10);
        if (*end == '\0') return n;
    }
    return ClockSeed();
}

double FramesPerSecond(int speedPercent) { return 1e9 / static_cast<double>(FramePeriodNsAt(speedPercent)); }

void FillAvInfo(retro_system_av_info* info, int speedPercent) {
    std::memset(info, 0, sizeof *info);
    info->geometry.base_width = info->geometry.max_width = kScreenWidth;
    info->geometry.base_height = info->geometry.max_height = kScreenHeight;
    info->geometry.aspect_ratio = static_cast<float>(kScreenWidth) / static_cast<float>(kScreenHeight);
    info->timing.fps = FramesPerSecond(speedPercent);
    info->timing.sample_rate = kSampleRate;
}

// A new game speed changes the frame rate the front end paces the core at.
void AnnounceSpeed() {
    const int speed = core->session->settings().GameSpeed;
    if (speed == core->announcedSpeed || !environ_cb) return;
    retro_system_av_info info;
    FillAvInfo(&info, speed);
    environ_cb(kRetroEnvSetSystemAvInfo, &info);
    core->announcedSpeed = speed;
}

// Takes the core options the front end changed since it was last asked, at
// once; at start-up (all) every option the front end holds.
void ApplyOptions(bool all) {
    Session& s = *core->session;
    Settings next = s.settings();
    for (size_t i = 0; i < CoreOptions().size(); ++i) {
        const OptionRow& row = *CoreOptions()[i];
        const char* text = Variable(row.CoreKey);
        const std::string value = text ? text : "";
        if (!all && value == core->known[i]) continue;
        core->known[i] = value;
        if (text && !ReadCoreText(row, text, next))
            Log(RETRO_LOG_WARN, std::string("ignored the value '") + text + "' of " + row.CoreKey);
    }
    if (!(next == s.settings())) s.Post(input::SettingsChosen(next));
    core->synced = OptionPart(s.settings());
    // At start-up the front end asks for the frame rate itself.
    if (all) core->announcedSpeed = s.settings().GameSpeed;
    else AnnounceSpeed();
}

// Writes options changed on the in-game options screen back to the front
// end's core options, where it takes them; where it does not, the in-game
// value stays until the player changes that option in the front end.
void WriteBackOptions() {
    const Settings& now = core->session->settings();
    const std::vector<std::string> part = OptionPart(now);
    if (part == core->synced) return;
    core->synced = part;
    AnnounceSpeed();
    for (size_t i = 0; i < CoreOptions().size(); ++i) {
        const char* key = CoreOptions()[i]->CoreKey;
        const std::string& value = part[i];
        if (value == core->known[i] || !core->canSetVariable) continue;
        retro_variable v{key, value.c_str()};
        if (environ_cb(kRetroEnvSetVariable, &v)) core->known[i] = value;
        else Log(RETRO_LOG_INFO, std::string("the front end kept its own value of ") + key);
    }
}

bool Held(unsigned id) { return input_state_cb && input_state_cb(0, kRetroDeviceJoypad, 0, id) != 0; }

// The RetroPad's buttons as the session's pad buttons; the front end remaps
// the RetroPad itself.
constexpr std::pair<unsigned, PadButton> kRetroButtons[] = {
    {kRetroJoypadUp, PadButton::DpadUp},       {kRetroJoypadDown, PadButton::DpadDown},
    {kRetroJoypadLeft, PadButton::DpadLeft},   {kRetroJoypadRight, PadButton::DpadRight},
    {kRetroJoypadA, PadButton::A},             {kRetroJoypadB, PadButton::B},
    {kRetroJoypadX, PadButton::X},             {kRetroJoypadY, PadButton::Y},
    {kRetroJoypadStart, PadButton::Start},     {kRetroJoypadSelect, PadButton::Back},
    {kRetroJoypadL, PadButton::LeftShoulder},  {kRetroJoypadR, PadButton::RightShoulder},
};

// Pad 0 as read now, for the session, which finds the presses and the moves
// (a button that closed the options screen plays nothing until let go).
PadReading ReadPad() {
    PadReading pad;
    for (const auto& [id, button] : kRetroButtons) pad.Set(button, Held(id));
    if (input_state_cb) {
        pad.StickX = input_state_cb(0, kRetroDeviceAnalog, kRetroAnalogIndexLeft, kRetroAnalogX);
        pad.StickY = input_state_cb(0, kRetroDeviceAnalog, kRetroAnalogIndexLeft, kRetroAnalogY);
    }
    return pad;
}

// What the core does beyond the session's rules: Start opens the options
// screen (the core has no menu), X watches the best run or stops watching,
// Y restarts, L opens the hall of fame and R starts the daily challenge.
void Follow(const SessionUpdate& u) {
    Session& s = *core->session;
    if (u.Has(kAskMenu)) s.Post(input::Chosen(MenuAction::Options));
    const auto pressed = [&](PadButton b) { return (u.OtherPresses >> static_cast<int>(b)) & 1u; };
    if (pressed(PadButton::X)) {
        const std::string why = s.Post(input::Chosen(MenuAction::WatchBestRun)).Why;
        if (!why.empty()) Log(RETRO_LOG_INFO, why);
    }
    if (pressed(PadButton::Y) && !s.Status().Watching) s.Post(input::Chosen(MenuAction::Restart));
    if (pressed(PadButton::LeftShoulder)) s.Post(input::Chosen(MenuAction::HallOfFame));
    if (pressed(PadButton::RightShoulder)) s.Post(input::Chosen(MenuAction::DailyChallenge));
}

// Hands one frame's mono samples to the front end on both channels; a frame
// that stood still is as long in silence, so the front end's audio clock
// keeps its pace. The buffer is the core's own and keeps its size between
// frames.
void PlaySound(bool stepped) {
    Session& s = *core->session;
    const std::vector<int16_t>& mono = s.FrameSound();
    const size_t n = stepped ? mono.size() : static_cast<size_t>(SamplesOfFrame(s.settings().GameSpeed, 0));
    if (core->stereo.size() < n * 2) core->stereo.resize(n * 2);
    int16_t* __restrict out = core->stereo.data();
    if (stepped) {
        const int16_t* __restrict in = mono.data();
        size_t i = 0;
#if defined(__SSE2__)
        // Eight samples at a time, each one doubled into its left and right
        // (a frame's sound is 1584 samples at full speed; one at a time this
        // copy cost a few percent of the core's frame).
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi16(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 8), _mm_unpackhi_epi16(v, v));
        }
#endif
        for (; i < n; ++i) {
            out[2 * i] = in[i];
            out[2 * i + 1] = in[i];
        }
    } else {
        std::memset(out, 0, n * 2 * sizeof *out);
    }
    size_t done = 0;
    // The batch callback may take fewer frames than offered.
    for (int tries = 0; audio_batch_cb && done < n && tries < 8; ++tries)
        done += audio_batch_cb(out + 2 * done, n - done);
}

}  // namespace

extern "C" {

void retro_set_environment(retro_environment_t cb) {
    environ_cb = cb;
    bool noGame = true;
    cb(kRetroEnvSetSupportNoGame, &noGame);
    cb(kRetroEnvSetVariables, const_cast<retro_variable*>(CoreVariables()));
}
void retro_set_video_refresh(retro_video_refresh_t cb) { video_cb = cb; }
void retro_set_audio_sample(retro_audio_sample_t) {}
void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) { audio_batch_cb = cb; }
void retro_set_input_poll(retro_input_poll_t cb) { input_poll_cb = cb; }
void retro_set_input_state(retro_input_state_t cb) { input_state_cb = cb; }

void retro_init(void) {
    retro_log_callback logging{};
    if (environ_cb && environ_cb(kRetroEnvGetLogInterface, &logging)) log_cb = logging.log;
}

void retro_deinit(void) {
    core.reset();
    log_cb = nullptr;
}

unsigned retro_api_version(void) { return DORB_RETRO_API_VERSION; }

void retro_get_system_info(retro_system_info* info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = "Dorb Tumbo Zuziva";
    info->library_version = DORB_VERSION;
    info->valid_extensions = "";
    info->need_fullpath = false;
    info->block_extract = false;
}

void retro_get_system_av_info(retro_system_av_info* info) {
    FillAvInfo(info, core && core->session ? core->session->settings().GameSpeed : kFullSpeed);
}

void retro_set_controller_port_device(unsigned, unsigned) {}

bool retro_load_game(const retro_game_info*) {
    int format = kRetroPixelFormatXrgb8888;
    if (!environ_cb || !environ_cb(kRetroEnvSetPixelFormat, &format)) {
        Log(RETRO_LOG_ERROR, "the front end cannot show XRGB8888 pictures");
        return false;
    }
    environ_cb(kRetroEnvSetInputDescriptors, const_cast<retro_input_descriptor*>(kInputDescriptors));
    core = std::make_unique<Core>();
    // The best score and the best run in the front end's save directory.
    const char* saveDir = nullptr;
    if (environ_cb(kRetroEnvGetSaveDirectory, &saveDir) && saveDir && *saveDir) {
        core->store = std::make_unique<HiScoreFileStore>(std::string(saveDir) + "/dorb-tumbo",
                                                         [](const std::string& line) { Log(RETRO_LOG_WARN, line); });
        core->hall = std::make_unique<DirHallFiles>(std::string(saveDir) + "/dorb-tumbo");
    } else {
        Log(RETRO_LOG_WARN, "no save directory: the best score is kept for this run only");
    }
    SessionSetup setup;
    setup.Seed = SeedFromOptions();
    setup.HiScoreStore = core->store.get();
    setup.MixSound = true;
    setup.Hall = core->hall.get();
    setup.AskInitials = true;
    setup.Today = TodayUtc();
    setup.TodayFromClock = true;
    setup.HallWarn = [](const std::string& line) { Log(RETRO_LOG_WARN, line); };
    // RetroArch maps the pad itself and pauses itself when it is not in front.
    setup.KeyBindings = false;
    setup.FocusEvents = false;
    core->session = std::make_unique<Session>(setup);
    core->canSetVariable = environ_cb(kRetroEnvSetVariable, nullptr);
    ApplyOptions(true);
    core->session->Start();
    core->session->Post(input::PadRead(0, PadReading{}));  // the pad is there from the start
    return true;
}

bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

void retro_unload_game(void) { core.reset(); }

void retro_reset(void) {
    if (core) core->session->Post(input::Chosen(MenuAction::Restart));
}

void retro_run(void) {
    if (!core) return;
    bool updated = false;
    if (environ_cb && environ_cb(kRetroEnvGetVariableUpdate, &updated) && updated) ApplyOptions(false);
    if (input_poll_cb) input_poll_cb();
    Session& s = *core->session;
    Follow(s.Post(input::PadRead(0, ReadPad())));
    WriteBackOptions();
    const bool stepped = s.Tick(kFrameDueNow).Stepped;
    const Bitmap& picture = s.Picture();
    if (video_cb)
        video_cb(picture.Pixels.data(), static_cast<unsigned>(picture.Width), static_cast<unsigned>(picture.Height),
                 static_cast<size_t>(picture.Width) * sizeof(Colour));
    PlaySound(stepped);
}

// A state is the session's: what a frame reads of the pad is in it, so a
// button held across a load stays held.
size_t retro_serialize_size(void) { return kSessionStateBytes; }

bool retro_serialize(void* data, size_t size) {
    if (!core || !data || size < kSessionStateBytes) return false;
    return core->session->SaveState(static_cast<uint8_t*>(data), kSessionStateBytes);
}

bool retro_unserialize(const void* data, size_t size) {
    if (!core || !data) return false;
    // Every state of the core is the whole size; a shorter one was cut.
    std::string why = "the state is cut short";
    if (size >= kSessionStateBytes && core->session->LoadState(static_cast<const uint8_t*>(data), size, &why))
        return true;
    Log(RETRO_LOG_WARN, "save state refused: " + why);
    return false;
}

void retro_cheat_reset(void) {}
void retro_cheat_set(unsigned, bool, const char*) {}
unsigned retro_get_region(void) { return kRetroRegionNtsc; }
void* retro_get_memory_data(unsigned) { return nullptr; }
size_t retro_get_memory_size(unsigned) { return 0; }

}  // extern "C"
