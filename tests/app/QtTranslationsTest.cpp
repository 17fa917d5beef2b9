/*
 * Checks that installing the Qt translations makes a message box's standard buttons show Chinese
 * text: each of the four buttons must differ from its English label and hold at least one
 * character at or above 0x4E00.
 */
#include "app/QtTranslations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace vellicor::test {
namespace {

// Runs in a program of its own: the translations stay installed for the rest of the run.
TEST(QtTranslationsTest, MessageBoxButtonsSpeakChinese) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vellicor"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        const char* english;
    } cases[] = {{QMessageBox::Yes, "&Yes"},
                 {QMessageBox::No, "&No"},
                 {QMessageBox::Ok, "OK"},
                 {QMessageBox::Cancel, "Cancel"}};
    for (const auto& c : cases) {
        const QString text = box.button(c.button)->text();
        // The English strings keep Qt's & mnemonic markers, so the inequality compares against the
        // exact untranslated labels.
        EXPECT_NE(text, QString::fromLatin1(c.english));
        EXPECT_TRUE(std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
            // A code point of 0x4E00 or above counts as Chinese here, and one such character is
            // enough for the button to pass.
            return ch.unicode() >= 0x4E00;
        })) << text.toStdString();
    }
}

} // namespace
} // namespace vellicor::test
