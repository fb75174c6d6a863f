// EnumSerializerTest.cpp - the enumeration property serialisers: the three text forms of every
// literal of the tests' enumerations, the texts that parse and those that raise, and the values
// they build.
#include "Outcome.hpp"
#include "TestEnums.hpp"
#include "TestPackage.hpp"
#include "Values.hpp"

#include <orv/meta/EnumPropertySerializers.hpp>
#include <orv/meta/Type.hpp>

#include <zk/i18n/ustring.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace valuestest;

namespace {

using AsName = orv::meta::EnumPropertySerializerAsName<Source>;
using AsValue = orv::meta::EnumPropertySerializerAsValue<Source>;
using AsPublicId = orv::meta::EnumPropertySerializerAsPublicId<Source>;

// Turns each char into one UTF-16 code unit without decoding, which is right for ASCII input and
// nothing else.
std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// An expected literal, spelled out by hand in the tests so that the serialisers are compared with
// something other than the enumeration type they read.
struct Literal {
    std::int32_t value;
    const char* name;
};

/// Every literal of E in all three forms, both ways.
template <class E>
void expectTextForms(const orv::meta::Type& type, const std::vector<Literal>& literals) {
    // All three are built from the same type object, so differences in their output come from the
    // text form alone.
    const orv::meta::EnumPropertySerializerAsName<E> byName(type);
    const orv::meta::EnumPropertySerializerAsValue<E> byValue(type);
    const orv::meta::EnumPropertySerializerAsPublicId<E> byPublicId(type);
    for (const Literal& literal : literals) {
        SCOPED_TRACE(literal.name);
        const E value = static_cast<E>(literal.value);
        const std::u16string name = widen(literal.name);
        const std::u16string number = widen(std::to_string(literal.value));
        EXPECT_EQ(byName.valueToText(value), name);
        EXPECT_EQ(byName.textToValue(name), value);
        EXPECT_EQ(byValue.valueToText(value), number);
        EXPECT_EQ(byValue.textToValue(number), value);
        // With no public id to write, the public id form falls back to the literal's name, so it
        // yields the same text as the name form here.
        EXPECT_EQ(byPublicId.valueToText(value), name) << "no literal of these enumerations has a public id";
        EXPECT_EQ(byPublicId.textToValue(name), value) << "read back by name";
        EXPECT_EQ(byName.serializeValue(enumValue(type, value)), name);

        // What each serialiser writes, it reads: as text, and through the values it builds.
        using Serializer = const orv::meta::DefaultPropertySerializer<E>*;
        // The calls go through the common base class, so they reach the form-specific code by
        // virtual dispatch. For Secondary = 1 the three texts are "Secondary", "1" and
        // "Secondary", and each has to lead back to 1.
        for (const Serializer serializer : {Serializer(&byName), Serializer(&byValue), Serializer(&byPublicId)}) {
            const std::u16string written = serializer->valueToText(value);
            EXPECT_EQ(serializer->textToValue(written), value) << zk::i18n::ustring_to_utf8(written);
            // The round trip through a value: parseValue turns the text into an orv::Value of
            // `type`, and serializeValue must get the same text out of it.
            EXPECT_EQ(serializer->serializeValue(serializer->parseValue(written, type)), written);
        }
    }
}

// The numbers and names repeat the declarations of the test enumerations, so a literal added or
// renumbered there has to be changed here as well.
TEST(EnumSerializers, WriteAndReadBackEveryLiteralInAllThreeForms) {
    expectTextForms<Axis>(pkg().axis, {{0, "Primary"}, {1, "Secondary"}});
    expectTextForms<DirectedAxis>(
        pkg().directedAxis,
        {{0, "PLUS_X"}, {1, "MINUS_X"}, {2, "PLUS_Y"}, {3, "MINUS_Y"}, {4, "PLUS_Z"}, {5, "MINUS_Z"}});
    expectTextForms<Source>(pkg().source, {{0, "ReferenceFrame"}, {1, "CenterOfMassFrame"}, {2, "GeometricFeature"}});
}

// One text and what reading it must give. For a text that raises, `parsed` is the value the target
// variable had before the call, because the assignment is not reached.
struct TextCase {
    std::u16string text;
    const char* outcome;  ///< "" when the text parses
    std::int32_t parsed;
};

TEST(EnumSerializers, TextsThatParseAndTextsThatRaise) {
    const orv::meta::EnumPropertySerializerAsName<DirectedAxis> byName(pkg().directedAxis);
    // Names match exactly: a different case, a space on either side, an empty text or the
    // literal's number are all refused with the same message.
    const TextCase names[] = {
        {u"PLUS_Y", "", 2},
        {u"plus_y", "bad_lexical_cast(void->void)", 0},
        {u" PLUS_Y", "bad_lexical_cast(void->void)", 0},
        {u"PLUS_Y ", "bad_lexical_cast(void->void)", 0},
        {u"", "bad_lexical_cast(void->void)", 0},
        {u"2", "bad_lexical_cast(void->void)", 0},
    };
    for (const TextCase& c : names) {
        SCOPED_TRACE(zk::i18n::ustring_to_utf8(c.text));
        // PLUS_X is 0, the `parsed` value of the raising cases, so an unchanged variable shows
        // that nothing was assigned.
        DirectedAxis parsed = DirectedAxis::PLUS_X;
        EXPECT_EQ(outcome([&] { parsed = byName.textToValue(c.text); }), c.outcome);
        EXPECT_EQ(static_cast<std::int32_t>(parsed), c.parsed);
    }

    const AsValue byValue(pkg().source);
    // The message tells which of two steps failed. "string->int" means the text is not a decimal
    // int at all; "void->void" means the number was read but belongs to no literal. So "3" passes
    // the first step and fails the second, while "1.0" fails the first. Signs and leading zeros
    // are accepted, spaces are not.
    const TextCase numbers[] = {
        {u"1", "", 1},
        {u"+1", "", 1},
        {u"001", "", 1},
        {u"-0", "", 0},
        {u"2", "", 2},
        {u"3", "bad_lexical_cast(void->void)", 0},           // well-formed, but no literal has it
        {u"-1", "bad_lexical_cast(void->void)", 0},
        {u"1.0", "bad_lexical_cast(string->int)", 0},
        {u" 1", "bad_lexical_cast(string->int)", 0},
        {u"1 ", "bad_lexical_cast(string->int)", 0},
        {u"0x1", "bad_lexical_cast(string->int)", 0},
        {u"-", "bad_lexical_cast(string->int)", 0},
        {u"+", "bad_lexical_cast(string->int)", 0},
        {u"", "bad_lexical_cast(string->int)", 0},
        {u"++1", "bad_lexical_cast(string->int)", 0},
        {u"2147483648", "bad_lexical_cast(string->int)", 0}, // above the int range
        {u"\u0661", "bad_lexical_cast(string->int)", 0},     // a digit, but not a decimal ASCII one
        {u"1\xd800", "bad_lexical_cast(string->int)", 0},    // not well-formed UTF-16
        {u"CenterOfMassFrame", "bad_lexical_cast(string->int)", 0},
    };
    for (const TextCase& c : numbers) {
        // Narrows unit by unit instead of converting to UTF-8, since one of the cases is not
        // well-formed UTF-16. Units outside ASCII come out garbled, which matters only to the
        // trace message.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        Source parsed = Source::ReferenceFrame;
        EXPECT_EQ(outcome([&] { parsed = byValue.textToValue(c.text); }), c.outcome);
        EXPECT_EQ(static_cast<std::int32_t>(parsed), c.parsed);
    }
}

TEST(EnumSerializers, ValuesWithoutLiteralAreWrittenAsEmptyTextOrTheirNumber) {
    // A number without literal does not raise when written. The two forms that look up a literal
    // give an empty text, while the value form needs no literal and writes the number itself.
    EXPECT_EQ(orv::meta::EnumPropertySerializerAsName<DirectedAxis>(pkg().directedAxis)
                  .valueToText(static_cast<DirectedAxis>(7)),
              u"");
    EXPECT_EQ(AsPublicId(pkg().source).valueToText(static_cast<Source>(7)), u"");
    const AsValue byValue(pkg().source);
    EXPECT_EQ(byValue.valueToText(static_cast<Source>(7)), u"7");
    EXPECT_EQ(byValue.valueToText(static_cast<Source>(-1)), u"-1");
    // The most negative 32-bit number, whose magnitude does not fit in the same type: writing it
    // by negating first would overflow.
    EXPECT_EQ(byValue.valueToText(static_cast<Source>(std::numeric_limits<std::int32_t>::min())), u"-2147483648");
}

/// A global locale that groups digits by three with ',' while it lives.
class GroupingLocale {
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor. The
    // new facet is handed over to the std::locale, which counts references to it and deletes it
    // with the last one.
    GroupingLocale() : m_previous(std::locale::global(std::locale(std::locale::classic(), new Grouping))) {}
    // A copy would put the previous locale back a second time, possibly while the other object is
    // still meant to be in force.
    GroupingLocale(const GroupingLocale&) = delete;
    GroupingLocale& operator=(const GroupingLocale&) = delete;
    // Restores the global state even when an expectation or an exception ends the test early, so
    // that later tests write numbers without separators again.
    ~GroupingLocale() { std::locale::global(m_previous); }

private:
    // Replaces the number punctuation of the classic locale; whatever the two overrides leave
    // alone keeps its classic behaviour.
    struct Grouping : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        // The character with the value 3, not the digit '3' (which would mean groups of 51). The
        // last group size repeats, so 1234567 is split into 1, 234 and 567.
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_previous;
};

TEST(EnumSerializers, TheValueFormFollowsTheGlobalLocalesDigitGrouping) {
    const AsValue byValue(pkg().source);
    // Installed after the serialiser was built, so the results below show that the locale is
    // looked up when a text is written or read, not at construction.
    const GroupingLocale grouping;
    EXPECT_EQ(byValue.valueToText(static_cast<Source>(-1234567)), u"-1,234,567");
    // The separator is in the right place, so the text is read as 1234 and fails only because no
    // literal has that number.
    EXPECT_EQ(outcome([&] { byValue.textToValue(u"1,234"); }), "bad_lexical_cast(void->void)") << "read as 1234";
    // Here the groups are wrong: two digits follow the separator instead of three. The text is
    // refused as a number, before any literal is looked up.
    EXPECT_EQ(outcome([&] { byValue.textToValue(u"12,34"); }), "bad_lexical_cast(string->int)");
    // A text without separators is still read while grouping is in force.
    EXPECT_EQ(byValue.textToValue(u"2"), Source::GeometricFeature);
}

// The C++ type argument is Source throughout, but the literals come from the type object given to
// the constructor. Results are therefore compared as numbers, since the names of Source mean
// nothing for this enumeration.
TEST(EnumSerializers, LiteralsAreReadFromTheSerialisersOwnEnumeration) {
    // Coded: Alpha = 1 ("A1"), Beta = 1 (no public id), Gamma = 2 (empty public id), Delta = -1 ("minus").
    const AsName byName(pkg().coded);
    // Alpha and Beta share the number 1, so writing has to choose one of them.
    EXPECT_EQ(byName.valueToText(static_cast<Source>(1)), u"Alpha") << "the first in name order";
    // Reading has no such choice to make: both names lead to 1. Beta is therefore read but not
    // written back, since 1 is written as Alpha.
    EXPECT_EQ(static_cast<std::int32_t>(byName.textToValue(u"Beta")), 1);
    EXPECT_EQ(static_cast<std::int32_t>(byName.textToValue(u"Delta")), -1);

    const AsPublicId byPublicId(pkg().coded);
    // Alpha, the first literal with the number 1, has a public id, so that is written and Beta's
    // lack of one does not show.
    EXPECT_EQ(byPublicId.valueToText(static_cast<Source>(1)), u"A1");
    EXPECT_EQ(byPublicId.valueToText(static_cast<Source>(2)), u"") << "an empty public id is still one";
    EXPECT_EQ(byPublicId.valueToText(static_cast<Source>(-1)), u"minus");
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"A1")), 1);
    // The empty text raises in the other two forms, but here it equals Gamma's public id and so
    // gives 2.
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"")), 2);
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"minus")), -1);
    // A text that is no literal's public id is read as a name, whether that literal has a public
    // id (Alpha, Gamma) or not (Beta); a text that is neither raises.
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"Alpha")), 1);
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"Beta")), 1);
    EXPECT_EQ(static_cast<std::int32_t>(byPublicId.textToValue(u"Gamma")), 2);
    // Public ids and names are both matched exactly. "a1" and "Minus" differ from an id in case
    // alone, "A1 " has a trailing space, and "-1" is Delta's number, which this form does not
    // read.
    for (const std::u16string text : {u"a1", u"beta", u"Minus", u"A1 ", u"-1", u"Epsilon"}) {
        SCOPED_TRACE(zk::i18n::ustring_to_utf8(text));
        EXPECT_EQ(outcome([&] { byPublicId.textToValue(text); }), "bad_lexical_cast(void->void)");
    }

    const AsValue byValue(pkg().coded);
    EXPECT_EQ(static_cast<std::int32_t>(byValue.textToValue(u"-1")), -1);
    // Zero is a literal of Source but not of this enumeration, which shows again that the type
    // object decides.
    EXPECT_EQ(outcome([&] { byValue.textToValue(u"0"); }), "bad_lexical_cast(void->void)");
}

