/*
 * Feeds arbitrary bytes to the settings decoder, checks that whatever it accepts encodes back to
 * the same bytes, then applies the record to the object. Target supplies the property names and
 * types the record is decoded against. Input refused with UnsupportedFormatException ends the run
 * normally; a mismatch aborts, and an exception of another type escapes to the fuzzer.
 */
#include <framework/ClassRecord.h>
#include <framework/Exceptions.h>
#include <framework/Settings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A property of every form, and one with no setter that goes to Keep.
class Target : public fw::Object {
    FW_OBJECT(Target)
public:
    void SetWidth(int32_t value) { m_width = value; }
    void SetVisible(bool value) { m_visible = value; }
    void SetLevel(uint8_t value) { m_level = value; }
    void SetCaption(std::string const& value) { m_caption = value; }
    void SetTint(fw::Color value) { m_tint = value; }
    void SetScale(float value) { m_scale = value; }
    void SetRatio(double value) { m_ratio = value; }
    void Keep(fw::Setting const&) override { ++m_kept; }

private:
    int32_t m_width { 0 };
    bool m_visible { false };
    uint8_t m_level { 0 };
    std::string m_caption;
    fw::Color m_tint;
    float m_scale { 0 };
    double m_ratio { 0 };
    int m_kept { 0 };
};

// Each value type has to fit its setter's parameter: Byte goes with uint8_t, Single with float,
// Double with double.
FW_DEFINE_CLASS(Target, "Fuzz.Target", fw::Object, fw::Factory<Target>(),
    self.AddProperty("Width", fw::ValueType::Int32, &Target::SetWidth);
    self.AddProperty("Visible", fw::ValueType::Boolean, &Target::SetVisible);
    self.AddProperty("Level", fw::ValueType::Byte, &Target::SetLevel);
    self.AddProperty("Caption", fw::ValueType::String, &Target::SetCaption);
    self.AddProperty("Tint", fw::ValueType::Color, &Target::SetTint);
    self.AddProperty("Scale", fw::ValueType::Single, &Target::SetScale);
    self.AddProperty("Ratio", fw::ValueType::Double, &Target::SetRatio);
    self.AddProperty("Note", fw::ValueType::String));

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view const record(reinterpret_cast<char const*>(data), size);
    Target target;
    fw::Settings settings;
    try {
        // Decoding alone sits in the try, so the same exception from encoding or from
        // _SetProperties below is not mistaken for refused input.
        settings = fw::DecodeSettings(target, record);
    } catch (fw::UnsupportedFormatException const&) {
        return 0;
    }
    // A record that decodes has no slack and no second spelling of a value:
    // it encodes back to the very same bytes.
    if (fw::EncodeSettings(settings) != record)
        std::abort();
    // Reached only by records that passed the round trip.
    fw::_SetProperties(target, record);
    return 0;
}
