#include "app/Application.h"

#include "app/ApplicationForms.h"
#include "app/CloseOnSignal.h"
#include "app/ProgramLook.h"
#include "app/QtFileDialogs.h"
#include "app/QtFolderDialogs.h"
#include "app/QtTranslations.h"
#include "app/QtUserMessages.h"
#include "data/PrefixChoiceStore.h"
#include "platform/files/DataLocations.h"
#include "platform/files/FileSizeSignal.h"

#include <QApplication>

namespace vellicor {

int runApplication(int argc, char** argv,
                   const std::optional<std::filesystem::path>& commandLinePrefix) {
    catchTerminationSignals();
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    listenForTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Vellicor"));
    installQtTranslations(app);
    applyProgramLook();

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
