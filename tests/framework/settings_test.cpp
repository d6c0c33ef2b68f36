/*
 * Checks the byte record that carries named, typed settings, and how such a record is applied to
 * an object. A test class declares properties of the different value types; decoding needs them,
 * because the record itself holds names and raw bytes but no type tags. Its setters write into a
 * struct that compares as a whole, and settings without a setter are collected in a list, so a
 * test can see exactly what reached the object. The tests compare encoded bytes, decode them
 * again, apply them, and feed in broken records that must raise and change nothing.
 */
#include <framework/ClassRecord.h>
#include <framework/Exceptions.h>
#include <framework/Settings.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

using namespace std::string_literals;
using fw::Color;
using fw::Settings;
using fw::ValueType;

namespace {

// The defaults matter: a test compares an object's fields with Fields { } to show that nothing was
// applied, so each member needs a fixed starting value.
struct Fields {
    int32_t width { 0 };
    bool visible { false };
    uint8_t level { 0 };
    std::string caption;
    Color tint;
    float scale { 0 };
    double ratio { 0 };
    // Compares member by member, so a field added here is covered by the tests without further
    // work. Floats are compared exactly, which holds because the record carries their bytes and
    // not a rounded text.
    bool operator==(Fields const&) const = default;
};

// A property of every form, and two with no setter that go to Keep.
class Gadget : public fw::Object {
    FW_OBJECT(Gadget)
public:
    void SetWidth(int32_t value) { fields.width = value; }
    void SetVisible(bool value) { fields.visible = value; }
    void SetLevel(uint8_t value) { fields.level = value; }
    void SetCaption(std::string const& value) { fields.caption = value; }
    void SetTint(Color value) { fields.tint = value; }
    void SetScale(float value) { fields.scale = value; }
    void SetRatio(double value) { fields.ratio = value; }
    // Receives the settings whose property was declared without a setter, and appends them so that
    // their order can be checked as well.
    void Keep(fw::Setting const& setting) override { kept.push_back(setting); }

    Fields fields;
    Settings kept;
};

// The type given here decides how many bytes a value takes when a record is read: "Width" is
// followed by four bytes only because it is declared Int32. The names are the keys in the records
// and must match them exactly.
FW_DEFINE_CLASS(Gadget, "SettingsTest.Gadget", fw::Object, fw::Factory<Gadget>(),
    self.AddProperty("Width", ValueType::Int32, &Gadget::SetWidth);
    self.AddProperty("Visible", ValueType::Boolean, &Gadget::SetVisible);
    self.AddProperty("Level", ValueType::Byte, &Gadget::SetLevel);
    self.AddProperty("Caption", ValueType::String, &Gadget::SetCaption);
    self.AddProperty("Tint", ValueType::Color, &Gadget::SetTint);
    self.AddProperty("Scale", ValueType::Single, &Gadget::SetScale);
    self.AddProperty("Ratio", ValueType::Double, &Gadget::SetRatio);
    self.AddProperty("Note", ValueType::String);
    self.AddProperty("Depth", ValueType::Int32));

// The ASSERT on the size guards the indexing below. It leaves only this helper, so the calling
// test goes on after a mismatch.
void ExpectSameSettings(Settings const& actual, Settings const& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name) << "entry " << i;
        // Checked apart from the value, so that an Int32 0 decoded as a Byte 0 is reported as a
        // wrong type and not just as an unequal value.
        EXPECT_EQ(fw::TypeOf(actual[i].value), fw::TypeOf(expected[i].value)) << "entry " << i;
        EXPECT_TRUE(actual[i].value == expected[i].value) << "entry " << i << " (" << actual[i].name << ")";
    }
}

}

// An entry is the name, one space and the value's bytes, and the next entry follows with nothing
// between. Numbers are little-endian: 450 is 0x1C2 and gives C2 01 00 00, and 1.0f is 0x3F800000
// and gives 00 00 80 3F. A string has a four-byte count in front, so "Hi" starts with 02 00 00 00.
TEST(SettingsRecord, EveryFormHasItsExactBytes)
{
    struct {
        Settings settings;
        // The literals need the s suffix, since a plain literal converted to a string would end at
        // its first zero byte. Some are split in two because a hex escape would take in a
        // following letter such as "a" as another digit.
        std::string bytes;
    } const cases[] = {
        { { { "Width", int32_t(450) } }, "Width \xC2\x01\x00\x00"s },
        { { { "Width", int32_t(-2) } }, "Width \xFE\xFF\xFF\xFF"s },
        { { { "Visible", true }, { "Visible", false } }, "Visible \x01Visible \x00"s },
        { { { "Level", uint8_t(0xFF) } }, "Level \xFF"s },
        { { { "Caption", "Hi"s } }, "Caption \x02\x00\x00\x00Hi"s },
        { { { "Caption", ""s } }, "Caption \x00\x00\x00\x00"s },
        { { { "Tint", Color { 0x11, 0x22, 0x33, 0x44 } } }, "Tint \x11\x22\x33\x44"s },
        { { { "Scale", 1.0f } }, "Scale \x00\x00\x80\x3F"s },
        { { { "Ratio", -2.5 } }, "Ratio \x00\x00\x00\x00\x00\x00\x04\xC0"s },
        { { { "Width", int32_t(450) }, { "Caption", "a b"s } }, "Width \xC2\x01\x00\x00"s "Caption \x03\x00\x00\x00"s "a b" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.settings.front().name);
        EXPECT_EQ(fw::EncodeSettings(c.settings), c.bytes);
        Gadget gadget;
        // The "Visible" case names the same key twice: decoding keeps both entries in order and
        // does not merge them.
        ExpectSameSettings(fw::DecodeSettings(gadget, c.bytes), c.settings);
    }
}

