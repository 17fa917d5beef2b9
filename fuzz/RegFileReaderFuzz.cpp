// libFuzzer entry: any bytes as a .reg file. Reading returns or throws RegFileError.
#include "data/RegFileError.h"
#include "data/RegFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vellicor::readRegFile(std::string_view(reinterpret_cast<const char*>(data), size),
                              "fuzz.reg");
    } catch (const vellicor::RegFileError&) {
    }
    return 0;
}
