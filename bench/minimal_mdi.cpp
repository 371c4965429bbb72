// The reference for the startup benchmark: the least a Qt 6 Widgets program with
// a multiple-document frame does, a menu bar and one child window.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.menuBar()->addAction(QStringLiteral("File"));
    QMdiSubWindow *child = area->addSubWindow(new QWidget);
    child->resize(640, 480);
    child->show();
    // The tutor's frame opens maximised; without a window manager to do that the
    // frame is given the screen, as the tutor's is, so both draw the same area.
    frame.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    frame.showMaximized();
    return QApplication::exec();
}
