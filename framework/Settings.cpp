/*
 * Turns settings into a byte record and back, and applies a record to an object. An entry is the
 * property's name, one space and the value's bytes, with no type tag. The reader takes the type
 * from the target's class record, so an unknown name cannot be skipped and fails the whole record.
 * _SetProperties decodes everything before it sets anything, so a malformed record leaves the
 * target as it was.
 */
#include "Settings.h"

#include "ClassRecord.h"

#include <bit>
#include <cstring>

namespace fw {

// Relies on ValueType's enumerators having the same order as Value's alternatives; change both
// together.
ValueType TypeOf(Value const& value)
{
    return static_cast<ValueType>(value.index());
}

namespace {

static_assert(std::endian::native == std::endian::little, "records are little-endian, as is every host we build for");

template<typename T>
void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// m_offset never passes the record's end, so the subtractions from size() cannot wrap.
class Reader {
public:
    Reader(std::string_view record, Object const& target)
        : m_record(record)
        , m_target(target)
    {
    }

    bool AtEnd() const { return m_offset == m_record.size(); }

    // The first space ends the name, so a name cannot hold one. It stays in m_key for Fail to
    // quote.
    std::string Name()
    {
        auto space = m_record.find(' ', m_offset);
        if (space == std::string_view::npos) {
            m_key = std::string(m_record.substr(m_offset));
            Fail("is cut short before its value");
        }
        m_key = std::string(m_record.substr(m_offset, space - m_offset));
        m_offset = space + 1;
        return m_key;
    }

    Value Read(ValueType type)
    {
        switch (type) {
        case ValueType::Int32:
            return Fixed<int32_t>();
        case ValueType::Boolean: {
            auto byte = Fixed<uint8_t>();
            if (byte > 1)
                Fail("has a Boolean byte that is neither 0 nor 1");
            return byte == 1;
        }
        case ValueType::Byte:
            return Fixed<uint8_t>();
        case ValueType::String: {
            auto count = Fixed<uint32_t>();
            // Compared with what is left, because adding a huge count to the offset could overflow
            // where size_t is 32 bits.
            if (count > m_record.size() - m_offset)
                Fail("has a text longer than the record");
            std::string text(m_record.substr(m_offset, count));
            m_offset += count;
            return text;
        }
        case ValueType::Color: {
            auto bytes = Bytes(4);
            return Color { uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3]) };
        }
        case ValueType::Single:
            return Fixed<float>();
        case ValueType::Double:
            return Fixed<double>();
        }
        Fail("has a type the record cannot hold");
    }

    [[noreturn]] void Fail(char const* what) const
    {
        throw UnsupportedFormatException("settings record for " + m_target.Record().Name() + ": entry \"" + m_key + "\" " + what);
    }

private:
    std::string_view Bytes(size_t count)
    {
        if (count > m_record.size() - m_offset)
            Fail("is cut short");
        auto bytes = m_record.substr(m_offset, count);
        m_offset += count;
        return bytes;
    }

    template<typename T>
    T Fixed()
    {
        T value;
        // Copied because a value may start at any offset, aligned or not.
        std::memcpy(&value, Bytes(sizeof(T)).data(), sizeof(T));
        return value;
    }

    std::string_view m_record;
    Object const& m_target;
    size_t m_offset { 0 };
    std::string m_key;
};

}

std::string EncodeSettings(Settings const& settings)
{
    std::string out;
    for (auto const& [name, value] : settings) {
        out += name;
        out += ' ';
        std::visit([&](auto const& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // The length goes first, so a text may hold spaces or zero bytes. Name set to "OK"
                // takes 4 + 1 + 4 + 2 = 11 bytes.
                Put(out, static_cast<uint32_t>(v.size()));
                out += v;
            } else if constexpr (std::is_same_v<T, Color>) {
                out += { char(v.red), char(v.green), char(v.blue), char(v.alpha) };
            } else if constexpr (std::is_same_v<T, bool>) {
                out += char(v ? 1 : 0);
            } else {
                Put(out, v);
            }
        },
            value);
    }
    return out;
}

Settings DecodeSettings(Object const& target, std::string_view record)
{
    Settings settings;
    Reader reader(record, target);
    while (!reader.AtEnd()) {
        auto name = reader.Name();
        auto const* property = target.Record().FindProperty(name);
        if (!property)
            reader.Fail("names no property of the class");
        // Moving the name away does no harm to Fail, which uses the reader's own copy. Duplicates
        // are kept in order, so the later one is applied last.
        settings.push_back({ std::move(name), reader.Read(property->type) });
    }
    return settings;
}

void _SetProperties(Object& target, std::string_view record)
{
    auto const settings = DecodeSettings(target, record);
    target._BeginSettings();
    try {
        for (auto const& setting : settings) {
            // Not null here: DecodeSettings has already found each name in this class record.
            auto const* property = target.Record().FindProperty(setting.name);
            if (property->set)
                property->set(target, setting.value);
            else
                target.Keep(setting);
        }
    } catch (...) {
        // What was set before the failing entry still takes effect.
        target._EndSettings();
        throw;
    }
    target._EndSettings();
}

}
