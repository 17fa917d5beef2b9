#include "games/GameDirectory.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(DirectoryOfTest, UpToTheLastSeparatorThatIsNoTrailByte) {
    const struct {
        std::string path;
        std::string directory;
    } cases[] = {
        {"C:\\Games\\Warcraft III\\war3.exe", "C:\\Games\\Warcraft III\\"},
        {"C:\\Games\\Warcraft III\\", "C:\\Games\\Warcraft III\\"},
        {"war3.exe", ""},
        {"", ""},
        {"C:war3.exe", "C:"},
        {"C:\\", "C:\\"},
        {"\\\\server\\share\\d2.exe", "\\\\server\\share\\"},
        {"Z:\\home\\me/war3.exe", "Z:\\home\\"}, // only "\" and ":" count
        // 乗 is 81 5C in GBK: its second byte is no separator.
        {"C:\\\x81\x5c\\war3.exe", "C:\\\x81\x5c\\"},
        {"C:\\Games\\\x81\x5c", "C:\\Games\\"},
        {"C:\\Games\\\x81\x5cwar3.exe", "C:\\Games\\"},
        {"C:\\\xd3\xce\xcf\xb7\\war3.exe", "C:\\\xd3\xce\xcf\xb7\\"}, // 游戏
        {"C:\\a\\\x81", "C:\\a\\"},                                   // a lone lead byte at the end
        {"C:\\a\x81\\", "C:\\"}, // a lead byte takes the next byte, even a backslash
    };
    for (const auto& c : cases)
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
}

} // namespace
} // namespace vellicor
