// ALSA's library prints its own error lines on stderr (a dozen "ALSA lib
// ..." lines for every try when there is no sound card). While the game looks
// for a sound device it has already said in one line that it has none, so
// those lines are held back then; once a device plays, ALSA speaks again.
#pragma once

// Holds ALSA's messages back while it lives. Where libasound is not
// installed there is nothing to hold back and it does nothing.
class AlsaQuiet {
public:
    AlsaQuiet();
    ~AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

private:
    void* library_ = nullptr;
};