// ---- The values a serialiser builds -----------------------------------------------------------------

void expectSingleSourceValue(const orv::Value& value, std::int32_t expected) {
    // Types are compared by address: the value must refer to the package's own type object, not to
    // an equal one.
    EXPECT_EQ(value.type.get(), pkg().source.get());
    EXPECT_FALSE(value.secondType);
    EXPECT_FALSE(value.property);
    EXPECT_EQ(value.kind, orv::Value::SINGLE);
    EXPECT_FALSE(value.firstFlag);
    EXPECT_TRUE(value.managed);
    // Compares the stored number itself, without going through getValue and its type check.
    EXPECT_EQ(cellOf(value), expected);
    // An enumeration value is stored as an unsigned long, so the functions that delete, clone,
    // compare and hash it are the unsigned long ones rather than instances for Source.
    EXPECT_EQ(value.deleter, &orv::Value::genericDeleter<unsigned long>);
    EXPECT_EQ(value.cloner, &orv::Value::genericCloner<unsigned long>);
    EXPECT_EQ(value.comparator, &orv::Value::genericComparator<unsigned long>);
    EXPECT_EQ(value.hasher, &orv::Value::genericHasher<unsigned long>);
    // The collection values built further down carry an extractor that lists their elements; a
    // single value has none.
    EXPECT_EQ(value.extractor, nullptr);
}

