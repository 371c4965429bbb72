#include "ui/InputBox.h"

#include "ui/VirtualKey.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace wubi {

InputBox::InputBox(QWidget *parent) : QLineEdit(parent) {}

void InputBox::replaceText(const QString &newText) {
    if (newText == text())
        return;
    // setText() would reset the input context and drop the code being typed.
    selectAll();
    if (newText.isEmpty())
        del();
    else
        insert(newText);
}

void InputBox::keyPressEvent(QKeyEvent *event) {
    emit keyDown(virtualKey(*event));
    QLineEdit::keyPressEvent(event);
}

void InputBox::inputMethodEvent(QInputMethodEvent *event) {
    // A non-empty preedit means the input method consumed a key of a code. A
    // preedit that is only cleared (around a commit) is no key.
    if (!event->preeditString().isEmpty()) {
        const QString preedit = event->preeditString();
        const QChar last = preedit.back().toUpper();
        emit keyDown(last >= QLatin1Char('A') && last <= QLatin1Char('Z') ? last.unicode() : 'A');
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace wubi
