// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace wubi {

// Installs at most one translator; if neither load succeeds it is deleted and Qt's words stay
// English.
void installChineseQtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale simplified(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const QLocale system = QLocale::system();
    const bool chinese = system.language() == QLocale::Chinese;
    // The file dialog names file types in the default locale's language.
    if (!chinese)
        QLocale::setDefault(simplified);
    // Parented to the application object, so an installed translator lives as long as it does.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString prefix = QStringLiteral("_");
    // The system locale is tried only when its language is Chinese; a failed load falls back to
    // Simplified Chinese.
    if ((chinese && translator->load(system, QStringLiteral("qtbase"), prefix, folder)) ||
        translator->load(simplified, QStringLiteral("qtbase"), prefix, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace wubi
