// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/InputArea.h"

#include "ui/controls/InputBox.h"
#include "ui/controls/VirtualKey.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextOption>

namespace wubi {

InputArea::InputArea(QWidget *parent) : QPlainTextEdit(parent) {
    setWordWrapMode(QTextOption::WrapAnywhere);
    // Every change is judged and the program rewrites the box: no undo history.
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The document also reports layout-only changes such as a new preedit.
        QString now = toPlainText();
        if (now == reported_)
            return;
        reported_ = std::move(now);
        emit contentChanged(reported_);
    });
}

void InputArea::replaceText(const QString &newText) {
    if (newText == toPlainText())
        return;
    if (preedit_.isEmpty()) {
        QTextCursor c = textCursor();
        c.select(QTextCursor::Document);
        if (newText.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(newText);
        setTextCursor(c);
        return;
    }
    // Moving the cursor while composing would make Qt commit the composition;
    // replace the text around it the way an input method does.
    const int cursor = textCursor().position();
    QInputMethodEvent replace(preedit_, preeditAttributes_);
    replace.setCommitString(newText, -cursor, document()->characterCount() - 1);
    QPlainTextEdit::inputMethodEvent(&replace);
}

void InputArea::keyPressEvent(QKeyEvent *event) {
    emit keyDown(virtualKey(*event));
    const QString typed = event->text();
    if (keyPressFilter_ && !typed.isEmpty() && !keyPressFilter_(typed.front().unicode())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void InputArea::keyReleaseEvent(QKeyEvent *event) {
    if (!event->isAutoRepeat())
        emit keyUp();
    QPlainTextEdit::keyReleaseEvent(event);
}

void InputArea::inputMethodEvent(QInputMethodEvent *event) {
    // As in InputBox: the consumed key goes down before the commit it brings.
    if (const int key = keyOfPreedit(event->preeditString()))
        emit keyDown(key);
    QPlainTextEdit::inputMethodEvent(event);
    preedit_ = event->preeditString();
    preeditAttributes_ = event->attributes();
}

void InputArea::focusOutEvent(QFocusEvent *event) {
    QPlainTextEdit::focusOutEvent(event);
    preedit_.clear();
    preeditAttributes_.clear();
}

} // namespace wubi
