// Turning held keys into the frame's key flags through the player's bindings.
#include "app/held_keys.h"

#include <QKeySequence>

#include <Qt>

// Bindings are lists of Qt key codes, and Poll turns them into flags by testing each list against
// the set that Press and Release keep. KeyName and KeyFromName carry the same codes to and from
// text through one shared modifier table, so both directions agree. Poll changes nothing, so
// repeated calls between key events give the same flags.
KeyBindings DefaultKeyBindings() {
    KeyBindings b;
    b.Left = {Qt::Key_Left, Qt::Key_A};
    b.Right = {Qt::Key_Right, Qt::Key_D};
    b.Up = {Qt::Key_Up, Qt::Key_W};
    b.Down = {Qt::Key_Down, Qt::Key_S};
    b.Fire = {Qt::Key_Space, Qt::Key_Control, Qt::Key_Z};
    return b;
}

// Judged by key code alone, without modifiers: Return is kept even when Alt is up.
bool IsWindowKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:  // the menu
        case Qt::Key_P:       // pause
        case Qt::Key_M:       // sound on and off
        case Qt::Key_Plus:    // zoom
        case Qt::Key_Equal:
        case Qt::Key_Minus:
        case Qt::Key_F11:     // full screen, and Alt+Enter
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Alt:
            return true;
        default:
            return false;
    }
}

namespace {

// Modifier keys have no name of their own in a key sequence.
struct NamedModifier {
    int Key;
    const char* Name;
};
constexpr NamedModifier kModifiers[] = {
    {Qt::Key_Control, "Ctrl"}, {Qt::Key_Shift, "Shift"}, {Qt::Key_Meta, "Meta"},
    {Qt::Key_AltGr, "AltGr"}, {Qt::Key_Alt, "Alt"},
};

}  // namespace

QString KeyName(int qtKey) {
    for (const NamedModifier& m : kModifiers)
        if (m.Key == qtKey) return m.Name;
    return QKeySequence(qtKey).toString(QKeySequence::PortableText);
}

int KeyFromName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return 0;
    for (const NamedModifier& m : kModifiers)
        if (trimmed.compare(m.Name, Qt::CaseInsensitive) == 0) return m.Key;
    // Accepted on reading only: KeyName writes this key back as "Ctrl".
    if (trimmed.compare("Control", Qt::CaseInsensitive) == 0) return Qt::Key_Control;
    const QKeySequence seq = QKeySequence::fromString(trimmed, QKeySequence::PortableText);
    // "A, B" parses as two strokes and gives 0.
    if (seq.count() != 1) return 0;
    const QKeyCombination combo = seq[0];
    // "Ctrl+A" counts as one stroke, so only its modifier gives it away.
    if (combo.keyboardModifiers() != Qt::NoModifier) return 0;  // one key, not a chord
    const int key = combo.key();
    if (key == 0 || key == Qt::Key_unknown) return 0;
    return key;
}

// An empty list gives false, so a move with no keys bound stays off.
bool HeldKeys::AnyHeld(const std::vector<int>& keys) const {
    for (int k : keys)
        if (IsHeld(k)) return true;
    return false;
}

// Opposite moves can both be set. With the defaults, releasing A while the left arrow is down
// keeps Left set.
Keys HeldKeys::Poll() const {
    Keys k;
    k.Left = AnyHeld(bindings_.Left);
    k.Right = AnyHeld(bindings_.Right);
    k.Up = AnyHeld(bindings_.Up);
    k.Down = AnyHeld(bindings_.Down);
    k.Fire = AnyHeld(bindings_.Fire);
    return k;
}
