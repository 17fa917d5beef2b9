/*
 * Reduces the markers of one root to lowercase patterns spelled as Wine writes key and value
 * names, plus the key start they all share and the characters that may follow it, so most key
 * headers are rejected after a few characters. scanText jumps from one line-starting '[' to the
 * next. Only headers that pass that filter have their name cut out and their block handed to
 * matchBlock, which checks every pattern for a named value or for any value at or below the key.
 * The walk ends at the text's end or once every tag is set. archOf reads "#arch=" only from the
 * lines before the first header.
 */
#include "platform/prefixes/HiveScanner.h"

#include "platform/text/AsciiCase.h"

#include <cstring>

namespace vellicor {

namespace {

// Only text is folded; lowerPrefix must already be lower case, as fileSpelling makes every
// pattern.
bool startsWithFolded(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (lowerAsciiUnit(text[i]) != lowerPrefix[i])
            return false;
    return true;
}

bool equalsFolded(std::string_view text, std::string_view lowerText) {
    // Equal sizes plus a matching start make a whole match without a second loop.
    return text.size() == lowerText.size() && startsWithFolded(text, lowerText);
}

// A name as Wine writes it: backslashes and quotes escaped, in lower case for comparing.
std::string fileSpelling(std::string_view name, bool keyPath) {
    std::string out;
    for (char c : name) {
        // A key header is compared in its escaped form, so "Software\Wine" becomes
        // "software\\wine" with the backslash doubled; value names also escape quotes, so a"b
        // becomes a\"b.
        if (c == '\\' || (!keyPath && c == '"'))
            out += '\\';
        out += lowerAsciiUnit(c);
    }
    return out;
}

// The text up to the first unescaped stop character, or empty when there is none on the line.
std::string_view escapedName(std::string_view text, char stop) {
    // The character after a backslash is skipped, so an escaped stop such as \] or \" does not end
    // the name; a trailing lone backslash just ends the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == stop)
            return text.substr(0, i);
        else if (text[i] == '\n')
            break;
    }
    return {};
}

std::string_view lineAt(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    // Without a newline the line runs to the text's end.
    return text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

std::string archOf(std::string_view text) {
    constexpr std::string_view kArch = "#arch=";
    // Only lines before the first one that starts with '[' are read, and pos may step past the end
    // after the last line, which the condition allows. A trailing '\r' is dropped so CRLF files
    // still match.
    for (std::size_t pos = 0; pos < text.size() && text[pos] != '[';) {
        std::string_view line = lineAt(text, pos);
        pos += line.size() + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, kArch.size()) == kArch)
            return std::string(line.substr(kArch.size()));
    }
    return {};
}

} // namespace

HiveScanner::HiveScanner(const std::vector<HiveMarker>& markers, RootKey root) {
    constexpr std::string_view kSoftware = "software\\";
    for (const HiveMarker& marker : markers) {
        // Tags of 64 or more are dropped because they could not be shifted into the 64-bit tag
        // set.
        if (marker.root != root || marker.tag >= 64)
            continue;
        addPattern(marker.keyPath, marker);
        // A machine key such as "Software\Foo" is also sought as "Software\Wow6432Node\Foo" under
        // the same tag; only the "Software\" part is replaced, and the rest keeps its case.
        if (root == RootKey::LocalMachine && startsWithFolded(marker.keyPath, kSoftware))
            addPattern("Software\\Wow6432Node\\" + marker.keyPath.substr(kSoftware.size()), marker);
    }
}

void HiveScanner::addPattern(const std::string& keyPath, const HiveMarker& marker) {
    Pattern pattern{fileSpelling(keyPath, true), fileSpelling(marker.valueName, false), marker.tag};
    if (patterns_.empty())
        sharedStart_ = pattern.key;
    std::size_t shared = 0;
    while (shared < sharedStart_.size() && shared < pattern.key.size() &&
           sharedStart_[shared] == pattern.key[shared])
        ++shared;
    sharedStart_.resize(shared);
    patterns_.push_back(std::move(pattern));
    // The table is rebuilt from every pattern because the shared length may have just shrunk.
    // Example: keys "software\\a" and "software\\b" leave the shared start "software\\" and allow
    // only 'a' or 'b' next. A key that is the shared start itself allows any character.
    nextAfterShared_.fill(false);
    for (const Pattern& each : patterns_) {
        if (each.key.size() == shared)
            nextAfterShared_.fill(true);
        else
            nextAfterShared_[static_cast<unsigned char>(each.key[shared])] = true;
    }
    allTags_ |= std::uint64_t{1} << marker.tag;
}

