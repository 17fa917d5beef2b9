/*
 * Routes the three Windows streams through a buffer that gathers UTF-8 and, at each newline, flush
 * or destruction, writes the complete characters. A console gets UTF-16 through WriteConsoleW;
 * anything else gets UTF-8 or GBK bytes through WriteFile. Each stream and its buffer are
 * function-local statics, built on first use.
 */
#include "platform/text/ConsoleStreams.h"

#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

#include <windows.h>

#include <streambuf>
#include <string>

namespace vellicor {

namespace {

// What a file or pipe gets: the console's code page (UTF-8, else GBK), or UTF-8 always.
enum class FileText { ConsoleCodePage, Utf8 };

// Collects UTF-8 and hands whole lines to the handle: as wide characters to a console, else
// as fileText says.
class ConsoleBuffer : public std::streambuf {
public:
    ConsoleBuffer(DWORD handle, FileText fileText)
        : handle_(GetStdHandle(handle)), fileText_(fileText) {}
    ~ConsoleBuffer() override { sync(); }

protected:
    // Every byte is buffered. A newline triggers sync, and a failed write is reported as eof.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        pending_.push_back(traits_type::to_char_type(c));
        if (c == '\n' && sync() != 0)
            return traits_type::eof();
        return c;
    }

    // Bytes go through overflow one at a time so each newline flushes. The return value is how
    // many bytes were taken before a write failed.
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        for (std::streamsize i = 0; i < size; ++i)
            if (traits_type::eq_int_type(overflow(traits_type::to_int_type(text[i])),
                                         traits_type::eof()))
                return i;
        return size;
    }

    // Writes what is whole UTF-8 so far; a character cut at the end waits for its rest.
    int sync() override {
        // Backs up over at most four trailing continuation bytes and holds back the sequence they
        // belong to if it is incomplete. With 'a' 'b' E4 B8, E4 starts a three-byte character with
        // only two bytes present, so "ab" is written and E4 B8 wait.
        std::size_t whole = pending_.size();
        std::size_t lead = whole;
        while (lead > 0 && whole - lead < 4 &&
               (static_cast<unsigned char>(pending_[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto first = static_cast<unsigned char>(pending_[lead - 1]);
            const std::size_t length = first >= 0xF0   ? 4
                                       : first >= 0xE0 ? 3
                                       : first >= 0xC0 ? 2
                                                       : 1;
            if (whole - (lead - 1) < length)
                whole = lead - 1;
        }
        const bool ok = write(pending_.substr(0, whole));
        // What was handed to write is dropped even when the write failed.
        pending_.erase(0, whole);
        return ok ? 0 : -1;
    }

private:
    bool write(const std::string& utf8) {
        if (utf8.empty())
            return true;
        DWORD mode = 0;
        DWORD written = 0;
        // GetConsoleMode succeeds only for a console handle. Text that is not valid UTF-8 reaches
        // the console as a single '?'.
        if (GetConsoleMode(handle_, &mode)) {
            const std::u16string wide = utf8ToUtf16(utf8).value_or(u"?");
            return WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                                 nullptr) != 0;
        }
        const bool asUtf8 = fileText_ == FileText::Utf8 || GetConsoleOutputCP() == CP_UTF8;
        const std::string bytes = asUtf8 ? utf8 : utf8ToGbk(utf8);
        // A write that accepts fewer bytes than it was given counts as a failure.
        return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                         nullptr) != 0 &&
               written == bytes.size();
    }

    HANDLE handle_;
    FileText fileText_;
    std::string pending_;
};

} // namespace

std::ostream& consoleOut() {
    static ConsoleBuffer buffer(STD_OUTPUT_HANDLE, FileText::ConsoleCodePage);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& consoleErr() {
    static ConsoleBuffer buffer(STD_ERROR_HANDLE, FileText::ConsoleCodePage);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& consoleUtf8Out() {
    static ConsoleBuffer buffer(STD_OUTPUT_HANDLE, FileText::Utf8);
    static std::ostream stream(&buffer);
    return stream;
}

} // namespace vellicor
