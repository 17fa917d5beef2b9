#include "data/ListFile.h"

#include "data/ListFileFormat.h"
#include "platform/files/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vellicor {

namespace {

ListFileError readError(const std::filesystem::path& file, const std::string& cause) {
    return ListFileError("无法读取文件 \"" + file.string() + "\"：" + cause);
}

// No list file is longer than kLargestListFileSize; reading stops one byte after it, so a
// huge file costs nothing and still counts as too long.
std::string readLeadingBytes(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw readError(file, "这是一个文件夹");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw readError(file, std::strerror(errno));
    std::string bytes(kLargestListFileSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        throw readError(file, std::strerror(errno));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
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
