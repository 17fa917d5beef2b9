/*
 * Turns a batch file of reg add commands into registry file content without running anything.
 * RegAddBatchParser joins caret-continued lines, strips leading blanks and @, skips comments,
 * expands percents and splits the line into commands at & and |. It then splits each command into
 * arguments the way the C runtime does. Each reg add is counted and read into a RegAdd; a value
 * under the current user goes to the builder, and anything else is recorded as ignored under the
 * line's first physical line number. A Refused thrown while reading a line makes that line an
 * ignored entry and stops its remaining commands.
 */
#include "data/RegAddBatchReader.h"

#include "data/AnsiCodePageText.h"
#include "data/GbkCharacters.h"
#include "data/RegFileContentBuilder.h"
#include "data/RegFileError.h"
#include "platform/registry/RegistryValue.h"
#include "platform/text/Gbk.h"

#include <cctype>
#include <optional>
#include <vector>

namespace vellicor {

namespace {

// A command that reg.exe refuses, or one we cannot read for sure; what says why.
struct Refused {
    // The reason is placed in parentheses in the ignored-line message.
    std::string what;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Each byte is cast through unsigned char, so GBK bytes above 0x7F never reach tolower as negative
// values.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// cmd.exe's first pass over a batch line: %% is a percent sign; a batch parameter (%0..%9,
// %*) is empty when the file runs by itself; an environment variable cannot be known here.
std::string expandPercents(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out.push_back(line[i]);
            continue;
        }
        // %% gives one %, so 50%% becomes 50%.
        if (i + 1 < line.size() && line[i + 1] == '%') {
            out.push_back('%');
            ++i;
        } else if (i + 1 < line.size() &&
                   (std::isdigit(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '*')) {
            // A digit or * is dropped together with its %, so "reg add %1x" gives "reg add x".
            ++i;
        } else {
            // Anything else after %, including a % at the end of the line, refuses the whole line.
            throw Refused{"用到了环境变量或单独的 %，其值无法确定"};
        }
    }
    return out;
}

// cmd.exe's second pass: splits the line into commands at &, &&, | and ||, drops redirections
// (>nul, 2>&1, <file) and ^ escapes outside quotes. Quotes stay for the program to read.
std::vector<std::string> splitCommands(std::string_view line) {
    // Starts with one empty command so that back() always exists; a trailing & leaves an empty
    // last command.
    std::vector<std::string> commands(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& command = commands.back();
        // A two-byte GBK character is copied whole before any other test, so a trail byte equal to
        // | or ^ is never read as an operator or an escape.
        if (gbkCharacterSize(line, i) == 2) {
            command.append(line.substr(i++, 2));
        } else if (c == '"') {
            quoted = !quoted;
            command.push_back(c);
        } else if (quoted) {
            command.push_back(c);
        } else if (c == '^') {
            if (++i < line.size())
                command.push_back(line[i]);
        } else if (c == '&' || c == '|') {
            // & and &&, or | and ||, each start a new command, with the doubled character skipped:
            // "a && b" gives "a " and " b".
            if (i + 1 < line.size() && line[i + 1] == c)
                ++i;
            commands.emplace_back();
        } else if (c == '>' || c == '<') {
            // A handle number right before belongs to the redirection.
            if (!command.empty() && std::isdigit(static_cast<unsigned char>(command.back())) &&
                (command.size() == 1 || isBlank(command[command.size() - 2])))
                command.pop_back();
            // Skips a doubled > and the & of 2>&1, then the blanks, then the target word. In 2>&1
            // the target is "1".
            while (i + 1 < line.size() && (line[i + 1] == '>' || line[i + 1] == '&'))
                ++i;
            while (i + 1 < line.size() && isBlank(line[i + 1]))
                ++i;
            bool targetQuoted = false;
            while (i + 1 < line.size() &&
                   (targetQuoted ||
                    (!isBlank(line[i + 1]) && line[i + 1] != '&' && line[i + 1] != '|' &&
                     line[i + 1] != '>' && line[i + 1] != '<'))) {
                // A quote toggles targetQuoted, so a quoted target may hold blanks and operators
                // without ending the redirection.
                targetQuoted = targetQuoted != (line[++i] == '"');
            }
        } else {
            command.push_back(c);
        }
    }
    return commands;
}

// The arguments a program gets from its command line, as the C runtime splits it: blanks
// separate them outside quotes; 2n backslashes before a quote give n and the quote opens or
// closes, 2n+1 give n and a quote; other backslashes are themselves.
std::vector<std::string> programArguments(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            return args;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !isBlank(line[i]))) {
            if (gbkCharacterSize(line, i) == 2) {
                arg.append(line.substr(i, 2));
                i += 2;
                continue;
            }
            // Backslashes are counted as a run because their meaning depends on whether a quote
            // follows them.
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote; two
                // backslashes and a quote give one backslash and open or close quoting.
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1)
                    arg.push_back('"');
                else
                    quoted = !quoted;
                ++i;
            } else {
                arg.append(backslashes, '\\');
                // When the run ends at something other than a quote, only the backslashes are
                // added here and the next turn takes that character. With no backslashes, the
                // character itself is copied.
                if (backslashes == 0)
                    arg.push_back(line[i++]);
            }
        }
        args.push_back(std::move(arg));
    }
}

