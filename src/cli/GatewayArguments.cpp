#include "cli/GatewayArguments.h"

#include "cli/CliFailure.h"
#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

namespace vellicor {

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string gbkArgument(const std::string& text, const char* what) {
    if (text.empty())
        throw CliUsageError(std::string(what) + "不能为空");
    // Bytes that are not UTF-8 stand for a character GBK cannot hold.
    const std::u16string unicode = utf8ToUtf16(text).value_or(u"\uFFFD");
    for (const char16_t c : unicode)
        if (isControl(c))
            throw CliUsageError(std::string(what) + "不能含有控制字符");
    const std::optional<std::string> gbk = utf16ToGbkExactly(unicode);
    if (!gbk)
        throw CliUsageError(std::string(what) + "含有GBK无法表示的字符：" + text);
    return *gbk;
}

} // namespace

CurrentGateway gatewayFromArguments(const std::string& name, const std::string& timeZone,
                                    const std::string& address) {
    const std::optional<int> zone = timeZoneNumber(timeZone);
    if (!zone)
        throw CliUsageError("时区必须是 " + std::to_string(kMinTimeZone) + " 到 " +
                            std::to_string(kMaxTimeZone) + " 之间的整数：" + timeZone);
    CurrentGateway gateway;
    gateway.Name.assign(gbkArgument(name, "名称"));
    gateway.TimeZone.assign(std::to_string(*zone));
    gateway.Address.assign(addressArgument(address));
    return gateway;
}

std::string addressArgument(const std::string& address) {
    std::string gbk = gbkArgument(address, "地址");
    if (gbk.size() > kAddressCapacity)
        throw CliUsageError("地址超过 " + std::to_string(kAddressCapacity) + " 字节（主机名最长 " +
                            std::to_string(kAddressCapacity) + " 字节）");
    return gbk;
}

} // namespace vellicor
