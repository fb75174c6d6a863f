// TypedValueTest.cpp - the compatibility tests and typed reads of values, the value functions of
// every payload type with their known-answer hashes, and the extractor.
#include "Elements.hpp"
#include "Outcome.hpp"
#include "TestEnums.hpp"
#include "Values.hpp"

#include <orv/TypedValue.hpp>
#include <orv/detail/StoragePool.hpp>
#include <orv/meta/Type.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace valuestest;
using Sources = std::vector<Source>;
using SourceSet = std::set<Source>;

namespace {

/// A value of `type` and `kind` with no payload and no functions.
orv::Value bare(const orv::meta::Type& type, std::int32_t kind, bool managed = true) {
    orv::Value value;
    value.type = type;
    value.kind = kind;
    // The flag counts for collections: in the table below, a SEQUENCE or SET of Source passes as a
    // vector or set when this is false and is refused when it is true. Single values are tested
    // with the default.
    value.managed = managed;
    return value;
}

// Pairs a printable name with a call of checkCompatible for one C++ type. The type is a template
// argument, so it cannot come from table data and each one needs its own lambda.
// CompatibilityCase::passes refers to these keys by exact spelling; a name there that matches no
// key is ignored, and the check it was meant for is then expected to raise.
const std::map<std::string, std::function<void(const orv::Value&)>>& checks() {
    // Built on the first call and kept, so the returned reference stays valid for every loop over
    // it.
    static const std::map<std::string, std::function<void(const orv::Value&)>> all = {
        {"double", [](const orv::Value& v) { v.checkCompatible<double>(); }},
        {"bool", [](const orv::Value& v) { v.checkCompatible<bool>(); }},
        {"u16string", [](const orv::Value& v) { v.checkCompatible<std::u16string>(); }},
        {"unsigned long", [](const orv::Value& v) { v.checkCompatible<unsigned long>(); }},
        {"ModelElement", [](const orv::Value& v) { v.checkCompatible<orv::ModelElement>(); }},
        {"Shape", [](const orv::Value& v) { v.checkCompatible<Shape>(); }},
        {"Circle", [](const orv::Value& v) { v.checkCompatible<Circle>(); }},
        {"Source", [](const orv::Value& v) { v.checkCompatible<Source>(); }},
        {"DirectedAxis", [](const orv::Value& v) { v.checkCompatible<DirectedAxis>(); }},
        {"optional<Source>", [](const orv::Value& v) { v.checkCompatible<boost::optional<Source>>(); }},
        {"vector<Source>", [](const orv::Value& v) { v.checkCompatible<Sources>(); }},
        {"set<Source>", [](const orv::Value& v) { v.checkCompatible<SourceSet>(); }},
    };
    return all;
}

// One row of the compatibility table: a value, the checks it must pass and the type name that the
// other checks must report.
struct CompatibilityCase {
    const char* what;
    // A function instead of a finished value, so pkg() is asked and the value built when the loop
    // reaches the row.
    std::function<orv::Value()> make;
    std::set<std::string> passes; ///< every other check raises, naming the value's type
    // Goes between the parentheses of the expected error. It is empty for a value without type,
    // which gives "CannotCastIncompatibleTypes()".
    const char* typeName;
};

// Crosses each row with each entry of checks(), so a row that lists one passing name also asserts
// that the eleven others raise. A new entry in checks() therefore applies to all rows at once and
// must be added to passes wherever it fits.
TEST(TypedValue, CheckCompatibleByTypeKindAndManagedFlag) {
    // The rows fix these rules: a primitive must be SINGLE; a single enumeration value also reads
    // as unsigned long, but not as another enumeration; an EMPTY value passes as an optional or as
    // an element type, not as a plain enumeration; a derived class passes as its bases. An element
    // type is refused for a SEQUENCE, whatever its class.
    const CompatibilityCase cases[] = {
        {"single Real", [] { return realValue(1.5); }, {"double"}, "Real"},
        {"Real as a sequence", [] { return bare(pkg().real, orv::Value::SEQUENCE); }, {}, "Real"},
        {"empty Real", [] { return bare(pkg().real, orv::Value::EMPTY); }, {}, "Real"},
        {"single Boolean", [] { return bare(pkg().boolean, orv::Value::SINGLE); }, {"bool"}, "Boolean"},
        {"single String", [] { return bare(pkg().string, orv::Value::SINGLE); }, {"u16string"}, "String"},
        {"single UInteger64", [] { return numberValue(3); }, {"unsigned long"}, "UInteger64"},
        {"single Source",
         [] { return sourceValue(1); },
         {"unsigned long", "Source", "optional<Source>"},
         "valuestest.Source"},
        {"single DirectedAxis",
         [] { return enumValue(pkg().directedAxis, DirectedAxis::PLUS_Z); },
         {"unsigned long", "DirectedAxis"},
         "valuestest.DirectedAxis"},
        {"single value of another enumeration",
         [] { return bare(pkg().coded, orv::Value::SINGLE); },
         {"unsigned long"},
         "valuestest.Coded"},
        {"empty Source",
         [] { return bare(pkg().source, orv::Value::EMPTY); },
         {"optional<Source>"},
         "valuestest.Source"},
        {"unmanaged Source sequence",
         [] { return bare(pkg().source, orv::Value::SEQUENCE, false); },
         {"vector<Source>"},
         "valuestest.Source"},
        {"managed Source sequence", [] { return bare(pkg().source, orv::Value::SEQUENCE); }, {}, "valuestest.Source"},
        {"unmanaged Source set",
         [] { return bare(pkg().source, orv::Value::SET, false); },
         {"set<Source>"},
         "valuestest.Source"},
        {"managed Source set", [] { return bare(pkg().source, orv::Value::SET); }, {}, "valuestest.Source"},
        {"unmanaged DirectedAxis set",
         [] { return bare(pkg().directedAxis, orv::Value::SET, false); },
         {},
         "valuestest.DirectedAxis"},
        {"unmanaged set of a class", [] { return bare(pkg().shape, orv::Value::SET, false); }, {}, "valuestest.Shape"},
        {"single Shape",
         [] { return bare(pkg().shape, orv::Value::SINGLE); },
         {"ModelElement", "Shape"},
         "valuestest.Shape"},
        {"single Circle (derives from Shape)",
         [] { return bare(pkg().circle, orv::Value::SINGLE); },
         {"ModelElement", "Shape", "Circle"},
         "valuestest.Circle"},
        {"empty Shape",
         [] { return bare(pkg().shape, orv::Value::EMPTY); },
         {"ModelElement", "Shape"},
         "valuestest.Shape"},
        {"Shape as a sequence", [] { return bare(pkg().shape, orv::Value::SEQUENCE); }, {}, "valuestest.Shape"},
        {"single Marker", [] { return bare(pkg().marker, orv::Value::SINGLE); }, {"ModelElement"}, "valuestest.Marker"},
        {"a value without type", [] { return orv::Value(); }, {}, ""},
        {"a single value without type", [] { return bare(orv::meta::Type(), orv::Value::SINGLE); }, {}, ""},
    };
    for (const CompatibilityCase& c : cases) {
        const orv::Value value = c.make();
        for (const auto& [name, checkAs] : checks()) {
            // A lambda cannot capture a structured binding in C++17, so the function gets an
            // ordinary reference that the lambda below can capture.
            const auto& check = checkAs;
            // All combinations share one assertion, so the trace is what tells which row and which
            // check failed.
            SCOPED_TRACE(std::string(c.what) + " tested as " + name);
            // An empty text stands for a call that raises nothing. For the row "single Source",
            // the check "Source" expects "", while "double" expects
            // "CannotCastIncompatibleTypes(valuestest.Source)".
            const std::string expected =
                c.passes.count(name) ? std::string() : "CannotCastIncompatibleTypes(" + std::string(c.typeName) + ")";
            EXPECT_EQ(outcome([&] { check(value); }), expected);
        }
    }
}

// A null payload is a legal state for a read: once the type test passes, the read returns a
// default-made result instead of following the pointer.
TEST(TypedValue, GetValueWithoutPayloadGivesTheTypesDefault) {
    EXPECT_EQ(bare(pkg().string, orv::Value::SINGLE).getValue<std::u16string>(), u"");
    EXPECT_EQ(bare(pkg().uinteger64, orv::Value::SINGLE).getValue<unsigned long>(), 0u);
    EXPECT_EQ(bare(pkg().real, orv::Value::SINGLE).getValue<double>(), 0.0);
    EXPECT_FALSE(bare(pkg().boolean, orv::Value::SINGLE).getValue<bool>());
    // Element types give a handle that holds no element, so callers must test get() before using
    // the result.
    EXPECT_EQ(bare(pkg().shape, orv::Value::EMPTY).getValue<orv::ModelElement>().get(), nullptr);
    EXPECT_EQ(bare(pkg().circle, orv::Value::SINGLE).getValue<Shape>().get(), nullptr);
    // The default is the enumerator with number 0, here ReferenceFrame.
    EXPECT_EQ(bare(pkg().source, orv::Value::SINGLE).getValue<Source>(), Source::ReferenceFrame);
    EXPECT_FALSE(bare(pkg().source, orv::Value::EMPTY).getValue<boost::optional<Source>>());
    // The false is needed: a managed sequence would fail the type test before the default is
    // reached.
    EXPECT_TRUE(bare(pkg().source, orv::Value::SEQUENCE, false).getValue<Sources>().empty());
    // The type test comes first, so a wrong type raises even where there is no payload to misread.
    EXPECT_EQ(outcome([] { bare(pkg().real, orv::Value::SINGLE).getValue<std::u16string>(); }),
              "CannotCastIncompatibleTypes(Real)");
}

TEST(TypedValue, GetValueCopiesThePayload) {
    const orv::Value text = orv::internal::makeSingleValue<std::u16string>(pkg().string, u"Face 1");
    EXPECT_EQ(text.getValue<std::u16string>(), u"Face 1");
    EXPECT_EQ(realValue(-2.5).getValue<double>(), -2.5);
    // This number is above the signed 64-bit range and has no exact double, so a detour through
    // either type would show.
    EXPECT_EQ(numberValue(0xfffffffffffffffeUL).getValue<unsigned long>(), 0xfffffffffffffffeUL);
    EXPECT_TRUE(sourceValue(2).getValue<boost::optional<Source>>() == Source::GeometricFeature);

    // Enumeration values are kept in an unsigned long cell, whatever the width of the enumeration.
    // The 32-bit -1 is sign-extended to 64 one bits; zero extension would give 0x00000000ffffffff.
    // Reading it back as Source narrows it to -1 again.
    const orv::Value minusOne = sourceValue(-1);
    EXPECT_EQ(*static_cast<const unsigned long*>(minusOne.payload), 0xffffffffffffffffUL);
    EXPECT_EQ(minusOne.getValue<unsigned long>(), 0xffffffffffffffffUL);
    EXPECT_EQ(static_cast<std::int32_t>(minusOne.getValue<Source>()), -1);

    const orv::Model model = newModel();
    const Circle circle = Circle::create(model);
    // The counts below are relative to this one, so the test does not depend on how many
    // references the model itself keeps.
    const std::uint32_t references = circle.get()->getRefCount();
    const orv::Value held = orv::internal::makeSingleValue<Circle>(pkg().circle, circle);
    // The value owns a reference of its own, apart from the one in circle.
    EXPECT_EQ(circle.get()->getRefCount(), references + 1);
    {
        // Reading as the base class gives a handle to the same element, not a copy of the element.
        // The handle adds a second reference, which ends with this block.
        const Shape read = held.getValue<Shape>();
        EXPECT_EQ(read.get(), circle.get());
        EXPECT_EQ(circle.get()->getRefCount(), references + 2);
    }
    EXPECT_EQ(held.getValue<orv::ModelElement>().get(), circle.get());
    // Back to the value's own reference: read has left its scope, and the temporary handle of the
    // line above died at the end of its statement.
    EXPECT_EQ(circle.get()->getRefCount(), references + 1);
}

// A typed read has to be allowed twice, by the value's type and by the class of the element it
// holds. The first half breaks the second condition, the last check breaks the first.
TEST(TypedValue, TheHeldElementsOwnClassDecidesNotTheValuesType) {
    // Typed Circle, holding a Marker: no typed read hands out a Circle or Shape of it.
    const orv::Model model = newModel();
    // Building as ModelElement lets the mismatch in, because a value typed with an element class
    // passes that check whatever the class is.
    const orv::Value lying = orv::internal::makeSingleValue<orv::ModelElement>(pkg().circle, Marker::create(model));
    // The error names the value's type, Circle, although the held Marker is the reason for the
    // refusal.
    EXPECT_EQ(outcome([&] { lying.checkCompatible<Shape>(); }), "CannotCastIncompatibleTypes(valuestest.Circle)");
    EXPECT_EQ(outcome([&] { lying.getValue<Circle>(); }), "CannotCastIncompatibleTypes(valuestest.Circle)");
    // Reading as ModelElement still works and shows the element's real class.
    EXPECT_EQ(lying.getValue<orv::ModelElement>()->getMetaClass().get(), pkg().marker.get());
    // Typed Shape, holding a Circle (a Shape): fine as a Shape, not as a Circle's type says more.
    const orv::Value derived = orv::internal::makeSingleValue<orv::ModelElement>(pkg().shape, Circle::create(model));
    EXPECT_EQ(outcome([&] { derived.checkCompatible<Shape>(); }), "");
    // The element is a Circle, but a value typed Shape does not promise one, so the narrower read
    // is refused.
    EXPECT_EQ(outcome([&] { derived.checkCompatible<Circle>(); }), "CannotCastIncompatibleTypes(valuestest.Shape)");
}

// makeSingleValue tests the value it has built against its C++ type and raises on a mismatch. The
// reference count of the String type shows whether the abandoned value was destroyed: a leaked one
// would still hold its reference to the type.
TEST(TypedValue, ABuiltValueThatFailsItsTestIsFreed) {
    const std::uint32_t references = pkg().string->getRefCount();
    EXPECT_EQ(outcome([] { orv::internal::makeSingleValue<double>(pkg().string, 1.0); }),
              "CannotCastIncompatibleTypes(String)");
    EXPECT_EQ(pkg().string->getRefCount(), references);
}

// ---- Value functions -------------------------------------------------------------------------------

template <class X>
bool same(const X& a, const X& b) {
    // Copies give two distinct addresses even if the caller passes one object twice, so a true
    // result comes from the contents.
    X left = a;
    X right = b;
    return orv::Value::genericComparator<X>(&left, &right);
}

TEST(ValueFunctions, ComparatorsCompareValuesAndAbsentPayloads) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Doubles follow the rules of ==, not their bits: the two zeros are equal although their sign
    // bits differ, and a NaN differs from another NaN with the same bits.
    EXPECT_TRUE(same(0.0, -0.0));
    EXPECT_FALSE(same(nan, nan));
    EXPECT_FALSE(same(1.0, 2.0));
    EXPECT_TRUE(same(true, true));
    EXPECT_FALSE(same(true, false));
    EXPECT_TRUE(same<unsigned long>(7, 7));
    EXPECT_TRUE(same<std::u16string>(u"PLUS_X", u"PLUS_X"));
    // Text is compared exactly, with no trimming of the trailing space.
    EXPECT_FALSE(same<std::u16string>(u"PLUS_X", u"PLUS_X "));
    // Order is part of a sequence's value. A std::set sorts its entries, so the order they were
    // written in has no effect on the comparison further down.
    EXPECT_TRUE(same(Sources{Source::GeometricFeature, Source::ReferenceFrame},
                     Sources{Source::GeometricFeature, Source::ReferenceFrame}));
    EXPECT_FALSE(same(Sources{Source::GeometricFeature, Source::ReferenceFrame},
                      Sources{Source::ReferenceFrame, Source::GeometricFeature}));
    EXPECT_TRUE(same(SourceSet{Source::GeometricFeature, Source::ReferenceFrame},
                     SourceSet{Source::ReferenceFrame, Source::GeometricFeature}));