HiveScanResult HiveScanner::scan(const std::filesystem::path& file) {
    // An unreadable file gives empty arch and no tags; buffer_ is reused between calls, which is
    // why scan is not const.
    const std::optional<std::string_view> text = buffer_.read(file, kMaxScanBytes);
    return text ? scanText(*text) : HiveScanResult{};
}

// The next '[' that starts a line, from pos on; the text's size when there is none.
std::size_t HiveScanner::nextHeader(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        const void* hit = std::memchr(text.data() + pos, '[', text.size() - pos);
        if (hit == nullptr)
            break;
        const auto bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        // A '[' that does not start a line belongs to a value and is skipped.
        if (bracket == 0 || text[bracket - 1] == '\n')
            return bracket;
        pos = bracket + 1; // a '[' inside a value
    }
    return text.size();
}

HiveScanResult HiveScanner::scanText(std::string_view text) const {
    HiveScanResult result{archOf(text), 0};
    // With no patterns allTags_ is 0, so the loop never runs and only the arch is found.
    for (std::size_t header = nextHeader(text, 0);
         result.tags != allTags_ && header < text.size();) {
        const std::size_t start = header + 1;
        // header is moved on first, so the block runs from this name up to the next header.
        header = nextHeader(text, start);
        // Most keys of a system.reg fail here, on the first characters of their name.
        const std::size_t shared = sharedStart_.size();
        // If no character can follow the shared start before the text ends, the header cannot
        // match.
        if (start + shared >= text.size() || !startsWithFolded(text.substr(start), sharedStart_) ||
            !nextAfterShared_[static_cast<unsigned char>(lowerAsciiUnit(text[start + shared]))])
            continue;
        // The name ends at its first unescaped ']'; a header without one on its line is passed
        // over.
        const std::string_view name = escapedName(text.substr(start), ']');
        if (!name.empty())
            result.tags |= matchBlock(name, text.substr(start, header - start)) & ~result.tags;
    }
    return result;
}

// block starts at the key's name and runs up to the next header.
std::uint64_t HiveScanner::matchBlock(std::string_view name, std::string_view block) const {
    std::uint64_t found = 0;
    for (const Pattern& pattern : patterns_) {
        const bool same = equalsFolded(name, pattern.key);
        // "Below" needs the key followed by the doubled backslash of the file's spelling, so
        // "...\\wine\\direct3d" is below "...\\wine", while "...\\winex" is not.
        const bool below = !same && startsWithFolded(name, pattern.key) &&
                           name.substr(pattern.key.size(), 2) == "\\\\";
        if (!same && !(below && pattern.value.empty()))
            continue;
        // The first find skips the header line itself, and ++pos steps past each newline.
        for (std::size_t pos = block.find('\n'); pos != std::string_view::npos;
             pos = block.find('\n', pos)) {
            const std::string_view line = lineAt(block, ++pos);
            // For an any-value pattern, a named value (starting with '"') or the default value
            // ("@=") is enough.
            if (pattern.value.empty() && (line.starts_with('"') || line.starts_with("@="))) {
                found |= std::uint64_t{1} << pattern.tag;
                break;
            }
            if (!line.starts_with('"'))
                continue;
            const std::string_view valueName = escapedName(line.substr(1), '"');
            // The '=' must follow the opening quote, the name and the closing quote: for
            // "Version"="1" the name has size 7 and the '=' is at 9. Names are compared in escaped
            // form, as patterns store them.
            if (equalsFolded(valueName, pattern.value) &&
                line.substr(valueName.size() + 2, 1) == "=") {
                found |= std::uint64_t{1} << pattern.tag;
                break;
            }
        }
    }
    return found;
}

} // namespace vellicor
