#include "app/Application.h"

#include "app/ApplicationForms.h"
#include "app/CloseOnSignal.h"
#include "app/Pictures.h"
#include "app/PrefixChoiceStore.h"
#include "app/QtFileDialogs.h"
#include "app/QtFolderDialogs.h"
#include "app/QtTranslations.h"
#include "app/QtUserMessages.h"
#include "platform/registry/DataLocations.h"
#include "platform/registry/FileSizeSignal.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace vellicor {

int runApplication(int argc, char** argv,
                   const std::optional<std::filesystem::path>& commandLinePrefix) {
    catchTerminationSignals();
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    listenForTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Vellicor"));
    installQtTranslations(app);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(programPicture(64)));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")});
    QApplication::setFont(font);

    QtUserMessages messages;
    QtFileDialogs fileDialogs;
    QtFolderDialogs folderDialogs;
    MainWindowEnvironment environment;
    environment.registryPrefix =
        chooseRegistryPrefix(commandLinePrefix, PrefixChoiceStore().load());
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.folderDialogs = &folderDialogs;

    ApplicationForms forms(environment);
    closeOnTerminationSignals(forms.mainWindow.get());
    forms.mainWindow->show();
    return app.exec();
}

} // namespace vellicor
