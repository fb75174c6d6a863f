// ElementStorage.hpp - the change storage of an element class, written once over its bindings.
//
// X::Impl::Storage derives from ElementStorage<X::Impl>. It keeps one old-value cell per property,
// in the order of the implementation's fields and of the field's own type, starting at zero, false,
// empty or absent (not at the registered defaults). A many-valued property's cell is a detached
// copy of its collection (no owner, the class's property, no opposite, not unique), absent when
// the collection was empty when copied; the storage owns its copies, each behind a pointer also
// where the element holds its collection in place. Everything an abandon needs is made when the
// value is copied: handing it back only exchanges it with the field's. Bit i of the storage's bits
// stands for the property of index i; the framework sets them, the operations here test them and
// revertUnchanged clears them.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>
#include <kel_gui_scenegraph/detail/FieldBinding.hpp>
#include <kel_gui_scenegraph/detail/InlineCollection.hpp>

#include <orv/ChangeStorage.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/meta/Property.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace kel_gui_scenegraph::detail {

/// What a storage keeps the old value of a field in: the field's own type, except that a collection
/// held in place is kept as an owned, possibly absent, copy.
template <class F>
struct OldValueType {
    using type = F;
};
template <class Collection>
struct OldValueType<InlineCollection<Collection>> {
    using type = std::unique_ptr<Collection>;
};
template <class B>
using OldValueOfT = typename OldValueType<typename B::Field>::type;

/// One old-value cell; the position tells equal field types apart.
template <std::size_t Position, class T>
struct OldValueCell {
    T value{};
};

template <class Positions, class... B>
struct OldValueCells;
/// The cells of all bindings, in field order (and destroyed in reverse field order).
template <std::size_t... Position, class... B>
struct OldValueCells<std::index_sequence<Position...>, B...> : OldValueCell<Position, OldValueOfT<B>>... {};

template <class List>
struct OldValuesOf;
template <class... B>
struct OldValuesOf<FieldList<B...>> {
    using type = OldValueCells<std::index_sequence_for<B...>, B...>;
};

/// The position of binding B in the list.
template <class B, class... All>
constexpr std::size_t positionOf(FieldList<All...>) {
    std::size_t position = 0;
    const bool found = ((std::is_same_v<B, All> ? true : (++position, false)) || ...);
    return found ? position : sizeof...(All);
}

template <class Impl>
class ElementStorage : public orv::ModelElement::Impl::Storage {
    using Tag = orv::ModelElement::Impl::ReflectionPrivateTag;
    using Fields = typename Impl::Fields;

public:
    ElementStorage(const boost::uuids::uuid& uuid, const orv::Model& model, const orv::meta::Class& metaClass,
                   unsigned long count)
        : orv::ModelElement::Impl::Storage(uuid, model, metaClass, count) {}
    /// The storage of `element` (its UUID and model), made without a model handle.
    ElementStorage(const orv::ElementImpl& element, const orv::meta::Class& metaClass, unsigned long count)
        : orv::ModelElement::Impl::Storage(element, metaClass, count) {}

    /// The old value held for binding B.
    template <class B>
    OldValueOfT<B>& oldValue() const noexcept {
        constexpr std::size_t position = positionOf<B>(Fields{});
        static_assert(position < Fields::size, "a binding of another class");
        return static_cast<OldValueCell<position, OldValueOfT<B>>&>(m_old).value;
    }

