// ReflectiveOperations.cpp - reflective writes and reads, what the input decides of their outcome,
// and what a taken write leaves behind.
#include "Session.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kel::fuzz::model {

namespace {

/// The elements a value hands to a many-valued write, as the framework reads them: none, the
/// element of a single value, or the entries of an element collection.
std::vector<orv::ModelElement> elementsOfValue(const HostileValue& made)
{
    const orv::Value& value = made.value;
    if (value.kind == orv::Value::SINGLE) {
        return value.payload ? std::vector<orv::ModelElement>{made.element} : std::vector<orv::ModelElement>{};
    }
    if ((value.kind == orv::Value::SEQUENCE || value.kind == orv::Value::SET) && value.payload && !value.deleter) {
        if (const auto* source = dynamic_cast<const orv::ReferenceCollection*>(
                static_cast<const orv::AbstractOwnedCollection*>(value.payload))) {
            return source->getAllValuesAndProxies();
        }
    }
    return {};
}

} // namespace

Expectation Session::expectWrite(const orv::ModelElement& owner, const orv::meta::Property& property,
                                 const HostileValue& made) const
{
    const orv::Value& value = made.value;
    if (!isOwnProperty(owner->getMetaClass(), property)) {
        return Expectation::refuse("a property of another class");
    }
    const bool live = owner->isValid();
    if (!property->isMany() && isAttribute(property)) {
        if (value.kind != orv::Value::SINGLE || value.type.get() != property->getTypeImpl()) {
            return Expectation::refuse("a value of another type");
        }
        if (owner->isProxy()) {
            return Expectation::refuse("the owner is a proxy");
        }
        return live ? Expectation::take("a value of the attribute's type") : Expectation{};
    }
    if (!property->isMany()) {
        const auto* tagClass = dynamic_cast<const orv::meta::ClassImpl*>(value.type.get());
        if (value.kind > orv::Value::SINGLE || !tagClass || !tagClass->isKindOf(property->getTypeImpl())) {
            return Expectation::refuse("a value whose type is not the containment's class");
        }
        const orv::ModelElement child = value.payload ? made.element : orv::ModelElement();
        if (child.get() && !isKindOf(*child, property->getTypeImpl())) {
            return Expectation::refuse("an element of another class, " + classNameOf(*child));
        }
        if (owner->isProxy()) {
            return Expectation::refuse("the owner is a proxy");
        }
        if (child.get() && !child->isValid()) {
            return Expectation::refuse("a destroyed element");
        }
        if (const auto entry = entering(owner, child, property->getTypeImpl())) {
            return *entry;
        }
        return live && (!child.get() || !child->isProxy()) ? Expectation::take("an element the containment may hold")
                                                           : Expectation{};
    }
    if (!property->isContainment()) {
        return Expectation{}; // Face.indices: the framework copies from a collection of its kind only
    }
    const bool fromCollection =
        (value.kind == orv::Value::SEQUENCE || value.kind == orv::Value::SET) && value.payload && !value.deleter;
    if (value.kind == orv::Value::SINGLE && !dynamic_cast<const orv::meta::ClassImpl*>(value.type.get())) {
        return Expectation::refuse("a single value that is no element");
    }
    if (fromCollection && !dynamic_cast<const orv::ReferenceCollection*>(
                              static_cast<const orv::AbstractOwnedCollection*>(value.payload))) {
        return Expectation::refuse("a collection of values");
    }
    for (const orv::ModelElement& element : elementsOfValue(made)) {
        if (const auto entry = entering(owner, element, property->getTypeImpl())) {
            return *entry;
        }
    }
    return Expectation{};
}

