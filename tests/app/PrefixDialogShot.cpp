// Shows the prefix choice with prefixes of every kind and saves it as a PNG, to look at the
// form as the user sees it: prefix_dialog_shot <output folder>
#include "app/PrefixDialog.h"
#include "app/ProgramLook.h"
#include "app/QtFolderDialogs.h"
#include "app/QtUserMessages.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

using namespace vellicor;

namespace {

// Fills a FoundPrefix field by field for the sample list below.
FoundPrefix prefix(PrefixOrigin origin, const char* label, const char* detail, const char* path,
                   std::uint64_t tags, const char* arch) {
    FoundPrefix p;
    p.origin = origin;
    p.label = label;
    p.detail = detail;
    p.path = path;
    p.tags = tags;
    p.arch = arch;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    // The entries cover every origin, with and without label, detail and arch, tags from 0 to
    // 0b111, both win32 and win64, and long Chinese and Latin names and paths.
    const std::vector<FoundPrefix> prefixes = {
        prefix(PrefixOrigin::WineDefault, "", "", "/home/player/.wine", 0b001, "win64"),
        prefix(PrefixOrigin::Lutris, "Warcraft III: The Frozen Throne", "",
               "/home/player/Games/warcraft-iii-the-frozen-throne", 0b001, "win64"),
        prefix(PrefixOrigin::Lutris, "暗黑破坏神II", "", "/home/player/Games/diablo-ii", 0b010,
               "win32"),
        prefix(PrefixOrigin::Bottles, "战网游戏", "",
               "/home/player/.var/app/com.usebottles.bottles/data/bottles/bottles/战网游戏", 0b111,
               "win64"),
        prefix(PrefixOrigin::PlayOnLinux, "StarCraft", "",
               "/home/player/.PlayOnLinux/wineprefix/StarCraft", 0b100, "win32"),
        prefix(PrefixOrigin::Steam, "2200", "Quake III Arena",
               "/home/player/.local/share/Steam/steamapps/compatdata/2200/pfx", 0, "win64"),
        prefix(PrefixOrigin::Steam, "3218794761", "",
               "/mnt/games/SteamLibrary/steamapps/compatdata/3218794761/pfx", 0b100, "win64"),
        prefix(PrefixOrigin::ProgramStore, "", "", "/home/player/.local/share/vellicor", 0, ""),
    };
    QtFolderDialogs folders;
    QtUserMessages messages;
    // The path passed first is the same as the Lutris Warcraft entry's path.
    PrefixDialog dialog("/home/player/Games/warcraft-iii-the-frozen-throne", folders, messages);
    dialog.showPrefixes(prefixes);
    dialog.show();
    // Pending events run so the dialog is laid out and painted before the grab saves it into the
    // output folder.
    QApplication::processEvents();
    dialog.grab().save(out.filePath(QStringLiteral("prefix-dialog.png")));
    return 0;
}
