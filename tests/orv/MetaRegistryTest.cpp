// MetaRegistryTest.cpp - the registry: standard types, look-ups, registration, its failure and
// retry, replacement of a registered package, serialisers and type questions.
#include "Expect.hpp"

#include <orv/ReportException.hpp>
#include <orv/detail/TypeQueries.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/PrimitiveType.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <mutex>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;
using orv::meta::MetaRegistry;

namespace {

// Tests the metamodel registry, the property serialiser registry and the writers of model
// serialisers. All three are shared by every test in the process, so a test that changes them
// either undoes the change or, like `FlakyPackage`, replaces what an earlier one left.
// `FlakyPackage` performs a complete package registration that can be made to throw just before
// its commit; the tests then look up types, names and the root package to see what remained. The
// serialiser tests register a writer, use it and take it away again.
MetaRegistry& registry() { return *MetaRegistry::getInstance(); }

/// A serialiser that only has to exist.
class NamingSerializer final : public orv::meta::PropertySerializer {
public:
    // The fixed text lets a test recognise that this object answered; the other members return
    // empty values.
    std::u16string serializeValue(const orv::Value&) const override { return u"name"; }
    orv::Value parseValue(const std::u16string&, const orv::meta::Type&) const override { return {}; }
    orv::Value parseOptionalValue(const std::u16string&, const orv::meta::Type&) const override { return {}; }
    orv::Value createEmptyOptionalValue(const orv::meta::Type&) const override { return {}; }
    orv::Value createDefaultValue(const orv::meta::Type&) const override { return {}; }
    orv::Value combineAsUnmanagedSequenceValue(const orv::meta::Type&, const std::vector<orv::Value>&) const override {
        return {};
    }
    orv::Value combineAsUnmanagedSetValue(const orv::meta::Type&, const std::vector<orv::Value>&) const override {
        return {};
    }
};

constexpr char16_t FLAKY_URI[] = u"http://orv.test/flaky";
// The same for every registration, so that a new `FlakyPackage` finds the root of an earlier one,
// and the failure test can check that none is left.
constexpr const char* FLAKY_ROOT_UUID = "f1a40000-0000-4000-8000-000000000000";

/// A meta-package registered as a generated one is (registry lock, thaw, registration
/// transaction), which can be made to fail after it has changed every table once.
class FlakyPackage : public orv::meta::AbstractMetaPackage {
public:
    // With `fail` set the constructor throws, so no object results and only the registry can show
    // what happened.
    explicit FlakyPackage(bool fail) { registerAll(fail); }

