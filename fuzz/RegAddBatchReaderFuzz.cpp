// libFuzzer entry: any bytes as a batch file of reg add lines. Reading returns or throws
// RegFileError.
#include "data/RegAddBatchReader.h"
#include "data/RegFileError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vellicor::readRegAddBatch(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "fuzz.bat");
    } catch (const vellicor::RegFileError&) {
    }
    return 0;
}