    // A null pointer means no payload. Two absent payloads are equal, and an absent one differs
    // from a present one on either side. The cloner and the deleter must accept null as well.
    double present = 1.0;
    EXPECT_TRUE(orv::Value::genericComparator<double>(nullptr, nullptr));
    EXPECT_FALSE(orv::Value::genericComparator<double>(&present, nullptr));
    EXPECT_FALSE(orv::Value::genericComparator<double>(nullptr, &present));
    EXPECT_EQ(orv::Value::genericCloner<std::u16string>(nullptr), nullptr);
    orv::Value::genericDeleter<Sources>(nullptr);
    EXPECT_EQ(orv::Value::genericHasher<std::u16string>(nullptr), 0u) << "no payload hashes as 0, without reading";
}

TEST(ValueFunctions, ElementCellsHoldTheirOwnReferenceAndCompareByIdentity) {
    const orv::Model model = newModel();
    const Shape first = Shape::create(model);
    const Shape second = Shape::create(model);
    const std::uint32_t references = first.get()->getRefCount();

    Shape cell = first;
    void* clone = orv::Value::genericCloner<Shape>(&cell);
    // One reference is held by cell and one by the clone, beyond the one that first had at the
    // start.
    EXPECT_EQ(first.get()->getRefCount(), references + 2);
    EXPECT_TRUE(orv::Value::genericComparator<Shape>(&cell, clone));
    Shape other = second;
    EXPECT_FALSE(orv::Value::genericComparator<Shape>(&cell, &other)) << "two elements without identity differ";
    // Equal hashes for unequal elements are allowed: without a uuid there is nothing to tell the
    // two apart by, and the comparator has the last word.
    EXPECT_EQ(orv::Value::genericHasher<Shape>(&cell), orv::Value::genericHasher<Shape>(&other));
    // Deleting the clone gives back its reference and leaves the one in cell.
    orv::Value::genericDeleter<Shape>(clone);
    EXPECT_EQ(first.get()->getRefCount(), references + 1);

    // A cell whose handle is empty is not the same as a missing cell: the functions get a valid
    // pointer here and must cope with the null element inside it.
    Shape empty;
    void* emptyClone = orv::Value::genericCloner<Shape>(&empty);
    EXPECT_TRUE(orv::Value::genericComparator<Shape>(&empty, emptyClone));
    EXPECT_EQ(orv::Value::genericHasher<Shape>(&empty), 0u);
    orv::Value::genericDeleter<Shape>(emptyClone);
}