// One reg add command: name holds an empty string for /ve, and type stays REG_SZ when /t is
// absent.
struct RegAdd {
    std::string key;
    std::optional<std::string> name; // none: only the key is made
    unsigned type = RegSz;
    std::string data;
    std::optional<char> separator;
};

// Compared in lower case; REG_DWORD_LITTLE_ENDIAN gives the same type as REG_DWORD. Any name not
// listed gives nullopt, which readRegAdd refuses.
std::optional<unsigned> typeNamed(std::string_view name) {
    const std::string type = lower(name);
    if (type == "reg_sz")
        return RegSz;
    if (type == "reg_multi_sz")
        return RegMultiSz;
    if (type == "reg_expand_sz")
        return RegExpandSz;
    if (type == "reg_binary")
        return RegBinary;
    if (type == "reg_dword" || type == "reg_dword_little_endian")
        return RegDword;
    if (type == "reg_dword_big_endian")
        return RegDwordBigEndian;
    if (type == "reg_none")
        return RegNone;
    return std::nullopt;
}

// reg add's options after the key: each once, /v and /ve not together.
RegAdd readRegAdd(const std::vector<std::string>& args) {
    // args[0] is reg and args[1] is add, so the key is args[2].
    if (args.size() < 3)
        throw Refused{"reg add 缺少注册表项"};
    RegAdd add;
    add.key = args[2];
    bool valueEmpty = false, typeGiven = false, dataGiven = false, force = false;
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option starts with / or - and is compared without that character, in lower case. A
        // plain word gives an empty option, which reaches the last branch and is refused.
        const std::string option = arg.size() > 1 && (arg[0] == '/' || arg[0] == '-')
                                       ? lower(std::string_view(arg).substr(1))
                                       : std::string();
        // next moves i onto the option's value, so the loop's ++i then steps past it; a missing
        // value refuses the command.
        const auto next = [&]() -> const std::string& {
            if (++i >= args.size())
                throw Refused{"reg add 的选项 " + arg + " 缺少值"};
            return args[i];
        };
        // Each branch also requires that its option has not been seen yet. A repeat, /v after /ve,
        // or /ve after /v therefore falls through to the refusal.
        if (option == "ve" && !valueEmpty && !add.name) {
            valueEmpty = true;
            add.name.emplace();
        } else if (option == "v" && !add.name) {
            add.name = next();
        } else if (option == "t" && !typeGiven) {
            typeGiven = true;
            const auto type = typeNamed(next());
            if (!type)
                throw Refused{"reg add 的类型 " + gbkToUtf8(args[i]) + " 无法识别"};
            add.type = *type;
        } else if (option == "s" && !add.separator) {
            // The separator must be exactly one byte; args[i] is read after next() has moved i
            // onto it.
            if (next().size() != 1)
                throw Refused{"reg add 的分隔符只能是一个字符"};
            add.separator = args[i][0];
        } else if (option == "d" && !dataGiven) {
            dataGiven = true;
            add.data = next();
        } else if (option == "f" && !force) {
            force = true;
        } else if (option != "reg:32" && option != "reg:64") {
            throw Refused{"reg add 的参数 " + gbkToUtf8(arg) + " 无法识别"};
        }
    }
    return add;
}

// REG_MULTI_SZ data as reg.exe builds it: split at the separator (\0 when none is given),
// an empty string refused, and ended by two NULs.
std::string multiString(std::string_view data, std::optional<char> separator) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (gbkCharacterSize(data, i) == 2) {
            out.append(data.substr(i++, 2));
            continue;
        }
        // Without /s, the separator is the two characters \0, and i then skips the 0. So a\0b
        // gives a, NUL, b, NUL, NUL; with /s , the data a,b gives the same bytes.
        const bool ends = separator ? data[i] == *separator
                                    : data[i] == '\\' && i + 1 < data.size() && data[i + 1] == '0';
        if (ends) {
            // A separator at the start, or right after another, makes an empty string and refuses
            // the value. One at the very end is allowed, because the closing NUL is added only
            // when missing.
            if (out.empty() || out.back() == '\0')
                throw Refused{"REG_MULTI_SZ 数据中有空字符串"};
            out.push_back('\0');
            i += separator ? 0 : 1;
        } else {
            out.push_back(data[i]);
        }
    }
    if (!out.empty() && out.back() != '\0')
        out.push_back('\0');
    // Empty data ends up as a single NUL.
    out.push_back('\0');
    return out;
}

