// Shows the main window on a stored list with a long default name, after a move and with two
// rows selected, and saves it as a PNG to look at: main_window_shot <output folder>
#include "app/ApplicationForms.h"
#include "app/ProgramLook.h"
#include "data/GatewayValue.h"
#include "data/ListFile.h"
#include "editing/EditingCommands.h"
#include "platform/registry/Registry.h"
#include "platform/text/Gbk.h"
#include "ui/FileDialogs.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

using namespace vellicor;

namespace {

// Sends every message to stderr and answers yes to every question, so a confirming command such as
// the delete below goes ahead with no dialog open.
class PrintedMessages : public UserMessages {
public:
    void tell(const QString& text, const QString& caption) override { print(caption, text); }
    bool ask(const QString& text, const QString& caption) override {
        print(caption, text);
        return true;
    }
    void showError(const QString& text) override { print(QStringLiteral("error"), text); }

private:
    static void print(const QString& caption, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    }
};

class NoFileDialogs : public FileDialogs {
public:
    // Both dialogs return an empty result, as if the user had cancelled.
    std::optional<QString> saveFileName(const SaveFileRequest&) override { return {}; }
    std::optional<QString> openFileName(const OpenFileRequest&) override { return {}; }
};

void selectRows(QTreeView* view, std::initializer_list<int> rows) {
    // Clearing first makes each call replace the selection instead of adding to it; the Rows flag
    // selects the whole row from its first column.
    view->selectionModel()->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void save(QWidget& widget, const QString& file) {
    // The window is shown and pending events run before the grab, so the image holds the laid-out
    // and painted window.
    widget.show();
    QApplication::processEvents();
    widget.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    // The output folder is the first argument, or the current folder when none is given.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QTemporaryDir temp;
    // XDG_DATA_HOME points into the temporary folder, so the program's data folder is
    // temp/vellicor, the same as dataDir below; it is removed when main returns.
    qputenv("XDG_DATA_HOME", temp.path().toUtf8());
    const std::filesystem::path dataDir =
        std::filesystem::path(temp.path().toStdString()) / "vellicor";
    std::filesystem::create_directories(dataDir);
    {
        CurrentGatewayTable table{};
        // The first name is the long default the shot is meant to show; index 2 gets the time zone
        // -5 so a negative zone appears.
        const char* names[] = {"上海电信对战平台一区欢迎", "Kalimdor(Asia)", "Northrend", "网通"};
        for (int i = 0; i < 4; ++i) {
            table[i].Name.assign(utf8ToGbk(names[i]));
            table[i].TimeZone.assign(i == 2 ? "-5" : "8");
            table[i].Address.assign("10.0.0." + std::to_string(i + 1));
        }
        // The block closes reg before the window is made over the same dataDir.
        Registry reg(dataDir);
        reg.openKey("Software\\Blizzard Entertainment\\Warcraft III", true);
        reg.writeBinaryData("Battle.net Gateways",
                            encodeGatewayValue(gkWarCraft3, 1, table.data(), 4));
    }
    Favourites favourites;
    GatewayRecord rec{};
    rec.Name.assign(utf8ToGbk("北方网通"));
    rec.TimeZone.assign("8");
    rec.Address.assign("10.20.30.40");
    rec.ServerType = 0x11;
    rec.Note.assign(utf8ToGbk("网通用户"));
    favourites.append(fcDomestic, rec);
    // The second favourite is a copy of the first with only the address changed.
    rec.Address.assign("10.20.30.41");
    favourites.append(fcDomestic, rec);
    writeListFile(dataDir / "Gateway.list", favourites);

    PrintedMessages messages;
    NoFileDialogs fileDialogs;
    MainWindowEnvironment environment;
    environment.registryPrefix = dataDir;
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.screenWidth = 1280;
    ApplicationForms forms(environment);
    forms.mainWindow->resize(700, 400);
    auto* gateways = forms.mainWindow->findChild<QTreeView*>(QStringLiteral("ListView1"));
    // Moving row 1 down gives the order 0, 2, 1, 3 for the first image.
    selectRows(gateways, {1});
    forms.mainWindow->editing().moveGatewayDown();
    save(*forms.mainWindow, out.filePath(QStringLiteral("main-window-moved.png")));
    // Two rows apart in the current list and one favourite are selected for the second image.
    selectRows(gateways, {0, 3});
    selectRows(forms.mainWindow->findChild<QTreeView*>(QStringLiteral("ListView2")), {1});
    save(*forms.mainWindow, out.filePath(QStringLiteral("main-window-selected.png")));
    selectRows(gateways, {0});
    // The delete asks first; PrintedMessages answers yes, so row 0 is gone in the third image.
    forms.mainWindow->editing().deleteGateways();
    save(*forms.mainWindow, out.filePath(QStringLiteral("main-window-deleted.png")));
    return 0;
}
