#pragma once

#include <QLineEdit>

namespace wubi {

// The text box the drills and the article test type into. It reports every key
// that goes down in it, in order, before the input method commits anything:
// ordinary key presses, and the keys an input method consumes, which Qt only
// shows as a new preedit text. Commits and every other change of the text arrive
// as textChanged, at once.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InputBox(QWidget *parent = nullptr);

    // Replaces the text from the program. The change is reported through
    // textChanged as any other, but an input method's composition in progress
    // is not reset, so the key that caused the change is not lost.
    void replaceText(const QString &text);

signals:
    // A key went down: its virtual-key code (letters 65 to 90, F1 112).
    void keyDown(int keyCode);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace wubi
