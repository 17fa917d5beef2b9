/*
 * Writes and reads back the explanation of the server types. serverIntroFileBytes turns the
 * built-in UTF-8 text with LF ends into GBK with CR LF ends. installServerIntro writes those bytes
 * into the data folder only when nothing of that name exists there. readServerIntroLines reads a
 * copy back, up to a size cap, and splits it with splitTextLines.
 */
#include "data/ServerIntroFile.h"

#include "data/ServerIntroText.h"
#include "platform/SystemErrorText.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataLocations.h"
#include "platform/files/ReadableFile.h"
#include "platform/text/Gbk.h"

#include <cstddef>
#include <stdexcept>

namespace vellicor {

namespace {

// Far more than any explanation; a larger file is not one, and is not read into the window.
constexpr std::size_t kLargestServerIntro = 1024 * 1024;

std::runtime_error cannotRead(const std::filesystem::path& file, const std::string& cause) {
    return std::runtime_error("无法打开文件 \"" + file.string() + "\"：" + cause);
}

} // namespace

std::filesystem::path serverIntroFilePath() {
    return programDataDir() / "ServerIntro";
}

std::string serverIntroFileBytes() {
    std::string crlf;
    for (const char c : serverIntroUtf8()) {
        // Each LF gets a CR before it, and the conversion to GBK comes after.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return utf8ToGbk(crlf);
}

bool installServerIntro(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status counts a link, even a dangling one, as present, so nothing is written through
    // it.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return false;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw std::runtime_error("无法创建文件夹 \"" + file.parent_path().string() + "\"：" +
                                 systemErrorText(ec.value()));
    writeFileAtomically(file, serverIntroFileBytes());
    return true;
}

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // A CR LF pair is one line end, so "a\r\nb\n" gives {"a","b"} and "a\n\nb" keeps the empty
        // middle line.
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> readServerIntroLines(const std::filesystem::path& file) {
    ReadableFile opened(file);
    // Asks for one byte past the limit, so a file of exactly the limit passes and anything longer
    // is refused.
    const std::optional<std::string> bytes = opened.readAtMost(kLargestServerIntro + 1);
    if (!bytes)
        throw cannotRead(file, opened.problem());
    if (bytes->size() > kLargestServerIntro)
        throw cannotRead(file, "文件太大，不是服务器说明");
    return splitTextLines(*bytes);
}

} // namespace vellicor