TEST(SettingsRecord, RoundTripsEveryFormAndAppliesIt)
{
    // The values sit where a reader could go wrong: the caption holds a space, a zero byte and
    // 0xFF, so only its count can tell where it ends. "Note" and "Depth" stand among properties
    // that have setters.
    Settings const settings {
        { "Width", std::numeric_limits<int32_t>::min() },
        { "Visible", true },
        { "Level", uint8_t(0) },
        { "Caption", "a b\0\xFF end"s },
        { "Note", "kept"s },
        { "Tint", Color { 1, 2, 3, 254 } },
        { "Scale", 3.14159f },
        { "Ratio", 1e300 },
        { "Depth", int32_t(-7) },
    };
    auto const record = fw::EncodeSettings(settings);
    Gadget gadget;
    ExpectSameSettings(fw::DecodeSettings(gadget, record), settings);

    fw::_SetProperties(gadget, record);
    // Filled by position, so the values must follow the order of the members in Fields.
    Fields const expected { std::numeric_limits<int32_t>::min(), true, 0, "a b\0\xFF end"s, { 1, 2, 3, 254 }, 3.14159f, 1e300 };
    EXPECT_EQ(gadget.fields, expected);
    // Properties with no setter reach Keep in record order, typed as declared.
    ExpectSameSettings(gadget.kept, { { "Note", "kept"s }, { "Depth", int32_t(-7) } });
}

TEST(SettingsRecord, AnEmptyRecordSetsNothing)
{
    Gadget gadget;
    // A record with no bytes is valid and gives an empty list, whereas a name without its space
    // raises an exception.
    EXPECT_TRUE(fw::DecodeSettings(gadget, { }).empty());
    fw::_SetProperties(gadget, "");
    EXPECT_EQ(gadget.fields, Fields { });
    EXPECT_TRUE(gadget.kept.empty());
}

TEST(SettingsRecord, MalformedRecordsRaiseNamingTheKeyAndApplyNothing)
{
    struct {
        char const* name;
        std::string record;
        std::string beyond; // bytes after the record's end that must never be read
        char const* key;
    } const cases[] = {
        { "name with no space at the end", "Width"s, " \xC2\x01\x00\x00"s, "Width" },
        { "name cut short", "Wid"s, "th \xC2\x01\x00\x00"s, "Wid" },
        { "Int32 cut short", "Width \xC2\x01\x00"s, "\x00"s, "Width" },
        { "Byte missing", "Level "s, "\x07"s, "Level" },
        { "Color cut short", "Tint \x01\x02\x03"s, "\x04"s, "Tint" },
        { "Double cut short", "Ratio \x00\x00\x00\x00\x00\x00\xF0"s, "\x3F"s, "Ratio" },
        { "String count cut short", "Caption \x02\x00"s, "\x00\x00Hi"s, "Caption" },
        { "String count larger than what is left", "Caption \x05\x00\x00\x00" "abc"s, "de"s, "Caption" },
        { "String count 0xFFFFFFFF", "Caption \xFF\xFF\xFF\xFF" "abc"s, ""s, "Caption" },
        { "Boolean byte 2", "Visible \x02"s, ""s, "Visible" },
        { "Boolean byte 0xFF", "Visible \xFF"s, ""s, "Visible" },
        { "unknown key", "Height \xC2\x01\x00\x00"s, ""s, "Height" },
    };
    // The same faults after good entries: a record is applied whole or not at all.
    std::string const prefixes[] = { ""s, "Level \x07"s "Note \x01\x00\x00\x00N"s "Width \x2A\x00\x00\x00"s };
    for (auto const& c : cases) {
        for (auto const& prefix : prefixes) {
            SCOPED_TRACE(std::string(c.name) + (prefix.empty() ? "" : ", after good entries"));
            // The view ends before the buffer does, and in the cut-short cases the bytes behind it
            // would complete the value. "Width C2 01 00" is followed by 00, so a reader running
            // past the end would get 450 and raise nothing.
            auto const buffer = prefix + c.record + c.beyond;
            std::string_view const record(buffer.data(), prefix.size() + c.record.size());
            Gadget gadget;
            try {
                fw::_SetProperties(gadget, record);
                ADD_FAILURE() << "no exception";
            } catch (fw::UnsupportedFormatException const& e) {
                // The key is what could be read of the name: for the record "Wid" it is "Wid", not
                // the property it might have become.
                EXPECT_NE(e.Message().find(c.key), std::string::npos) << e.Message();
            }
            // With the second prefix, an implementation that applied entries as it read them would
            // leave level at 7, width at 42 and "Note" in kept.
            EXPECT_EQ(gadget.fields, Fields { });
            EXPECT_TRUE(gadget.kept.empty());
            EXPECT_THROW(fw::DecodeSettings(gadget, record), fw::UnsupportedFormatException);
        }
    }
}
