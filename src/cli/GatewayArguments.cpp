#include "cli/GatewayArguments.h"

#include "cli/CliFailure.h"
#include "data/CurrentList.h"
#include "data/GbkCharacters.h"
#include "platform/text/Gbk.h"

#include <QRegularExpression>

namespace vellicor {

namespace {

constexpr int kMinTimeZone = -12;
constexpr int kMaxTimeZone = 12;

std::string gbkArgument(const QString& text, const char* what) {
    if (text.isEmpty())
        throw CliUsageError(std::string(what) + "不能为空");
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            throw CliUsageError(std::string(what) + "不能含有控制字符");
    const std::optional<std::string> gbk = utf16ToGbkExactly(text.toStdU16String());
    if (!gbk)
        throw CliUsageError(std::string(what) + "含有GBK无法表示的字符：" + text.toStdString());
    return *gbk;
}

template <std::size_t Capacity>
void assignNoting(ShortString<Capacity>& field, const std::string& gbk, const char* what,
                  std::vector<std::string>& notes) {
    field.assign(gbk);
    if (field.view().size() < gbk.size())
        notes.push_back(std::string(what) + "超过" + std::to_string(Capacity) + "字节，已截为“" +
                        gbkToUtf8(field.view()) + "”");
}

} // namespace

GatewayRecord gatewayFromArguments(const QString& name, const QString& timeZone,
                                   const QString& address, std::vector<std::string>& notes) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const int zone = integer.match(timeZone).hasMatch() ? timeZone.toInt() : kMaxTimeZone + 1;
    if (zone < kMinTimeZone || zone > kMaxTimeZone)
        throw CliUsageError("时区必须是 -12 到 12 之间的整数：" + timeZone.toStdString());
    GatewayRecord gateway{};
    assignNoting(gateway.Name, gbkArgument(name, "名称"), "名称", notes);
    gateway.TimeZone.assign(std::to_string(zone));
    assignNoting(gateway.Address, gbkArgument(address, "地址"), "地址", notes);
    return gateway;
}

std::string addressArgument(const QString& address) {
    GatewayRecord gateway{};
    gateway.Address.assign(gbkArgument(address, "地址"));
    return gateway.Address.str();
}

std::vector<int> rowsWithAddress(const CurrentList& list, std::string_view address) {
    std::vector<int> rows;
    for (int row = 0; row < list.count(); ++row)
        if (gbkEqualIgnoringAsciiCase(list.record(row).Address.view(), address))
            rows.push_back(row);
    return rows;
}

} // namespace vellicor
