// enum_text.cpp - the enumeration serialisers and a frame's properties set reflectively from text.
//
// The first byte picks one of the frame's properties and one of the three registered text forms
// of enumeration values ("" by name, "ID" by value, "PublicID" by public id); the second how the
// rest becomes text (UTF-16 units, two bytes each, or each byte one unit) and whether it is
// repeated into a text of some thousand units; the next four are a number; the rest is the text.
// An enumeration property's text is parsed by the registered serialiser, which must accept it
// exactly when the literal table below does (by public id a literal's name, since none has a
// public id and reading falls back to names) and raise boost::bad_lexical_cast otherwise; the value
// is set reflectively and must read back, write back in all three forms, and appear in the model's
// JSON under the literal's name. A string property is set to the text itself and must read back
// unchanged and appear in the JSON as the text's UTF-8 form (unpaired surrogates as U+FFFD). A
// number beside the text is written by value, and by name when a literal has it.
#include "support/FuzzCheck.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Source.hpp>

#include <orv/Model.hpp>
#include <orv/detail/ValueBuilding.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>
#include <orv/meta/Type.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/uuid/nil_generator.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace sg = kel_gui_scenegraph;
namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::fuzz::hexUnits;

struct Literal {
    const char16_t* name;
    std::int32_t value;
};

// The package's literals, as its metamodel declares them; none has a public id.
const std::vector<Literal> sourceLiterals{{u"ReferenceFrame", 0}, {u"CenterOfMassFrame", 1}, {u"GeometricFeature", 2}};
const std::vector<Literal> directedAxisLiterals{{u"PLUS_X", 0},  {u"MINUS_X", 1}, {u"PLUS_Y", 2},
                                                {u"MINUS_Y", 3}, {u"PLUS_Z", 4},  {u"MINUS_Z", 5}};

enum class Kind { text, source, directedAxis };

struct FrameProperty {
    const char16_t* name;
    Kind kind;
};

const std::array<FrameProperty, 12> frameProperties{{
    {u"name", Kind::text},
    {u"id", Kind::text},
    {u"originSource", Kind::source},
    {u"originFeatureName", Kind::text},
    {u"primaryAxis", Kind::directedAxis},
    {u"primaryAxisSource", Kind::source},
    {u"primaryAxisSourceDir", Kind::directedAxis},
    {u"primaryAxisFeatureName", Kind::text},
    {u"secondaryAxis", Kind::directedAxis},
    {u"secondaryAxisSource", Kind::source},
    {u"secondaryAxisSourceDir", Kind::directedAxis},
    {u"secondaryAxisFeatureName", Kind::text},
}};

const std::array<const char*, 3> formKeys{"", "ID", "PublicID"};

// Just under the units that the JSON writer escapes in one segment of its 32 KiB chunk; the
// second byte of the input adds up to 63.
constexpr std::size_t longTextLength = 5420;

const orv::ModelElement::Impl::ReflectionPrivateTag& publicAccess = orv::ModelElement::Impl::PUBLIC_ACCESS;

std::string utf8(const std::u16string& text)
{
    return ref::utf16ToUtf8Replacing(text);
}

const Literal* literalNamed(const std::vector<Literal>& literals, const std::u16string& name)
{
    for (const Literal& literal : literals) {
        if (name == literal.name) {
            return &literal;
        }
    }
    return nullptr;
}

const Literal* literalOf(const std::vector<Literal>& literals, std::int64_t value)
{
    for (const Literal& literal : literals) {
        if (literal.value == value) {
            return &literal;
        }
    }
    return nullptr;
}

// The int that boost::lexical_cast reads from the text in the classic locale: an optional sign
// and at least one ASCII digit, nothing else, within the int range.
std::optional<std::int64_t> decimalOf(const std::u16string& text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        at = 1;
    }
    if (at == text.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < u'0' || text[at] > u'9') {
            return std::nullopt;
        }
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[at] - u'0'), std::int64_t{1} << 40);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

// The literal that the form's serialiser must find for the text, or none.
const Literal* expectedLiteral(const std::vector<Literal>& literals, std::size_t form, const std::u16string& text)
{
    switch (form) {
    case 0: return literalNamed(literals, text);
    case 1: {
        const std::optional<std::int64_t> number = decimalOf(text);
        return number ? literalOf(literals, *number) : nullptr;
    }
    default: return literalNamed(literals, text); // no literal has a public id: read by name
    }
}

orv::meta::PropertySerializer& serializer(const orv::meta::Type& type, std::size_t form)
{
    orv::meta::PropertySerializer* found =
        orv::meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(type, formKeys[form]);
    KEL_FUZZ_REQUIRE(found != nullptr, std::string("no serialiser under \"") + formKeys[form] + "\"");
    return *found;
}

nlohmann::json frameJson(const orv::Model& model)
{
    std::string text;
    {
        orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
        orv::io::JSONSerializer().serialize(model, output);
    }
    {
        // The same text written as pieces: a cut between pieces may fall anywhere in the texts.
        orv::io::TextPieces pieces;
        orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8Pieces(pieces);
        orv::io::JSONSerializer().serialize(model, output);
        KEL_FUZZ_REQUIRE(pieces.join() == text, "the text written as pieces differs: " + hexBytes(text));
    }
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        return document.at("roots").at(0);
    } catch (const nlohmann::json::exception& error) {
        kel::fuzz::fail("the model's JSON does not parse (" + std::string(error.what()) + "): " + hexBytes(text));
    }
}

template <class E>
std::int64_t readBack(const sg::Frame& frame, const orv::meta::Property& property)
{
    return static_cast<std::int64_t>(frame->getPropertyValue(property, publicAccess).template getValue<E>());
}

