/*
 * Turns the text of a registry export into keys and values in memory, and looks them up again. The
 * whole text is checked for encoding and zero bytes first, then read line by line: a key line
 * selects the key that the value lines after it fill. The first error ends the parse, and the
 * result then carries its line and message, not the keys read so far. Key paths and value names
 * are folded to lower case both when stored and when looked up, so their spelling there does not
 * matter.
 */
#include "reg_file.h"

#include <algorithm>
#include <array>

namespace tabulox {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Compared with the trimmed first line exactly, upper and lower case included, unlike root names
// and data prefixes.
constexpr std::array<std::string_view, 2> kHeaders = {"REGEDIT4", "Windows Registry Editor Version 5.00"};

struct RootName {
    std::string_view Name;
    ConfigRoot Root;
};
constexpr std::array<RootName, 5> kRoots = {{
    {"HKEY_CLASSES_ROOT", ConfigRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", ConfigRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", ConfigRoot::LocalMachine},
    {"HKEY_USERS", ConfigRoot::Users},
    {"HKEY_CURRENT_CONFIG", ConfigRoot::CurrentConfig},
}};

// Folds ASCII letters only, whatever the locale. Bytes of multi-byte UTF-8 characters pass
// unchanged, so names that differ in the case of an accented letter stay two names.
char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool SameFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldChar(x) == FoldChar(y); });
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameFolded(text.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Control characters other than the tab have no place in names or strings; a lone carriage
// return would otherwise hide in a value.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t';
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 to `maxDigits` hex digits and nothing else.
std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t maxDigits) {
    // The digit limit is also the overflow guard: 8 digits fill the 32 bits exactly, so callers
    // must not pass more than 8.
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4U) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or nothing when all is well.
std::optional<std::size_t> FirstBadUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The lead byte's high bits give the length, its low bits the start of the code point. For
        // C3 A9 the length is 2 and the code starts at 3; the loop below makes it (3 << 6) | 0x29
        // = 0xE9.
        if ((lead & 0xE0U) == 0xC0U) {
            length = 2;
            code = lead & 0x1FU;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3;
            code = lead & 0x0FU;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return i;
        }
        // A character cut off by the end of the text is refused here, before the loop reads its
        // following bytes.
        if (text.size() - i < length) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) return i;
            code = (code << 6U) | (next & 0x3FU);
        }
        // The code must need the length it was written in: C0 80 decodes to 0, which fits one
        // byte, so it is refused.
        const bool overlong =
            (length == 2 && code < 0x80U) || (length == 3 && code < 0x800U) || (length == 4 && code < 0x10000U);
        if (overlong || code > 0x10FFFFU || (code >= 0xD800U && code <= 0xDFFFU)) return i;
        i += length;
    }
    return std::nullopt;
}

// A parser for one run over one text. Every parse method returns false only after Fail has noted
// the line and message, so callers just pass the false on. It keeps a view, so the text must
// outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    RegParseResult Run() {
        RegParseResult result;
        if (Parse()) {
            result.File = std::move(file_);
        } else {
            result.ErrorLine = errorLine_;
            result.Error = std::move(error_);
        }
        return result;
    }

