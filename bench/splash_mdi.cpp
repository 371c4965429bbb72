// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of the start-up rows: what a Qt 6 Widgets program with the
// tutor's start does at the least. A borderless splash of the same size
// draws a title in Chinese; its timers are the tutor's (1 s: open the frame,
// 5 s: close the splash). At the tick it builds a maximised QMdiArea frame
// with the menu bar's five Chinese captions and one child window, placed as
// the tutor places its practice window, holding a Chinese caption and a
// focused line edit for the same keys. It logs the same start-up moments
// (category wubi.startup: "armed", "tick").
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "BenchPlacement.h"

Q_LOGGING_CATEGORY(lcStartup, "wubi.startup", QtInfoMsg)

namespace {

class Splash : public QWidget {
public:
    Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
        setFixedSize(bench::twipsSize(7485, 4725));
        move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QLinearGradient sky(rect().topLeft(), rect().bottomLeft());
        sky.setColorAt(0, QColor(0x1E, 0x3C, 0x78));
        sky.setColorAt(1, QColor(0x78, 0xB4, 0xE6));
        painter.fillRect(rect(), sky);
        painter.setPen(Qt::white);
        QFont font(QStringLiteral("WenQuanYi Zen Hei"), 28, QFont::Bold);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("五笔字型练习"));
    }
};

void openFrame() {
    auto *frame = new QMainWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(QStringLiteral("五笔字型练习"));
    auto *area = new QMdiArea(frame);
    area->setBackground(Qt::black);
    frame->setCentralWidget(area);
    for (const char *caption : bench::kMenuCaptions)
        frame->menuBar()->addAction(QString::fromUtf8(caption));
    auto *form = new QWidget;
    auto *caption = new QLabel(QStringLiteral("请单击一课，然后按屏幕上的字母打字"), form);
    caption->move(16, 16);
    auto *box = new QLineEdit(form);
    box->setGeometry(16, 48, 240, 40);
    QMdiSubWindow *child = area->addSubWindow(form);
    child->setGeometry(bench::childGeometry());
    child->show();
    box->setFocus();
    frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    frame->showMaximized();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    Splash splash;
    QTimer open, close;
    open.setSingleShot(true);
    close.setSingleShot(true);
    QObject::connect(&open, &QTimer::timeout, [] {
        qCDebug(lcStartup, "tick");
        openFrame();
    });
    QObject::connect(&close, &QTimer::timeout, &splash, &QWidget::close);
    open.start(1000);
    close.start(5000);
    qCDebug(lcStartup, "armed");
    splash.show();
    return QApplication::exec();
}
