// The two boxes of the poke row and the clickable labels of the About dialog.
// Text enters a poke box the same way whether it is typed, pasted, dropped or
// set: character by character, each through the box's filter, in upper case,
// and only while the box has room for the whole character.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

// A box of the poke row. maxLength() is left at Qt's large default because
// Qt would cut pasted text to the room left before filtering it; the box's
// own length is kept by its validator instead.
class PokeBox : public QLineEdit {
    Q_OBJECT
public:
    // addressFilter: only the characters the address box lets through pass.
    PokeBox(int length, bool addressFilter, QWidget* parent);
    int Length() const { return length_; }
    bool AddressFilter() const { return addressFilter_; }
    // The text before the edit being checked.
    const QString& Accepted() const { return accepted_; }

private:
    int length_;
    bool addressFilter_;
    QString accepted_;
};

// Works out what a poke box shows after an edit, from the text before it and
// the text Qt proposes: the characters the edit brought in are taken one by
// one as typed keys. An edit that brought in text of which nothing passes is
// refused whole, as ignored keys leave a selection in place.
class PokeBoxValidator : public QValidator {
public:
    explicit PokeBoxValidator(PokeBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override;

private:
    const PokeBox* box_;
};

// The address box: six characters; a character passes when it is a blank or
// one of "1234567890HBA&" exactly as typed, and shows in upper case.
class PokeAddressEdit : public PokeBox {
    Q_OBJECT
public:
    explicit PokeAddressEdit(QWidget* parent = nullptr);
};

// The value box: three characters, upper case, no filter.
class PokeValueEdit : public PokeBox {
    Q_OBJECT
public:
    explicit PokeValueEdit(QWidget* parent = nullptr);
};

// A label that reports a click (button released over it).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
