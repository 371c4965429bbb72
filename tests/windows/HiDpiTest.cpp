// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at a scale factor of 2 against the same windows at 1. The test
// runs itself twice with QT_SCALE_FACTOR set, once per scale, and each run
// saves screenshots of the windows' pictures and the geometry of every control;
// the comparison happens here:
// - the layout is the same in layout pixels, and no caption that fits at
//   scale 1 is cut at scale 2;
// - each picture is as sharp at scale 2, per device pixel, as at scale 1: a
//   picture stretched from the 1x file would have edges twice as wide.

#include "support/qt/FakeServices.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/Form6.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Average steepness of the picture's edges: for an edge of contrast C spread
// over w pixels the steps are C/w each, so sum(step^2) / sum(|step|) = C/w.
// Independent of how many edges there are; halves when the picture is
// stretched to twice its size.
double edgeSharpness(const QImage &picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double squares = 0, sum = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        const uchar *below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x)
            for (const int step : {row[x + 1] - row[x], below[x] - row[x]}) {
                squares += double(step) * step;
                sum += std::abs(step);
            }
    }
    return sum > 0 ? squares / sum : 0;
}

// --- the child run: one scale, written to a folder --------------------------

struct Desk : FakeDesktop {
    Desk() { services.appFolder = qEnvironmentVariable("WUBI_APP_DIR"); }
};

void saveShot(const QString &folder, const QString &name, QWidget *w) {
    QTest::qWait(50);
    w->grab().toImage().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// One line a control: window, name, geometry, whether its caption fits.
void dumpLayout(QTextStream &out, QWidget *window) {
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString caption;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap())
            caption = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text();
        const bool fits = caption.isEmpty() || caption.contains(QLatin1Char('<')) ||
                          w->fontMetrics().horizontalAdvance(caption) <= w->width();
        const QRect g = w->geometry();
        out << window->objectName() << ' ' << w->objectName() << ' ' << g.x() << ',' << g.y() << ' '
            << g.width() << 'x' << g.height() << (fits ? " fits" : " cut") << '\n';
    }
}

// A window that never shows would make every later picture of it meaningless.
void showAndWait(QWidget *w) {
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("%s never showed", qPrintable(w->objectName()));
}

int childRun(const QString &folder) {
    QFile file(folder + QStringLiteral("/layout.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QTextStream layout(&file);

    Desk desk;
    Form3 splash(desk.services, [] {});
    showAndWait(&splash);
    saveShot(folder, QStringLiteral("splash"), &splash);
    splash.close();

    Form1 practice(desk.services);
    showAndWait(&practice);
    dumpLayout(layout, &practice);
    saveShot(folder, QStringLiteral("title"), practice.findChild<QWidget *>("Image1"));
    QTest::mouseClick(practice.findChild<QWidget *>("Label10"), Qt::LeftButton); // radicals
    saveShot(folder, QStringLiteral("radical"), practice.findChild<QWidget *>("Picture16"));
    QTest::mouseClick(practice.findChild<QWidget *>("Label2"), Qt::LeftButton); // letters
    QTest::mouseClick(practice.findChild<QWidget *>("Command1"), Qt::LeftButton);
    saveShot(folder, QStringLiteral("keyboard-chart"), practice.findChild<QWidget *>("Picture1"));
    practice.close();

    Form6 fingering(desk.services);
    showAndWait(&fingering);
    dumpLayout(layout, &fingering);
    saveShot(folder, QStringLiteral("fingering-keyboard"),
             fingering.findChild<QWidget *>("Image1"));
    fingering.close();

    const auto layoutOf = [&](std::unique_ptr<QWidget> w) {
        showAndWait(w.get());
        dumpLayout(layout, w.get());
    };
    layoutOf(std::make_unique<Form2>(desk.services));
    layoutOf(std::make_unique<Form4>(desk.services));
    layoutOf(std::make_unique<Form5>(desk.services));
    layout.flush();
    return layout.status() == QTextStream::Ok ? 0 : 1;
}

// --- the test: both scales compared -------------------------------------------

QString runAt(const QString &scale, const QString &folder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grab"), folder});
    if (!p.waitForFinished(60000))
        return QStringLiteral("the run at scale %1 did not finish").arg(scale);
    if (p.exitCode() != 0)
        return QStringLiteral("the run at scale %1 failed").arg(scale);
    return {};
}

QStringList readLines(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class HiDpi : public QObject {
    Q_OBJECT

    QTemporaryDir one_, two_;

private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("WUBI_APP_DIR"), "WUBI_APP_DIR is not set");
        const QString a = runAt(QStringLiteral("1"), one_.path());
        QVERIFY2(a.isEmpty(), qPrintable(a));
        const QString b = runAt(QStringLiteral("2"), two_.path());
        QVERIFY2(b.isEmpty(), qPrintable(b));
    }

    void layoutIsKeptAndNothingIsCut() {
        const QStringList at1 = readLines(one_.filePath(QStringLiteral("layout.txt")));
        const QStringList at2 = readLines(two_.filePath(QStringLiteral("layout.txt")));
        QVERIFY(at1.size() > 100);
        QCOMPARE(at2, at1);
    }

    void picturesAreDrawnFromSourcesOfTheirResolution_data() {
        QTest::addColumn<QString>("picture");
        for (const char *name :
             {"splash", "title", "radical", "keyboard-chart", "fingering-keyboard"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void picturesAreDrawnFromSourcesOfTheirResolution() {
        QFETCH(QString, picture);
        const QImage at1(one_.filePath(picture + QStringLiteral(".png")));
        const QImage at2(two_.filePath(picture + QStringLiteral(".png")));
        QVERIFY(!at1.isNull() && !at2.isNull());
        // The screenshots are of the same control, in device pixels.
        QCOMPARE(at2.size(), at1.size() * 2);
        const double sharp1 = edgeSharpness(at1);
        const double sharp2 = edgeSharpness(at2);
        QVERIFY2(sharp2 >= 0.8 * sharp1,
                 qPrintable(QStringLiteral("edge steepness %1 at scale 2, %2 at scale 1")
                                .arg(sharp2)
                                .arg(sharp1)));
    }

    // The measure itself: a picture stretched to twice its size fails it.
    void stretchedPictureIsCaughtByTheMeasure() {
        const QImage at1(one_.filePath(QStringLiteral("keyboard-chart.png")));
        QVERIFY(!at1.isNull());
        const QImage stretched =
            at1.scaled(at1.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(edgeSharpness(stretched) < 0.7 * edgeSharpness(at1));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--grab")
        return childRun(QString::fromLocal8Bit(argv[2]));
    HiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "HiDpiTest.moc"
