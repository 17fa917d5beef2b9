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
#ifdef _WIN32
    (void)commandLinePrefix; // Windows has one registry
#else
    environment.registryPrefix =
        chooseRegistryPrefix(commandLinePrefix, PrefixChoiceStore().load());
#endif
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.folderDialogs = &folderDialogs;

    ApplicationForms forms(environment);
    closeOnTerminationSignals(forms.mainWindow.get());
    // The end of the session (log-off, shutdown) may end the program as soon as it answers,
    // before the window's own close: the settings are written when it asks.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, forms.mainWindow.get(),
                     [window = forms.mainWindow.get()] { window->saveSettings(); });
    forms.mainWindow->show();
    return app.exec();
}

} // namespace vellicor
