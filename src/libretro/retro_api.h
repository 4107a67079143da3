// The part of the libretro API this core uses, declared from the API's public
// documentation: the entry points a front end looks up in the shared library,
// the callbacks it hands in, and the constants and records they pass. Only
// what the core and its test loader need is here.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

#define DORB_RETRO_API_VERSION 1u

// Devices and their inputs.
constexpr unsigned kRetroDeviceJoypad = 1;
constexpr unsigned kRetroDeviceAnalog = 5;
constexpr unsigned kRetroJoypadB = 0;
constexpr unsigned kRetroJoypadY = 1;
constexpr unsigned kRetroJoypadSelect = 2;
constexpr unsigned kRetroJoypadStart = 3;
constexpr unsigned kRetroJoypadUp = 4;
constexpr unsigned kRetroJoypadDown = 5;
constexpr unsigned kRetroJoypadLeft = 6;
constexpr unsigned kRetroJoypadRight = 7;
constexpr unsigned kRetroJoypadA = 8;
constexpr unsigned kRetroJoypadX = 9;
constexpr unsigned kRetroJoypadL = 10;
constexpr unsigned kRetroJoypadR = 11;
constexpr unsigned kRetroAnalogIndexLeft = 0;
constexpr unsigned kRetroAnalogX = 0;
constexpr unsigned kRetroAnalogY = 1;

// Environment commands.
constexpr unsigned kRetroEnvSetPixelFormat = 10;
constexpr unsigned kRetroEnvSetInputDescriptors = 11;
constexpr unsigned kRetroEnvGetVariable = 15;
constexpr unsigned kRetroEnvSetVariables = 16;
constexpr unsigned kRetroEnvGetVariableUpdate = 17;
constexpr unsigned kRetroEnvSetSupportNoGame = 18;
constexpr unsigned kRetroEnvGetLogInterface = 27;
constexpr unsigned kRetroEnvGetSaveDirectory = 31;
constexpr unsigned kRetroEnvSetSystemAvInfo = 32;
// The core changed one of its options itself (data: a const retro_variable
// with the key and one of the values declared for it); the front end's
// variable update then reports a change. With null data it only answers
// whether the front end knows the call. Older front ends refuse it.
constexpr unsigned kRetroEnvSetVariable = 70;

constexpr int kRetroPixelFormatXrgb8888 = 1;
constexpr unsigned kRetroRegionNtsc = 0;

enum retro_log_level { RETRO_LOG_DEBUG = 0, RETRO_LOG_INFO, RETRO_LOG_WARN, RETRO_LOG_ERROR };
typedef void (*retro_log_printf_t)(enum retro_log_level level, const char* fmt, ...);
struct retro_log_callback {
    retro_log_printf_t log;
};

struct retro_system_info {
    const char* library_name;
    const char* library_version;
    const char* valid_extensions;
    bool need_fullpath;
    bool block_extract;
};

struct retro_game_geometry {
    unsigned base_width;
    unsigned base_height;
    unsigned max_width;
    unsigned max_height;
    float aspect_ratio;
};

struct retro_system_timing {
    double fps;
    double sample_rate;
};

struct retro_system_av_info {
    struct retro_game_geometry geometry;
    struct retro_system_timing timing;
};

struct retro_variable {
    const char* key;
    const char* value;
};

struct retro_input_descriptor {
    unsigned port;
    unsigned device;
    unsigned index;
    unsigned id;
    const char* description;
};

struct retro_game_info {
    const char* path;
    const void* data;
    size_t size;
    const char* meta;
};

typedef bool (*retro_environment_t)(unsigned cmd, void* data);
typedef void (*retro_video_refresh_t)(const void* data, unsigned width, unsigned height, size_t pitch);
typedef void (*retro_audio_sample_t)(int16_t left, int16_t right);
typedef size_t (*retro_audio_sample_batch_t)(const int16_t* data, size_t frames);
typedef void (*retro_input_poll_t)(void);
typedef int16_t (*retro_input_state_t)(unsigned port, unsigned device, unsigned index, unsigned id);

#define DORB_RETRO_EXPORT __attribute__((visibility("default")))

DORB_RETRO_EXPORT void retro_set_environment(retro_environment_t);
DORB_RETRO_EXPORT void retro_set_video_refresh(retro_video_refresh_t);
DORB_RETRO_EXPORT void retro_set_audio_sample(retro_audio_sample_t);
DORB_RETRO_EXPORT void retro_set_audio_sample_batch(retro_audio_sample_batch_t);
DORB_RETRO_EXPORT void retro_set_input_poll(retro_input_poll_t);
DORB_RETRO_EXPORT void retro_set_input_state(retro_input_state_t);
DORB_RETRO_EXPORT void retro_init(void);
DORB_RETRO_EXPORT void retro_deinit(void);
DORB_RETRO_EXPORT unsigned retro_api_version(void);
DORB_RETRO_EXPORT void retro_get_system_info(struct retro_system_info* info);
DORB_RETRO_EXPORT void retro_get_system_av_info(struct retro_system_av_info* info);
DORB_RETRO_EXPORT void retro_set_controller_port_device(unsigned port, unsigned device);
DORB_RETRO_EXPORT void retro_reset(void);
DORB_RETRO_EXPORT void retro_run(void);
DORB_RETRO_EXPORT size_t retro_serialize_size(void);
DORB_RETRO_EXPORT bool retro_serialize(void* data, size_t size);
DORB_RETRO_EXPORT bool retro_unserialize(const void* data, size_t size);
DORB_RETRO_EXPORT void retro_cheat_reset(void);
DORB_RETRO_EXPORT void retro_cheat_set(unsigned index, bool enabled, const char* code);
DORB_RETRO_EXPORT bool retro_load_game(const struct retro_game_info* game);
DORB_RETRO_EXPORT bool retro_load_game_special(unsigned type, const struct retro_game_info* info, size_t count);
DORB_RETRO_EXPORT void retro_unload_game(void);
DORB_RETRO_EXPORT unsigned retro_get_region(void);
DORB_RETRO_EXPORT void* retro_get_memory_data(unsigned id);
DORB_RETRO_EXPORT size_t retro_get_memory_size(unsigned id);

}  // extern "C"
