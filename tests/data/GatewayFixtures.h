#pragma once

#include "data/GatewayTables.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vellicor::testing {

inline CurrentGateway gateway(std::string_view address, std::string_view timeZone,
                              std::string_view name) {
    CurrentGateway rec{};
    rec.Address.assign(address);
    rec.TimeZone.assign(timeZone);
    rec.Name.assign(name);
    return rec;
}

// Records "gw<i>.example.net", time zone "<i mod 13>", name "Gateway <i>" for i in 0..count-1.
inline CurrentGatewayTable numberedGateways(int count) {
    CurrentGatewayTable table{};
    for (int i = 0; i < count; ++i)
        table[static_cast<std::size_t>(i)] =
            gateway("gw" + std::to_string(i) + ".example.net", std::to_string(i % 13),
                    "Gateway " + std::to_string(i));
    return table;
}

// Each element followed by a NUL; a value's end mark is a last empty element.
inline std::string nulEnded(std::initializer_list<std::string_view> elements) {
    std::string value;
    for (std::string_view element : elements) {
        value.append(element);
        value.push_back('\0');
    }
    return value;
}

inline std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

} // namespace vellicor::testing
