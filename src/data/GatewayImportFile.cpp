#include "data/GatewayImportFile.h"

#include "data/RegAddBatchReader.h"
#include "data/RegFileError.h"
#include "data/RegFileReader.h"

#include <fstream>

namespace vellicor {

bool isRegAddBatchFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".bat" || extension == ".cmd";
}

RegFileContent readGatewayImportFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const std::string kind = isRegAddBatchFile(file) ? "批处理文件" : "注册表文件";
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw RegFileError(kind + " \"" + name + "\" 是一个文件夹");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw RegFileError("无法打开" + kind + " \"" + name + "\"");
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxImportFileSize)
            throw RegFileError(kind + " \"" + name + "\" 太大，不是 Gateway 列表文件");
    }
    if (in.bad())
        throw RegFileError("无法读取" + kind + " \"" + name + "\"");
    return isRegAddBatchFile(file) ? readRegAddBatch(bytes, name) : readRegFile(bytes, name);
}

} // namespace vellicor
