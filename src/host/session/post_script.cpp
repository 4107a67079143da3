// A script's frame posted to the session.
#include "host/session/post_script.h"

#include "host/events/script_input.h"
#include "host/session/session.h"

void PostScriptFrame(Session& session, const std::vector<ScriptEvent>& script, size_t& cursor, int frame) {
    // The cursor stops at the first later line, where the next call goes on.
    for (; cursor < script.size() && script[cursor].frame <= frame; ++cursor) {
        // A line whose frame was passed over is dropped, not posted late.
        if (script[cursor].frame != frame) continue;
        for (const InputEvent& e : InputOfScriptLine(script[cursor])) session.Post(e);
    }
}
