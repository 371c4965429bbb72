// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/InputBox.h"

#include "ui/controls/PanelStyle.h"
#include "ui/controls/VirtualKey.h"

#include "base/VirtualKeys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace wubi {

int keyOfPreedit(const QString &preedit) {
    if (preedit.isEmpty())
        return 0;
    // Fcitx 5 shows the typed code, so its last letter is the key; IBus shows a
    // candidate, which tells nothing of the key.
    const QChar last = preedit.back().toUpper();
    return last >= QLatin1Char('A') && last <= QLatin1Char('Z') ? last.unicode() : vk::kProcessKey;
}

InputBox::InputBox(QWidget *parent) : QLineEdit(parent) {
    // Repainted on every key.
    setStyle(panelCachingStyle());
}

void InputBox::replaceText(const QString &newText) {
    if (newText == text())
        return;
    if (preedit_.isEmpty()) {
        // setText() would reset the input context.
        selectAll();
        if (newText.isEmpty())
            del();
        else
            insert(newText);
        return;
    }
    // While composing, moving the cursor or selecting would make Qt commit the
    // composition (the code typed so far, or its first candidate). Replace the
    // text around it the way an input method does, keeping the preedit.
    QInputMethodEvent replace(preedit_, preeditAttributes_);
    replace.setCommitString(newText, -cursorPosition(), static_cast<int>(text().size()));
    QLineEdit::inputMethodEvent(&replace);
}

void InputBox::setPlainKeys(bool plain) {
    plainKeys_ = plain;
    // The attribute alone does not keep IBus away; inputMethodQuery() does.
    setAttribute(Qt::WA_InputMethodEnabled, !plain);
}

QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (plainKeys_ && query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void InputBox::keyPressEvent(QKeyEvent *event) {
    emit keyDown(virtualKey(*event));
    QLineEdit::keyPressEvent(event);
}

void InputBox::inputMethodEvent(QInputMethodEvent *event) {
    // A non-empty preedit means the input method consumed a key of a code; the
    // key-down goes first so that a drill sees it before the commit in the same
    // event. A preedit that is only cleared (around a commit) is no key.
    if (const int key = keyOfPreedit(event->preeditString()))
        emit keyDown(key);
    QLineEdit::inputMethodEvent(event);
    preedit_ = event->preeditString();
    preeditAttributes_ = event->attributes();
}

void InputBox::focusOutEvent(QFocusEvent *event) {
    // Losing focus ends the composition (Qt commits or drops it).
    QLineEdit::focusOutEvent(event);
    preedit_.clear();
    preeditAttributes_.clear();
}

} // namespace wubi
