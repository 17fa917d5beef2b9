/*
 * Converts a gateway list to and from its registry value, which is a run of NUL-ended text
 * elements. encodeGatewayValue writes the header, the default index as text and three elements per
 * row. splitGatewayValue cuts bytes into elements, and walkGatewayValue groups them into records
 * and picks out the index element. decodeGatewayValue converts that index first and only then
 * copies the records into the table.
 */
#include "data/GatewayValue.h"

#include "data/GameTable.h"
#include "data/IntegerText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vellicor {

namespace {

constexpr std::string_view kHeader = "1001";
constexpr int kFirstRecordElement = 2;
constexpr int kElementsPerRecord = 3;

void appendElement(std::string& value, std::string_view text) {
    value.append(text);
    value.push_back('\0');
}

} // namespace

std::vector<std::string_view> splitGatewayValue(std::string_view bytes) {
    std::vector<std::string_view> elements;
    if (bytes.empty())
        return elements;
    // The final byte is the value's closing NUL, so it is left out of the walk; any text after the
    // last walked NUL is dropped.
    const std::string_view walked = bytes.substr(0, bytes.size() - 1);
    std::size_t start = 0;
    for (std::size_t nul = walked.find('\0'); nul != std::string_view::npos;
         nul = walked.find('\0', start)) {
        elements.push_back(walked.substr(start, nul - start));
        start = nul + 1;
    }
    return elements;
}

int gatewayRowCount(int elementCount) {
    if (elementCount < kFirstRecordElement + kElementsPerRecord)
        return 0;
    const int recordElements = elementCount - kFirstRecordElement;
    // Rounds up so a partial last triple still makes a row: 6 elements leave 4 record elements,
    // giving 2 rows, while 4 elements give none.
    return (recordElements + kElementsPerRecord - 1) / kElementsPerRecord;
}

std::string defaultIndexText(GameKind game, std::uint8_t defaultIndex) {
    const int n = defaultIndex + gameFacts(game).defaultIndexBase;
    // Pads to at least two digits: defaultIndex 0 with base one gives "01".
    std::string text = n < 10 ? "0" : "";
    text += std::to_string(n);
    return text;
}

std::string encodeGatewayValue(GameKind game, std::uint8_t defaultIndex, const CurrentGateway* rows,
                               int rowCount) {
    if (rowCount < 0)
        throw std::invalid_argument("negative gateway count");
    std::string value;
    appendElement(value, kHeader);
    appendElement(value, defaultIndexText(game, defaultIndex));
    for (int i = 0; i < rowCount; ++i) {
        appendElement(value, rows[i].Address.view());
        appendElement(value, rows[i].TimeZone.view());
        appendElement(value, rows[i].Name.view());
    }
    // This extra NUL, after the last element's own, ends the value with an empty element, the one
    // splitGatewayValue leaves unwalked.
    value.push_back('\0');
    return value;
}

GatewayValueRecords walkGatewayValue(std::string_view bytes, int maxRecords) {
    const std::vector<std::string_view> elements = splitGatewayValue(bytes);
    GatewayValueRecords walked;
    walked.elementCount = static_cast<int>(elements.size());
    if (walked.elementCount >= 2)
        walked.index = elements[1];
    const int rowCount = std::min(gatewayRowCount(walked.elementCount), maxRecords);
    for (int row = 0; row < rowCount; ++row) {
        CurrentGateway& rec = walked.records.emplace_back();
        const int first = kFirstRecordElement + row * kElementsPerRecord;
        // Counts how many of this triple's three elements exist; only the last record can fall
        // short.
        const int present = std::min(kElementsPerRecord, walked.elementCount - first);
        if (present > 0)
            rec.Address.assign(elements[static_cast<std::size_t>(first)]);
        if (present > 1)
            rec.TimeZone.assign(elements[static_cast<std::size_t>(first + 1)]);
        if (present > 2)
            rec.Name.assign(elements[static_cast<std::size_t>(first + 2)]);
    }
    return walked;
}

DecodedGatewayValue decodeGatewayValue(GameKind game, std::string_view bytes,
                                       CurrentGatewayTable& table, std::uint8_t& defaultIndex) {
    // Capped at the table's 100 slots, so extra elements are never copied.
    const GatewayValueRecords walked = walkGatewayValue(bytes, kCurrentCapacity);

    // Convert before touching anything, so a bad index leaves the list as it was.
    std::uint8_t index = 0;
    // The stored byte wraps at 8 bits.
    if (walked.index)
        index = static_cast<std::uint8_t>(static_cast<long long>(strToInt(*walked.index)) -
                                          gameFacts(game).defaultIndexBase);

    const int rowCount = static_cast<int>(walked.records.size());
    // Only the first rowCount slots are overwritten; later slots keep what they held.
    std::copy(walked.records.begin(), walked.records.end(), table.begin());
    defaultIndex = index;
    return {walked.elementCount, rowCount};
}

} // namespace vellicor