/// A single value of `type` as a host may build one: its own cell from `new`, the library's functions.
template <class X>
orv::Value hostValue(const orv::meta::Type& type, X* cell) {
    orv::Value value = bare(type, orv::Value::SINGLE);
    // From here on the value owns the cell and frees it through the deleter, so the caller must
    // not delete it too.
    value.payload = cell;
    // The functions see the payload without its type, so all four must be made for the same X as
    // the cell.
    value.deleter = &orv::Value::genericDeleter<X>;
    value.cloner = &orv::Value::genericCloner<X>;
    value.comparator = &orv::Value::genericComparator<X>;
    value.hasher = &orv::Value::genericHasher<X>;
    return value;
}

/// Frees a host's cell of X through its value's deleter, then asks the thread's pool for a 16-byte
/// block (a change record): the pool must not hand out the host's smaller block.
template <class X>
void expectHostCellFreedAsMadeWithNew(const orv::meta::Type& type, X content) {
    // Primes the pool, so that a block of this size lies ready and a recycling pool has a known
    // next block before the host's cell is made.
    void* const next = orv::detail::allocateStorageBlock(16);
    orv::detail::releaseStorageBlock(next, 16); // the block the pool hands out next, where it recycles
    X* const cell = new X(content);
    {
        // Both values must end within this block, because the cell has to be freed before the pool
        // is asked again.
        const orv::Value value = hostValue(type, cell);
        const orv::Value copy = value;
        EXPECT_EQ(copy.getValue<X>(), content);
        // The cloner returns an untyped pointer, and delete needs the real type.
        delete static_cast<X*>(orv::Value::genericCloner<X>(cell)); // a clone is a `new X` for a host too
    }
    // If the deleter had put the cell into the pool, this request could get it back, and writing
    // 16 bytes would run past the end of an 8-byte double.
    void* const record = orv::detail::allocateStorageBlock(16);
    // The cell is already freed, so its address is compared and its content is left alone.
    EXPECT_NE(record, cell) << "a cell of " << sizeof(X) << " bytes handed out as a block of 16";
    orv::detail::releaseStorageBlock(record, 16);
}

