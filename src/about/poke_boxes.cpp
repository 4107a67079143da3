// The poke row's edit boxes and the clickable labels of the About dialog.
#include "about/poke_boxes.h"

#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "state/cheats.h"

namespace {

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// What one typed character (a whole grapheme) puts into the box: nothing
// when it is a control key or the filter stops it, else its upper case.
QString Typed(const QString& character, bool addressFilter) {
    for (QChar c : character)
        if (IsControl(c)) return {};
    if (addressFilter) {
        // The filter knows 8-bit characters only; nothing else is a blank or in its set.
        if (character.size() != 1 || character[0].unicode() > 0xFF) return {};
        if (!PokeKeyAllowed(static_cast<char>(character[0].unicode()))) return {};
    }
    return character.toUpper();
}

// Moves an index in s back to the start of the character it falls in.
int ToCharacterStart(const QString& s, int i) {
    if (i <= 0 || i >= s.size()) return i;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s);
    graphemes.setPosition(i);
    return graphemes.isAtBoundary() ? i : graphemes.toPreviousBoundary();
}

}  // namespace

QValidator::State PokeBoxValidator::validate(QString& input, int& pos) const {
    const QString& before = box_->Accepted();
    if (input == before) return Acceptable;
    // The edit replaced before[start, before.size() - end) with input[start, input.size() - end).
    const int shorter = static_cast<int>(std::min(before.size(), input.size()));
    int start = 0;
    while (start < shorter && before[start] == input[start]) ++start;
    start = std::min(ToCharacterStart(before, start), ToCharacterStart(input, start));
    int end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == input[input.size() - 1 - end]) ++end;
    while (end > 0 && (ToCharacterStart(before, static_cast<int>(before.size()) - end) !=
                           static_cast<int>(before.size()) - end ||
                       ToCharacterStart(input, static_cast<int>(input.size()) - end) !=
                           static_cast<int>(input.size()) - end))
        --end;
    const QString inserted = input.mid(start, input.size() - start - end);
    const QString kept = before.left(start) + before.right(end);

    QString passed;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, inserted);
    for (int from = 0, to; from < inserted.size(); from = to) {
        to = static_cast<int>(graphemes.toNextBoundary());
        if (to <= from) to = static_cast<int>(inserted.size());
        const QString shown = Typed(inserted.mid(from, to - from), box_->AddressFilter());
        // A key that would not fit is lost, as in a full box.
        if (kept.size() + passed.size() + shown.size() <= box_->Length()) passed += shown;
    }
    if (passed.isEmpty() && !inserted.isEmpty()) {
        // Keys that are all ignored change nothing, not even a selection they would have replaced.
        input = before;
        pos = start;
        return Acceptable;
    }
    input = before.left(start) + passed + before.right(end);
    pos = start + static_cast<int>(passed.size());
    return Acceptable;
}

PokeBox::PokeBox(int length, bool addressFilter, QWidget* parent)
    : QLineEdit(parent), length_(length), addressFilter_(addressFilter) {
    setValidator(new PokeBoxValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

PokeAddressEdit::PokeAddressEdit(QWidget* parent) : PokeBox(kPokeAddressLength, true, parent) {}

PokeValueEdit::PokeValueEdit(QWidget* parent) : PokeBox(kPokeValueLength, false, parent) {}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