private:
    bool Parse() {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) text_.remove_prefix(kByteOrderMark.size());
        if (const std::optional<std::size_t> bad = FirstBadUtf8(text_)) {
            lineNumber_ = static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + *bad, '\n')) + 1;
            return Fail("the text is not UTF-8");
        }
        if (text_.find('\0') != std::string_view::npos) {
            lineNumber_ =
                static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + text_.find('\0'), '\n')) + 1;
            return Fail("the text holds a zero byte");
        }

        std::string_view line;
        if (!NextLine(line) || std::find(kHeaders.begin(), kHeaders.end(), Trim(line)) == kHeaders.end()) {
            return Fail("the first line must be REGEDIT4");
        }
        while (NextLine(line)) {
            const std::string_view content = Trim(line);
            if (content.empty() || content.front() == ';') continue;
            if (content.front() == '[') {
                if (!ParseKeyLine(content)) return false;
            } else if (content.front() == '"' || content.front() == '@') {
                if (!ParseValueLine(content)) return false;
            } else {
                return Fail("expected a [key] or a \"name\"=value line");
            }
        }
        return true;
    }

    // The next physical line without its line break; false at the end of the text.
    bool NextLine(std::string_view& line) {
        if (position_ >= text_.size()) return false;
        // A last line without a line break ends at the end of the text; `position_` then lies one
        // past the size, which the test above takes as the end.
        const std::size_t end = std::min(text_.find('\n', position_), text_.size());
        line = text_.substr(position_, end - position_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        position_ = end + 1;
        ++lineNumber_;
        return true;
    }

    bool Fail(std::string message) {
        errorLine_ = lineNumber_;
        error_ = std::move(message);
        return false;
    }

    bool ParseKeyLine(std::string_view content) {
        // A lone "[" fails here too, as its last character is the bracket itself, so the size
        // below is at least 2 and the subtraction cannot wrap.
        if (content.back() != ']') return Fail("a key line must end with ]");
        std::string_view name = content.substr(1, content.size() - 2);
        if (!name.empty() && name.front() == '-') return Fail("deleting a key has no meaning in this file");
        if (HasControlCharacter(name)) return Fail("a key name holds a control character");

        const std::size_t split = name.find('\\');
        // Without a backslash `split` is npos and the whole text is the root's name; the path
        // stays empty and the values go to the root key itself.
        const std::string_view rootName = name.substr(0, split);
        const auto root = std::find_if(kRoots.begin(), kRoots.end(),
                                       [rootName](const RootName& r) { return SameFolded(r.Name, rootName); });
        if (root == kRoots.end()) return Fail("unknown root key");

        const std::string_view path = split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
        if (split != std::string_view::npos) {
            // Every segment needs a name: no "\\", and no '\' at either end.
            if (path.empty() || path.front() == '\\' || path.back() == '\\' ||
                path.find("\\\\") != std::string_view::npos) {
                return Fail("a key path has an empty segment");
            }
        }
        // A key that appears twice is continued, not emptied. The pointer is replaced at each key
        // added, so none from before an insertion is used after it.
        currentKey_ = &file_.AddKey(root->Root, path);
        return true;
    }

    // A quoted text at the start of `rest`, with \\ and \" as its only escapes. On success `rest`
    // is left after the closing quote.
    bool ParseQuoted(std::string_view& rest, std::string& out, const char* what) {
        // The caller has made sure that `rest` starts with a quote. From "a\\b"=1 this takes the
        // name a\b and leaves =1 in `rest`.
        out.clear();
        std::size_t i = 1;  // past the opening quote
        while (i < rest.size()) {
            const char c = rest[i];
            if (c == '"') {
                rest.remove_prefix(i + 1);
                if (HasControlCharacter(out)) return Fail(std::string(what) + " holds a control character");
                return true;
            }
            if (c == '\\') {
                // A backslash as the very last character has nothing to escape and is refused as
                // well; the size test must come first to keep the next index in range.
                if (i + 1 >= rest.size() || (rest[i + 1] != '\\' && rest[i + 1] != '"')) {
                    return Fail(std::string(what) + " has an escape other than \\\\ or \\\"");
                }
                out.push_back(rest[i + 1]);
                i += 2;
                continue;
            }
            out.push_back(c);
            ++i;
        }
        return Fail(std::string(what) + " has no closing quote");
    }

    bool ParseValueLine(std::string_view content) {
        if (currentKey_ == nullptr) return Fail("a value before any [key]");

        std::string name;
        std::string_view rest = content;
        // The @ form leaves `name` empty, so it reaches the same entry as a name written as two
        // quotes.
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!ParseQuoted(rest, name, "a value name")) {
            return false;
        }
        rest = Trim(rest);
        if (rest.empty() || rest.front() != '=') return Fail("expected = after the value name");
        rest = Trim(rest.substr(1));

        RegValue value;
        if (!ParseData(rest, value)) return false;
        // Reached only when the data parsed in full. A name repeated under one key, in any ASCII
        // case, keeps the last value.
        currentKey_->SetValue(name, std::move(value));
        return true;
    }

    bool ParseData(std::string_view data, RegValue& value) {
        if (data.empty()) return Fail("a value has no data");
        if (data.front() == '"') {
            std::string text;
            if (!ParseQuoted(data, text, "a string")) return false;
            if (!Trim(data).empty()) return Fail("text after the closing quote");
            value.Type = ValueType::String;
            value.Data.assign(text.begin(), text.end());
            // Stored strings end in a zero byte, so "ab" becomes 61 62 00 and an empty string is
            // one byte long.
            value.Data.push_back(0);
            return true;
        }
        if (data == "-") return Fail("deleting a value has no meaning in this file");
        if (StartsWithFolded(data, "dword:")) {
            // Nothing is trimmed after the colon, so a blank there counts as a bad digit.
            const std::optional<std::uint32_t> number = ParseHex(data.substr(6), 8);
            if (!number) return Fail("a dword needs 1 to 8 hex digits");
            value.Type = ValueType::Number32;
            // Stored low byte first, on every machine: dword:1F4 becomes F4 01 00 00.
            for (unsigned shift = 0; shift < 32; shift += 8) {
                value.Data.push_back(static_cast<std::uint8_t>((*number >> shift) & 0xFFU));
            }
            return true;
        }
        if (StartsWithFolded(data, "hex:")) {
            value.Type = ValueType::Binary;
            return ParseHexList(data.substr(4), value.Data);
        }
        if (StartsWithFolded(data, "hex(")) {
            const std::size_t close = data.find("):");
            if (close == std::string_view::npos) return Fail("hex( needs a type number and ):");
            // The type is hexadecimal as well: hex(b): means type 11. The data starts with "hex(",
            // so the first "):" lies at offset 4 or later and the length cannot wrap.
            const std::optional<std::uint32_t> type = ParseHex(data.substr(4, close - 4), 8);
            if (!type) return Fail("a hex( type needs 1 to 8 hex digits");
            value.Type = static_cast<ValueType>(*type);
            return ParseHexList(data.substr(close + 2), value.Data);
        }
        return Fail("unknown kind of data");
    }

    // Comma-separated bytes of one or two hex digits; a line ending in '\' goes on on the next.
    bool ParseHexList(std::string_view first, std::vector<std::uint8_t>& bytes) {
        std::string list;
        std::string_view piece = Trim(first);
        // Continuation lines are taken through NextLine, so Run's loop does not see them again and
        // an error in the list is reported at its last line read. "01,02,\" followed by "  03"
        // joins to "01,02,03"; the pieces meet without a separator, so the comma must stand in the
        // text.
        while (!piece.empty() && piece.back() == '\\') {
            list.append(piece.substr(0, piece.size() - 1));
            std::string_view next;
            if (!NextLine(next)) return Fail("the data goes on past the end of the file");
            piece = Trim(next);
        }
        list.append(piece);

        std::string_view items = Trim(list);
        if (items.empty()) return true;  // a value with no data at all
        while (true) {
            const std::size_t comma = items.find(',');
            // A comma at the end leaves an empty last item, which ParseHex refuses, so "01," fails
            // while "01" and "1" both give one byte.
            const std::optional<std::uint32_t> byte = ParseHex(Trim(items.substr(0, comma)), 2);
            if (!byte) return Fail("hex data needs bytes of 1 or 2 hex digits separated by commas");
            bytes.push_back(static_cast<std::uint8_t>(*byte));
            if (comma == std::string_view::npos) return true;
            items.remove_prefix(comma + 1);
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
    // Number of the line last handed out by NextLine, counted from 1; Fail reports it.
    std::size_t lineNumber_ = 0;
    RegFile file_;
    // Points into `file_`; null until the first key line, which is how a value without a key is
    // noticed.
    RegKey* currentKey_ = nullptr;
    std::size_t errorLine_ = 0;
    std::string error_;
};

}  // namespace

const RegValue* RegKey::FindValue(std::string_view name) const {
    // Null when there is no such value. The pointer refers to the key's own entry, so it is good
    // only while the key and that value exist.
    const auto found = values_.find(Fold(name));
    return found == values_.end() ? nullptr : &found->second;
}

void RegKey::SetValue(std::string_view name, RegValue value) { values_[Fold(name)] = std::move(value); }

const RegKey* RegFile::FindKey(ConfigRoot root, std::string_view path) const {
    const auto found = keys_.find({root, Fold(path)});
    return found == keys_.end() ? nullptr : &found->second;
}

// Returns the existing key or makes an empty one. Only the full path is entered: adding a\b does
// not create a, and FindKey will not find it.
RegKey& RegFile::AddKey(ConfigRoot root, std::string_view path) { return keys_[{root, Fold(path)}]; }

// The result holds copies of names, data and messages, so `text` need only last for this call.
RegParseResult ParseRegFile(std::string_view text) { return Parser(text).Run(); }

}  // namespace tabulox