// The three payload types are all smaller than the 16 bytes asked for, which the comparison
// depends on. The type is written out because a literal such as 7 would otherwise be deduced as
// int.
TEST(ValueFunctions, DeletersFreeCellsAHostMadeWithNew) {
    expectHostCellFreedAsMadeWithNew<double>(pkg().real, 2.5);
    expectHostCellFreedAsMadeWithNew<bool>(pkg().boolean, true);
    expectHostCellFreedAsMadeWithNew<unsigned long>(pkg().uinteger64, 7);
}

template <class X>
unsigned long hashOf(X value) {
    // Taking the argument by value gives literals and temporaries an address to hash from.
    return orv::Value::genericHasher<X>(&value);
}

struct HashCase {
    const char* what;
    unsigned long hash;
    unsigned long expected;
};

TEST(ValueFunctions, HashesMatchTheirKnownAnswers) {
    // Known answers computed apart from this code, with the standard library's std::hash and an
    // independent implementation of the byte hash and the combine step.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Some rows belong together. The two zeros compare equal, so they must share a hash. A
    // sequence holding just the value 0 does not hash like an empty one. The sequences 0, 2 and 2,
    // 0 differ, while a set made from 2, 0 is walked in sorted order and so equals the sequence 0,
    // 2. Empty text has a hash other than 0, unlike an absent text payload.
    const HashCase cases[] = {
        {"0.0", hashOf(0.0), 0},
        {"-0.0", hashOf(-0.0), 0},
        {"1.0", hashOf(1.0), 0x7461a4504ece7b9bUL},
        {"-1.5", hashOf(-1.5), 0xd9e0e6a830e9c1bdUL},
        {"pi", hashOf(3.141592653589793), 0xc3f18d7814c81d57UL},
        {"quiet NaN, by its bits", hashOf(nan), 0xee94384a2e9ef73aUL},
        {"infinity", hashOf(std::numeric_limits<double>::infinity()), 0x2edf08e512cc6b60UL},
        {"false", hashOf(false), 0},
        {"true", hashOf(true), 1},
        {"an unsigned long is its own hash", hashOf<unsigned long>(0xdeadbeefUL), 0xdeadbeefUL},
        {"empty text", hashOf<std::u16string>(u""), 0x553e93901e462a6eUL},
        {"one code unit (2 bytes)", hashOf<std::u16string>(u"a"), 0x56d17a82022d767fUL},
        {"six code units (one word and 4 bytes)", hashOf<std::u16string>(u"PLUS_X"), 0x695b405d821a2007UL},
        {"25 code units (6 words and 2 bytes)", hashOf<std::u16string>(u"kel_gui_scenegraph.Source"),
         0xdb9d11646f95e44eUL},
        {"a surrogate pair", hashOf<std::u16string>(u"\u00e9\U0001F600"), 0x48521fdb726291dfUL},
        {"no values", hashOf(Sources{}), 0},
        {"no values in a set", hashOf(SourceSet{}), 0},
        {"value 0", hashOf(Sources{Source::ReferenceFrame}), 0xe6546b64UL},
        {"2, 0, 2", hashOf(Sources{Source::GeometricFeature, Source::ReferenceFrame, Source::GeometricFeature}),
         0x28b79e66eb842f6cUL},
        {"-1, sign-extended", hashOf(Sources{static_cast<Source>(-1)}), 0x0e94074ef0199f19UL},
        {"0, 2", hashOf(Sources{Source::ReferenceFrame, Source::GeometricFeature}), 0x82dd87c0404c7690UL},
        {"2, 0", hashOf(Sources{Source::GeometricFeature, Source::ReferenceFrame}), 0x0faae3bd75cf61f0UL},
        {"a set made from 2, 0 hashes as 0, 2", hashOf(SourceSet{Source::GeometricFeature, Source::ReferenceFrame}),
         0x82dd87c0404c7690UL},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(c.hash, c.expected) << c.what;
    }

    const orv::Model model = newModel();
    // A fixed uuid keeps the result the same from run to run.
    const boost::uuids::uuid uuid = boost::uuids::string_generator()("0a1b2c3d-4e5f-4061-8273-948596a7b8c9");
    // An element with a uuid hashes as that uuid alone, so its class and model add nothing to the
    // result.
    EXPECT_EQ(hashOf(Shape::create(model, uuid)), orv::services::hashers::ORVHasher()(uuid));
}

