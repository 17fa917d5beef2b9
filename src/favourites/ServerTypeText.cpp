#include "favourites/ServerTypeText.h"

#include <array>

namespace vellicor {

QString ServerTypeText(std::uint8_t serverType) {
    static const std::array<QString, 5> names{
        QStringLiteral("未知"), QStringLiteral("PvPGN"), QStringLiteral("WarForge"),
        QStringLiteral("BnetD/BnetW"), QStringLiteral("FSGS")};
    const std::size_t code = serverType & 0x0F;
    QString text = code < names.size() ? names[code] : names[0];
    if ((serverType >> 4) == 1)
        text += QStringLiteral("+D2GS");
    return text;
}

} // namespace vellicor