template <class E>
void checkEnumerationProperty(const orv::Model& model, const sg::Frame& frame, const orv::meta::Property& property,
                              const std::vector<Literal>& literals, std::size_t form, const std::u16string& text,
                              std::int32_t number)
{
    const orv::meta::Type type = property->getType();
    const Literal* expected = expectedLiteral(literals, form, text);
    const std::string what = std::string("the text ") + hexUnits(text) + " under \"" + formKeys[form] + "\"";

    std::optional<orv::Value> parsed;
    try {
        parsed = serializer(type, form).parseValue(text, type);
    } catch (const boost::bad_lexical_cast&) {
    }
    KEL_FUZZ_REQUIRE(parsed.has_value() == (expected != nullptr), what + (expected ? " was refused" : " was accepted"));
    bool optionalParsed = true;
    try {
        (void)serializer(type, form).parseOptionalValue(text, type);
    } catch (const boost::bad_lexical_cast&) {
        optionalParsed = false;
    }
    KEL_FUZZ_REQUIRE(optionalParsed == (expected != nullptr), what + ": the optional form disagrees");

    if (expected) {
        KEL_FUZZ_REQUIRE(static_cast<std::int64_t>(parsed->getValue<E>()) == expected->value,
                         what + " gave another value");
        frame->setPropertyValue(property, *parsed, publicAccess);
        KEL_FUZZ_REQUIRE(readBack<E>(frame, property) == expected->value, what + ": set, it reads back otherwise");
        const orv::Value current = frame->getPropertyValue(property, publicAccess);
        KEL_FUZZ_REQUIRE(serializer(type, 0).serializeValue(current) == expected->name,
                         what + ": written back by name");
        KEL_FUZZ_REQUIRE(serializer(type, 1).serializeValue(current) ==
                             ref::utf8ToUtf16(std::to_string(expected->value)).text,
                         what + ": written back by value");
        KEL_FUZZ_REQUIRE(serializer(type, 2).serializeValue(current) == expected->name,
                         what + ": written back by public id");
    }

    // A value of the number, literal or not, set reflectively and written into the model.
    const orv::Value numbered = orv::internal::makeEnumValue(type, static_cast<E>(number));
    const std::u16string decimal = *ref::utf8ToUtf16(std::to_string(number)).text;
    const Literal* literal = literalOf(literals, number);
    KEL_FUZZ_REQUIRE(serializer(type, 1).serializeValue(numbered) == decimal,
                     "the number " + std::to_string(number) + " by value");
    KEL_FUZZ_REQUIRE(serializer(type, 0).serializeValue(numbered) == (literal ? literal->name : u""),
                     "the number " + std::to_string(number) + " by name");
    frame->setPropertyValue(property, numbered, publicAccess);
    KEL_FUZZ_REQUIRE(readBack<E>(frame, property) == number,
                     "the number " + std::to_string(number) + " reads back otherwise");
    const nlohmann::json written = frameJson(model).at(utf8(property->getName()));
    KEL_FUZZ_REQUIRE(written == utf8(literal ? literal->name : decimal),
                     "the number " + std::to_string(number) + " is written as " + written.dump());
}

void checkTextProperty(const orv::Model& model, const sg::Frame& frame, const orv::meta::Property& property,
                       const std::u16string& text)
{
    const orv::meta::Type type = property->getType();
    frame->setPropertyValue(property, orv::internal::makeSingleValue<std::u16string>(type, text), publicAccess);
    const std::u16string back = frame->getPropertyValue(property, publicAccess).getValue<std::u16string>();
    KEL_FUZZ_REQUIRE(back == text, "the text " + hexUnits(text) + " reads back as " + hexUnits(back));
    const nlohmann::json written = frameJson(model).at(utf8(property->getName()));
    KEL_FUZZ_REQUIRE(written.is_string() && written.get<std::string>() == utf8(text),
                     "the text " + hexUnits(text) + " is written as " + hexBytes(written.dump()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6) {
        return -1;
    }
    const std::size_t propertyIndex = data[0] % frameProperties.size();
    const std::size_t form = (data[0] / frameProperties.size()) % formKeys.size();
    const bool asUnits = (data[1] & 1) != 0;
    std::int32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) << 8 | data[2 + i]);
    }
    std::u16string text;
    if (asUnits) {
        for (std::size_t i = 6; i + 1 < size; i += 2) {
            text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        }
    } else {
        text.assign(data + 6, data + size);
    }
    if ((data[1] & 2) != 0 && !text.empty()) {
        // Long enough to cross the JSON writer's segments, its length steered near their boundary.
        const std::size_t length = longTextLength + (data[1] >> 2);
        const std::u16string piece = text;
        while (text.size() < length) {
            text += piece;
        }
        text.resize(length);
    }

    const orv::Model model =
        orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
    const sg::Frame frame = sg::Frame::create(model, boost::uuids::nil_uuid());
    const FrameProperty& chosen = frameProperties[propertyIndex];
    const orv::meta::Property property = sg::Frame::metaClass()->getPropertyByName(chosen.name);
    KEL_FUZZ_REQUIRE(property.get() != nullptr, "the frame has no property " + utf8(chosen.name));
    switch (chosen.kind) {
    case Kind::text: checkTextProperty(model, frame, property, text); break;
    case Kind::source:
        checkEnumerationProperty<sg::Source>(model, frame, property, sourceLiterals, form, text, number);
        break;
    case Kind::directedAxis:
        checkEnumerationProperty<sg::DirectedAxis>(model, frame, property, directedAxisLiterals, form, text, number);
        break;
    }
    return 0;
}
