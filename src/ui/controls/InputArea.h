// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QInputMethodEvent>
#include <QList>
#include <QPlainTextEdit>

#include <functional>

namespace wubi {

// The multi-line counterpart of InputBox, for a typing box that holds a whole
// page: it wraps anywhere (Chinese has no spaces to wrap at) and reports the
// same key-downs, including the keys an input method consumes, before any
// commit. The content is reported only when it really changes, not for a
// composition that merely grows.
class InputArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InputArea(QWidget *parent = nullptr);

    // The text, without the composition in progress.
    QString text() const { return toPlainText(); }

    // Replaces the text from the program, reported through contentChanged like
    // any other change, but keeping an input method's composition in progress.
    void replaceText(const QString &text);

    // Decides for each key-press character (after keyDown) whether the box
    // takes it; without a filter every character is taken.
    void setKeyPressFilter(std::function<bool(int charCode)> filter) {
        keyPressFilter_ = std::move(filter);
    }

    const QString &preedit() const { return preedit_; }

signals:
    // As InputBox::keyDown.
    void keyDown(int keyCode);
    // A key went up in the box (auto-repeat aside).
    void keyUp();
    // The text changed, by the learner, the input method or the program.
    void contentChanged(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString preedit_;
    QList<QInputMethodEvent::Attribute> preeditAttributes_;
    QString reported_;
    std::function<bool(int)> keyPressFilter_;
};

} // namespace wubi
