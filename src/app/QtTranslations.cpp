#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vellicor {

namespace {

// Where a program that carries Qt's texts inside has them (the Windows build: a static Qt's own
// folder is the build machine's).
const QString kBuiltInTranslations = QStringLiteral(":/qt-translations");

} // namespace

bool installQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const auto load = [&](const QString& folder) {
        return translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    const bool loaded =
        load(kBuiltInTranslations) || load(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace vellicor
