// The text form of the system configuration store: keys holding named, typed values, written in
// the registry's own export format so an administrator can read and edit it with any text editor.
//
//     REGEDIT4
//
//     ; comments start with a semicolon
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     "PATH"="/usr/bin/system-information"
//     "Count"=dword:0000002a
//     "Raw"=hex:01,02,03
//     "Expanded"=hex(2):24,00
//
// The file is UTF-8 (a byte-order mark is allowed). A string value is kept as its UTF-8 bytes
// followed by a terminating zero, as the registry hands out a string; a dword as four bytes, low
// byte first; hex data as the bytes written, where a line ending in a backslash goes on on the
// next. Key paths and value names compare without regard to ASCII case. Anything the format does not allow, including
// the delete forms ("[-key]", "name"=-) that only make sense when importing into a live registry, rejects the whole
// file.
//
// Plain C++ with no toolkit, so the fuzzer links it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabulox {

// The predefined root keys, numbered as the registry numbers its handles.
enum class ConfigRoot : std::uint32_t {
    ClassesRoot = 0x80000000U,    // HKEY_CLASSES_ROOT
    CurrentUser = 0x80000001U,    // HKEY_CURRENT_USER
    LocalMachine = 0x80000002U,   // HKEY_LOCAL_MACHINE
    Users = 0x80000003U,          // HKEY_USERS
    CurrentConfig = 0x80000005U,  // HKEY_CURRENT_CONFIG
};

// Value types, numbered as the registry numbers them. "hex(n)" in a file may name any number, so
// a value can carry a type that has no name here.
enum class ValueType : std::uint32_t {
    None = 0,
    String = 1,        // REG_SZ
    ExpandString = 2,  // REG_EXPAND_SZ
    Binary = 3,        // REG_BINARY
    Number32 = 4,      // REG_DWORD, low byte first
    MultiString = 7,   // REG_MULTI_SZ
    Number64 = 11,     // REG_QWORD
};

struct RegValue {
    ValueType Type = ValueType::None;
    std::vector<std::uint8_t> Data;

    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// One key's values, by name; the default value has the empty name.
class RegKey {
public:
    const RegValue* FindValue(std::string_view name) const;
    // A later value of the same name replaces the earlier, as a second import would.
    void SetValue(std::string_view name, RegValue value);
    std::size_t ValueCount() const { return values_.size(); }

private:
    std::map<std::string, RegValue> values_;  // by folded name
};

class RegFile {
public:
    // `path` is the key's path under its root, segments separated by '\', "" for the root itself.
    const RegKey* FindKey(ConfigRoot root, std::string_view path) const;
    // Sections naming the same key add to one key.
    RegKey& AddKey(ConfigRoot root, std::string_view path);
    std::size_t KeyCount() const { return keys_.size(); }

private:
    std::map<std::pair<ConfigRoot, std::string>, RegKey> keys_;  // by folded path
};

struct RegParseResult {
    std::optional<RegFile> File;  // empty when the text was rejected
    std::size_t ErrorLine = 0;    // 1-based line of the first fault
    std::string Error;            // what is wrong there
};

// Never throws for any input except when memory runs out; what it keeps grows with the input.
RegParseResult ParseRegFile(std::string_view text);

}  // namespace tabulox
