#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vellicor {

// Text that is not a decimal integer. The message shows the text in UTF-8.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view gbkText);
};

// Decimal text to a signed 32-bit integer: optional leading blanks, an optional
// sign, then one or more digits and nothing else. Throws ConversionError otherwise,
// also when the number does not fit 32 bits.
int strToInt(std::string_view gbkText);

} // namespace vellicor
