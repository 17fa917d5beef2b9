/*
 * Checks that PrefixChoiceStore and QSettings share the same INI file, each reading what the other
 * wrote. For each awkward prefix, QSettings writes the file, the store has to load the same path,
 * the store then saves an '@'-prefixed path, and QSettings has to read it back and still find an
 * unrelated key it wrote.
 */
#include "data/PrefixChoiceStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// Earlier versions kept the choice with QSettings: each side reads what the other wrote.
TEST(PrefixChoiceQSettingsTest, QSettingsAndTheStoreReadEachOthersFiles) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString file = temp.filePath(QStringLiteral("vellicor.conf"));
    const fs::path filePath(QFile::encodeName(file).toStdString());
    // The paths hold non-ASCII text, INI separators, quotes and a backslash, a tab, a control
    // byte, a trailing space, '#' and brackets, and a leading '@'. "\x01" and "1f" are separate
    // literals because a hex escape takes every hex digit that follows.
    for (const char* prefix : {"/home/玩家/魔兽 争霸", "/a,b;c=d", "/x\"y\\z", "/tab\tx",
                               "/\x01"
                               "1f",
                               "/trail ", "/t#h[]", "/@at"}) {
        // Each round starts from no file, so nothing left by the previous prefix can carry over.
        QFile::remove(file);
        {
            // The inner scope destroys the QSettings, which writes the file before the store reads
            // it.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Other/Key"), 5);
            settings.setValue(QStringLiteral("Wine/Prefix"), QString::fromUtf8(prefix));
        }
        EXPECT_EQ(PrefixChoiceStore(filePath).load(), fs::path(prefix))
            << "QSettings wrote " << prefix;

        // A leading '@' is a case QSettings escapes in INI files, so the store has to read and
        // write it the same way.
        const std::string saved = std::string("@") + prefix;
        PrefixChoiceStore(filePath).save(saved);
        const QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("Wine/Prefix")).toString().toStdString(), saved)
            << "the store wrote after " << prefix;
        // The store's save must keep the Other/Key entry that QSettings wrote.
        EXPECT_EQ(settings.value(QStringLiteral("Other/Key")).toInt(), 5);
    }
}

} // namespace
} // namespace vellicor
