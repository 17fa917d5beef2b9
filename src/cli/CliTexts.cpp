#include "cli/CliTexts.h"

#include "data/IntegerText.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Gbk.h"

namespace vellicor {

std::string commandLineHelp(bool withPrefixes) {
    const std::string window =
        withPrefixes
            ? "      vellicor                  不带命令时打开窗口（可加 --prefix 文件夹）\n"
            : "";
    const std::string prefix =
        withPrefixes
            ? "  --prefix 文件夹           Wine前缀（默认依次为 $WINEPREFIX、记住的前缀、\n"
              "                            ~/.wine、程序自己的文件夹）\n"
            : "";
    const std::string prefixes =
        withPrefixes
            ? "  prefixes                  列出找到的Wine前缀：来源、名称、游戏、架构、路径，\n"
              "                            正在使用的标有“当前”\n"
            : "";
    const std::string wine = withPrefixes ? "Wine 正在运行时不写入注册表。" : "";
    return "用法：vellicor <命令> [选项]\n" + window +
           "\n"
           "不打开窗口，编辑游戏在注册表中的Battle.net Gateway列表。\n"
           "\n"
           "命令：\n"
           "  list                      列出Gateway：名称、时区、地址，默认Gateway标有“默认”\n"
           "  add 名称 时区 地址        添加一个Gateway（时区为 -12 到 12 的整数）\n"
           "  remove 地址               删除该地址的Gateway\n"
           "  set-default 地址          把该地址的Gateway设为默认\n"
           "  export 文件.reg           把列表导出为注册表文件（REGEDIT4）\n"
           "  import 文件.reg           把注册表文件中的Gateway合并进列表，不删除已有的，并像\n"
           "                            regedit 一样采用文件中的默认Gateway；也可以是 reg add\n"
           "                            批处理文件（.bat、.cmd），只读取，不运行\n"
           "  test                      测试每个Gateway的连接（端口6112）\n" +
           prefixes +
           "\n"
           "选项：\n"
           "  --game war3|d2|sc|all     要处理的游戏（默认 war3）\n" +
           prefix +
           "  --json                    list、prefixes：以JSON输出（list 在 --game all 时为数组）\n"
           "  --default                 add：把添加的Gateway设为默认\n"
           "  --keep-default            import：保留列表原来的默认Gateway\n"
           "  --dry-run                 import：只显示将添加、跳过和超出上限的Gateway\n"
           "                            及文件中忽略的每一行，不写入\n"
           "  -h, --help                显示此帮助\n"
           "  --version                 显示版本\n"
           "\n"
           "地址已在列表中（不区分大小写）的Gateway不会重复添加；每个列表最多99个Gateway。\n" +
           wine +
           "负的时区可以直接写：vellicor add 名称 -5 地址\n"
           "退出状态：0 成功；1 操作被拒绝或失败（原因见标准错误输出）；2 用法错误。\n"
           "\n"
           "例：vellicor import server.reg --game all\n";
}

std::string errorLine(const std::string& message) {
    return "vellicor: " + message + '\n';
}

std::string programVersion() {
    return "Vellicor 1.0 beta\n";
}

std::string gameName(GameKind game) {
    return game >= 0 && game < kGameCount ? kGameNames[static_cast<std::size_t>(game)] : "?";
}

std::string gameKey(GameKind game) {
    static const char* const kKeys[kGameCount] = {"war3", "d2", "sc"};
    return game >= 0 && game < kGameCount ? kKeys[game] : "?";
}

std::string gatewayLine(const CurrentGateway& gateway) {
    return gbkToUtf8(gateway.Name.view()) + '\t' + gbkToUtf8(gateway.TimeZone.view()) + '\t' +
           gbkToUtf8(gateway.Address.view());
}

std::string skipReasonText(ImportSkipReason reason) {
    switch (reason) {
    case ImportSkipReason::AlreadyInList:
        return "跳过（地址已在列表中）";
    case ImportSkipReason::DuplicateInFile:
        return "跳过（文件中重复）";
    case ImportSkipReason::NoAddress:
        break;
    }
    return "跳过（没有地址）";
}

namespace {

std::string registryFailureText(const RegistryError& error) {
    switch (error.kind()) {
    case RegistryErrorKind::SetDataFailed:
        return "无法写入注册表";
    case RegistryErrorKind::GetDataFailed:
        return "无法读取注册表";
    case RegistryErrorKind::InvalidType:
        break;
    }
    return std::string("注册表数据有误（") + error.what() + "）";
}

} // namespace

std::string endSentence(std::string text) {
    constexpr std::string_view kFullStop = "。";
    if (!text.ends_with(kFullStop))
        text += kFullStop;
    return text;
}

std::string failureText(const std::exception& error) {
    if (const auto* registry = dynamic_cast<const RegistryError*>(&error)) {
        std::string text = registryFailureText(*registry);
        if (!registry->reason().empty())
            text += "：" + registry->reason();
        return text;
    }
    if (dynamic_cast<const ConversionError*>(&error))
        return std::string("列表中的默认序号有误：") + error.what();
    return error.what();
}

std::string failureMessage(const std::string& lead, const std::exception& error,
                           const std::string& consequence) {
    return endSentence(lead + failureText(error)) + consequence;
}

} // namespace vellicor