// ---- Extractor -------------------------------------------------------------------------------------

TEST(Extractor, SplitsACollectionIntoSingleValuesOfItsType) {
    const orv::Value set = orv::internal::makeUnmanagedCollectionValue(pkg().source, SourceSet{Source::GeometricFeature,
                                                                                               Source::ReferenceFrame});
    // The extractor is a plain function pointer that knows no owner, so the value has to be passed
    // to it again.
    const std::vector<orv::Value> singles = set.extractor(set);
    // The values come out in the set's sorted order, although GeometricFeature, number 2, was
    // written first.
    EXPECT_EQ(numbersOf(singles), "0,2");
    for (const orv::Value& single : singles) {
        EXPECT_EQ(single.type.get(), pkg().source.get());
        EXPECT_EQ(single.kind, orv::Value::SINGLE);
        // A single value has nothing left to split.
        EXPECT_EQ(single.extractor, nullptr);
        // The cell of each part is an unsigned long, not a Source, so its functions must be those
        // of unsigned long, as for enumeration values built singly.
        EXPECT_EQ(single.cloner, &orv::Value::genericCloner<unsigned long>);
    }

    const orv::Value sequence =
        orv::internal::makeUnmanagedCollectionValue(pkg().source, Sources{static_cast<Source>(-1)});
    // The negative number survives the way into the wider cell and back.
    EXPECT_EQ(numbersOf(sequence.extractor(sequence)), "-1");
}

TEST(Extractor, WithoutPayloadGivesNoValues) {
    const orv::Value empty = bare(pkg().source, orv::Value::SEQUENCE, false);
    // Called directly, because a value from bare() has no extractor set.
    EXPECT_TRUE(orv::Value::typeMapperBasedExtractor<Sources>(empty).empty());
    EXPECT_TRUE(orv::Value::typeMapperBasedExtractor<SourceSet>(empty).empty());
}

TEST(Extractor, ACollectionOfAnotherTypeIsRefusedAtItsFirstValue) {
    orv::Value wrong = orv::internal::makeUnmanagedCollectionValue(pkg().source, Sources{Source::ReferenceFrame,
                                                                                         Source::ReferenceFrame});
    // Changing the type after building leaves a payload of Source values under the name of another
    // enumeration.
    wrong.type = pkg().directedAxis;
    // The error carries the collection's present type, DirectedAxis, and the exception means that
    // the caller gets no partial list.
    EXPECT_EQ(outcome([&] { orv::Value::typeMapperBasedExtractor<Sources>(wrong); }),
              "CannotCastIncompatibleTypes(valuestest.DirectedAxis)");
}

} // namespace
