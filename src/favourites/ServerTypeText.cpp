#include "favourites/ServerTypeText.h"

#include "data/ServerTypeTable.h"

namespace vellicor {

QString serverTypeText(std::uint8_t serverType) {
    // A byte no dialog writes (only an imported list brings one) is shown with its value, so
    // it is not mistaken for a known type.
    if (!isKnownServerType(serverType))
        return QStringLiteral("%1(0x%2)")
            .arg(QString::fromUtf8(kServerTypeTable[stUnknown].name),
                 QString::number(serverType, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    QString text = QString::fromUtf8(kServerTypeTable[serverTypeCode(serverType)].name);
    if ((serverType & kD2gsFlag) != 0)
        text += QStringLiteral("+D2GS");
    return text;
}

} // namespace vellicor
