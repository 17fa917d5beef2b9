/*
 * Sets the Fusion style, the 64-pixel program icon and a 12-pixel font for the whole application.
 * The family list falls back from 宋体/SimSun to the Noto CJK fonts.
 */
#include "app/ProgramLook.h"

#include "app/Pictures.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>

namespace vellicor {

void applyProgramLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(programPicture(64)));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")});
    QApplication::setFont(font);
}

} // namespace vellicor
