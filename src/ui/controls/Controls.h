#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace wubi {

// Helpers every window uses to build its stored layout. Positions and sizes are in
// twips relative to the parent's client area; colours are 0x00BBGGRR values or
// system colours 0x800000nn.

// Names a window, gives it its stored client size and background colour, and
// sets its caption.
void setupForm(QWidget *form, const QString &name, int clientWidth, int clientHeight,
               std::uint32_t backColor, const QString &caption = {});

// Gives a control its name (as objectName) and its place.
void placeControl(QWidget *control, const QString &name, int left, int top, int width, int height);

// Creates a control of type W on `parent`, named and placed.
template <class W>
W *makeControl(QWidget *parent, const QString &name, int left, int top, int width, int height) {
    auto *control = new W(parent);
    placeControl(control, name, left, top, width, height);
    return control;
}

// Background and text colour of a control or window. The background is painted by
// the widget itself, as the stored layouts expect, also for labels.
void setBackColor(QWidget *widget, std::uint32_t color);
void setForeColor(QWidget *widget, std::uint32_t color);

// Selects an option button from the program and runs its click handling, exactly
// as a learner's click does (connect the handling to QAbstractButton::clicked).
// Also for hidden or disabled buttons, and also when it is already selected.
void selectOption(QAbstractButton *option);

// Key preview: the window sees every key press before its focused control does.
// The handler returns true to consume the key (the control then never sees it).
// It runs once per key, for keys aimed at any control inside `form` or at the
// form itself. Text changes need no helper: QLineEdit and QTextEdit report
// program changes through textChanged at once, nested, like a learner's edit.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget *form, std::function<bool(QKeyEvent &)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *form_;
    std::function<bool(QKeyEvent &)> handler_;
    const QEvent *lastEvent_ = nullptr;
    int lastKey_ = 0;
    QPointer<QWidget> lastTarget_;
};

} // namespace wubi
