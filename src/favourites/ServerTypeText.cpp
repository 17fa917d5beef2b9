#include "favourites/ServerTypeText.h"

#include <array>

namespace vellicor {

QString serverTypeText(std::uint8_t serverType) {
    static const std::array<QString, 5> names{
        QStringLiteral("未知"), QStringLiteral("PvPGN"), QStringLiteral("WarForge"),
        QStringLiteral("BnetD/BnetW"), QStringLiteral("FSGS")};
    const std::size_t code = serverType & 0x0F;
    const int d2gs = serverType >> 4;
    // A byte no dialog writes (only an imported list brings one) is shown with its value, so
    // it is not mistaken for a known type.
    if (code >= names.size() || d2gs > 1)
        return QStringLiteral("未知(0x%1)")
            .arg(QString::number(serverType, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    QString text = names[code];
    if (d2gs == 1)
        text += QStringLiteral("+D2GS");
    return text;
}

} // namespace vellicor
