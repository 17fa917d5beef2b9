/*
 * Converts favourites to and from the list file layout. encodeListFile writes each category's
 * count byte and its raw records. decodeListFile walks the same sections, keeps every whole record
 * it reaches, and gathers its complaints into one problem text.
 */
#include "data/ListFileFormat.h"

#include "data/FavouriteCategoryTable.h"

#include <cstring>
#include <vector>

namespace vellicor {

namespace {

std::string joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Problems are separated by a full-width semicolon.
        if (!text.empty())
            text += "；";
        text += piece;
    }
    return text;
}

} // namespace

std::string encodeListFile(const Favourites& favourites) {
    std::string bytes;
    for (int c = 0; c < kFavCategoryCount; ++c) {
        const auto records = favourites.records(static_cast<FavouriteCategory>(c));
        bytes.push_back(static_cast<char>(records.size()));
        bytes.append(reinterpret_cast<const char*>(records.data()), records.size_bytes());
    }
    return bytes;
}

DecodedListFile decodeListFile(std::string_view bytes) {
    DecodedListFile result;
    std::vector<std::string> problems;
    std::size_t pos = 0;
    bool cutShort = false;
    // Once the bytes run out, later categories are not read and the length check is skipped.
    for (int c = 0; c < kFavCategoryCount && !cutShort; ++c) {
        const auto category = static_cast<FavouriteCategory>(c);
        const std::string name(favouriteCategoryName(category));
        if (pos >= bytes.size()) {
            problems.push_back("文件在“" + name + "”一节的记录数之前就结束了");
            cutShort = true;
            break;
        }
        const int count = static_cast<unsigned char>(bytes[pos++]);
        if (count > kFavouriteCapacity)
            problems.push_back("“" + name + "”一节的记录数为 " + std::to_string(count) +
                               "，超过 50，只保留前 50 条");
        // Every counted record is read, even past 50, so pos stays at the start of the next
        // section.
        for (int i = 0; i < count; ++i) {
            // pos never passes the size, so this subtraction cannot wrap.
            if (bytes.size() - pos < kListRecordSize) {
                problems.push_back("文件被截断：“" + name + "”一节的记录数为 " +
                                   std::to_string(count) + "，但只有 " + std::to_string(i) +
                                   " 条完整的记录");
                cutShort = true;
                break;
            }
            GatewayRecord record;
            std::memcpy(&record, bytes.data() + pos, kListRecordSize);
            result.favourites.append(category, record);
            pos += kListRecordSize;
        }
    }
    // The expected size is three count bytes plus 83 per record: counts of 1, 0 and 0 need 86
    // bytes.
    if (!cutShort && pos != bytes.size())
        problems.push_back("文件长度为 " + std::to_string(bytes.size()) +
                           " 字节，而其中的记录数要求 " + std::to_string(pos) +
                           " 字节：不是常用Gateway列表文件");
    result.problem = joined(problems);
    return result;
}

} // namespace vellicor
