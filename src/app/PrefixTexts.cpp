#include "app/PrefixTexts.h"

#include "data/PrefixGameMarkers.h"
#include "platform/files/DataLocations.h"

#include <QFile>
#include <QStringList>

namespace vellicor {

QString prefixOriginText(const FoundPrefix& prefix) {
    const QString label = QString::fromStdString(prefix.label);
    switch (prefix.origin) {
    case PrefixOrigin::WinePrefixVariable:
        return QStringLiteral("环境变量WINEPREFIX");
    case PrefixOrigin::WineDefault:
        return QStringLiteral("Wine默认前缀");
    case PrefixOrigin::Lutris:
        return QStringLiteral("Lutris：") + label;
    case PrefixOrigin::Bottles:
        return QStringLiteral("Bottles：") + label;
    case PrefixOrigin::PlayOnLinux:
        return QStringLiteral("PlayOnLinux：") + label;
    case PrefixOrigin::Steam:
        if (prefix.detail.empty())
            return QStringLiteral("Steam：应用") + label;
        return QStringLiteral("Steam：%1（%2）").arg(QString::fromStdString(prefix.detail), label);
    case PrefixOrigin::ProgramStore:
        return QStringLiteral("本程序自己的存储");
    }
    return label;
}

QString prefixGamesText(std::uint64_t tags) {
    QStringList games;
    for (int game = 0; game < kGameCount; ++game)
        if (holdsGame(tags, static_cast<GameKind>(game)))
            games << QString::fromLatin1(kGameNames[static_cast<std::size_t>(game)]);
    return games.isEmpty() ? QStringLiteral("无") : games.join(QStringLiteral("、"));
}

QString prefixPathText(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QString prefixShortPathText(const std::filesystem::path& path) {
    const auto withoutTrailingSlash = [](std::filesystem::path p) {
        p = p.lexically_normal();
        return p.has_filename() ? p : p.parent_path();
    };
    const std::filesystem::path home = withoutTrailingSlash(homeDir());
    const std::filesystem::path inHome = withoutTrailingSlash(path).lexically_relative(home);
    if (home == home.root_path() || inHome.empty() || *inHome.begin() == "..")
        return prefixPathText(path);
    if (inHome == ".")
        return QStringLiteral("~");
    return QStringLiteral("~/") + prefixPathText(inHome);
}

QString prefixArchText(const std::string& arch) {
    if (arch == "win64")
        return QStringLiteral("64位");
    if (arch == "win32")
        return QStringLiteral("32位");
    return QStringLiteral("未知");
}

} // namespace vellicor
