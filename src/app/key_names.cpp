// Qt key codes to the bindings table's key names.
#include "app/key_names.h"

#include <QKeySequence>

#include "host/input/bindings.h"

std::string KeyNameOf(int qtKey) {
    // Modifier keys have no name of their own in a key sequence.
    switch (qtKey) {
        case Qt::Key_Control: return "Ctrl";
        case Qt::Key_Shift: return "Shift";
        case Qt::Key_Meta: return "Meta";
        case Qt::Key_Alt: return "Alt";
        case Qt::Key_AltGr: return "AltGr";
        default: break;
    }
    const QString name = QKeySequence(qtKey).toString(QKeySequence::PortableText);
    return CanonicalKeyName(name.toStdString());
}
