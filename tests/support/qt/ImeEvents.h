// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an input method sends a text box, as events, for tests without a
// desktop.

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

namespace wubi::testing {

// A commit with no key before it, as when a phrase arrives piece by piece.
inline void commitOnly(QWidget *box, const QString &text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

// The input method shows the code in its preedit one key at a time, then commits.
inline void typeCode(QWidget *box, const QString &keys, const QString &commit) {
    for (qsizetype i = 1; i <= keys.size(); ++i) {
        QInputMethodEvent preedit(keys.left(i), {});
        QApplication::sendEvent(box, &preedit);
    }
    commitOnly(box, commit);
}

} // namespace wubi::testing
