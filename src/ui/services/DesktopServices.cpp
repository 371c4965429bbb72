// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/DesktopServices.h"

#include "base/Notices.h"
#include "base/ProgramTitle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace wubi {

QString programTitle() {
    return QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
}

void MessageBoxSink::showMessage(const std::string &text) {
    showTitledMessage(programTitle().toStdString(), text);
}

void MessageBoxSink::showTitledMessage(const std::string &title, const std::string &text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool MessageBoxSink::ask(const std::string &text, const std::string &accept,
                         const std::string &decline) {
    QMessageBox box(QMessageBox::Question, programTitle(), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QString::fromStdString(accept), QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(QString::fromStdString(decline), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void DesktopBeeper::beep() {
    QApplication::beep();
}

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void setInterval(int milliseconds) override {
        if (milliseconds <= 0) {
            timer_.stop();
            interval_ = 0;
            return;
        }
        // Setting the interval of a running timer restarts it, as a window timer does.
        interval_ = milliseconds;
        timer_.start(milliseconds);
    }
    int interval() const override { return interval_; }

private:
    QTimer timer_;
    int interval_ = 0;
};

} // namespace

std::unique_ptr<Timer> QtTimerFactory::createTimer() {
    return std::make_unique<QtTimer>();
}

DesktopDocumentOpener::~DesktopDocumentOpener() {
    // A program that an opener started lives on; the opener waiting for it
    // is ended quietly.
    for (QProcess *opener : running_.findChildren<QProcess *>()) {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished(1000);
    }
}

void DesktopDocumentOpener::openDocument(const QString &pathOrUrl) {
    const bool address =
        pathOrUrl.contains(QLatin1String("://")) || pathOrUrl.startsWith(QLatin1String("mailto:"));
    const QString name = address ? pathOrUrl : QFileInfo(pathOrUrl).fileName();
    if (!address && !QFileInfo(pathOrUrl).isFile()) {
        messages_.showMessage(documentMissingMessage(name.toStdString()));
        return;
    }
    const auto failed = [this, name] {
        messages_.showMessage(noOpenerMessage(name.toStdString()));
    };
    // Qt starts xdg-open detached and so never learns that it found no
    // program; run here, its exit status tells. Inside a sandbox it is the
    // portal's own.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(address ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl)))
            failed();
        return;
    }
    auto *opener = new QProcess(&running_);
    opener->setProgram(xdgOpen);
    opener->setArguments({pathOrUrl});
    // Its complaints go where they went before; nothing waits on a pipe.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         opener->deleteLater();
                         failed();
                     });
    opener->start();
}

QString qtFileFilter(const QString &storedFilter) {
    if (!storedFilter.contains(QLatin1Char('|')))
        return storedFilter;
    const QStringList parts = storedFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description usually repeats the pattern in brackets; Qt reads the
        // pattern from the brackets, so they are replaced by the real one.
        const qsizetype bracket = description.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            description.truncate(bracket);
        QString pattern = parts[i + 1];
        // On Windows "*.*" matches every file; here it would skip names without a dot.
        pattern.replace(QLatin1String("*.*"), QLatin1String("*"));
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << description.trimmed() + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

QString DesktopFileDialog::getOpenFileName(const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder_,
                                        qtFileFilter(filter));
}

QString DesktopFileDialog::getExistingFolder(const QString &title) {
    return QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), title,
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace wubi
