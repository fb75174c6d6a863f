// ElementImplBase.hpp - the behaviour of every element implementation, written once over its
// class's field bindings.
//
// X::Impl derives from ElementImplBase<X::Impl>, declares its fields with their bindings
// (FieldBinding.hpp) and names its accessors after its properties; each accessor is one line that
// hands its binding to the templates here. The virtual operations through which the framework
// reads, writes, destroys and records an element are implemented here for every class from the
// same bindings. A property handed to an operation is the class's own exactly when it is the very
// property object the meta-package holds for one of the class's bindings (an identity test, one
// per binding at most); anything else goes to the framework's operation of the same name.
//
// Derived must provide: kSchemaClass (its class's name in the schema), Fields (its bindings in
// declaration order) and a nested Storage deriving from ElementStorage<Derived>.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>
#include <kel_gui_scenegraph/detail/ElementStorage.hpp>
#include <kel_gui_scenegraph/detail/FieldBinding.hpp>

#include <orv/ChangeStorage.hpp>
#include <orv/ElementImpl.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace kel_gui_scenegraph::detail {

/// The attributes' setter parameters: numbers and Booleans by value, texts and enumerations by
/// constant reference.
template <class F>
using AttributeParameter = std::conditional_t<std::is_arithmetic_v<F>, F, const F&>;

template <class Derived>
class ElementImplBase : public ElementImplCommon {
    using Tag = orv::ModelElement::Impl::ReflectionPrivateTag;
    using BaseStorage = orv::ModelElement::Impl::Storage;

public:
    // ---- Virtual operations ---------------------------------------------------------------------------

    const orv::meta::Class& getMetaClass() const override { return package().getClass(classHandle()); }

    /// Tells the invalidation hook, when one is set, of each collection of the element in index
    /// order; then the framework's invalidation.
    void invalidate() override {
        if (const auto hook = orv::ElementImpl::m_callback.load()) {
            forEach([&]<class B>() {
                if constexpr (B::kind == FieldKind::ContainmentSequence || B::kind == FieldKind::PrimitiveSequence) {
                    hook(this, static_cast<orv::AbstractOwnedCollection*>(field<B>().get()));
                }
            });
        }
        ElementImplCommon::invalidate();
    }

    bool hasPropertyValue(const orv::meta::Property& property, const Tag& tag) const override {
        bool has = false;
        if (dispatch(property, [&]<class B>() { has = hasValue<B>(); })) {
            return has;
        }
        return ElementImplCommon::hasPropertyValue(property, tag);
    }

    orv::Value getPropertyValue(const orv::meta::Property& property, const Tag& tag) const override {
        orv::Value value;
        if (dispatch(property, [&]<class B>() { value = readValue<B>(property, tag); })) {
            return value;
        }
        return ElementImplCommon::getPropertyValue(property, tag);
    }

    void setPropertyValue(const orv::meta::Property& property, const orv::Value& value, const Tag& tag) override {
        const bool handled = dispatch(property, [&]<class B>() {
            if constexpr (B::kind == FieldKind::Attribute || B::kind == FieldKind::SingleContainment) {
                writeValue<B>(value, tag);
                return true;
            } else {
                return false;
            }
        });
        if (!handled) {
            ElementImplCommon::setPropertyValue(property, value, tag);
        }
    }

