// Shows the main window with favourites in every column, the note dialog and the server type
// window, and saves each as a PNG to look at: favourites_shot <output folder>
#include "app/ApplicationForms.h"
#include "app/ProgramLook.h"
#include "data/ListFile.h"
#include "favourites/FavouriteNoteDialog.h"
#include "favourites/ServerTypesDialog.h"
#include "platform/text/Gbk.h"
#include "ui/FileDialogs.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

using namespace vellicor;

namespace {

// Nothing may wait for an answer here; what would be told is printed.
class PrintedMessages : public UserMessages {
public:
    // tell prints the caption and then the text, so the forms never block on a message box.
    void tell(const QString& text, const QString& caption) override { print(caption, text); }
    // Every question is printed and then answered with no, so any confirmation the forms ask for
    // is declined.
    bool ask(const QString& text, const QString& caption) override {
        print(caption, text);
        return false;
    }
    void showError(const QString& text) override { print(QStringLiteral("error"), text); }

private:
    // Both strings are converted to UTF-8 because captions and texts hold Chinese.
    static void print(const QString& caption, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    }
};

// Every file dialog is answered as cancelled, so a command that needs a file name stops there.
class NoFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const SaveFileRequest&) override { return {}; }
    std::optional<QString> openFileName(const OpenFileRequest&) override { return {}; }
};

// The name and note go through utf8ToGbk, so the record's text fields hold GBK bytes; the address
// is stored unconverted and the time zone is fixed at "8".
GatewayRecord favourite(const char* name, const char* address, std::uint8_t serverType,
                        const char* note) {
    GatewayRecord rec{};
    rec.Name.assign(utf8ToGbk(name));
    rec.TimeZone.assign("8");
    rec.Address.assign(address);
    rec.ServerType = serverType;
    rec.Note.assign(utf8ToGbk(note));
    return rec;
}

// show() and processEvents() let layout and painting run before grab() renders the widget into the
// image.
void save(QWidget& widget, const QString& file) {
    widget.show();
    QApplication::processEvents();
    widget.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    // With no argument, the pictures go to the current directory.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QTemporaryDir temp;
    // XDG_DATA_HOME points at the temporary folder, and the favourites are written under its
    // vellicor folder, which is also the registry prefix below. The forms therefore load these
    // five records.
    qputenv("XDG_DATA_HOME", temp.path().toUtf8());
    const std::filesystem::path dataDir =
        std::filesystem::path(temp.path().toStdString()) / "vellicor";
    std::filesystem::create_directories(dataDir);
    Favourites favourites;
    // The five type bytes 0x11, 0x02, 0x13, 0x2F and 0x04 give different server type texts in the
    // main window's columns.
    favourites.append(fcDomestic, favourite("上海电信对战平台", "bnet.example.cn", 0x11,
                                            "上海电信一区速度快人多欢迎"));
    favourites.append(fcDomestic, favourite("北方网通", "10.20.30.40", 0x02, "网通用户"));
    favourites.append(fcDomestic, favourite("教育网战网", "edu.example.edu.cn", 0x13, ""));
    favourites.append(fcDomestic, favourite("Old Server", "old.example.net", 0x2F, "未知类型"));
    favourites.append(fcDomestic, favourite("FSGS", "fsgs.example.org", 0x04, "FSGS"));
    writeListFile(dataDir / "Gateway.list", favourites);

    PrintedMessages messages;
    NoFileDialogs fileDialogs;
    MainWindowEnvironment environment;
    environment.registryPrefix = dataDir;
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.screenWidth = 1280;
    ApplicationForms forms(environment);
    // Finds the favourites tree by its form name and selects all of row 0, so the picture shows a
    // selected favourite.
    auto* favouriteList = forms.mainWindow->findChild<QTreeView*>(QStringLiteral("ListView2"));
    favouriteList->selectionModel()->select(favouriteList->model()->index(0, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    save(*forms.mainWindow, out.filePath(QStringLiteral("favourites-main-window.png")));

    forms.favouriteNoteDialog->load(favourites.record(fcDomestic, 0));
    save(*forms.favouriteNoteDialog, out.filePath(QStringLiteral("favourite-note-dialog.png")));
    // Record 3 has type 0x2F, which has no known label, so the second note picture shows that
    // case.
    forms.favouriteNoteDialog->load(favourites.record(fcDomestic, 3));
    save(*forms.favouriteNoteDialog,
         out.filePath(QStringLiteral("favourite-note-dialog-unknown.png")));
    forms.favouriteNoteDialog->hide();

    save(*forms.serverTypesDialog, out.filePath(QStringLiteral("server-types-dialog.png")));
    return 0;
}