void Session::requireWritten(const orv::ModelElement& owner, const orv::meta::Property& property,
                             const HostileValue& made, const std::vector<orv::ModelElement>& entering, bool ontoItself,
                             const std::string& what)
{
    if (!owner->isValid()) {
        return;
    }
    const orv::Value& written = made.value;
    const orv::Value stored = owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY);
    if (!property->isMany() && isAttribute(property)) {
        KEL_FUZZ_REQUIRE(stored.payload != nullptr, what + " reads back without a cell");
        switch (cellKindOf(property->getTypeImpl())) {
        case CellKind::real: {
            const double expected = written.payload ? *static_cast<const double*>(written.payload) : 0.0;
            const double back = *static_cast<const double*>(stored.payload);
            KEL_FUZZ_REQUIRE(back == expected || (back != back && expected != expected),
                             what + " reads back " + std::to_string(back));
            break;
        }
        case CellKind::boolean: {
            const bool expected = written.payload && *static_cast<const bool*>(written.payload);
            KEL_FUZZ_REQUIRE(*static_cast<const bool*>(stored.payload) == expected, what + " reads back otherwise");
            break;
        }
        case CellKind::text: {
            const std::u16string expected =
                written.payload ? *static_cast<const std::u16string*>(written.payload) : std::u16string();
            KEL_FUZZ_REQUIRE(*static_cast<const std::u16string*>(stored.payload) == expected,
                             what + " reads back otherwise");
            break;
        }
        default: {
            // An enumeration keeps the low 32 bits of the cell, read back sign-extended.
            const unsigned long cell = written.payload ? *static_cast<const unsigned long*>(written.payload) : 0;
            const auto expected =
                static_cast<unsigned long>(static_cast<std::int64_t>(static_cast<std::int32_t>(cell)));
            KEL_FUZZ_REQUIRE(*static_cast<const unsigned long*>(stored.payload) == expected,
                             what + " reads back " +
                                 std::to_string(*static_cast<const unsigned long*>(stored.payload)));
            break;
        }
        }
        return;
    }
    if (!property->isContainment()) {
        return;
    }
    const std::vector<orv::ModelElement> children = storedChildren(owner, property);
    if (!property->isMany()) {
        // A stored proxy that stands for the element written already held it: nothing changed.
        const orv::ModelElement expected = written.payload ? made.element : orv::ModelElement();
        const orv::ModelElement stored = children.empty() ? orv::ModelElement() : children.front();
        const bool standsFor = stored.get() && stored->isProxy() && owner->getModelImpl() &&
                               owner->getModelImpl()->resolveProxy(owner.get(), stored).get() == expected.get();
        KEL_FUZZ_REQUIRE(stored.get() == expected.get() || standsFor,
                         what + " stores another element than the one written");
        return;
    }
    if (ontoItself) {
        return; // a collection written onto itself stays as it is
    }
    std::vector<const Impl*> expected;
    for (const orv::ModelElement& element : entering) {
        if (element) {
            expected.push_back(element.get());
        }
    }
    std::vector<const Impl*> held;
    for (const orv::ModelElement& child : children) {
        held.push_back(child.get());
    }
    KEL_FUZZ_REQUIRE(held == expected, what + " holds " + std::to_string(held.size()) + " entries, not the " +
                                           std::to_string(expected.size()) + " written");
}

void Session::accessReflectively(const char* verb, Reflective operation)
{
    const orv::ModelElement owner = pickElement();
    if (!owner.get()) {
        return;
    }
    const orv::meta::Property property = pickProperty(owner->getMetaClass());
    const std::size_t tag = mInput.below(tags.size());
    if (!property.get()) {
        return;
    }
    const std::string what =
        std::string(verb) + " " + describe(property) + " of a " + classNameOf(*owner) + " under " + tagNames[tag];
    (this->*operation)(owner, property, *tags[tag], what);
}

void Session::writeReflectively(const orv::ModelElement& owner, const orv::meta::Property& property, const Tag& tag,
                                const std::string& what)
{
    const HostileValue made = mValues.forProperty(property);
    const Expectation expected = expectWrite(owner, property, made);
    const std::vector<orv::ModelElement> entering = elementsOfValue(made);
    const bool ontoItself = property->isMany() && isOwnProperty(owner->getMetaClass(), property) &&
                            made.value.payload && !made.value.deleter &&
                            owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY).payload == made.value.payload;
    const auto refusal = tryTo(what, [&] { owner->setPropertyValue(property, made.value, tag); });
    requireOutcome(expected, refusal, what);
    if (refusal) {
        requireUnchanged(what, *refusal);
        return;
    }
    requireWritten(owner, property, made, entering, ontoItself, what);
}

void Session::readReflectively(const orv::ModelElement& owner, const orv::meta::Property& property, const Tag& tag,
                               const std::string& what)
{
    const bool own = isOwnProperty(owner->getMetaClass(), property);
    const Expectation expected = own ? (owner->isValid() ? Expectation::take("an own property") : Expectation{})
                                     : Expectation::refuse("a property of another class");
    requireOutcome(expected, tryTo(what, [&] { (void)owner->hasPropertyValue(property, tag); }), what);
    orv::Value value;
    const auto refusal = tryTo(what, [&] { value = owner->getPropertyValue(property, tag); });
    requireOutcome(expected, refusal, what);
    if (refusal) {
        requireUnchanged(what, *refusal);
        return;
    }
    if (property->isMany()) {
        KEL_FUZZ_REQUIRE(value.kind == orv::Value::SEQUENCE && value.payload && !value.deleter,
                         what + " gives no live sequence");
        return;
    }
    KEL_FUZZ_REQUIRE(value.kind == orv::Value::SINGLE && value.payload, what + " gives no single value");
    if (isAttribute(property)) {
        KEL_FUZZ_REQUIRE(value.type.get() == property->getTypeImpl(), what + " gives a value of another type");
        return;
    }
    const orv::ModelElement& child = *static_cast<const orv::ModelElement*>(value.payload);
    if (child) {
        KEL_FUZZ_REQUIRE(value.type.get() == child->getMetaClass().get() && isKindOf(*child, property->getTypeImpl()),
                         what + " gives a " + classNameOf(*child) + " typed " +
                             (value.type.get() ? narrow(value.type->getQualifiedName()) : std::string("nothing")));
    } else {
        KEL_FUZZ_REQUIRE(value.type.get() == property->getTypeImpl(), what + " gives an empty value of another type");
    }
}

} // namespace kel::fuzz::model
