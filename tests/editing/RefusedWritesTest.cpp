#include "CurrentListFixture.h"
#include "EntryDialogControls.h"
#include "FakeWineServer.h"

#include "data/GatewayValue.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace vellicor::test {
namespace {

const QString kNotSaved = QStringLiteral("本次修改没有保存");

// The window on a stored list whose prefix refuses writes for a while, as it does while a Wine
// server runs for it.
class RefusedWritesTest : public CurrentListFixture {
protected:
    void TearDown() override {
        server_.reset();
        if (!serverFolder_.empty())
            std::filesystem::remove_all(serverFolder_);
        CurrentListFixture::TearDown();
    }
    void refuseWrites() {
        const std::string folder = "vellicor-refused-" + std::to_string(::getpid());
        {
            std::ofstream out(prefix() / "wineserver");
            out << folder << "\n";
        }
        struct stat info {};
        ASSERT_EQ(::stat(prefix().c_str(), &info), 0);
        const std::string server = "server-" + QString::number(info.st_dev, 16).toStdString() +
                                   "-" + QString::number(info.st_ino, 16).toStdString();
        serverFolder_ = std::filesystem::path("/tmp") / folder;
        server_ = std::make_unique<FakeWineServer>(serverFolder_ / server / "lock");
    }
    void acceptWrites() { server_.reset(); }

private:
    std::filesystem::path serverFolder_;
    std::unique_ptr<FakeWineServer> server_;
};

// A refused delete or add leaves the screen on the stored list, and the next edit, once writes
// work again, stores only itself.
TEST_F(RefusedWritesTest, ARefusedEditIsTakenBackOnScreenAndNeverWrittenLater) {
    storeWar3List(3);
    start();
    refuseWrites();
    const std::string stored = storedWar3Value();

    selectRows({1});
    messages.answer({true});
    deleteItem()->trigger();
    ASSERT_EQ(messages.errors().size(), 1);
    EXPECT_TRUE(messages.errors().front().contains(kNotSaved))
        << messages.errors().front().toStdString();
    EXPECT_EQ(shownRowCount(), 3);
    EXPECT_EQ(cell(1, 2), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(storedWar3Value(), stored);

    messages.clear();
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        enterAndConfirm(dialog, QStringLiteral("New"), QStringLiteral("8"),
                        QStringLiteral("new.example.net"));
    });
    gatewayList()->clearSelection();
    addItem()->trigger();
    ASSERT_EQ(messages.errors().size(), 1);
    EXPECT_TRUE(messages.errors().front().contains(kNotSaved));
    EXPECT_EQ(shownRowCount(), 3);

    acceptWrites();
    messages.clear();
    selectRows({2});
    setDefaultItem()->trigger();
    EXPECT_TRUE(messages.errors().isEmpty());
    EXPECT_EQ(shownRowCount(), 3);
    EXPECT_EQ(cell(2, 0), QStringLiteral("G2(默认)"));
    expectStoredValueShowsTheList();
}

// Texts are kept whole: a long name read from the registry survives an edit of another row,
// and the official address of a classic realm is typed and stored whole.
TEST_F(RefusedWritesTest, TextsReadAndTypedAreStoredWhole) {
    CurrentGatewayTable table = numberedGateways(2);
    table[0].Name.assign("Lordaeron (U.S. West) classic");
    storeWar3Table(table, 2, 0);
    start();
    EXPECT_EQ(cell(0, 0), QStringLiteral("Lordaeron (U.S. West) classic(默认)"));

    const QString official = QStringLiteral("connect-forever.classic.blizzard.com");
    whenEntryDialogShows([&official](GatewayEntryDialog& dialog) {
        controlsOf(dialog).nameEdit->clear();
        controlsOf(dialog).nameEdit->insert(QStringLiteral("Classic"));
        controlsOf(dialog).addressEdit->clear();
        for (QChar c : official) // typed key by key
            controlsOf(dialog).addressEdit->insert(QString(c));
        controlsOf(dialog).okButton->click();
    });
    addItem()->trigger();
    EXPECT_TRUE(messages.errors().isEmpty());
    EXPECT_EQ(cell(2, 2), official);
    expectStoredValueShowsTheList();
    const std::string value = storedWar3Value();
    EXPECT_NE(value.find("Lordaeron (U.S. West) classic"), std::string::npos);
    EXPECT_NE(value.find(official.toStdString()), std::string::npos);
}

} // namespace
} // namespace vellicor::test
