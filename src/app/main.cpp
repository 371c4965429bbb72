#include "app/AppFolder.h"
#include "app/RandomSource.h"
#include "app/Shell.h"
#include "ime/ImePlatform.h"
#include "ui/DesktopServices.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// Stands in until the desktop's input-method platform is wired in: no layouts,
// so every switch reports its input method missing and the drills go on.
class NoInputMethods final : public wubi::ImePlatform {
public:
    std::string activeLayout() override { return {}; }
    std::vector<std::string> installedLayouts() override { return {}; }
    bool isInputMethod(const std::string &) override { return false; }
    std::string description(const std::string &) override { return {}; }
    void activate(const std::string &) override {}
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wubi-tutor"));
    QApplication::setApplicationDisplayName(wubi::programTitle());
    QApplication::setDesktopFileName(QStringLiteral("wubi-tutor"));

    const QString appFolder = QString::fromStdString(
        wubi::chooseAppFolder(QApplication::applicationDirPath().toStdString()));
    const QString settingsPath = QString::fromStdString(wubi::chooseSettingsPath(
        appFolder.toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()));

    wubi::MessageBoxSink messages;
    wubi::SeededRandom random;
    wubi::QtTimerFactory timers;
    NoInputMethods ime;
    wubi::DesktopFileDialog fileDialog(appFolder);
    wubi::DesktopDocumentOpener documents;
    wubi::Services services{messages,   random,    timers,    ime,
                            fileDialog, documents, appFolder, settingsPath};

    wubi::Shell shell(services);
    shell.start();
    return QApplication::exec();
}
