/*
 * Checks the error a command-line list change reports when the registry refuses its commit.
 * RefusingCommitStore forwards every call to a WinePrefixStore over a temporary directory, except
 * commit, which rolls the transaction back and throws a preset RegistryError. changeChosenLists
 * appends one gateway to three games' lists. The CliFailure it raises must carry the registry's
 * reason and end with which lists, if any, stayed written.
 */
#include "cli/ChosenListsChange.h"
#include "cli/CliFailure.h"
#include "data/CurrentList.h"
#include "data/GameGatewayValues.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinePrefixStore.h"
#include "platform/text/Gbk.h"

#include "CliFixture.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

namespace vellicor::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// A prefix's files whose commit is refused as the registry of Windows refuses one midway: with
// the values it could not put back, if any, and nothing stored.
class RefusingCommitStore final : public RegistryStore {
public:
    // The refusal is held by value and thrown as a copy on each commit.
    RefusingCommitStore(std::filesystem::path prefix, RegistryError refusal)
        : files_(std::move(prefix)), refusal_(std::move(refusal)) {}

    const std::filesystem::path& prefixDir() const override { return files_.prefixDir(); }
    std::u16string viewPath(RootKey root, const std::u16string& path) override {
        return files_.viewPath(root, path);
    }
    std::string readError(RootKey root) override { return files_.readError(root); }
    bool keyExists(RootKey root, std::u16string_view path) override {
        return files_.keyExists(root, path);
    }
    std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                           std::u16string_view name) override {
        return files_.findValue(root, path, name);
    }
    std::string damage(RootKey root) override { return files_.damage(root); }
    void createKey(RootKey root, std::u16string_view path) override {
        files_.createKey(root, path);
    }
    void setValue(RootKey root, std::u16string_view path, RegistryValue value) override {
        files_.setValue(root, path, std::move(value));
    }
    void beginTransaction() override { files_.beginTransaction(); }
    // Aborting first leaves the files without the change, so nothing is stored. Only the paths
    // inside the thrown error say what stayed written.
    void commitTransaction() override {
        files_.abortTransaction();
        throw refusal_;
    }
    void abortTransaction() override { files_.abortTransaction(); }
    bool inTransaction() const override { return files_.inTransaction(); }
    std::chrono::milliseconds lockWait() const override { return files_.lockWait(); }
    void setLockWait(std::chrono::milliseconds wait) override { files_.setLockWait(wait); }

private:
    WinePrefixStore files_;
    RegistryError refusal_;
};

// Builds the current-user path of a game's gateway value from its GBK key and read name, converted
// to UTF-16 as the registry error carries them.
RegistryValuePath gatewayValue(GameKind game) {
    const GameGatewayValues& names = GameGatewayValues::of(game);
    return {RootKey::CurrentUser, gbkToUtf16(names.key), gbkToUtf16(names.readName)};
}

struct RefusalCase {
    const char* what;
    std::vector<RegistryValuePath> leftWritten;
    const char* consequence; // the message's last sentence
};

TEST(ChosenListsChangeTest, ARefusedWriteSaysWhichListsItLeftWritten) {
    // An empty leftWritten gives a plain refusal, and the message must say nothing was written. A
    // lower-cased key and upper-cased name are still matched to StarCraft. A LocalMachine path
    // matches no game and gives the generic sentence.
    const RefusalCase cases[] = {
        {"everything put back", {}, "没有写入任何改动。"},
        {"two lists stay",
         {gatewayValue(gkWarCraft3), gatewayValue(gkDiablo2)},
         "WarCraft III、Diablo II 的Gateway列表已写入，未能撤回。"},
        {"names in another case",
         {{RootKey::CurrentUser, u"software\\battle.net\\configuration", u"BATTLE.NET GATEWAYS"}},
         "StarCraft 的Gateway列表已写入，未能撤回。"},
        {"a value of no game",
         {{RootKey::LocalMachine, gbkToUtf16(GameGatewayValues::of(gkWarCraft3).key),
           u"Battle.net Gateways"}},
         "已写入的部分改动未能撤回。"},
    };
    const std::vector<GameKind> games{gkWarCraft3, gkDiablo2, gkStarCraft};
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh temporary prefix, so one case's files do not reach the next.
        QTemporaryDir prefix;
        const RegistryError refusal =
            c.leftWritten.empty()
                ? RegistryError(RegistryRefusal::SetDataFailed, "拒绝访问")
                : RegistryError::partlyWritten("拒绝访问；已写入的值未能全部撤回", c.leftWritten);
        Registry registry(
            std::make_unique<RefusingCommitStore>(prefix.path().toStdString(), refusal));
        try {
            changeChosenLists(registry, games, [](GameKind, CurrentList& list) {
                return list.append(gateway("G", "8", "10.1.1.1"));
            });
            FAIL() << "the refused commit passed";
        } catch (const CliFailure& failure) {
            const std::string message = failure.what();
            EXPECT_THAT(message, HasSubstr("无法写入注册表：拒绝访问"));
            // EndsWith pins the consequence as the last sentence; for partial writes, the
            // nothing-written sentence must also be absent.
            EXPECT_THAT(message, EndsWith(c.consequence));
            if (!c.leftWritten.empty()) {
                EXPECT_THAT(message, Not(HasSubstr("没有写入任何改动")));
            }
        }
    }
}

} // namespace
} // namespace vellicor::test
