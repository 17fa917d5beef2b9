/*
 * Helpers for tests of the main window's current list. They build numbered gateway tables and
 * store them as the WarCraft III gateway value in the test prefix's registry. They also read that
 * value back and check it row by row against the cells the window shows. Entry-dialog helpers pass
 * an action to whenShown together with the dialog, and fill the dialog's enabled fields before
 * pressing OK.
 */
#include "CurrentListFixture.h"
#include "EntryDialogControls.h"

#include "data/GatewayValue.h"
#include "ui/GbkText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace vellicor::test {

const std::string CurrentListFixture::kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";
const std::string CurrentListFixture::kValueName = "Battle.net Gateways";

// Row i gets name G<i>, time zone 8 and address stem plus i+1. With n = 2 and stem "s" that gives
// G0/s1 and G1/s2. Rows from n on stay value-initialized.
CurrentGatewayTable CurrentListFixture::numberedGateways(int n, const std::string& stem) {
    CurrentGatewayTable table{};
    for (int i = 0; i < n; ++i) {
        auto& rec = table[static_cast<std::size_t>(i)];
        rec.Name.assign("G" + std::to_string(i));
        rec.TimeZone.assign("8");
        rec.Address.assign(stem + std::to_string(i + 1));
    }
    return table;
}

void CurrentListFixture::storeWar3List(int n, std::uint8_t defaultIndex) {
    storeWar3Table(numberedGateways(n), n, defaultIndex);
}

void CurrentListFixture::storeWar3Table(const CurrentGatewayTable& table, int n,
                                        std::uint8_t defaultIndex) {
    // Only the first n rows are encoded, with the given default index.
    storeRawWar3Value(encodeGatewayValue(gkWarCraft3, defaultIndex, table.data(), n));
}

void CurrentListFixture::storeRawWar3Value(const std::string& bytes) {
    Registry reg(prefix());
    // On failure the ASSERT returns from this helper alone, so the write is skipped.
    ASSERT_TRUE(reg.openKey(kWar3Key, KeyOpening::Create));
    reg.writeBinaryData(kValueName, bytes);
}

std::string CurrentListFixture::storedWar3Value() const {
    return storedValue(RootKey::CurrentUser, kWar3Key, kValueName);
}

// Stores fixed raw bytes and returns them, so a test can later check that the stored value is
// still exactly these bytes.
std::string CurrentListFixture::planted() {
    // The length 21 is given because the literal holds embedded NULs, which would otherwise end
    // the string at the first one.
    const std::string sentinel("1001\0"
                               "00\0"
                               "planted\0"
                               "1\0"
                               "P\0\0",
                               21);
    storeRawWar3Value(sentinel);
    return sentinel;
}

// Collects column 0 of every row the window's list has.
QStringList CurrentListFixture::captions() const {
    QStringList texts;
    for (int row = 0; row < forms->mainWindow->currentList().count(); ++row)
        texts << cell(row, 0);
    return texts;
}

// Decodes the stored value and requires the same row count as the window, each row's three cells,
// and the same default index.
void CurrentListFixture::expectStoredValueShowsTheList() const {
    CurrentGatewayTable stored{};
    std::uint8_t defaultIndex = 0;
    const DecodedGatewayValue decoded =
        decodeGatewayValue(gkWarCraft3, storedWar3Value(), stored, defaultIndex);
    const int rows = forms->mainWindow->currentList().count();
    ASSERT_EQ(decoded.rowCount, rows);
    for (int row = 0; row < rows; ++row) {
        const CurrentGateway& rec = stored[static_cast<std::size_t>(row)];
        // Only the default row's caption carries the marker suffix, so it is added to the expected
        // name on that row alone.
        const QString mark = row == defaultIndex ? QStringLiteral("(默认)") : QString();
        EXPECT_EQ(fromGbk(rec.Name.view()) + mark, cell(row, 0)) << "row " << row;
        EXPECT_EQ(fromGbk(rec.TimeZone.view()), cell(row, 1)) << "row " << row;
        EXPECT_EQ(fromGbk(rec.Address.view()), cell(row, 2)) << "row " << row;
    }
    EXPECT_EQ(defaultIndex, forms->mainWindow->currentList().defaultIndex());
}

void CurrentListFixture::whenEntryDialogShows(std::function<void(GatewayEntryDialog&)> act) {
    whenShown(forms->entryDialog(), std::move(act), entryDialogShows);
}

void CurrentListFixture::enterAndConfirm(GatewayEntryDialog& dialog, const QString& name,
                                         const QString& timeZone, const QString& address) {
    // A disabled field is skipped. Each enabled field is cleared before inserting, so the new text
    // replaces what was there.
    for (const auto& [edit, text] : {std::pair{controlsOf(dialog).nameEdit, name},
                                     std::pair{controlsOf(dialog).timeZoneEdit, timeZone},
                                     std::pair{controlsOf(dialog).addressEdit, address}}) {
        if (!edit->isEnabled())
            continue;
        edit->clear();
        edit->insert(text);
    }
    // OK is clicked even when every field was skipped.
    controlsOf(dialog).okButton->click();
}

} // namespace vellicor::test
