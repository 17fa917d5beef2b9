#include "data/ServerIntroFile.h"

#include "data/ServerIntroText.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/DataLocations.h"
#include "platform/registry/Gbk.h"

#include <stdexcept>

namespace vellicor {

std::filesystem::path serverIntroFilePath() {
    return programDataDir() / "ServerIntro";
}

std::string serverIntroFileBytes() {
    std::string crlf;
    for (const char c : serverIntroUtf8()) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return utf8ToGbk(crlf);
}

bool installServerIntro(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return false;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw std::runtime_error("无法创建文件夹 \"" + file.parent_path().string() + "\"：" +
                                 ec.message());
    writeFileAtomically(file, serverIntroFileBytes());
    return true;
}

} // namespace vellicor
