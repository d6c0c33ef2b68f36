#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

class Object;

struct Color {
    uint8_t red { 0 };
    uint8_t green { 0 };
    uint8_t blue { 0 };
    uint8_t alpha { 0 };
    bool operator==(Color const&) const = default;
};

// The forms a value takes in a settings record. Byte, Single and Double are
// spelled out so a table of settings says which form each entry has.
// GCC takes scoped enumerators for declarations that shadow fw::String and fw::Color.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ValueType { Int32, Boolean, Byte, String, Color, Single, Double };
#pragma GCC diagnostic pop

using Value = std::variant<int32_t, bool, uint8_t, std::string, Color, float, double>;

ValueType TypeOf(Value const&);

struct Setting {
    std::string name;
    Value value;
};

using Settings = std::vector<Setting>;

// A settings record: entries of a property name, one space and a value in the
// property's form (Int32, Color and Single 4 bytes, Double 8, little-endian;
// Boolean and Byte 1; String a 4-byte count and its bytes). No count, no
// terminator, no type tags: the record ends where the bytes end.
std::string EncodeSettings(Settings const&);

// Decodes a record against the properties of the target's class. Strict: an
// entry cut short, an unknown key, or a value of the wrong form raises
// UnsupportedFormatException naming the key; nothing is read past the end.
Settings DecodeSettings(Object const& target, std::string_view record);

// Applies a settings record to a window or a control. The whole record is
// decoded before any of it is applied; a property with no setter is handed to
// Object::Keep. The target sees the record as one change: between
// Object::_BeginSettings and Object::_EndSettings.
void _SetProperties(Object& target, std::string_view record);

}
