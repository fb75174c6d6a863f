// BuilderValues.hpp - what the builder tests share: typed values to hand to setOrAdd, the
// package's property handles by name, and builders whose creation fails or that count themselves.
#pragma once

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/EnumTraits.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace sgtest {

inline orv::meta::Type typeNamed(std::string_view name) {
    return orv::meta::MetaRegistry::getInstance()->getType(name);
}

inline orv::Value realValue(double value) { return orv::internal::makeSingleValue<double>(typeNamed("Real"), value); }
inline orv::Value textValue(std::u16string value) {
    return orv::internal::makeSingleValue<std::u16string>(typeNamed("String"), std::move(value));
}
inline orv::Value booleanValue(bool value) { return orv::internal::makeSingleValue<bool>(typeNamed("Boolean"), value); }
inline orv::Value indexValue(unsigned long value) {
    return orv::internal::makeSingleValue<unsigned long>(typeNamed("UInteger64"), value);
}
template <class E>
orv::Value enumValue(E value) {
    return orv::internal::makeEnumValue(typeNamed(orv::EnumTraits<E>::qualifiedName), value);
}

/// The property of class X named `name`.
template <class X>
orv::meta::Property propertyOf(std::u16string_view name) {
    return X::metaClass()->getPropertyByName(std::u16string(name));
}

using ChildBuilder = std::unique_ptr<orv::ModelElement::Builder>;

/// What a failing builder raises: the test recognises it by type and text.
struct CreationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A builder of class X whose creation raises CreationFailed.
template <class X>
class FailingBuilder : public X::Builder {
public:
    using X::Builder::Builder;
    orv::ModelElement doCreate(bool, const boost::uuids::uuid&) override { throw CreationFailed("this child fails"); }
};

/// A builder of class X that counts the live instances of its kind.
template <class X>
class CountedBuilder : public X::Builder {
public:
    CountedBuilder() { ++live; }
    ~CountedBuilder() override { --live; }
    static inline int live = 0;
};

/// A builder of class X that hands out its values part, whose doSet, doAdd and get members the
/// builder itself keeps to its own.
template <class X>
class Probe : public X::Builder {
public:
    using X::Builder::Builder;
    typename X::Impl::BuilderImpl& values() noexcept { return *this; }
};

inline ChildBuilder vectorBuilder(double x, double y, double z) {
    auto builder = std::make_unique<kel_gui_scenegraph::Vector3::Builder>();
    builder->setOrAdd(kel_gui_scenegraph::Vector3::x().getProperty(), realValue(x));
    builder->setOrAdd(kel_gui_scenegraph::Vector3::y().getProperty(), realValue(y));
    builder->setOrAdd(kel_gui_scenegraph::Vector3::z().getProperty(), realValue(z));
    return builder;
}

/// Gives `child` to `parent` for `property` through setOrAdd.
inline void give(orv::ModelElement::Builder& parent, const orv::meta::Property& property, ChildBuilder child) {
    parent.setOrAdd(property, child);
}

} // namespace sgtest
