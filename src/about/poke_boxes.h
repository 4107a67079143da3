// The two boxes of the poke row: upper-case display, length limits, and the
// address box's key filter (typed keys only; pasted text is not filtered).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

// Shows whatever the box holds in upper case, as typed or pasted.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The address box: a typed character passes when it is a blank or a control
// key, or one of "1234567890HBA&" exactly as typed.
class PokeAddressEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PokeAddressEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The value box: three characters, upper case, no filter.
class PokeValueEdit : public QLineEdit {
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
