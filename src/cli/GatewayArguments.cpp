/*
 * Turns UTF-8 command-line texts into GBK gateway fields. gbkArgument rejects empty text, C0 or C1
 * control characters, and any character GBK cannot represent exactly. assignNoting stores the
 * result in a fixed-capacity ShortString and adds a note when the field had to cut it. The time
 * zone is validated before the name or address is looked at, so a bad zone is reported first.
 * addressArgument applies the same conversion and cut to a lone address so it matches stored
 * addresses.
 */
#include "cli/GatewayArguments.h"

#include "cli/CliFailure.h"
#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

#include <regex>

namespace vellicor {

namespace {

// Both bounds are inclusive: -12 and 12 are accepted.
constexpr int kMinTimeZone = -12;
constexpr int kMaxTimeZone = 12;

// Covers C0 (below 0x20), DEL and the C1 range 0x7F to 0x9F.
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

template <std::size_t Capacity>
void assignNoting(ShortString<Capacity>& field, const std::string& gbk, const char* what,
                  std::vector<std::string>& notes) {
    field.assign(gbk);
    // ShortString::assign may keep fewer bytes than given; a shorter view shows a cut, and the
    // note quotes the capacity and the text that was kept.
    if (field.view().size() < gbk.size())
        notes.push_back(std::string(what) + "超过" + std::to_string(Capacity) + "字节，已截为“" +
                        gbkToUtf8(field.view()) + "”");
}

} // namespace

GatewayRecord gatewayFromArguments(const std::string& name, const std::string& timeZone,
                                   const std::string& address, std::vector<std::string>& notes) {
    // At most nine digits, so std::stoi cannot overflow int. A bare sign, spaces or a decimal
    // point fail the match.
    static const std::regex integer("[+-]?[0-9]{1,9}");
    // Text that does not match becomes kMaxTimeZone + 1, so it fails the range check with the same
    // message: "-5" gives -5, while "13" and "1.5" are both refused.
    const int zone = std::regex_match(timeZone, integer) ? std::stoi(timeZone) : kMaxTimeZone + 1;
    if (zone < kMinTimeZone || zone > kMaxTimeZone)
        throw CliUsageError("时区必须是 -12 到 12 之间的整数：" + timeZone);
    GatewayRecord gateway{};
    assignNoting(gateway.Name, gbkArgument(name, "名称"), "名称", notes);
    // Stored as plain decimal text, so "+3" is kept as "3".
    gateway.TimeZone.assign(std::to_string(zone));
    assignNoting(gateway.Address, gbkArgument(address, "地址"), "地址", notes);
    return gateway;
}

std::string addressArgument(const std::string& address) {
    GatewayRecord gateway{};
    // Goes through a GatewayRecord's Address field so the argument is cut exactly as a stored
    // address would be.
    gateway.Address.assign(gbkArgument(address, "地址"));
    return gateway.Address.str();
}

} // namespace vellicor
