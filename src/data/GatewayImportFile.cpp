/*
 * Reads a gateway import file up to a size limit, then hands its bytes to the batch reader or the
 * .reg reader according to the extension. Every failure becomes a RegFileError that names the
 * file.
 */
#include "data/GatewayImportFile.h"

#include "data/RegAddBatchReader.h"
#include "data/RegFileError.h"
#include "data/RegFileReader.h"
#include "platform/files/ReadableFile.h"
#include "platform/text/AsciiCase.h"

namespace vellicor {

bool isRegAddBatchFile(const std::filesystem::path& file) {
    // The extension is lower-cased, so ".BAT" and ".Cmd" also count.
    const std::string extension = lowerAscii(file.extension().string());
    return extension == ".bat" || extension == ".cmd";
}

RegFileContent readGatewayImportFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const std::string kind = isRegAddBatchFile(file) ? "批处理文件" : "注册表文件";
    ReadableFile opened(file);
    if (!opened.ok() && S_ISDIR(opened.info().st_mode))
        throw RegFileError(kind + " \"" + name + "\" 是一个文件夹");
    if (!opened.ok())
        throw RegFileError("无法打开" + kind + " \"" + name + "\"：" + opened.problem());
    // Asking for one byte past the limit tells an oversized file apart without reading any more of
    // it.
    const std::optional<std::string> bytes = opened.readAtMost(kMaxImportFileSize + 1);
    if (!bytes)
        throw RegFileError("无法读取" + kind + " \"" + name + "\"：" + opened.problem());
    if (bytes->size() > kMaxImportFileSize)
        throw RegFileError(kind + " \"" + name + "\" 太大，不是 Gateway 列表文件");
    return isRegAddBatchFile(file) ? readRegAddBatch(*bytes, name) : readRegFile(*bytes, name);
}

} // namespace vellicor
