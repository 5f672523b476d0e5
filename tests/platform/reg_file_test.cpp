#include "reg_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tabulox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// String data carries its closing zero, so "ab" becomes 61 62 00 and an empty text becomes a
// single zero byte.
Bytes TextBytes(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. After a
// failed parse the caller goes on with a default RegFile instead of dereferencing an empty
// optional.
RegFile Parsed(const std::string& text) {
    RegParseResult result = ParseRegFile(text);
    EXPECT_TRUE(result.File.has_value()) << "line " << result.ErrorLine << ": " << result.Error;
    return result.File ? std::move(*result.File) : RegFile();
}

// A missing key and a missing value both give null, so a null result does not tell which of them
// was absent.
const RegValue* Find(const RegFile& file, const char* path, const char* name) {
    const RegKey* key = file.FindKey(ConfigRoot::LocalMachine, path);
    return key ? key->FindValue(name) : nullptr;
}

TEST(RegFile, ReadsEveryKindOfValueAsTheRegistryHoldsIt) {
    const RegFile file = Parsed(
        "REGEDIT4\n"
        "\n"
        "; where the tools are\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
        "\"PATH\"=\"/opt/tools/sys info\"\n"
        "\"Quoted\"=\"a \\\"b\\\" c:\\\\d\"\n"
        "\"Empty\"=\"\"\n"
        "@=\"default\"\n"
        "\"Count\"=dword:0000002A\n"
        "\"Short\"=dword:5\n"
        "\"Raw\"=hex:01,ff,\\\n"
        "  7f, 0\n"
        "\"Expand\"=hex(2):24,00,41,00\n"
        "\"Nothing\"=hex:\n"
        "\"Odd\"=hex(12345):00\n"
        "\"Unicode\"=\"Caf\xC3\xA9\"\n");

    const char* key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    // Numbers are four bytes, lowest first, however many digits were written: dword:5 becomes 05
    // 00 00 00. The backslash after "ff," joins the next line to "Raw", and the lone digit 0 there
    // counts as a byte. The number in hex(...) is itself hexadecimal, hence type 0x12345, and
    // "Expand" gets no closing zero added. The value written as @ is found under the empty name.
    const struct {
        const char* Name;
        RegValue Expected;
    } cases[] = {
        {"PATH", {ValueType::String, TextBytes("/opt/tools/sys info")}},
        {"Quoted", {ValueType::String, TextBytes("a \"b\" c:\\d")}},
        {"Empty", {ValueType::String, Bytes{0}}},
        {"", {ValueType::String, TextBytes("default")}},
        {"Count", {ValueType::Number32, Bytes{0x2A, 0, 0, 0}}},
        {"Short", {ValueType::Number32, Bytes{5, 0, 0, 0}}},
        {"Raw", {ValueType::Binary, Bytes{0x01, 0xFF, 0x7F, 0x00}}},
        {"Expand", {ValueType::ExpandString, Bytes{0x24, 0, 0x41, 0}}},
        {"Nothing", {ValueType::Binary, Bytes{}}},
        {"Odd", {static_cast<ValueType>(0x12345), Bytes{0}}},
        {"Unicode", {ValueType::String, TextBytes("Caf\xC3\xA9")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const RegValue* value = Find(file, key, c.Name);
        // Stops the whole test at the first value not found, since the next line dereferences it.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, c.Expected);
    }
}

TEST(RegFile, KeysAndNamesIgnoreCaseSectionsMergeAndTheLastValueWins) {
    // Uses the other header, with a byte order mark before it and CRLF line ends; neither may end
    // up in a name or in data.
    const RegFile file = Parsed(
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
        "[hkey_local_machine\\Software\\A]\r\n"
        "\"Name\"=\"first\"\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\A]\r\n"
        "\"Other\"=\"user\"\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\a]\r\n"
        "\"NAME\"=\"second\"\r\n"
        "\"Kept\"=dword:1\r\n"
        "[HKEY_LOCAL_MACHINE]\r\n");

    // The local machine key is opened twice in different case, so "NAME" in the second section
    // replaces "Name" from the first.
    const RegValue* name = Find(file, "software\\A", "name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Data, TextBytes("second"));
    EXPECT_NE(Find(file, "SOFTWARE\\A", "Kept"), nullptr);
    // The same path under another root is another key.
    EXPECT_EQ(Find(file, "SOFTWARE\\A", "Other"), nullptr);
    EXPECT_NE(file.FindKey(ConfigRoot::CurrentUser, "software\\a"), nullptr);
    // A section naming only the root makes a key with the empty path.
    EXPECT_NE(file.FindKey(ConfigRoot::LocalMachine, ""), nullptr);
    // SOFTWARE is just a step on the way to A; no section names it, so it is no key of its own.
    EXPECT_EQ(file.FindKey(ConfigRoot::LocalMachine, "SOFTWARE"), nullptr);
    // Four section lines, three keys: the two local machine sections for A count once, beside the
    // user's A and the bare root.
    EXPECT_EQ(file.KeyCount(), 3U);
}

// The sample an administrator copies into place must stay a store the program reads.
TEST(RegFile, TheSampleStoreNamesBothLocations) {
    std::ifstream sample(TABULOX_SAMPLE_STORE, std::ios::binary);
    ASSERT_TRUE(sample.is_open());
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    const RegFile file = Parsed(text);
    const RegValue* path = Find(file, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    const RegValue* folder = Find(file, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO");
    ASSERT_NE(path, nullptr);
    ASSERT_NE(folder, nullptr);
    // Only the types are compared, so the paths in the sample can change without breaking this
    // test.
    EXPECT_EQ(path->Type, ValueType::String);
    EXPECT_EQ(folder->Type, ValueType::String);
}

struct Rejected {
    const char* What;
    // A std::string and not a plain pointer, because one row holds a zero byte inside its text.
    std::string Text;
    // Counted from 1; 0 stands for the empty text, which has no line to blame.
    std::size_t Line;
};

class RegFileRejects : public testing::TestWithParam<Rejected> {};

// One bad line costs the whole file: the result has an error and no File, even where the lines
// before it were well formed.
TEST_P(RegFileRejects, TheWholeFileWithTheLineOfTheFault) {
    const RegParseResult result = ParseRegFile(GetParam().Text);
    EXPECT_FALSE(result.File.has_value());
    EXPECT_EQ(result.ErrorLine, GetParam().Line);
    EXPECT_FALSE(result.Error.empty());
}

const std::string kKey = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n";

// The zero byte row gives its length, 10, because the literal would otherwise be cut at the zero.
// "C:\temp" fails since a backslash in a string must be doubled. The rows ending without a newline
// make the text stop in the middle of an escape or a character.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RegFileRejects,
    testing::Values(
        Rejected{"empty", "", 0}, Rejected{"no header", "[HKEY_LOCAL_MACHINE\\A]\n", 1},
        Rejected{"wrong header", "REGEDIT5\n", 1}, Rejected{"value before any key", "REGEDIT4\n\"A\"=\"b\"\n", 2},
        Rejected{"stray line", kKey + "PATH=/bin/true\n", 3},
        Rejected{"unknown root", "REGEDIT4\n[HKEY_NOWHERE\\A]\n", 2},
        Rejected{"unclosed key", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", 2},
        Rejected{"empty segment", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", 2},
        Rejected{"trailing backslash", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\]\n", 2},
        Rejected{"delete key", "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n", 2},
        Rejected{"delete value", kKey + "\"A\"=-\n", 3}, Rejected{"unclosed name", kKey + "\"A=\"b\"\n", 3},
        Rejected{"unclosed string", kKey + "\"A\"=\"b\n", 3},
        Rejected{"unknown escape", kKey + "\"A\"=\"C:\\temp\"\n", 3},
        Rejected{"escape at the end", kKey + "\"A\"=\"b\\", 3},
        Rejected{"text after string", kKey + "\"A\"=\"b\" c\n", 3}, Rejected{"no equals", kKey + "\"A\" \"b\"\n", 3},
        Rejected{"no data", kKey + "\"A\"=\n", 3}, Rejected{"dword too long", kKey + "\"A\"=dword:123456789\n", 3},
        Rejected{"dword not hex", kKey + "\"A\"=dword:12g4\n", 3}, Rejected{"dword empty", kKey + "\"A\"=dword:\n", 3},
        Rejected{"hex byte too long", kKey + "\"A\"=hex:01,234\n", 3},
        Rejected{"hex trailing comma", kKey + "\"A\"=hex:01,\n", 3},
        Rejected{"hex empty item", kKey + "\"A\"=hex:01,,02\n", 3},
        Rejected{"hex type missing", kKey + "\"A\"=hex():00\n", 3},
        Rejected{"hex type unclosed", kKey + "\"A\"=hex(2:00\n", 3},
        Rejected{"continuation at the end", kKey + "\"A\"=hex:01,\\\n", 3},
        Rejected{"unknown data", kKey + "\"A\"=qword:1\n", 3},
        Rejected{"control character", kKey + "\"A\"=\"b\rc\"\n", 3},
        Rejected{"zero byte", kKey + std::string("\"A\"=\"b\0c\"\n", 10), 3},
        Rejected{"not UTF-8", kKey + "\"A\"=\"\xC3\x28\"\n", 3},
        Rejected{"overlong UTF-8", kKey + "\"A\"=\"\xC0\xAF\"\n", 3},
        Rejected{"surrogate", kKey + "\"A\"=\"\xED\xA0\x80\"\n", 3},
        Rejected{"cut off UTF-8", kKey + "\"A\"=\"\xE2\x82", 3}),
    [](const testing::TestParamInfo<Rejected>& param) {
        // GoogleTest takes only letters, digits and underscores in these names, and each must be
        // unique: "not UTF-8" becomes not_UTF_8. Two rows whose What differs only in punctuation
        // would clash.
        std::string name;
        // The cast matters because isalnum is undefined for a negative char.
        for (const char c : std::string(param.param.What))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace tabulox
