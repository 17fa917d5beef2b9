#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef _WIN32
// The texts are built into the app library; asking for them by name keeps the linker from
// leaving them out of the program. (Outside any namespace, as Qt's macro requires.)
static void loadBuiltInTranslations() {
    Q_INIT_RESOURCE(qt_translations);
}
#endif

namespace vellicor {

namespace {

// Where a program that carries Qt's texts inside has them (the Windows build: a static Qt's own
// folder is the build machine's).
const QString kBuiltInTranslations = QStringLiteral(":/qt-translations");

} // namespace

bool installQtTranslations(QCoreApplication& app) {
#ifdef _WIN32
    loadBuiltInTranslations();
#endif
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