TEST(EnumSerializers, ParseAndDefaultBuildCheckedSingleValues) {
    const AsName byName(pkg().source);
    expectSingleSourceValue(byName.parseValue(u"GeometricFeature", pkg().source), 2);
    expectSingleSourceValue(byName.parseOptionalValue(u"CenterOfMassFrame", pkg().source), 1);
    // The default is the literal with the number 0, ReferenceFrame.
    expectSingleSourceValue(byName.createDefaultValue(pkg().source), 0);
    expectSingleSourceValue(AsValue(pkg().source).parseOptionalValue(u"+2", pkg().source), 2);

    // The text is a literal of the serialiser's enumeration, so parsing succeeds and it is the
    // target type that is refused. The message names that target type.
    EXPECT_EQ(outcome([&] { byName.parseValue(u"GeometricFeature", pkg().directedAxis); }),
              "CannotCastIncompatibleTypes(valuestest.DirectedAxis)");
    // Both the text and the type are wrong here, so the error raised tells which of the two is
    // looked at first.
    EXPECT_EQ(outcome([&] { byName.parseValue(u"Nowhere", pkg().directedAxis); }), "bad_lexical_cast(void->void)")
        << "the text is parsed first";
    EXPECT_EQ(outcome([&] { byName.parseOptionalValue(u"", pkg().source); }), "bad_lexical_cast(void->void)")
        << "an empty text is parsed like any other";
    EXPECT_EQ(outcome([&] { byName.createDefaultValue(pkg().real); }), "CannotCastIncompatibleTypes(Real)");

    // The same default of 0 for the other two forms and enumerations, to show that it does not
    // depend on Source or on the name form.
    const orv::meta::EnumPropertySerializerAsPublicId<Axis> axisDefault(pkg().axis);
    EXPECT_EQ(cellOf(axisDefault.createDefaultValue(pkg().axis)), 0);
    const orv::meta::EnumPropertySerializerAsValue<DirectedAxis> directedDefault(pkg().directedAxis);
    EXPECT_EQ(cellOf(directedDefault.createDefaultValue(pkg().directedAxis)), 0);
}