    /// Keeps the current value of a field. An empty collection is not copied: an earlier copy, if
    /// any, stays.
    template <class B>
    void copyFrom(const typename B::Field& current) {
        if constexpr (B::kind == FieldKind::Attribute || B::kind == FieldKind::SingleContainment) {
            oldValue<B>() = current;
        } else if (current && !current->empty()) {
            auto copy = emptyCopy<B>();
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                orv::ModelElement::Impl::_basicCopyValues(copy.get(), current.get());
            } else {
                copy->copyValues(*current);
            }
            oldValue<B>() = std::move(copy);
        }
    }

    /// Hands the old value back to a field, without announcement or upkeep: the two exchange
    /// their values (an absent copy empties the collection), so nothing is allocated and an
    /// abandon cannot fail. The cell holds the replaced value afterwards; the storage is spent.
    template <class B>
    void handBackInto(typename B::Field& current) noexcept {
        auto& old = oldValue<B>();
        if constexpr (B::kind == FieldKind::Attribute || B::kind == FieldKind::SingleContainment) {
            static_assert(std::is_nothrow_swappable_v<typename B::Field>);
            using std::swap;
            swap(current, old);
        } else if constexpr (B::kind == FieldKind::ContainmentSequence) {
            current->basicRestoreFrom(old.get());
        } else {
            current->restoreFrom(old.get());
        }
    }

    /// Clears the bits of the properties whose old value equals the element's current one (see
    /// unchanged), then the framework's part.
    bool revertUnchanged(orv::ModelElement::Impl* element) override {
        const Impl& current = *static_cast<const Impl*>(element);
        [&]<class... B>(FieldList<B...>) { (clearIfUnchanged<B>(current.template storedField<B>()), ...); }(Fields{});
        return orv::ModelElement::Impl::Storage::revertUnchanged(element);
    }

    /// A storage of a class whose fields are all attributes may be reused by the change recorder
    /// for the next element of the class: its cells are plain values that copyValue overwrites
    /// before it sets their bit, and it holds no element or collection.
    bool isReusable() const noexcept override { return kAttributesOnly; }

    /// The old value of one of the class's properties whose bit is set, in the form of the
    /// reflective read (never resolving a proxy); anything else is the framework's.
    orv::Value getOldValue(const orv::meta::Property& property, const Tag& tag) const override {
        const orv::meta::PropertyImpl* const wanted = property.get();
        const MetaPackageKel_gui_appdevel& handles = *MetaPackageKel_gui_appdevel::getInstance();
        orv::Value value;
        const bool held = [&]<class... B>(FieldList<B...>) {
            return ((wanted == handles.getProperty(B::handle).get() && m_changes.test(B::index) &&
                     (value = oldValueOf<B>(property), true)) ||
                    ...);
        }(Fields{});
        return held ? std::move(value) : orv::ModelElement::Impl::Storage::getOldValue(property, tag);
    }

private:
    static constexpr bool kAttributesOnly = []<class... B>(FieldList<B...>) {
        return ((B::kind == FieldKind::Attribute) && ...);
    }(Fields{});

    /// A detached, empty copy of a many-valued property's collection.
    template <class B>
    static OldValueOfT<B> emptyCopy() {
        using Collection = typename B::Traits::Collection;
        orv::meta::PropertyImpl* const property =
            MetaPackageKel_gui_appdevel::getInstance()->getProperty(B::handle).get();
        if constexpr (B::kind == FieldKind::ContainmentSequence) {
            return std::make_unique<Collection>(nullptr, false, property, nullptr);
        } else {
            return std::make_unique<Collection>(orv::ModelElement::CollectionPrivateTag(), nullptr, property);
        }
    }

    template <class B>
    void clearIfUnchanged(const typename B::Field& current) {
        if (m_changes.test(B::index) && unchanged<B>(current)) {
            m_changes.reset(B::index);
        }
    }

    /// Whether the old value counts as the current one: attributes by value (a NaN never equals,
    /// 0.0 equals -0.0), elements by identity, a collection only when no copy is held and it is
    /// empty, or when both hold exactly the same one element. Indices never count as unchanged once
    /// a copy is held.
    template <class B>
    bool unchanged(const typename B::Field& current) const {
        const auto& old = oldValue<B>();
        if constexpr (B::kind == FieldKind::Attribute) {
            return old == current;
        } else if constexpr (B::kind == FieldKind::SingleContainment) {
            return old.get() == current.get();
        } else {
            const bool currentEmpty = !current || current->empty();
            if (!old) {
                return currentEmpty;
            }
            if constexpr (B::kind == FieldKind::ContainmentSequence) {
                return old->size() == 1 && current && current->size() == 1 &&
                       (*old)[0].get().get() == current->values()[0].get();
            } else {
                return false;
            }
        }
    }

    template <class B>
    orv::Value oldValueOf(const orv::meta::Property& property) const {
        using F = typename B::Field;
        const auto& old = oldValue<B>();
        if constexpr (B::kind == FieldKind::Attribute) {
            if constexpr (orv::RegisteredEnum<F>) {
                return singleValue<F, unsigned long>(property->getTypeImpl(), orv::internal::enumCell(old));
            } else {
                return singleValue<F, F>(property->getTypeImpl(), old);
            }
        } else if constexpr (B::kind == FieldKind::SingleContainment) {
            orv::meta::TypeImpl* const type = old ? old->getMetaClass().get() : property->getTypeImpl();
            return singleValue<F, F>(type, old);
        } else {
            auto& copy = oldValue<B>();
            if (!copy) {
                copy = emptyCopy<B>();
            }
            return collectionValue(property, copy.get());
        }
    }

    // Mutable: getOldValue leaves an empty copy behind for a collection that had none.
    mutable typename OldValuesOf<Fields>::type m_old;
};

} // namespace kel_gui_scenegraph::detail
