// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form3.h"

#include "ui/services/DesktopServices.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/Twips.h"
#include "ui/pictures/ScaledPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace wubi {

Form3::Form3(Services &services, std::function<void()> openPracticeWindow, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      openPracticeWindow_(std::move(openPracticeWindow)), Timer1(services.timers.createTimer()),
      Timer2(services.timers.createTimer()) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(programTitle());
    setFixedSize(twips::size(7485, 4725));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer1->onTimeout = [this] { Timer1_Timer(); };
    Timer2->onTimeout = [this] { Timer2_Timer(); };
    Timer1->setInterval(5000);
    Timer2->setInterval(1000);
}

Form3::~Form3() = default;

void Form3::Timer1_Timer() {
    Timer1->setInterval(0);
    // Deleted once closed, so its backing store goes too; later, not now: this
    // tick may arrive inside a message box that the practice window's load
    // step opened from Timer2's tick, still on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

void Form3::Timer2_Timer() {
    // Disabled first, so a practice window that shows a message box cannot be
    // opened a second time by the next tick while the box is up.
    Timer2->setInterval(0);
    openPracticeWindow_();
}

void Form3::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Decoded for each paint and dropped: the window paints once, and later
    // exposures are served from its backing store. Read as an image, not a
    // pixmap by file name, which would stay in the global pixmap cache.
    const QImage picture = readPicture(QStringLiteral(":/art/splash.png"), devicePixelRatioF());
    if (!picture.isNull()) {
        painter.drawImage(rect(), picture);
        return;
    }
    QLinearGradient sky(rect().topLeft(), rect().bottomLeft());
    sky.setColorAt(0, QColor(0x1E, 0x3C, 0x78));
    sky.setColorAt(1, QColor(0x78, 0xB4, 0xE6));
    painter.fillRect(rect(), sky);
    painter.setPen(Qt::white);
    painter.setFont(vbFont(QStringLiteral("隶书"), 28, true));
    painter.drawText(rect(), Qt::AlignCenter, programTitle());
}

} // namespace wubi