TEST(EnumSerializers, SerializeValueReadsOnlySingleValuesOfItsEnumeration) {
    const AsName byName(pkg().source);
    EXPECT_EQ(byName.serializeValue(sourceValue(1)), u"CenterOfMassFrame");
    // Assembled by hand because the helpers always supply a payload. Type and kind are enough to
    // pass the checks, and the missing payload is then taken as 0.
    orv::Value withoutPayload;
    withoutPayload.type = pkg().source;
    withoutPayload.kind = orv::Value::SINGLE;
    EXPECT_EQ(byName.serializeValue(withoutPayload), u"ReferenceFrame") << "no payload reads as 0";
    // The type is right this time but the kind is not SINGLE. The message names the value's type,
    // so it looks the same as a type mismatch.
    EXPECT_EQ(outcome([&] { byName.serializeValue(orv::internal::makeEmptyValue(pkg().source)); }),
              "CannotCastIncompatibleTypes(valuestest.Source)");
    EXPECT_EQ(outcome([&] { byName.serializeValue(enumValue(pkg().directedAxis, DirectedAxis::PLUS_X)); }),
              "CannotCastIncompatibleTypes(valuestest.DirectedAxis)");
    EXPECT_EQ(outcome([&] { byName.serializeValue(numberValue(1)); }), "CannotCastIncompatibleTypes(UInteger64)");
}

