// The poke row's edit boxes and the clickable labels of the About dialog.
#include "about/poke_boxes.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "state/cheats.h"

QValidator::State UpperCaseValidator::validate(QString& input, int&) const {
    input = input.toUpper();
    return Acceptable;
}

PokeAddressEdit::PokeAddressEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kPokeAddressLength);
    setValidator(new UpperCaseValidator(this));
}

void PokeAddressEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1) {
        const char16_t c = text.at(0).unicode();
        // Anything outside the 8-bit range is neither a blank nor in the set.
        const bool allowed = c < 256 && PokeKeyAllowed(static_cast<char>(c));
        if (!allowed) {
            event->accept();  // dropped, as if never typed
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

PokeValueEdit::PokeValueEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kPokeValueLength);
    setValidator(new UpperCaseValidator(this));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