    /// Destroys the children with their subtrees (every containment sequence in index order, then
    /// every single containment in index order), then the framework's part.
    void doDestroy(bool disassociateIncoming, bool announce) override {
        forEach([&]<class B>() {
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                if (auto& children = field<B>()) {
                    destroyChildren(*children, disassociateIncoming, announce);
                }
            }
        });
        forEach([&]<class B>() {
            if constexpr (B::kind == FieldKind::SingleContainment) {
                destroyChild(field<B>(), B::index, disassociateIncoming, announce);
            }
        });
        ElementImplCommon::doDestroy(disassociateIncoming, announce);
    }

    /// Adds `element` to a containment property of this class without any upkeep on its side. An
    /// element of another class than the property's is refused ("CannotAddIncompatibleTypes"), so
    /// that a typed field never holds one.
    void inverseAdd(const orv::ModelElement& element, const orv::meta::Property& property) override {
        const bool handled = dispatch(property, [&]<class B>() {
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                requireKindOf(element, B::Traits::Child::metaClass());
                notifyModifying(B::index);
                _basicAdd(field<B>().get(), element);
                return true;
            } else if constexpr (B::kind == FieldKind::SingleContainment) {
                using Child = typename B::Traits::Child;
                requireKindOf(element, Child::metaClass());
                notifyModifying(B::index);
                basicSetChild<B>(Child(element));
                return true;
            } else {
                return false;
            }
        });
        if (!handled) {
            ElementImplCommon::inverseAdd(element, property);
        }
    }

    /// Takes `element` out of a containment property without any upkeep on its side; a single
    /// containment is emptied whatever it holds.
    void inverseRemove(const orv::ModelElement& element, const orv::meta::Property& property) override {
        const bool handled = dispatch(property, [&]<class B>() {
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                _basicRemove(field<B>().get(), element);
                return true;
            } else if constexpr (B::kind == FieldKind::SingleContainment) {
                notifyModifying(B::index);
                basicSetChild<B>(typename B::Traits::Child());
                return true;
            } else {
                return false;
            }
        });
        if (!handled) {
            ElementImplCommon::inverseRemove(element, property);
        }
    }

    bool inverseContainsProxyTo(const orv::ModelElement& element, const orv::meta::Property& property) const override {
        return ElementImplCommon::inverseContainsProxyTo(element, property);
    }
    /// The package keeps no incoming references: nothing to detach.
    void disassociateIncoming() override {}
    /// The package keeps no references outside containment: nothing to convert.
    void convertReferencesToProxies(bool, boost::optional<orv::ProxyId>&) override {}

    /// Empties every reference property without announcement, upkeep or destruction: the single
    /// containments in index order, then the containment sequences in index order.
    void basicDisassociateAll() override {
        forEach([&]<class B>() {
            if constexpr (B::kind == FieldKind::SingleContainment) {
                basicSetChild<B>(typename B::Traits::Child());
            }
        });
        forEach([&]<class B>() {
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                if (auto& children = field<B>()) {
                    _basicClear(children.get());
                }
            }
        });
    }

    Changes* createChanges() const override {
        return new Changes(*this, getMetaClass(), propertyCount());
    }
    BaseStorage* createStorage() const override {
        return new typename Derived::Storage(*this, getMetaClass(), propertyCount() + 1);
    }

    /// Copies the current value of the property with this index into the storage (one of this
    /// element's); other indexes are the framework's.
    void copyValue(BaseStorage* storage, unsigned long index) const override {
        auto& into = static_cast<typename Derived::Storage&>(*storage);
        if (!dispatchIndex(index, [&]<class B>() { into.template copyFrom<B>(field<B>()); })) {
            ElementImplCommon::copyValue(storage, index);
        }
    }

    /// Writes every old value whose bit is set back into the fields, without announcement or
    /// upkeep, in field order; then the framework's part (the container).
    void copyStateFromStorage(BaseStorage* storage) override {
        const orv::Model keep = getModel();
        auto& from = static_cast<typename Derived::Storage&>(*storage);
        forEach([&]<class B>() {
            if (from.m_changes.test(B::index)) {
                from.template restoreInto<B>(field<B>());
            }
        });
        ElementImplCommon::copyStateFromStorage(storage);
    }

    orv::meta::Property getPropertyByIndex(unsigned long index) const override {
        orv::meta::Property found;
        if (dispatchIndex(index, [&]<class B>() { found = propertyOf<B>(); })) {
            return found;
        }
        return ElementImplCommon::getPropertyByIndex(index);
    }

    // ---- For the change storage -----------------------------------------------------------------------

    template <class B>
    const typename B::Field& storedField() const noexcept {
        return field<B>();
    }