    // These handles do not keep the package registered: once another `FlakyPackage` replaces it,
    // they refer to destroyed elements and test false.
    orv::meta::Package root;
    orv::meta::Class widget;
    orv::meta::Enum colour;

private:
    void registerAll(bool fail) {
        MetaRegistry& reg = registry();
        std::lock_guard lock(reg.getMutex());
        const orv::Model model = reg.getModel();
        // The locals are undone in reverse order. When the failure is thrown, the transaction ends
        // first, then the thaw, then the lock, so the model is still thawed and the mutex still
        // held while the changes are taken back.
        const orv::Model::Thawer thawed = reg.getFreezer().thaw();
        const boost::uuids::uuid rootUuid = uuidOf(FLAKY_ROOT_UUID);
        // The root's uuid is about to be used again, so an earlier package with it has to go
        // first. Its removal is committed separately, before the new registration begins.
        if (orv::ModelElement found = model->findElement(rootUuid, orv::FindElementBehavior::IncludeConstellation)) {
            orv::Transaction replacing = model->beginTransaction(true);
            // Comes before `destroy`, because the URI is read from the element being removed.
            reg.unregisterRootPackage(orv::meta::Package::cast(found)->getUri());
            found->destroy();
            replacing.commit();
        }
        // Model objects and table entries made from here on stay only if the commit below is
        // reached.
        orv::Transaction transaction = model->beginTransaction(true);
        root = orv::meta::Package::create(model, rootUuid);
        root->setName(u"");
        root->setUri(FLAKY_URI);
        const orv::meta::Package flaky = createPackage(u"flaky", std::u16string(FLAKY_URI) + u"/flaky");
        widget = createClass(u"Widget", "flaky.Widget", false, "f1a40000-0000-4000-8000-000000000001");
        const orv::meta::Property size =
            createProperty(u"size", orv::ValueFlags::Single, false, "f1a40000-0000-4000-8000-000000000002");
        colour = createEnum(u"Colour", "f1a40000-0000-4000-8000-000000000003");
        // Both pairs deduce to the same type, pointer and int, although the literals differ in
        // length; the braced list needs that to be iterable.
        for (const auto& [name, value] : {std::pair{u"Red", 0}, std::pair{u"Green", 1}}) {
            // The uuid follows from the value: Red (0) gets the one ending in 4, Green (1) the one
            // ending in 5. A third literal would need its own uuid here, since every value other
            // than 0 gets Green's.
            const orv::meta::EnumLiteral literal =
                createEnumLiteral(name, value,
                                  value == 0 ? "f1a40000-0000-4000-8000-000000000004"
                                             : "f1a40000-0000-4000-8000-000000000005");
            literal->setParentEnum(colour);
        }
        flaky->setParentPackage(root);
        widget->setOwningPackage(flaky);
        widget->setSuperclass(orv::ModelElement::metaClass());
        size->setOwningType(widget);
        // The property is typed by the package's own enumeration, so `colour` must have been
        // created by now.
        size->setType(colour);
        setPropertyIndex(size, 1);
        colour->setOwningPackage(flaky);
        reg.registerType(widget, nullptr, nullptr);
        // The class is registered under a `::` name and a dotted name; the tests look it up by
        // both.
        reg.registerTypeNames(widget, "flaky::Widget", "flaky.Widget", "");
        reg.registerType(colour, nullptr, nullptr);
        reg.registerTypeNames(colour, "flaky::Colour", "", "");
        orv::meta::PropertySerializerRegistry::getInstance()->registerPropertySerializer(
            colour, std::make_unique<NamingSerializer>(), "");
        // Placed after the type, name and serialiser registrations but before the commit, so that
        // there is something to undo in each.
        if (fail) {
            orv::reportException(orv::messages::NoSuchType(u"UInteger64"));
        }
        transaction.commit();
        // Done after the commit, so the registry lists the root only once its contents are final.
        reg.registerRootPackage(root);
    }
};

TEST(MetaRegistry, StandardTypesAreRegisteredFromTheStart) {
    for (const char16_t* name : {u"Real", u"String", u"Boolean", u"UInteger64", u"Integer"}) {
        const orv::meta::PrimitiveType primitive = registry().getPrimitiveType(name);
        ASSERT_TRUE(primitive);
        EXPECT_EQ(primitive->getQualifiedName(), name);
        // Pointers are compared, as both look-ups must give the same object and not merely types
        // of equal name.
        EXPECT_EQ(orv::meta::internal::getPrimitiveTypeFromMetaRegistry(name).get(), primitive.get());
    }
    // An unknown name gives an empty handle; it does not raise.
    EXPECT_FALSE(registry().getType(u"NoSuchName"));
    EXPECT_FALSE(registry().getPrimitiveType(u"orv.ModelElement"));
}

TEST(MetaRegistry, ClassIsFoundByBothTypeNamesWithItsPropertiesAndFactories) {
    pkg(); // the tests' metamodel registers on first use
    // The dotted name goes in as narrow text and the `::` name as UTF-16, so both overloads are
    // covered along with both names.
    const orv::meta::Type dotted = registry().getType(std::string_view("orvtest.Node"));
    const orv::meta::Type native = registry().getType(u"orvtest::Node");
    ASSERT_TRUE(dotted);
    EXPECT_EQ(dotted.get(), native.get());
    EXPECT_EQ(dotted.get(), Node::metaClass().get());
    const orv::meta::Class node = orv::meta::Class::cast(dotted);
    EXPECT_TRUE(node->isKindOf(orv::ModelElement::metaClass()));
    EXPECT_FALSE(node->isKindOf(Tag::metaClass()));
    // Has to follow the tests' metamodel: adding a property to Node changes this count.
    EXPECT_EQ(node->getPropertyCount(), 4u);
    EXPECT_EQ(node->getPropertyByName(u"refs").get(), pkg().refs.get());
    EXPECT_TRUE(pkg().children->isContainment());
    EXPECT_FALSE(pkg().children->isUnique());
    EXPECT_TRUE(pkg().refs->forbidsCrossModelAssociation());
    EXPECT_EQ(registry().getRootPackage(TEST_PACKAGE_URI).get(), pkg().package.get());
    EXPECT_TRUE(orv::meta::Class::metaClass()->isKindOf(orv::meta::Type::metaClass()));
    // The metamodel describes itself: a class such as Node is an element whose own metaclass is
    // Class.
    EXPECT_EQ(node->getMetaClass().get(), orv::meta::Class::metaClass().get());

    orv::Model model = newModel();
    Node owner = Node::create(model);
    const auto collection = registry().createCollection(owner, pkg().children);
    // The caller gets a general collection; the cast shows that the registry chose the sequence
    // type made for Node.
    EXPECT_NE(dynamic_cast<NodeSequence*>(collection.get()), nullptr);
    EXPECT_EQ(collection->getOwner(), owner.get());
    EXPECT_NE(dynamic_cast<Node::Builder*>(registry().createBuilder(node, model).get()), nullptr);
    // Asking for a builder of a type that has none raises an error instead of returning null.
    EXPECT_EQ(frameworkErrorOf([&] { registry().createBuilder(Tag::metaClass(), model); }), Kind::UnsupportedOperation);
}

TEST(MetaRegistry, FailedRegistrationLeavesTheTablesAsTheyWereAndARetryWorks) {
    orv::meta::Class firstWidget;
    try {
        // Another test may have left the package registered. The constructor removes it, in a
        // transaction of its own, before it fails, so the checks below do not depend on the order
        // of the tests.
        FlakyPackage failing(true);
        FAIL() << "the registration did not fail";
    } catch (const std::exception& error) {
        ASSERT_NE(basvik::core::except::messageOf(error), nullptr);
        EXPECT_EQ(basvik::core::except::messageOf(error)->key(), "NoSuchType");
    }
    EXPECT_FALSE(registry().getType(u"flaky.Widget"));
    EXPECT_FALSE(registry().getType(u"flaky::Widget"));
    EXPECT_FALSE(registry().getType(u"flaky::Colour"));
    EXPECT_FALSE(registry().getRootPackage(FLAKY_URI));
    EXPECT_FALSE(registry().getModel()->findElement(uuidOf(FLAKY_ROOT_UUID)));
    // Unwinding must also have ended the thaw, or the metamodel would stay open to changes.
    EXPECT_TRUE(registry().getFreezer().isFrozen());

    const FlakyPackage retried(false);
    EXPECT_EQ(registry().getType(u"flaky::Widget").get(), retried.widget.get());
    EXPECT_EQ(registry().getRootPackage(FLAKY_URI).get(), retried.root.get());
    EXPECT_NE(orv::meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(retried.colour, ""), nullptr);
    EXPECT_EQ(retried.widget->getQualifiedName(), u"flaky.Widget");
    EXPECT_EQ(retried.colour->getQualifiedName(), u"flaky.Colour");

    // Registering again replaces the earlier package, which is destroyed with its types.
    const FlakyPackage replacing(false);
    // The handle itself is still there, but its element was destroyed with the replaced package.
    EXPECT_FALSE(retried.widget);
    EXPECT_FALSE(retried.colour);
    EXPECT_EQ(registry().getType(u"flaky.Widget").get(), replacing.widget.get());
    // The destroyed type still works as a look-up key, and shows that its serialiser entry went
    // with it.
    EXPECT_EQ(orv::meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(retried.colour, ""), nullptr);
}

TEST(MetaRegistry, EnumerationLiteralsByNameValueAndPublicId) {
    // Registers its own copy, so the test needs nothing from the ones before it.
    const FlakyPackage registered(false);
    const orv::meta::Enum& colour = registered.colour;
    EXPECT_TRUE(orv::internal::isEnumType(colour));
    EXPECT_FALSE(orv::internal::isEnumType(Node::metaClass()));
    // An empty type handle is answered with false, not with an error.
    EXPECT_FALSE(orv::internal::isEnumType(orv::meta::Type()));
    EXPECT_EQ(colour->getLiterals().size(), 2u);
    EXPECT_EQ(colour->getLiterals()[u"Green"]->getValue(), 1);
    // Names are case-sensitive, and a missing one gives an empty handle.
    EXPECT_FALSE(colour->getLiterals()[u"green"]);
    EXPECT_EQ(colour->getLiterals().size(), 2u); // look-ups never insert
    EXPECT_EQ(colour->getLiteralByValue(0)->getName(), u"Red");
    EXPECT_FALSE(colour->getLiteralByPublicId(u"Red")); // no fallback to the name
    EXPECT_EQ(colour->getLiteralByName(u"Red")->getParentEnum().get(), colour.get());
}

TEST(MetaRegistry, MetamodelObjectsChangeOnlyWhileTheRegistryIsThawed) {
    // No thaw is held here, so the setter raises and the name stays as it was.
    EXPECT_EQ(frameworkErrorOf([] { pkg().node->setName(u"Renamed"); }), Kind::ModelFrozen);
    EXPECT_EQ(pkg().node->getName(), u"Node");
}

TEST(MetaRegistry, StandardTypeCacheIsFilledOnce) {
    orv::meta::CachedType cache;
    EXPECT_FALSE(cache);
    cache = registry().getType(u"Real");
    // The cache is already filled with Real, so this assignment has no effect; the first type
    // stored wins.
    cache = registry().getType(u"String");
    EXPECT_EQ(cache.get(), registry().getType(u"Real").get());
}

TEST(MetaRegistry, PropertySerializersAreOwnedAndReplacedByTypeAndKey) {
    auto* serializers = orv::meta::PropertySerializerRegistry::getInstance();
    const orv::meta::Type real = registry().getType(u"Real");
    serializers->registerPropertySerializer(real, std::make_unique<NamingSerializer>(), "test");
    orv::meta::PropertySerializer* first = serializers->getPropertySerializer(real, "test");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->serializeValue(orv::Value()), u"name");
    EXPECT_EQ(serializers->getPropertySerializer(real, "other"), nullptr);
    // Same type and key, so this replaces the first serialiser. The registry owns its serialisers,
    // so `first` must not be used from here on.
    serializers->registerPropertySerializer(real, std::make_unique<NamingSerializer>(), "test");
    EXPECT_NE(serializers->getPropertySerializer(real, "test"), nullptr);
    // Takes only the type and no key; it also keeps the test's entry from reaching later tests.
    serializers->unregisterPropertySerializers(real);
    EXPECT_EQ(serializers->getPropertySerializer(real, "test"), nullptr);
}