TEST(EnumSerializers, OptionalAndEmptyValues) {
    const AsValue byValue(pkg().source);
    // Real does not fit this serialiser, yet nothing raises: an empty value is built for whatever
    // type is given, unlike createDefaultValue, which refuses Real.
    const orv::Value empty = byValue.createEmptyOptionalValue(pkg().real);
    EXPECT_EQ(empty.type.get(), pkg().real.get()) << "nothing is tested";
    EXPECT_EQ(empty.kind, orv::Value::EMPTY);
    EXPECT_TRUE(empty.managed);
    // With no payload there is nothing to delete, clone or hash, so those functions stay null
    // although the value counts as managed.
    EXPECT_EQ(empty.payload, nullptr);
    EXPECT_EQ(empty.deleter, nullptr);
    EXPECT_EQ(empty.cloner, nullptr);
    EXPECT_EQ(empty.hasher, nullptr);

    // Even a value that holds a literal gives no text here, so the result cannot be used to tell a
    // filled value from an empty one.
    EXPECT_FALSE(byValue.serializeOptionalValue(sourceValue(1)));
    EXPECT_FALSE(byValue.serializeOptionalValue(empty));
    const orv::Value copy = byValue.toOptionalValue(sourceValue(2));
    EXPECT_EQ(cellOf(copy), 2);
    // Nothing can be observed afterwards; the call is made to show that it returns without
    // raising.
    byValue.releaseValue(sourceValue(2), pkg().source);
}