protected:
    using ElementImplCommon::ElementImplCommon;

    static constexpr std::uint32_t classHandle() { return classRow(Derived::kSchemaClass).handle; }
    static constexpr unsigned long propertyCount() { return classRow(Derived::kSchemaClass).properties.size(); }

    template <class B>
    static const orv::meta::Property& propertyOf() {
        return package().getProperty(B::handle);
    }

    /// The value a field starts with: the property's registered default, or the value its type
    /// starts with where none is registered.
    template <class B>
    static typename B::Field initialValue() {
        using F = typename B::Field;
        constexpr const schema::PropertyRow& row = B::row;
        if constexpr (std::is_same_v<F, double>) {
            constexpr double initial = realDefault(row);
            return initial;
        } else if constexpr (orv::RegisteredEnum<F>) {
            constexpr F initial = static_cast<F>(enumerationDefault(row));
            return initial;
        } else {
            static_assert(row.defaultValue.kind != schema::DefaultValue::Kind::Text,
                          "text defaults are registered for numbers and enumerations only");
            return F();
        }
    }

    /// The new, empty collection of a many-valued property of this element.
    template <class B>
    typename B::Field newCollection() {
        using Collection = typename B::Traits::Collection;
        orv::meta::PropertyImpl* const property = propertyOf<B>().get();
        if constexpr (B::kind == FieldKind::ContainmentSequence) {
            return std::make_unique<Collection>(this, false, property, nullptr);
        } else {
            return std::make_unique<Collection>(orv::ModelElement::CollectionPrivateTag(), this, property);
        }
    }

    // ---- Accessors ------------------------------------------------------------------------------------

    /// Refuses a proxy, does nothing for an equal value (a NaN equals nothing, 0.0 equals -0.0),
    /// else announces and assigns inside a transaction.
    template <class B>
    void setAttribute(AttributeParameter<typename B::Field> value) {
        static_assert(B::kind == FieldKind::Attribute);
        refuseIfProxy();
        typename B::Field& stored = field<B>();
        if (stored == value) {
            return;
        }
        orv::Transaction transaction = beginChange();
        notifyModifying(B::index);
        stored = value;
        transaction.commit(boost::optional<orv::Value>());
    }

    /// The stored child, after the getter's upkeep (a proxy resolved, a stale child of another model
    /// dropped).
    template <class B>
    typename B::Field getChild() const {
        static_assert(B::kind == FieldKind::SingleContainment);
        auto& stored = field<B>();
        if (needsRefresh(stored)) [[unlikely]] {
            refreshChild(stored, B::Traits::Child::metaClass());
        }
        return stored;
    }

    /// Whether the stored child is a valid element, read as stored.
    template <class B>
    bool hasChild() const noexcept {
        return static_cast<bool>(field<B>());
    }

    template <class B>
    void setChild(const typename B::Field& child) {
        static_assert(B::kind == FieldKind::SingleContainment);
        refuseIfProxy();
        if (getChild<B>().get() == child.get()) {
            return;
        }
        changeChild(field<B>(), child, propertyOf<B>(), B::index);
    }

    /// Stores `child` without any test, announcement or upkeep.
    template <class B>
    void basicSetChild(const typename B::Field& child) {
        field<B>() = child;
    }

    /// The collection of a many-valued containment; a proxy refuses ("CannotModifyProxy").
    template <class B>
    typename B::Traits::Collection* getChildren() const {
        static_assert(B::kind == FieldKind::ContainmentSequence);
        refuseIfProxy();
        return field<B>().get();
    }

    template <class B>
    typename B::Traits::Collection* getValues() const noexcept {
        static_assert(B::kind == FieldKind::PrimitiveSequence);
        return field<B>().get();
    }

    template <class B>
    bool hasEntries() const {
        const auto& collection = field<B>();
        return collection && !collection->empty();
    }

private:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }
    const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }

    // Single containments are written by the getter's upkeep, so their fields are mutable; the
    // other fields are only written through non-const operations.
    template <class B>
    auto& field() noexcept {
        return self().*B::member;
    }
    template <class B>
    auto& field() const noexcept {
        if constexpr (B::kind == FieldKind::SingleContainment) {
            return const_cast<Derived&>(self()).*B::member;
        } else {
            return self().*B::member;
        }
    }

    /// Calls `action.template operator()<B>()` for each binding, in field order.
    template <class Action>
    static void forEach(Action&& action) {
        [&]<class... B>(FieldList<B...>) { (action.template operator()<B>(), ...); }(typename Derived::Fields{});
    }

    /// Calls `action` with the binding of the class's own property `property`, if there is one; the
    /// result says whether the property was the class's own and (for an action returning bool)
    /// whether the action took it.
    template <class Action>
    static bool dispatch(const orv::meta::Property& property, Action&& action) {
        const orv::meta::PropertyImpl* const wanted = property.get();
        const MetaPackageKel_gui_appdevel& handles = package();
        return [&]<class... B>(FieldList<B...>) {
            return ((wanted == handles.getProperty(B::handle).get() && takes<B>(action)) || ...);
        }(typename Derived::Fields{});
    }

    template <class Action>
    static bool dispatchIndex(unsigned long index, Action&& action) {
        return [&]<class... B>(FieldList<B...>) { return ((index == B::index && takes<B>(action)) || ...); }(
            typename Derived::Fields{});
    }

    template <class B, class Action>
    static bool takes(Action& action) {
        if constexpr (std::is_same_v<decltype(action.template operator()<B>()), bool>) {
            return action.template operator()<B>();
        } else {
            action.template operator()<B>();
            return true;
        }
    }

    template <class B>
    bool hasValue() const {
        if constexpr (B::kind == FieldKind::Attribute) {
            return true;
        } else if constexpr (B::kind == FieldKind::SingleContainment) {
            return hasChild<B>();
        } else {
            return hasEntries<B>();
        }
    }

    template <class B>
    orv::Value readValue(const orv::meta::Property& property, const Tag& tag) const {
        using F = typename B::Field;
        if constexpr (B::kind == FieldKind::Attribute) {
            if constexpr (orv::RegisteredEnum<F>) {
                return singleValue<F, unsigned long>(property->getTypeImpl(), orv::internal::enumCell(field<B>()));
            } else {
                return singleValue<F, F>(property->getTypeImpl(), field<B>());
            }
        } else if constexpr (B::kind == FieldKind::SingleContainment) {
            F child = resolvesProxies(tag) ? getChild<B>() : field<B>();
            orv::meta::TypeImpl* const type = child ? child->getMetaClass().get() : property->getTypeImpl();
            return singleValue<F, F>(type, std::move(child));
        } else {
            auto* collection = field<B>().get();
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                if (resolvesProxies(tag)) {
                    collection->resolveAll();
                }
            }
            return collectionValue(property, collection);
        }
    }

    template <class B>
    void writeValue(const orv::Value& value, const Tag& tag) {
        using F = typename B::Field;
        if constexpr (B::kind == FieldKind::Attribute) {
            if constexpr (orv::RegisteredEnum<F>) {
                value.checkCompatible<F>();
                setAttribute<B>(orv::internal::enumFromCell<F>(orv::internal::payloadOr<unsigned long>(value)));
            } else if constexpr (std::is_same_v<F, std::u16string>) {
                setAttribute<B>(value.getValue<std::u16string>());
            } else {
                value.checkCompatible<F>();
                setAttribute<B>(orv::internal::payloadOr<F>(value));
            }
        } else {
            value.checkCompatible<F>();
            const F child = orv::internal::payloadOr<F>(value);
            F& stored = field<B>();
            const bool replacesProxy =
                !resolvesProxies(tag) && child && !child->isProxy() && stored && stored->isProxy();
            if (!replacesProxy) {
                setChild<B>(child);
                return;
            }
            // A real element takes a stored proxy's place: the proxy leaves the field silently and
            // the setter only contains the new child. Whatever may refuse is asked first, and a
            // setter that fails all the same gets the proxy back, so a refused call loses nothing.
            refuseIfProxy();
            checkCompatibleModel(child, propertyOf<B>());
            F dropped = std::move(stored);
            try {
                setChild<B>(child);
            } catch (...) {
                if (!stored.get()) {
                    stored = std::move(dropped);
                }
                throw;
            }
        }
    }
};

} // namespace kel_gui_scenegraph::detail
