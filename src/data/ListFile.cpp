#include "data/ListFile.h"

#include "data/ListFileFormat.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/ReadableFile.h"

namespace vellicor {

namespace {

ListFileError readError(const std::filesystem::path& file, const std::string& cause) {
    return ListFileError("无法读取文件 \"" + file.string() + "\"：" + cause);
}

// No list file is longer than kLargestListFileSize; reading stops one byte after it, so a
// huge file costs nothing and still counts as too long.
std::string readLeadingBytes(const std::filesystem::path& file) {
    ReadableFile opened(file);
    std::optional<std::string> bytes = opened.readAtMost(kLargestListFileSize + 1);
    if (!bytes)
        throw readError(file, opened.problem());
    return std::move(*bytes);
}

} // namespace

ListFileRead readListFile(const std::filesystem::path& file) {
    const std::string bytes = readLeadingBytes(file);
    DecodedListFile decoded = decodeListFile(bytes);
    ListFileRead result{decoded.favourites, {}};
    if (bytes.size() > kLargestListFileSize)
        result.problem = "文件 \"" + file.string() + "\" 太长，不是常用Gateway列表文件";
    else if (!decoded.problem.empty())
        result.problem = "文件 \"" + file.string() + "\" 已损坏：" + decoded.problem;
    return result;
}

void writeListFile(const std::filesystem::path& file, const Favourites& favourites) {
    try {
        writeFileAtomically(file, encodeListFile(favourites));
    } catch (const std::runtime_error& error) {
        throw ListFileError(error.what());
    }
}

} // namespace vellicor
