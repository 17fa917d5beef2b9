#include "platform/text/Gbk.h"

#include <bit>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace vellicor {

namespace {

// glibc's CP936 is GBK with the euro sign at 0x80, as Windows has it. Windows also maps the
// user-defined areas and a few more double-byte codes, which glibc's CP936 lacks; for those we
// take the double-byte codes of GB18030, which agree with Windows there.
constexpr const char* kPrimary = "CP936";
constexpr const char* kDoubleByteFallback = "GB18030";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kReplacementChar = u'\uFFFD';

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts from in[pos..] until the end or the first sequence it cannot convert;
    // appends the output and moves pos past what was converted. True when all was converted.
    bool convert(const char* in, std::size_t size, std::size_t& pos, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in + pos);
        std::size_t srcLeft = size - pos;
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
                pos = size - srcLeft;
                return false;
            }
        }
        pos = size;
        return true;
    }

private:
    iconv_t cd_;
};

// One set of descriptors per thread: iconv descriptors carry state and are not shared.
struct Converters {
    Converter gbkToUtf16{kUtf16, kPrimary};
    Converter gb18030ToUtf16{kUtf16, kDoubleByteFallback};
    Converter utf16ToGbk{kPrimary, kUtf16};
    Converter utf16ToGb18030{kDoubleByteFallback, kUtf16};
};

Converters& converters() {
    thread_local Converters instance;
    return instance;
}

bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool isTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

void appendUtf16Bytes(std::u16string& out, const std::string& bytes) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size() / 2);
    bytes.copy(reinterpret_cast<char*>(out.data() + start), bytes.size() / 2 * 2);
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string gbkToUtf16(std::string_view gbk) {
    Converters& c = converters();
    std::u16string out;
    std::string bytes;
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        bytes.clear();
        const bool complete = c.gbkToUtf16.convert(gbk.data(), gbk.size(), pos, bytes);
        appendUtf16Bytes(out, bytes);
        if (complete)
            break;
        const auto lead = static_cast<unsigned char>(gbk[pos]);
        if (pos + 1 < gbk.size() && isLeadByte(lead) &&
            isTrailByte(static_cast<unsigned char>(gbk[pos + 1]))) {
            std::size_t pairPos = 0;
            bytes.clear();
            if (c.gb18030ToUtf16.convert(gbk.data() + pos, 2, pairPos, bytes) &&
                bytes.size() == 2) {
                appendUtf16Bytes(out, bytes);
                pos += 2;
                continue;
            }
        }
        out.push_back(kReplacementChar);
        ++pos;
    }
    return out;
}

std::string utf16ToGbk(std::u16string_view text) {
    Converters& c = converters();
    const char* in = reinterpret_cast<const char*>(text.data());
    const std::size_t size = text.size() * 2;
    std::string out;
    std::size_t pos = 0;
    while (pos < size) {
        if (c.utf16ToGbk.convert(in, size, pos, out))
            break;
        const std::size_t unit = pos / 2;
        const bool pair =
            unit + 1 < text.size() && isHighSurrogate(text[unit]) && isLowSurrogate(text[unit + 1]);
        if (!pair) {
            std::size_t unitPos = 0;
            std::string code;
            if (c.utf16ToGb18030.convert(in + pos, 2, unitPos, code) && code.size() == 2 &&
                isLeadByte(static_cast<unsigned char>(code[0]))) {
                out += code;
                pos += 2;
                continue;
            }
        }
        out.push_back('?');
        pos += pair ? 4 : 2;
    }
    return out;
}

} // namespace vellicor
