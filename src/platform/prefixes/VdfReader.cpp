/*
 * Parses Valve KeyValues text into a tree of VdfNode entries. A Tokenizer walks the text once,
 * yielding quoted or bare texts and braces while skipping whitespace, comments and bracketed
 * conditions. readEntries pairs each key token with a text, or on an opening brace recurses into a
 * child block. A stray token, an unterminated quote, an unbalanced brace or nesting deeper than
 * kMaxDepth makes readVdf return nothing, never a partial tree.
 */
#include "platform/prefixes/VdfReader.h"

#include "platform/text/AsciiCase.h"

#include <cctype>

namespace vellicor {

namespace {

struct Token {
    enum Kind { Text, Open, Close, End, Bad } kind;
    std::string text;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Token next() {
        skipSpaceAndComments();
        if (pos_ >= text_.size())
            return {Token::End, {}};
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return {c == '{' ? Token::Open : Token::Close, {}};
        }
        if (c == '"')
            return quoted();
        return bare();
    }

private:
    // A '[' between tokens drops the rest of its line, so a condition after a value is skipped
    // along with anything that follows it on that line.
    void skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//" || c == '[') {
                // Comments and platform conditions run to the end of their line.
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end;
            } else {
                break;
            }
        }
    }

    Token quoted() {
        std::string out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return {Token::Text, out};
            }
            // \n and \t become newline and tab; any other escaped character is kept as itself, so
            // \" gives a quote. A backslash as the last character is kept literally, and the
            // missing closing quote then yields Bad.
            if (c == '\\' && pos_ + 1 < text_.size()) {
                c = text_[++pos_];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            out += c;
        }
        return {Token::Bad, {}};
    }

    // Runs until whitespace, a brace or a quote, so "//" or "[" inside a bare word stays part of
    // it. It always takes at least one character, given what next() has already ruled out.
    Token bare() {
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '"')
                break;
            ++pos_;
        }
        return {Token::Text, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Bounds the recursion, so deeply nested input fails instead of exhausting the stack.
constexpr int kMaxDepth = 64;

// Reads entries into block until its closing brace (or the end, for the top level).
bool readEntries(Tokenizer& tokens, VdfNode& block, bool topLevel, int depth) {
    if (depth > kMaxDepth)
        return false;
    for (;;) {
        Token key = tokens.next();
        // The end of input is correct only at top level, and a closing brace only inside a block;
        // for example, "a" { "b" "c" with no closing brace fails here.
        if (key.kind == Token::End)
            return topLevel;
        if (key.kind == Token::Close)
            return !topLevel;
        if (key.kind != Token::Text)
            return false;
        VdfNode node;
        node.key = std::move(key.text);
        Token value = tokens.next();
        if (value.kind == Token::Text) {
            node.value = std::move(value.text);
        } else if (value.kind == Token::Open) {
            node.isBlock = true;
            if (!readEntries(tokens, node, false, depth + 1))
                return false;
        } else {
            return false;
        }
        block.children.push_back(std::move(node));
    }
}

} // namespace

const VdfNode* VdfNode::find(std::string_view name) const {
    for (const VdfNode& child : children)
        if (equalIgnoringAsciiCase(child.key, name))
            return &child;
    return nullptr;
}

std::optional<VdfNode> readVdf(std::string_view text) {
    VdfNode root;
    root.isBlock = true;
    Tokenizer tokens(text);
    if (!readEntries(tokens, root, true, 0))
        return std::nullopt;
    return root;
}

} // namespace vellicor