std::string binaryData(std::string_view hex) {
    // A non-hex character throws from inside the conditional; (c | 0x20) lowers A to F before
    // subtracting.
    const auto digit = [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c))
                   ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10)
                   : throw Refused{"REG_BINARY 数据不是十六进制数字"};
    };
    std::string out;
    std::size_t i = 0;
    // With an odd count, the first digit forms a byte by itself, so "abc" gives 0x0A, 0xBC.
    if (hex.size() % 2 == 1)
        out.push_back(static_cast<char>(digit(hex[i++])));
    for (; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return out;
}

std::string dwordData(std::string_view text, bool bigEndian) {
    // A second character of x or X selects base 16, where stoull accepts the 0x prefix, so "0x1F"
    // gives 31.
    const bool hex = text.size() > 1 && (text[1] == 'x' || text[1] == 'X');
    std::size_t used = 0;
    unsigned long long number = 0;
    try {
        number = std::stoull(std::string(text), &used, hex ? 16 : 10);
    } catch (const std::exception&) {
        throw Refused{"REG_DWORD 数据不是数字"};
    }
    // used must cover the whole text, so trailing characters are refused. A minus sign is refused
    // because stoull would accept and negate it, and anything above 0xFFFFFFFF does not fit in 32
    // bits.
    if (used != text.size() || text.starts_with('-') || number > 0xFFFFFFFFull)
        throw Refused{"REG_DWORD 数据不是数字"};
    std::string out;
    // Writes the low byte first, or the high byte first for big-endian: 0x12345678 gives 78 56 34
    // 12 or 12 34 56 78.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(number >> (bigEndian ? 24 - shift : shift) & 0xFF));
    return out;
}

// The data as an ANSI program reads it back from the registry.
std::string valueData(const RegAdd& add) {
    switch (add.type) {
    case RegMultiSz:
        return multiString(add.data, add.separator);
    case RegBinary:
        return binaryData(add.data);
    case RegDword:
    case RegDwordBigEndian:
        return dwordData(add.data, add.type == RegDwordBigEndian);
    default:
        // REG_SZ, REG_EXPAND_SZ and REG_NONE keep their text, ended by one NUL.
        return add.data + '\0';
    }
}

// The key under HKEY_CURRENT_USER, by either spelling of the root; nullopt for another root.
std::optional<std::string_view> currentUserPath(std::string_view key) {
    for (const std::string_view root : {"HKEY_CURRENT_USER", "HKCU"}) {
        // The root must be the whole key or be followed by a backslash, so HKCUX is not taken. A
        // bare root gives an empty path.
        const bool named = key.size() >= root.size() &&
                           gbkEqualIgnoringAsciiCase(key.substr(0, root.size()), root) &&
                           (key.size() == root.size() || key[root.size()] == '\\');
        if (named)
            return key.substr(std::min(key.size(), root.size() + 1));
    }
    return std::nullopt;
}

bool isRegCommand(std::string_view word) {
    const std::string name = lower(word);
    // Accepts reg or reg.exe alone or after a path, in any case; programArguments has already
    // removed the quotes.
    return name == "reg" || name == "reg.exe" || name.ends_with("\\reg.exe") ||
           name.ends_with("\\reg");
}

bool isComment(std::string_view line) {
    // rem counts only when alone or followed by a blank, so a word such as remark is not taken for
    // a comment.
    const std::string start = lower(line.substr(0, 4));
    return line.starts_with("::") || start == "rem" || start == "rem " || start == "rem\t" ||
           start == "@rem";
}

// Reads the text once, from next_, which is never reset. It keeps the line numbers and the count
// of reg add commands alongside the builder.
class RegAddBatchParser {
public:
    explicit RegAddBatchParser(std::string_view text) : text_(text) {}

