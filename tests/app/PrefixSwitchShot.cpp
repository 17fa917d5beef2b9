// Starts the main window in a made-up home folder holding prefixes of several kinds, opens the
// prefix choice from the current list's menu and saves the screen as a PNG, to look at both as
// the user sees them. Run it on an X server (xvfb-run): prefix_switch_shot <output folder>
#include "app/ApplicationForms.h"
#include "app/ProgramLook.h"
#include "app/QtFileDialogs.h"
#include "app/QtFolderDialogs.h"
#include "app/QtUserMessages.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <iostream>

using namespace vellicor;

namespace {

namespace fs = std::filesystem;

// Parent folders are made first so files can go into nested configuration paths. Binary mode keeps
// the newlines exactly as written.
void putFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A prefix whose registry holds a list for each of the games given.
void makePrefix(const fs::path& dir, std::initializer_list<GameKind> games) {
    // drive_c is made before Registry opens the folder. Each game given then gets a one-entry list
    // under its own key.
    fs::create_directories(dir / "drive_c");
    Registry reg(dir);
    for (GameKind game : games) {
        CurrentGatewayTable table{};
        // The gateway name depends on the game: gkWarCraft3 gets one name and every other kind
        // gets the other.
        table[0].Name.assign(game == gkWarCraft3 ? "Lordaeron" : "Azeroth");
        table[0].TimeZone.assign("8");
        table[0].Address.assign("192.0.2.10");
        const GameGatewayValues& value = GameGatewayValues::of(game);
        if (reg.openKey(value.key, KeyOpening::Create))
            reg.writeBinaryData(value.writeName, encodeGatewayValue(game, 0, table.data(), 1));
    }
    // With no games, the Software\Wine key is still created, so that prefix has a registry key of
    // its own.
    if (games.size() == 0)
        reg.openKey("Software\\Wine", KeyOpening::Create);
}

// Lays out one prefix per kind of source: the default ~/.wine, two launcher game files pointing at
// prefixes under ~/Games, a bottle folder with its own yml, a per-program prefix, and a game
// library whose compatdata entry is named by an app manifest.
void makeHome(const fs::path& home) {
    makePrefix(home / ".wine", {gkWarCraft3});
    makePrefix(home / "Games/warcraft-iii", {gkWarCraft3});
    putFile(home / ".config/lutris/games/warcraft-iii-1690000000.yml",
            "game:\n  prefix: ~/Games/warcraft-iii\nname: Warcraft III\nrunner: wine\n");
    makePrefix(home / "Games/diablo-ii", {gkDiablo2});
    putFile(home / ".config/lutris/games/diablo-ii-1690000001.yml",
            "game:\n  prefix: ~/Games/diablo-ii\nname: 暗黑破坏神II\n");
    const fs::path bottle = home / ".local/share/bottles/bottles/BattleNet";
    makePrefix(bottle, {gkWarCraft3, gkDiablo2, gkStarCraft});
    putFile(bottle / "bottle.yml", "Name: 战网游戏\nArch: win64\n");
    makePrefix(home / ".PlayOnLinux/wineprefix/StarCraft", {gkStarCraft});
    const fs::path steam = home / ".local/share/Steam";
    // The library list points back at this same folder, which is how the compatdata prefix below
    // is reached.
    putFile(steam / "steamapps/libraryfolders.vdf",
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() +
                "\"\n\t}\n}\n");
    makePrefix(steam / "steamapps/compatdata/2200/pfx", {});
    putFile(steam / "steamapps/appmanifest_2200.acf",
            "\"AppState\"\n{\n\t\"appid\"\t\t\"2200\"\n\t\"name\"\t\t\"Quake III Arena\"\n}\n");
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    const fs::path home = fs::path(QFile::encodeName(scratch.path()).toStdString()) / "player";
    // The tree is built and the environment variables are set before QApplication exists.
    makeHome(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("WINEPREFIX");
    fs::create_directories(home / "work");
    fs::current_path(home / "work");

    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QtUserMessages messages;
    QtFileDialogs fileDialogs;
    QtFolderDialogs folderDialogs;
    MainWindowEnvironment environment;
    // The window starts on the launcher game's prefix, not on ~/.wine.
    environment.registryPrefix = home / "Games/warcraft-iii";
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.folderDialogs = &folderDialogs;
    ApplicationForms forms(environment);
    forms.mainWindow->show();

    int result = 1;
    // The outer timer lets the window show first. Inside it, the screenshot timer is queued before
    // the switch item is triggered, so it still fires while the prefix choice is open.
    QTimer::singleShot(500, forms.mainWindow.get(), [&] {
        QTimer::singleShot(800, [&] {
            // grabWindow(0) takes the whole screen, so the picture holds both the window and the
            // prefix choice.
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            const QString file = out.filePath(QStringLiteral("prefix-switch.png"));
            // The exit code reports only whether the PNG was saved; the file's path is printed for
            // the caller.
            result = screen.save(file) ? 0 : 1;
            std::cout << file.toStdString() << '\n';
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
            QApplication::quit();
        });
        forms.mainWindow->findChild<QAction*>(QStringLiteral("SwitchPrefix1"))->trigger();
    });
    QApplication::exec();
    return result;
}
