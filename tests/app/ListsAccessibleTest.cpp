/*
 * Checks what screen readers and other tools see of both gateway lists through Qt's accessibility
 * tree: column headings, every row's cells joined by '|', and how those texts change after moving
 * a row, setting the default and copying rows to the favourites. Each test starts from a fixed
 * window that SetUp builds: three current gateways written to the registry under the test prefix,
 * one favourite written to the list file, then the window started. The expectations rest on those
 * stored values, so changing SetUp means changing every expected row.
 */
#include "MainWindowFixture.h"

#include "data/GatewayValue.h"
#include "data/ListFile.h"
#include "favourites/CopyCommands.h"
#include "platform/text/Gbk.h"

#include <QAccessible>
#include <QApplication>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace vellicor::test {
namespace {

// Other tools read the window through the accessibility tree: each row of both lists shows
// its cells there, and they follow the commands as the screen does.
class ListsAccessibleTest : public MainWindowFixture {
protected:
    // The stored table and the favourites file must exist before start() below, since the window
    // reads them when it starts.
    void SetUp() override {
        MainWindowFixture::SetUp();
        CurrentGatewayTable table{};
        for (int i = 0; i < 3; ++i) {
            table[static_cast<std::size_t>(i)].Name.assign("G" + std::to_string(i));
            table[static_cast<std::size_t>(i)].TimeZone.assign(std::to_string(i - 1));
            table[static_cast<std::size_t>(i)].Address.assign("10.0.0." + std::to_string(i + 1));
        }
        Registry reg(prefix());
        // ASSERT in SetUp only ends SetUp; a failed open still lets the test body run and fail on
        // its expectations.
        ASSERT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Warcraft III"));
        // G1, the entry at index 1, carries the default mark in the expected texts below, matching
        // the 1 passed here.
        reg.writeBinaryData("Battle.net Gateways",
                            encodeGatewayValue(gkWarCraft3, 1, table.data(), 3));

        Favourites favourites;
        GatewayRecord favourite{};
        // Name and note are stored in GBK as the file holds them, and are expected back as the
        // Chinese text in the rows.
        favourite.Name.assign(utf8ToGbk("网通"));
        favourite.TimeZone.assign("8");
        favourite.Address.assign("fav.example.net");
        // The expected favourites row shows this type as "PvPGN+D2GS"; rows copied from the
        // current list show "未知" instead.
        favourite.ServerType = 0x11;
        favourite.Note.assign(utf8ToGbk("快"));
        favourites.append(fcDomestic, favourite);
        std::filesystem::create_directories(dataDir());
        writeListFile(dataDir() / "Gateway.list", favourites);
        start();
        // Lets pending events run so the views and their accessible tables match the loaded data
        // before any test reads them.
        QApplication::processEvents();
    }

    // The texts of the list's accessible table, row by row, cells joined by '|'.
    QStringList accessibleRows(const char* list) const {
        QAccessibleInterface* view =
            QAccessible::queryAccessibleInterface(control<QTreeView>(list));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void; a missing interface gives an empty list.
        EXPECT_NE(view, nullptr);
        QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
        EXPECT_NE(table, nullptr) << list;
        QStringList rows;
        for (int row = 0; table && row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                // A cell without an interface shows as "?", so the comparison reports it instead
                // of crashing. The empty 连接时间 column gives each current row its trailing '|'.
                cells << (cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList accessibleHeadings(const char* list) const {
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(control<QTreeView>(list))->tableInterface();
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column)
            headings << table->columnDescription(column);
        return headings;
    }
};

TEST_F(ListsAccessibleTest, TheCurrentListShowsEachRowsCellsWithTheDefaultMark) {
    EXPECT_EQ(accessibleHeadings("ListView1"),
              (QStringList{QStringLiteral("名称"), QStringLiteral("时区"), QStringLiteral("地址"),
                           QStringLiteral("连接时间")}));
    EXPECT_EQ(accessibleRows("ListView1"), (QStringList{QStringLiteral("G0|-1|10.0.0.1|"),
                                                        QStringLiteral("G1(默认)|0|10.0.0.2|"),
                                                        QStringLiteral("G2|1|10.0.0.3|")}));
}

TEST_F(ListsAccessibleTest, TheCurrentListsCellsFollowTheCommands) {
    selectRows({1});
    // Moving G1 down swaps it with G2, and its default mark moves with it.
    main().editing().moveGatewayDown();
    QApplication::processEvents();
    EXPECT_EQ(accessibleRows("ListView1"),
              (QStringList{QStringLiteral("G0|-1|10.0.0.1|"), QStringLiteral("G2|1|10.0.0.3|"),
                           QStringLiteral("G1(默认)|0|10.0.0.2|")}));
    selectRows({0});
    // With G0 selected, setting the default moves the mark from G1 to G0 in the same pass.
    main().editing().setDefaultGateway();
    QApplication::processEvents();
    EXPECT_EQ(accessibleRows("ListView1"),
              (QStringList{QStringLiteral("G0(默认)|-1|10.0.0.1|"),
                           QStringLiteral("G2|1|10.0.0.3|"), QStringLiteral("G1|0|10.0.0.2|")}));
}

TEST_F(ListsAccessibleTest, TheFavouritesShowEachRowsCells) {
    EXPECT_EQ(accessibleHeadings("ListView2"),
              (QStringList{QStringLiteral("名称"), QStringLiteral("时区"), QStringLiteral("地址"),
                           QStringLiteral("服务器类型"), QStringLiteral("说明")}));
    EXPECT_EQ(accessibleRows("ListView2"),
              QStringList{QStringLiteral("网通|8|fav.example.net|PvPGN+D2GS|快")});
    // Rows 0 and 2 (G0 and G2) are appended after the existing favourite in the order they were
    // selected, with an empty note.
    selectViewRows(control<QTreeView>("ListView1"), {0, 2});
    main().copying().copyToFavourites();
    QApplication::processEvents();
    EXPECT_EQ(accessibleRows("ListView2"),
              (QStringList{QStringLiteral("网通|8|fav.example.net|PvPGN+D2GS|快"),
                           QStringLiteral("G0|-1|10.0.0.1|未知|"),
                           QStringLiteral("G2|1|10.0.0.3|未知|")}));
}

} // namespace
} // namespace vellicor::test
