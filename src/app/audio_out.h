// The game's sound on the desktop, by one of two ways:
// - fed by frames: where a PulseAudio (or PipeWire) server answers, the
//   session mixes each frame and the frame loop writes it straight to the
//   server (pulse_out.h); no thread wakes between frames;
// - SDL2's audio subsystem only (no video, no signal handlers) anywhere
//   else: the frame loop hands each frame's events over through a lock-free
//   single-producer, single-consumer ring; SDL's audio thread starts their
//   sounds and renders the chip synthesizer in ~512-sample blocks.
// SDL_AUDIODRIVER naming another driver than pulseaudio, or
// DORB_AUDIO_OUTPUT=sdl, takes SDL's way. With no device or sound server, at
// the start or lost while playing, the game plays on silent, says so once
// and looks for one again until one opens.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "state/events.h"

class PulseOut;

class AudioOut {
public:
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default output device; false (and one line on stderr) when
    // there is none, after which the calls below do nothing until a device
    // comes (looked for about once a second as frames are pushed). Where
    // SDL_AUDIODRIVER names no driver this SDL has, none is looked for.
    bool Open();
    bool IsOpen() const;
    // The frame loop feeds the session's mixed samples: the session must mix
    // each frame's sound itself. Known once Open has been called.
    bool FeedsFrames() const;

    // After each stepped frame: its events and its mixed samples (empty
    // unless FeedsFrames), to be heard at once.
    void PushFrame(const FrameEvents& events, const std::vector<int16_t>& mixed);

    // Running: the game is being stepped. Stopped (paused, in the menu or the
    // About dialog), the device is paused and every sound waits where it is.
    void SetRunning(bool running);
    bool Running() const;
    // The M key: sound off keeps the synthesizer going (so the title tune is
    // there when it comes back on) but outputs silence.
    void SetSoundOn(bool on);
    bool SoundOn() const { return soundOn_.load(); }
    // The options' volumes, 0..10 each, and music in play; the audio thread
    // takes them before its next block.
    void SetVolumes(int music, int effects, bool musicInPlay);

    // Measurements of the live sound, in milliseconds. Through SDL: how long
    // the events of a frame waited between PushFrame and the audio thread
    // starting their sounds, and the device's block. Fed by frames: the
    // queue ahead of each frame's first sample (the wait figures), and how
    // often the queue had to be set right.
    struct Stats {
        int64_t FramesWithEvents = 0;  // fed by frames: every frame written
        double MeanWaitMs = 0;
        double MaxWaitMs = 0;
        double DeviceBlockMs = 0;
        int64_t Callbacks = 0;
        double AimMs = 0;
        int64_t Resyncs = 0;
        int64_t SamplesStretched = 0;
        double FeedCpuUs = 0;  // fed by frames: the frame loop's CPU time per frame for it
        double DispatchedPerFrame = 0;
    };
    Stats GetStats() const;

    struct Impl;

private:
    // Opens the default device with the game's format; false when it cannot.
    bool OpenDevice();
    // Once a frame: a device that went away is closed with one line on
    // stderr, and looked for again about once a second until one opens.
    void KeepDevice();

    std::unique_ptr<Impl> impl_;
    std::atomic<bool> soundOn_{true};
    std::atomic<int> musicVolume_{10};
    std::atomic<int> effectsVolume_{10};
    std::atomic<bool> musicInPlay_{true};
};