    RegFileContent run(std::string_view fileName) {
        std::string line;
        while (nextLine(line))
            readLine(line);
        // Checked only after every line has been read, so a file without any reg add throws even
        // though its lines were recorded as ignored.
        if (regAdds_ == 0)
            throw RegFileError("批处理文件 \"" + std::string(fileName) + "\" 中没有 reg add 命令");
        return builder_.take();
    }

private:
    // A line, with the next one joined on when it ends in a ^ outside quotes. Each piece is
    // looked at once, the quotes counted on from the pieces before it.
    bool nextLine(std::string& line) {
        line.clear();
        bool any = false;
        bool quoted = false;
        while (next_ < text_.size()) {
            // find gives npos for a last line without a newline, and min clamps that to the text's
            // end; next_ then passes the size, which ends the loop.
            const std::size_t end = std::min(text_.find('\n', next_), text_.size());
            std::string_view raw = text_.substr(next_, end - next_);
            if (raw.ends_with('\r'))
                raw.remove_suffix(1);
            next_ = end + 1;
            ++lineNumber_;
            // firstLine_ keeps the first physical line's number, so messages for a joined line
            // point to where it starts.
            if (!any)
                firstLine_ = lineNumber_;
            any = true;
            const std::size_t pieceStart = line.size();
            // Each piece is converted as the ANSI code page reads it. The caret test then looks
            // only at the new piece, with the quote state carried over from earlier pieces.
            line += asAnsiCodePageReadsIt(raw);
            if (!endsInCaret(std::string_view(line).substr(pieceStart), quoted))
                break;
            // The caret is dropped and the next line is joined on directly: "reg add x ^" followed
            // by "/v a" gives "reg add x /v a".
            line.pop_back();
        }
        return any;
    }

    // quoted: whether the piece starts inside quotes; on return, whether it ends inside them.
    static bool endsInCaret(std::string_view piece, bool& quoted) {
        // Steps by whole GBK characters, so a trail byte equal to ^ is not counted. A caret
        // outside quotes makes the loop skip the next character, so ^" does not toggle quoting.
        // Only a caret with nothing after it continues the line.
        for (std::size_t i = 0; i < piece.size(); i += gbkCharacterSize(piece, i)) {
            if (piece[i] == '"')
                quoted = !quoted;
            else if (piece[i] == '^' && !quoted && ++i >= piece.size())
                return true;
        }
        return false;
    }

    void readLine(std::string_view line) {
        std::size_t start = 0;
        while (start < line.size() && (isBlank(line[start]) || line[start] == '@'))
            ++start;
        line.remove_prefix(start);
        if (line.empty() || isComment(line))
            return;
        try {
            bool any = false;
            for (const std::string& command : splitCommands(expandPercents(line)))
                any = readCommand(command) || any;
            if (!any)
                builder_.ignoredLine(firstLine_, "不是 reg add 命令：" + gbkToUtf8(line));
        } catch (const Refused& refused) {
            builder_.ignoredLine(firstLine_,
                                 "无法读取（" + refused.what + "）：" + gbkToUtf8(line));
        }
    }

    // True when the command is a reg add.
    bool readCommand(std::string_view command) {
        // Stripped again because each command after an & begins with the text that followed the
        // operator.
        while (!command.empty() && (isBlank(command.front()) || command.front() == '@'))
            command.remove_prefix(1);
        const std::vector<std::string> args = programArguments(command);
        if (args.size() < 2 || !isRegCommand(args[0]) || lower(args[1]) != "add")
            return false;
        // Counted before the options are read, so a refused reg add still counts and keeps run
        // from throwing.
        ++regAdds_;
        const RegAdd add = readRegAdd(args);
        const std::optional<std::string_view> path = currentUserPath(add.key);
        const RegFileKey key =
            path ? RegFileContentBuilder::currentUserKey(*path) : RegFileKey::Other;
        // Without /v or /ve the command only creates a key, so it is listed as ignored.
        if (!add.name) {
            builder_.ignoredLine(firstLine_, "只创建注册表项 [" + gbkToUtf8(add.key) + "]");
        } else if (key == RegFileKey::Other) {
            builder_.ignoredLine(firstLine_, "注册表项 [" + gbkToUtf8(add.key) + "] 的值 \"" +
                                                 gbkToUtf8(*add.name) + "\"");
        } else {
            try {
                // valueData's Refused for bad data is caught here, so the value is reported as
                // unreadable under its key and the command still counts as a reg add.
                builder_.setValue(firstLine_, key, *add.name, add.type, valueData(add));
            } catch (const Refused& refused) {
                builder_.unreadableValue(firstLine_, key, add.name, refused.what);
            }
        }
        return true;
    }

    // A view into the caller's bytes, which readRegAddBatch keeps alive for the whole run.
    std::string_view text_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
    int firstLine_ = 0;
    int regAdds_ = 0;
    RegFileContentBuilder builder_;
};

} // namespace

RegFileContent readRegAddBatch(std::string_view bytes, std::string_view fileName) {
    return RegAddBatchParser(bytes).run(fileName);
}

} // namespace vellicor