/// A serializer type of the tests' own, which has no built-in writer.
class CountingSerializer final : public orv::io::Serializer {
public:
    // Writers are registered under this name, so it must differ from that of any serialiser with a
    // built-in writer.
    const char* getFullyQualifiedTobsTypeName() const override { return "orvtest.CountingSerializer"; }
};

// The output is the element count in decimal, so a model without elements gives "0", which is
// easily told from real serialised text.
void writeElementCount(const orv::io::Serializer&, const orv::Model& written, orv::io::SerializationOutput& out) {
    out.write(std::to_string(written->getElementCount()));
}

TEST(Serializer, SerialisingFailsClearlyUntilAWriterIsRegistered) {
    orv::Model model = newModel();
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    const CountingSerializer serializer;
    EXPECT_EQ(frameworkErrorOf([&] { serializer.serialize(model, output); }), Kind::UnsupportedOperation);
    orv::io::Serializer::registerWriter(serializer.getFullyQualifiedTobsTypeName(), &writeElementCount);
    serializer.serialize(model, output);
    // A null writer removes the registration; this type has no built-in one to fall back on, so
    // serialising fails again below.
    orv::io::Serializer::registerWriter(serializer.getFullyQualifiedTobsTypeName(), nullptr);
    EXPECT_EQ(text, "0");
    EXPECT_EQ(frameworkErrorOf([&] { serializer.serialize(model, output); }), Kind::UnsupportedOperation);
    // No writer is registered at this point, yet the empty handle is what gets reported: the model
    // is checked before the writer is looked up.
    EXPECT_EQ(frameworkErrorOf([&] { serializer.serialize(orv::Model(), output); }), Kind::EmptyHandle);
}

TEST(Serializer, JsonSerializerHasABuiltInWriterThatARegisteredOneReplacesForAWhile) {
    orv::Model model = newModel();
    const orv::io::JSONSerializer serializer;
    EXPECT_STREQ(serializer.getFullyQualifiedTobsTypeName(), "orv.io.JSONSerializer");
    // Each call writes into a new string, so the three results can be compared without traces of
    // an earlier one.
    const auto written = [&] {
        std::string text;
        orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
        serializer.serialize(model, output);
        return text;
    };
    const std::string builtIn = written();
    EXPECT_EQ(builtIn.front(), '{');
    orv::io::Serializer::registerWriter("orv.io.JSONSerializer", &writeElementCount);
    EXPECT_EQ(written(), "0");
    // Here the null writer brings the built-in one back; as the model has not changed, the text
    // must equal the first result exactly.
    orv::io::Serializer::registerWriter("orv.io.JSONSerializer", nullptr);
    EXPECT_EQ(written(), builtIn);
}

} // namespace
