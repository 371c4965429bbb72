// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "base/Timer.h"
#include "ui/services/Services.h"

#include <QObject>
#include <QString>

namespace wubi {

// The program's title, used on message boxes that have no title of their own.
QString programTitle();

// Message boxes: the text, an OK button and the program's title (or the one
// given), modal over the active window. A question has its two buttons
// instead; Enter takes the accepting one, Escape and closing the box decline.
class MessageBoxSink final : public MessageSink {
public:
    void showMessage(const std::string &text) override;
    void showTitledMessage(const std::string &title, const std::string &text) override;
    bool ask(const std::string &text, const std::string &accept,
             const std::string &decline) override;
};

// The desktop's alert sound.
class DesktopBeeper final : public Beeper {
public:
    void beep() override;
};

// Timers on the Qt event loop.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override;
};

// Opens local files and links (http:, mailto:) with the desktop's default
// application. A file that is not there is said at once; one that no program
// on the desktop opens is said when the desktop's opener (xdg-open, or Qt's
// own search for a browser where there is none) gives up, which may be a
// moment later.
class DesktopDocumentOpener final : public DocumentOpener {
public:
    explicit DesktopDocumentOpener(MessageSink &messages) : messages_(messages) {}
    ~DesktopDocumentOpener() override;
    void openDocument(const QString &pathOrUrl) override;

private:
    MessageSink &messages_;
    QObject running_; // the openers that have not answered yet
};

// The file-open dialog. It starts in `startFolder` (the application folder, where
// the articles are). A filter may be given in the stored form
// "description|pattern|description|pattern"; "*.*" there means every file.
// The folder dialog starts in the learner's documents folder.
class DesktopFileDialog final : public FileDialog {
public:
    explicit DesktopFileDialog(QString startFolder) : startFolder_(std::move(startFolder)) {}
    QString getOpenFileName(const QString &title, const QString &filter) override;
    QString getExistingFolder(const QString &title) override;

private:
    QString startFolder_;
};

// Converts a stored "description|pattern|…" filter to Qt's "description (pattern);;…".
// A filter without '|' is returned unchanged.
QString qtFileFilter(const QString &storedFilter);

} // namespace wubi
