// Prints where the tutor's menu commands lie on the screen, one "x,y" per
// caption given, so bench/report can click them: a menu bar with the same
// captions in a maximised frame, laid out on the same display and fonts.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow frame;
    QList<QAction *> actions;
    for (int i = 1; i < argc; ++i)
        actions.append(frame.menuBar()->addAction(QString::fromLocal8Bit(argv[i])));
    frame.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    frame.show();
    QCoreApplication::processEvents();
    for (QAction *a : actions) {
        const QPoint p = frame.menuBar()->mapToGlobal(frame.menuBar()->actionGeometry(a).center());
        std::printf("%d,%d\n", p.x(), p.y());
    }
    return 0;
}
