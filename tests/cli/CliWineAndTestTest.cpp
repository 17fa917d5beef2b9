/*
 * Covers two commands that reach beyond user.reg. Changes are refused while a wineserver seems to
 * hold the prefix, and the test command checks connections. FakeWineServer is given the lock path
 * that serverLock computes from the prefix's device and inode. Three LoopbackPeer listeners on
 * separate 127.0.0.x addresses answer, refuse or drop connections, so each result kind appears in
 * one run. setTimeOut stores the connection timeout in the prefix's registry before the test
 * command is run.
 */
#include "CliFixture.h"

#include "FakeWineServer.h"
#include "LoopbackPeer.h"
#include "platform/registry/Registry.h"
#include "tester/ConnectionTestWorker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace vellicor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// Where Debian's Wine keeps the lock of the prefix's server: the folder the prefix's file
// "wineserver" names, under TMPDIR, then server-<dev>-<inode>/lock.
std::filesystem::path serverLock(const std::filesystem::path& tmp,
                                 const std::filesystem::path& prefix) {
    // The device and inode of the prefix folder are written in hex into the folder name. For
    // example, device 0x803 and inode 0x1a2b give server-803-1a2b.
    struct stat info {};
    ::stat(prefix.c_str(), &info);
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    // "wine-cli-test" is the same text the test writes into the prefix's wineserver file.
    return tmp / "wine-cli-test" / name / "lock";
}

class CliWineTest : public CliFixture {};

TEST_F(CliWineTest, ChangesAreRefusedWhileWineHoldsThePrefix) {
    // The one-row list is exported first so that import has a file to try. The stored list is then
    // replaced by two rows, and the wineserver file names the lock folder.
    storeList(gkWarCraft3, numbered(1, 50));
    const auto file = root() / "server.reg";
    ASSERT_EQ(run({QStringLiteral("export"), QString::fromStdString(file.string())}).exitCode, 0);
    storeList(gkWarCraft3, numbered(2));
    { std::ofstream(prefix() / "wineserver") << "wine-cli-test"; }
    const std::string before = userReg();
    FakeWineServer running(serverLock(root(), prefix()));
    const QStringList changes[] = {
        {QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
         QStringLiteral("x.example")},
        {QStringLiteral("remove"), QStringLiteral("10.0.0.0")},
        {QStringLiteral("set-default"), QStringLiteral("10.0.0.1")},
        {QStringLiteral("import"), QString::fromStdString(file.string())},
    };
    // Each change must exit with 1, name wineserver in its error and leave user.reg as it was.
    for (const QStringList& arguments : changes) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_THAT(result.err, HasSubstr("wineserver")) << result.err;
        // A doubled Chinese full stop would show two sentences joined, each ending in its own.
        EXPECT_THAT(result.err, Not(HasSubstr("。。"))) << result.err;
        EXPECT_EQ(userReg(), before);
    }
    // Reading still works while the lock is held and only warns on stderr.
    const CliRun listed = run({QStringLiteral("list")});
    EXPECT_EQ(listed.exitCode, 0) << "reading is harmless";
    EXPECT_THAT(listed.err, HasSubstr("Wine 正在"));

    running.stop();
    // Once the lock is released the same add succeeds, and the two-row list grows to three.
    EXPECT_EQ(run(changes[0]).exitCode, 0);
    EXPECT_EQ(storedList(gkWarCraft3).gateways.size(), 3u);
}

class CliTestCommandTest : public CliFixture {
protected:
    void setTimeOut(int ms) const {
        // The timeout, in milliseconds, goes into Software\Vellicor in the prefix's registry, and
        // the key is created if missing. ASSERT_TRUE in a void helper returns from the helper
        // only, so the calling test continues.
        Registry registry(prefix());
        ASSERT_TRUE(registry.openKey("Software\\Vellicor", KeyOpening::Create));
        registry.writeInteger("ConnectionTimeOut", ms);
    }
};

TEST_F(CliTestCommandTest, PrintsEachGatewaysResultLikeTheWindowsColumnWithTheReason) {
    // Each peer gives one result kind. The first gives a measured time in ms. The second gives a
    // refusal with its reason. The third gives a timeout once the 800 ms set below has passed.
    testing::LoopbackPeer answering("127.0.0.150", kGatewayPort,
                                    testing::LoopbackPeer::Mode::Answering);
    testing::LoopbackPeer refusing("127.0.0.151", kGatewayPort,
                                   testing::LoopbackPeer::Mode::Refusing);
    testing::LoopbackPeer dropping("127.0.0.152", kGatewayPort,
                                   testing::LoopbackPeer::Mode::Dropping);
    storeList(gkWarCraft3, {gateway("Up", "8", "127.0.0.150"), gateway("Down", "8", "127.0.0.151"),
                            gateway("Slow", "8", "127.0.0.152")});
    setTimeOut(800);
    const CliRun result = run({QStringLiteral("test")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // MatchesRegex must match the whole output, so the three lines must come in list order with
    // nothing else.
    EXPECT_THAT(result.out, MatchesRegex("Up\t8\t127\\.0\\.0\\.150\t[0-9]+ms\n"
                                         "Down\t8\t127\\.0\\.0\\.151\t无法连接（连接被拒绝）\n"
                                         "Slow\t8\t127\\.0\\.0\\.152\t连接超时\n"));

    const CliRun json = run({QStringLiteral("test"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray gateways = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))
                                    .object()[QStringLiteral("gateways")]
                                    .toArray();
    ASSERT_EQ(gateways.size(), 3);
    EXPECT_EQ(gateways[0].toObject()[QStringLiteral("result")].toString(),
              QStringLiteral("connected"));
    // toInt(-1) gives -1 when ms is missing or not a number, so the check fails instead of passing
    // on a default 0.
    EXPECT_GE(gateways[0].toObject()[QStringLiteral("ms")].toInt(-1), 0);
    EXPECT_EQ(gateways[1].toObject()[QStringLiteral("result")].toString(),
              QStringLiteral("refused"));
    // A refused gateway has no time, so ms is null rather than 0.
    EXPECT_TRUE(gateways[1].toObject()[QStringLiteral("ms")].isNull());
    EXPECT_EQ(gateways[2].toObject()[QStringLiteral("result")].toString(),
              QStringLiteral("timedOut"));
}

// A script asks whether the player can play: with no gateway that connects the answer is no.
TEST_F(CliTestCommandTest, NoGatewayThatConnectsExitsWithOne) {
    // Exit code 1 is returned when every gateway fails, and again when the list is empty in JSON
    // mode. The failing row is still printed and the summary goes to stderr.
    testing::LoopbackPeer refusing("127.0.0.153", kGatewayPort,
                                   testing::LoopbackPeer::Mode::Refusing);
    storeList(gkWarCraft3, {gateway("Down", "8", "127.0.0.153")});
    setTimeOut(800);
    const CliRun result = run({QStringLiteral("test")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out, HasSubstr("无法连接（连接被拒绝）"));
    EXPECT_THAT(result.err, HasSubstr("没有一个Gateway能连接"));
    storeList(gkWarCraft3, {});
    EXPECT_EQ(run({QStringLiteral("test"), QStringLiteral("--json")}).exitCode, 1);
}

} // namespace
} // namespace vellicor::test
