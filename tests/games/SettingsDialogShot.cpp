// Shows the settings dialog's three pages and the WarCraft III build report and saves each as a
// PNG, to look at them as the user sees them: settings_dialog_shot <output folder>
#include "app/ProgramLook.h"
#include "app/QtFileDialogs.h"
#include "games/SettingsDialog.h"
#include "platform/registry/Registry.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace vellicor;

namespace {

// Saves each box, made as the program makes them, instead of waiting for a click.
class PictureMessages : public UserMessages {
public:
    explicit PictureMessages(QString file) : file_(std::move(file)) {}
    void tell(const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
        box.show();
        QApplication::processEvents();
        box.grab().save(file_);
    }
    bool ask(const QString& text, const QString& caption) override {
        tell(text, caption);
        return false;
    }
    void showError(const QString& text) override { tell(text, QStringLiteral("error")); }

private:
    QString file_;
};

void makeFile(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).close();
    std::filesystem::resize_file(file, size);
}

void save(SettingsDialog& dialog, int page, const QString& file) {
    dialog.pages->setCurrentIndex(page);
    QApplication::processEvents();
    dialog.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    // A CD release at 1.00 with the standard blizzard.ax and one loader.
    QTemporaryDir prefix;
    const std::filesystem::path game =
        std::filesystem::path(prefix.path().toStdString()) / "drive_c" / "Games" / "Warcraft III";
    makeFile(game / "war3.exe", 713495);
    makeFile(game / "blizzard.ax", 606208);
    makeFile(game / "W3L_100H.exe", 0);

    PictureMessages messages(out.filePath(QStringLiteral("settings-build-report.png")));
    QtFileDialogs fileDialogs;
    Registry registry(prefix.path().toStdString());
    SettingsDialog dialog(registry, messages, fileDialogs);
    SettingsValues values;
    values.gameFiles = {(game / "war3.exe").string(), "/home/player/Games/Diablo II/Game.exe", ""};
    dialog.load(values);
    dialog.show();
    save(dialog, 0, out.filePath(QStringLiteral("settings-games.png")));
    save(dialog, 1, out.filePath(QStringLiteral("settings-connection.png")));
    save(dialog, 2, out.filePath(QStringLiteral("settings-view.png")));
    dialog.pages->setCurrentIndex(0);
    dialog.showWar3BuildReport();
    return 0;
}
