/*
 * Exercises the import command end to end. Each test writes a .reg file under root(), runs
 * "import" through the fixture's run, and checks the printed preview, the exit code and the list
 * read back with storedList. The file is built with buildRegExportFile, written by hand the way
 * regedit writes one, or taken from the folder of sample files. writeRegFile, exportFile and
 * import wrap these steps, so each test states only its data and options. storeList sets the
 * starting list before each import. Snapshots from userReg() are compared afterwards to show that
 * dry runs and refused imports leave user.reg unchanged.
 */
#include "CliFixture.h"

#include "FileBytes.h"
#include "data/RegExportFile.h"

#include <QJsonDocument>

#include <gmock/gmock.h>

#include <fstream>

namespace vellicor::test {
namespace {

using ::testing::HasSubstr;

// All three helpers work on paths under root(), so the files a test writes sit beside the prefix
// the fixture runs against.
class CliImportTest : public CliFixture {
protected:
    // The bytes are written in binary mode, so CR-LF line ends and a UTF-16 mark reach the file
    // unchanged. An existing file of the same name is truncated, which
    // OnlyTheGatewayListsOfTheFileAreTaken relies on when it rewrites mixed.reg.
    std::filesystem::path writeRegFile(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = root() / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path exportFile(GameKind game, const std::vector<CurrentGateway>& gateways,
                                     std::uint8_t defaultIndex, const std::string& name) const {
        // The table is value-initialised and only its first gateways.size() rows are filled. The
        // count passed to buildRegExportFile beside it tells how many rows are real.
        CurrentGatewayTable table{};
        std::copy(gateways.begin(), gateways.end(), table.begin());
        // defaultIndex is the row the file gives as default. In the round-trip test it is 2, so
        // the third gateway becomes the default after an import with --default.
        return writeRegFile(name, buildRegExportFile(game, ExportScope::All, table,
                                                     static_cast<int>(gateways.size()), {},
                                                     defaultIndex));
    }
    // The path always comes right after "import", and any extra options follow it.
    CliRun import(const std::filesystem::path& file, QStringList more = {}) const {
        return run(QStringList{QStringLiteral("import"), QString::fromStdString(file.string())} +
                   more);
    }
};

// A version 5 file as Windows' and Wine's regedit write it: UTF-16LE with its mark, the list as
// hex(7) whose strings are UTF-16LE.
std::string regedit5File(const QString& key, const QString& valueName, const QStringList& strings) {
    // Builds the REG_MULTI_SZ payload. Each string is followed by a NUL, and an extra empty string
    // adds the closing NUL, all in UTF-16LE with the low byte first. For {"8"} this gives 38 00 00
    // 00 00 00: '8', its NUL, then the empty string's NUL.
    QByteArray data;
    for (const QString& text : strings + QStringList{QString()})
        for (const QChar c : text + QChar(0))
            data.append(static_cast<char>(c.unicode() & 0xFF))
                .append(static_cast<char>(c.unicode() >> 8));
    // Each byte becomes two lowercase hex digits, separated by commas. After every twentieth byte
    // that is not the last (i % 20 == 19), a backslash, CR-LF and two spaces continue the value on
    // the next line.
    QString hex;
    for (qsizetype i = 0; i < data.size(); ++i) {
        hex +=
            QStringLiteral("%1").arg(static_cast<unsigned char>(data[i]), 2, 16, QLatin1Char('0'));
        if (i + 1 < data.size())
            hex += (i % 20 == 19) ? QStringLiteral(",\\\r\n  ") : QStringLiteral(",");
    }
    // The document uses CR-LF throughout and ends with a blank line. key and valueName are
    // inserted as given, with no escaping.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[") + key +
                         QStringLiteral("]\r\n\"") + valueName + QStringLiteral("\"=hex(7):") +
                         hex + QStringLiteral("\r\n\r\n");
    // The FF FE byte-order mark comes first, then every UTF-16 code unit of the text, low byte
    // first.
    std::string bytes = "\xFF\xFE";
    for (const QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
        bytes.push_back(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Runs once per game. It starts from an empty list, exports three gateways with row 2 as default,
// and imports the file with --default. The same rows must come back in order, with the same
// default. Indexing the name list by game ties war3, d2 and sc to the values of gkWarCraft3,
// gkDiablo2 and gkStarCraft in that order.
TEST_F(CliImportTest, OurExportImportedIntoAnEmptyListGivesTheSameList) {
    // The first name is given as escaped bytes rather than readable text, so the round trip must
    // carry it through byte for byte.
    const std::vector<CurrentGateway> gateways = {gateway("\xB1\xB1\xBE\xA9", "8", "bj.example.cn"),
                                                  gateway("West", "-8", "west.example"),
                                                  gateway("Third", "12", "10.0.0.3")};
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        storeList(game, {});
        // The game's number is part of the file name, so each pass writes its own file.
        const auto file = exportFile(game, gateways, 2, "export" + std::to_string(game) + ".reg");
        const QString gameName =
            QStringList{QStringLiteral("war3"), QStringLiteral("d2"), QStringLiteral("sc")}[game];
        const CliRun result =
            import(file, {QStringLiteral("--game"), gameName, QStringLiteral("--default")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const StoredList list = storedList(game);
        ASSERT_EQ(list.gateways.size(), gateways.size()) << game;
        for (std::size_t i = 0; i < gateways.size(); ++i)
            EXPECT_EQ(list.gateways[i], gateways[i]) << game << " row " << i;
        EXPECT_EQ(list.defaultIndex, 2) << game;
    }
}

// The file's default is taken, as regedit takes the value whole; --keep-default keeps the list's.
TEST_F(CliImportTest, ARegEdit5FileWithChineseNamesAndItsDefault) {
    // The strings are laid out as a first string, then "01", then address, time zone and name for
    // each gateway. The expectations below show that "01" makes the second gateway (index 1) the
    // default.
    storeList(gkWarCraft3, {});
    const auto file = writeRegFile(
        "server.reg",
        regedit5File(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III"),
            QStringLiteral("Battle.net Gateways"),
            {QStringLiteral("1001"), QStringLiteral("01"), QStringLiteral("a.example"),
             QStringLiteral("8"), QStringLiteral("上海电信"), QStringLiteral("b.example"),
             QStringLiteral("-5"), QStringLiteral("北京网通")}));
    const CliRun result = import(file);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The preview prints one line per added gateway, with name, time zone and address separated by
    // tabs, in the same order list uses.
    EXPECT_THAT(result.out, HasSubstr("添加\t上海电信\t8\ta.example\n"));
    EXPECT_THAT(result.out, HasSubstr("默认Gateway改为第 2 个"));
    // list prints the stored rows in order and appends the default marker as a fourth column on
    // the default row only.
    CliRun listed = run({QStringLiteral("list")});
    EXPECT_EQ(listed.out, "上海电信\t8\ta.example\n北京网通\t-5\tb.example\t默认\n")
        << "the file's default (row 1), as regedit gives it";

    // In the second pass the list already has one row. With --keep-default that row stays the
    // default and the file's rows are appended after it.
    storeList(gkWarCraft3, {gateway("Own", "8", "own.example")});
    ASSERT_EQ(import(file, {QStringLiteral("--keep-default")}).exitCode, 0);
    listed = run({QStringLiteral("list")});
    EXPECT_EQ(listed.out,
              "Own\t8\town.example\t默认\n上海电信\t8\ta.example\n北京网通\t-5\tb.example\n");
    // Giving both options together is refused with exit code 2, unlike the code 1 that refused
    // files give in the other tests.
    EXPECT_EQ(
        import(file, {QStringLiteral("--keep-default"), QStringLiteral("--default")}).exitCode, 2);
}

// The list starts one row short of kMaxCurrentGateways, so exactly one gateway fits. Dup's address
// is already in the list. New1 is added and fills the last place. Again repeats New1's address in
// capitals and is skipped as a duplicate within the file, so addresses are compared without regard
// to case. New2 and New3 are reported as over the limit.
TEST_F(CliImportTest, ThePreviewTellsAddedSkippedAndLeftOutAndDryRunWritesNothing) {
    std::vector<CurrentGateway> list = numbered(kMaxCurrentGateways - 1);
    storeList(gkWarCraft3, list, 4);
    const auto file =
        exportFile(gkWarCraft3,
                   {gateway("Dup", "1", "10.0.0.7"), gateway("New1", "1", "n1.example"),
                    gateway("Again", "1", "N1.EXAMPLE"), gateway("New2", "1", "n2.example"),
                    gateway("New3", "1", "n3.example")},
                   1, "server.reg");
    const std::string before = userReg();
    // The dry run must print the full preview while userReg() stays byte for byte as it was.
    const CliRun dry = import(file, {QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(userReg(), before);
    EXPECT_THAT(dry.out, HasSubstr("添加\tNew1\t1\tn1.example\n"));
    EXPECT_THAT(dry.out, HasSubstr("跳过：地址已在列表中\tDup"));
    EXPECT_THAT(dry.out, HasSubstr("跳过：文件中重复\tAgain"));
    EXPECT_THAT(dry.out, HasSubstr("未添加：超出99个的上限\tNew2"));
    EXPECT_THAT(dry.out, HasSubstr("未添加：超出99个的上限\tNew3"));
    EXPECT_THAT(dry.out, HasSubstr("试运行"));

    const CliRun real = import(file);
    ASSERT_EQ(real.exitCode, 0) << real.err;
    // Everything printed before each run's closing line must be the same, which shows that the
    // preview lists exactly what the real run writes. If a marker is missing, find gives npos and
    // substr keeps the whole output.
    EXPECT_EQ(real.out.substr(0, real.out.find("已写入")),
              dry.out.substr(0, dry.out.find("试运行")))
        << "the preview is what is written";
    const StoredList stored = storedList(gkWarCraft3);
    // The stored list is full at kMaxCurrentGateways rows, one of them New1.
    ASSERT_EQ(stored.gateways.size(), static_cast<std::size_t>(kMaxCurrentGateways));
    EXPECT_EQ(stored.gateways.back(), gateway("New1", "1", "n1.example"));
    // The file marked its row 1, New1, as default. New1 lands as the last row of the full list,
    // index 98, and the default follows it there.
    EXPECT_EQ(stored.defaultIndex, 98) << "the file's default, New1";
}

// Three refusals, each exiting with 1 and leaving user.reg as it was. A file whose only list
// belongs to another game gives an error that names that game. Text that is not a registry file at
// all gives an error that names the file.
TEST_F(CliImportTest, AFileWithoutTheChosenGameOrMalformedIsRefused) {
    storeList(gkWarCraft3, {});
    const auto d2Only = exportFile(gkDiablo2, numbered(1), 0, "d2.reg");
    const std::string before = userReg();
    CliRun result = import(d2Only);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("Diablo II"));

    const auto broken =
        writeRegFile("broken.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Blizzard "
                                   "Entertainment\\Warcraft III]\r\n\"Battle.net "
                                   "Gateways\"=hex(7):31,zz\r\n");
    result = import(broken);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out, HasSubstr("忽略：第 4 行：无法读取（十六进制数据无法识别）"));
    EXPECT_THAT(result.out, HasSubstr("文件中没有 WarCraft III 的Gateway列表"));

    const auto notRegistry = writeRegFile("notes.reg", "just some text\r\n");
    result = import(notRegistry);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("notes.reg"));
    EXPECT_EQ(userReg(), before);
}

TEST_F(CliImportTest, OnlyTheGatewayListsOfTheFileAreTaken) {
    storeList(gkDiablo2, {});
    // The file mixes a key from another program's settings, a Diablo II BNETIP value and an
    // exported gateway list. Only the list becomes the stored list, and the BNETIP value is only
    // reported in the output.
    const auto file = writeRegFile(
        "mixed.reg",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Evil]\r\n\"Run\"=\"evil.exe\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Diablo II]\r\n"
        "\"BNETIP\"=\"d2.example\"\r\n\r\n");
    std::string bytes = readFileBytes(file);
    CurrentGatewayTable table{};
    table[0] = gateway("D2", "8", "d2.example");
    // The first 12 bytes of the export are dropped so its body follows the handwritten text. 12 is
    // the length of the "REGEDIT4\r\n\r\n" header that the handwritten part already starts with.
    bytes += buildRegExportFile(gkDiablo2, ExportScope::All, table, 1, {}, 0).substr(12);
    // The same path is rewritten, truncating the earlier content, so the file holds the
    // handwritten part followed by the export.
    writeRegFile("mixed.reg", bytes);
    const CliRun result = import(file, {QStringLiteral("--game=d2")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("BNETIP：d2.example"));
    // Nothing from the unrelated key may reach user.reg.
    EXPECT_THAT(userReg(), ::testing::Not(HasSubstr("Evil")));
    ASSERT_EQ(storedList(gkDiablo2).gateways.size(), 1u);
}

// A StarCraft file that also sets a page in an unrelated key, with junk after its data.
TEST_F(CliImportTest, AJunkLineElsewhereDoesNotSinkTheFile) {
    storeList(gkStarCraft, {});
    const std::filesystem::path file =
        std::filesystem::path(VELLICOR_SERVER_REG_FILES) / "junk-line.reg";
    const CliRun result = import(file, {QStringLiteral("--game=sc")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(
        result.out,
        HasSubstr("忽略：第 10 行：注册表项 [HKEY_CURRENT_USER\\Software\\Microsoft\\Internet "
                  "Explorer\\Main]\n"
                  "忽略：第 11 行：无法读取（数据后面还有无法识别的内容）\n"));
    EXPECT_EQ(storedList(gkStarCraft).gateways.size(), 2u);
}

TEST_F(CliImportTest, DryRunListsEveryIgnoredLineAndWritesNothing) {
    const std::filesystem::path file =
        std::filesystem::path(VELLICOR_SERVER_REG_FILES) / "five-foreign-lines.reg";
    const std::string before = userReg();
    // With --game=all and --dry-run, each foreign key and value line is listed by its number in
    // file order, and the output ends with the dry-run notice.
    const CliRun result = import(file, {QStringLiteral("--game=all"), QStringLiteral("--dry-run")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out,
                HasSubstr("忽略：第 11 行：值 \"Server List\"\n"
                          "忽略：第 13 行：注册表项 "
                          "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n"
                          "忽略：第 14 行：值 \"ExampleUpdater\"\n"
                          "忽略：第 16 行：注册表项 [HKEY_LOCAL_MACHINE\\SOFTWARE\\Battle.net]\n"
                          "忽略：第 17 行：值 \"InstallPath\"\n"));
    EXPECT_THAT(result.out, HasSubstr("试运行"));
    EXPECT_EQ(userReg(), before);
    EXPECT_FALSE(std::filesystem::exists(prefix() / "system.reg"));
}

} // namespace
} // namespace vellicor::test
