// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QList>

namespace wubi {

// The text box the drills and the article test type into. It reports every key
// that goes down in it, in order, before the input method commits anything:
// ordinary key presses, and the keys an input method consumes, which Qt only
// shows as a new preedit text. Commits and every other change of the text arrive
// as textChanged, at once. Works the same on X11 and Wayland, with IBus and
// Fcitx 5.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InputBox(QWidget *parent = nullptr);

    // Replaces the text from the program. The change is reported through
    // textChanged as any other (once), but an input method's composition in
    // progress is neither reset nor committed, so the key that caused the change
    // is not lost.
    void replaceText(const QString &text);

    // Plain keys: the box tells input methods it takes no input, so letters
    // arrive as key presses even while a Wubi engine is active. Off by default.
    void setPlainKeys(bool plain);
    bool plainKeys() const { return plainKeys_; }

    // The input method's composition in progress (empty when none).
    const QString &preedit() const { return preedit_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // A key went down: its virtual-key code (letters 65 to 90, F1 112). For a
    // key an input method consumed it is the code's last letter when the
    // preedit shows the code (Fcitx 5), else vk::kProcessKey (IBus shows a
    // candidate), which no letter target takes for its key.
    void keyDown(int keyCode);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString preedit_;
    QList<QInputMethodEvent::Attribute> preeditAttributes_;
    bool plainKeys_ = false;
};

// The key an input method consumed, as the drills see it: the preedit's last
// character when it is a Latin letter, else vk::kProcessKey. 0 for an empty
// preedit (no key).
int keyOfPreedit(const QString &preedit);

} // namespace wubi