TEST(EnumSerializers, CombineSingleValuesIntoUnmanagedCollections) {
    const AsName byName(pkg().source);
    // Unsorted and with 2 given twice, so that a sequence ("2,0,2") and a set ("0,2") made from
    // the same input differ in both order and length.
    const std::vector<orv::Value> values = {sourceValue(2), sourceValue(0), sourceValue(2)};

    const orv::Value sequence = byName.combineAsUnmanagedSequenceValue(pkg().source, values);
    EXPECT_EQ(sequence.kind, orv::Value::SEQUENCE);
    EXPECT_FALSE(sequence.managed);
    // Unlike the single values, which work on unsigned long cells, a collection holds a vector or
    // set of the enumeration type itself, and its functions are instances for that container.
    EXPECT_EQ(sequence.extractor, &orv::Value::typeMapperBasedExtractor<std::vector<Source>>);
    EXPECT_EQ(sequence.hasher, &orv::Value::genericHasher<std::vector<Source>>);
    EXPECT_EQ(numbersOf(sequence.extractor(sequence)), "2,0,2");

    const orv::Value set = byName.combineAsUnmanagedSetValue(pkg().source, values);
    EXPECT_EQ(set.kind, orv::Value::SET);
    EXPECT_FALSE(set.managed);
    EXPECT_EQ(set.getValue<std::set<Source>>(), (std::set<Source>{Source::ReferenceFrame, Source::GeometricFeature}));
    EXPECT_EQ(numbersOf(set.extractor(set)), "0,2");

    // An empty input gives a set or sequence without elements that can still be read, not an empty
    // value or an error.
    const orv::Value none = byName.combineAsUnmanagedSetValue(pkg().source, {});
    EXPECT_TRUE(none.getValue<std::set<Source>>().empty());
    EXPECT_TRUE(byName.combineAsUnmanagedSequenceValue(pkg().source, {}).getValue<std::vector<Source>>().empty());

    // Unmanaged does not mean shared: copying the value clones the container, so the payload
    // addresses differ while the contents compare equal.
    const orv::Value copy = sequence;
    EXPECT_NE(copy.payload, sequence.payload);
    EXPECT_TRUE(copy.comparator(copy.payload, sequence.payload));

    // The first element fits and the second does not, so testing the first element alone would not
    // be enough. The message names the type of the offending element.
    const std::vector<orv::Value> mixed = {sourceValue(1), numberValue(1)};
    EXPECT_EQ(outcome([&] { byName.combineAsUnmanagedSequenceValue(pkg().source, mixed); }),
              "CannotCastIncompatibleTypes(UInteger64)");
    // The elements suit the serialiser; it is the requested element type that does not.
    EXPECT_EQ(outcome([&] { byName.combineAsUnmanagedSetValue(pkg().directedAxis, values); }),
              "CannotCastIncompatibleTypes(valuestest.DirectedAxis)");
}

TEST(EnumSerializers, HoldOneReferenceOnTheirEnumerationsType) {
    const std::uint32_t references = pkg().source->getRefCount();
    {
        // Owned through the root class of the serialisers, so the reference on the type has to be
        // released by way of its destructor.
        const std::unique_ptr<orv::meta::PropertySerializer> serializer = std::make_unique<AsPublicId>(pkg().source);
        EXPECT_EQ(pkg().source->getRefCount(), references + 1);
    }
    EXPECT_EQ(pkg().source->getRefCount(), references);
    // The constructor refuses a type that is not an enumeration, so a serialiser that exists has
    // one to look literals up in.
    EXPECT_EQ(outcome([] { AsName refused(pkg().real); }), "FrameworkError");
    // The braces are needed: with parentheses the line would declare a function named `refused`
    // and construct nothing.
    EXPECT_EQ(outcome([] { AsName refused{orv::meta::Type()}; }), "FrameworkError");
}

} // namespace
