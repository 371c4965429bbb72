// Resident memory over many lesson switches in the practice window: a learner
// clicking one lesson label after another, on the display it is started on.
// Prints "first_kb=… after_kb=…": after the first round of the eight lessons
// and after the last switch.
//
//   lesson_switches [switches]   (2000 by default)

#include "base/RandomSource.h"
#include "input/NullImePlatform.h"
#include "ui/services/DesktopServices.h"
#include "ui/services/ReleaseMemory.h"
#include "windows/Form1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace wubi;

// The lessons' messages (no input method here) would each wait for a click.
class NoMessages final : public MessageSink {
public:
    void showMessage(const std::string &) override {}
};
class NoDialog final : public FileDialog {
public:
    QString getOpenFileName(const QString &, const QString &) override { return {}; }
    QString getExistingFolder(const QString &) override { return {}; }
};
class NoDocuments final : public DocumentOpener {
public:
    void openDocument(const QString &) override {}
};

constexpr const char *kLessonLabels[] = {"Label2",  "Label9",  "Label10", "Label13",
                                         "Label15", "Label16", "Label23", "Label24"};

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    boundQtCaches();
    const int switches = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTemporaryDir settings;
    NoMessages messages;
    SeededRandom random;
    QtTimerFactory timers;
    NullImePlatform ime;
    NoDialog dialog;
    NoDocuments documents;
    Services services{messages,
                      random,
                      timers,
                      ime,
                      dialog,
                      documents,
                      QApplication::applicationDirPath(),
                      settings.filePath("option.txt")};
    Form1 form(services);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the practice window never showed\n");
        return 1;
    }
    long first = -1;
    for (int i = 0; i < switches; ++i) {
        auto *label = form.findChild<QWidget *>(QLatin1String(kLessonLabels[i % 8]));
        QTest::mouseClick(label, Qt::LeftButton);
        QApplication::processEvents();
        if (i == 7) {
            QTest::qWait(200);
            first = residentKb();
        }
    }
    QTest::qWait(200);
    // A click that did not reach the lesson would measure nothing.
    const auto *last = form.findChild<QWidget *>(QLatin1String("Text9"));
    if (switches % 8 == 0 && !(last && last->isVisible())) {
        std::fprintf(stderr, "the lesson clicks did not switch the lesson\n");
        return 1;
    }
    std::printf("first_kb=%ld after_kb=%ld\n", first, residentKb());
    return 0;
}
