// Key-script lines as input events.
#include "host/events/script_input.h"

std::vector<InputEvent> InputOfScriptLine(const ScriptEvent& line) {
    switch (line.kind) {
        case ScriptEvent::KeysHeld: return {input::ScriptMoves(line.keys)};
        case ScriptEvent::Restart: return {input::Chosen(MenuAction::Restart)};
        // The box opens (drawing the first credit) and closes, and the player
        // goes on: the script's frames keep running.
        case ScriptEvent::About:
            return {input::Chosen(MenuAction::About), input::AboutClosed(), input::Chosen(MenuAction::Pause)};
        // As typing the texts into the boxes and pressing "Ok".
        case ScriptEvent::Poke: return {input::Poke(TypeIntoAddressBox(line.address), TypeIntoValueBox(line.value))};
        case ScriptEvent::Key: return {input::KeyDown(line.name), input::KeyUp(line.name)};
        case ScriptEvent::Pad: return {input::PadDown(line.name), input::PadUp(line.name)};
        case ScriptEvent::Menu: {
            const std::optional<MenuAction> action = MenuActionFromName(line.name);
            if (!action) return {};
            return {input::MenuOpened(), input::MenuClosed(), input::Chosen(*action)};
        }
        case ScriptEvent::Tap: return {input::Tap(line.x, line.y)};
        case ScriptEvent::Speed: return {input::GameSpeed(line.percent)};
    }
    return {};
}
