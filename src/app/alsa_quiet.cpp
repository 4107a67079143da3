// ALSA's error lines held back by a handler that says nothing. The library
// is opened by its name, not linked: SDL opens the same one, so the handler
// set here is the one SDL's tries meet, and a machine without ALSA needs
// nothing more.
#include "app/alsa_quiet.h"

#include <dlfcn.h>

namespace {

// The shape of ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(ErrorHandler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

SetHandler FindSetHandler(void* library) {
    return library ? reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

AlsaQuiet::AlsaQuiet() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (SetHandler set = FindSetHandler(library_)) set(SayNothing);
}

AlsaQuiet::~AlsaQuiet() {
    // No handler is ALSA's own: its lines on stderr again.
    if (SetHandler set = FindSetHandler(library_)) set(nullptr);
    if (library_) dlclose(library_);
}
