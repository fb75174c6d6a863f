// BuilderImplBase.hpp - the values part of every builder, written once over its class's field
// bindings.
//
// X::Impl::BuilderImpl derives from BuilderImplBase<X::Impl, X::Impl::BuilderImpl>, declares one
// field per property with its binding (FieldBinding.hpp: a value for an attribute, an owned child
// builder for a single containment, a list of owned child builders or of values for a many-valued
// property) and names its members after its properties, each one line handing its binding to the
// templates here. The part keeps a reference to the builder it belongs to: the set-property bits
// and the current creation run are the builder's.
//
// A value or a child builder handed to doSetOrAdd is taken when its property is one of the class's
// own, recognised by identity with the meta-package's property objects (never by name); the
// result is the property's index, or kNotTaken. Neither the doSet/doAdd members nor doSetOrAdd
// touch the bits: setOrAdd of the builder sets them.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>
#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>
#include <kel_gui_scenegraph/detail/FieldBinding.hpp>

#include <orv/Builder.hpp>
#include <orv/ModelElement.hpp>
#include <orv/TypedValue.hpp>
#include <orv/Value.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph::detail {

/// doSetOrAdd's result for a property the class's builder does not take.
inline constexpr unsigned long kNotTaken = ~0UL;

/// What every builder's values part shares, compiled once.
class BuilderImplCommon {
public:
    /// Raises orv::FrameworkError (UnsupportedOperation): the child of `qualifiedProperty` was
    /// asked for outside a creation run.
    [[noreturn]] static void raiseNoCreationRun(const std::string& qualifiedProperty);
    /// Whether `child` builds elements of the type of `property` (or of a class derived from it).
    static bool buildsTypeOf(const orv::ModelElement::Builder& child, const orv::meta::Property& property);
    /// `element` as a handle of class Child; an element of another class raises
    /// "CannotAddIncompatibleTypes" (a typed handle never holds one). An empty element passes.
    template <class Child>
    static Child asChild(orv::ModelElement element) {
        ElementImplCommon::requireKindOf(element, Child::metaClass());
        return Child(std::move(element));
    }
};

template <class Element, class Derived>
class BuilderImplBase : public BuilderImplCommon {
    static constexpr std::size_t kFirstValueRoom = 4;

public:
    static constexpr std::string_view kSchemaClass = Element::kSchemaClass;
    using ChildBuilder = std::unique_ptr<orv::ModelElement::Builder>;

    explicit BuilderImplBase(orv::ModelElement::Builder& owner) noexcept : m_owner(owner) {}
    BuilderImplBase(const BuilderImplBase&) = delete;
    BuilderImplBase& operator=(const BuilderImplBase&) = delete;
    virtual ~BuilderImplBase() = default;

    /// The builder this part belongs to.
    orv::ModelElement::Builder& owner() const noexcept { return m_owner; }

    /// Takes the value of one of the class's attributes (for Face.indices: appends one index); the
    /// value's type is tested first ("CannotCastIncompatibleTypes") and nothing is stored when it
    /// fails. Any other property, containments included: kNotTaken.
    unsigned long doSetOrAdd(const orv::meta::Property& property, const orv::Value& value) {
        const orv::meta::PropertyImpl* const wanted = property.get();
        const MetaPackageKel_gui_appdevel& handles = *MetaPackageKel_gui_appdevel::getInstance();
        unsigned long taken = kNotTaken;
        [&]<class... B>(FieldList<B...>) {
            static_cast<void>(((takeValue<B>(wanted, handles, value) && (taken = B::index, true)) || ...));
        }(typename Derived::Fields{});
        return taken;
    }

    /// Takes a child builder for one of the class's containments, tried in field order: the
    /// property must be the class's, the child present and building the property's type. The
    /// child is moved out of `child` (left null) and replaces or joins the property's builders.
    /// Otherwise kNotTaken, and `child` is untouched.
    unsigned long doSetOrAdd(const orv::meta::Property& property, ChildBuilder& child) {
        const orv::meta::PropertyImpl* const wanted = property.get();
        const MetaPackageKel_gui_appdevel& handles = *MetaPackageKel_gui_appdevel::getInstance();
        unsigned long taken = kNotTaken;
        [&]<class... B>(FieldList<B...>) {
            static_cast<void>(((takeChild<B>(wanted, handles, child) && (taken = B::index, true)) || ...));
        }(typename Derived::Fields{});
        return taken;
    }

    // ---- For the element's construction and cascade -------------------------------------------------

    /// Whether the property of binding B was given through setOrAdd (its bit is set).
    template <class B>
    bool isGiven() const {
        return m_owner.m_setProperties.test(B::index);
    }
    /// The attribute's value: the one given when its bit is set, else the property's default,
    /// whatever the field holds.
    template <class B>
    typename B::Field attribute() const {
        static_assert(B::kind == FieldKind::Attribute);
        return isGiven<B>() ? field<B>() : attributeDefault<B>();
    }
    /// The listed child builders or values of a many-valued property, in the order given.
    template <class B>
    const typename B::Field& listed() const noexcept {
        static_assert(B::kind == FieldKind::ContainmentSequence || B::kind == FieldKind::PrimitiveSequence);
        return field<B>();
    }
    /// The element of the single containment's child builder: none without one; otherwise the
    /// child joins the owner's run and its element is created there with the nil UUID. Outside a
    /// run: orv::FrameworkError (UnsupportedOperation) naming the property.
    template <class B, class Child>
    Child childElement() const {
        static_assert(B::kind == FieldKind::SingleContainment);
        const ChildBuilder& child = field<B>();
        if (!child) {
            return Child();
        }
        runFor<B>().addBuilder(child.get());
        return asChild<Child>(child->create(boost::uuids::nil_uuid()));
    }
    /// The owner's current run, in which the children of the property of binding B are created;
    /// outside a run: orv::FrameworkError (UnsupportedOperation) naming the property, since
    /// children are created only while their parent's element is.
    template <class B>
    orv::ModelElement::Builder::Orchestrator& runFor() const {
        orv::ModelElement::Builder::Orchestrator* const run = m_owner.getOrchestrator();
        if (!run) [[unlikely]] {
            raiseNoCreationRun(qualifiedName<B>());
        }
        return *run;
    }
    /// "kel_gui_scenegraph.Class.property", for errors.
    template <class B>
    static std::string qualifiedName() {
        return std::string(B::classRow.dottedTypeName) + "." + std::string(B::name);
    }

protected:
    template <class B>
    void store(AttributeParameter<typename B::Field> value) {
        static_assert(B::kind == FieldKind::Attribute);
        field<B>() = value;
    }
    /// Takes the child builder; an earlier one is destroyed.
    template <class B>
    void storeChild(ChildBuilder child) noexcept {
        static_assert(B::kind == FieldKind::SingleContainment);
        field<B>() = std::move(child);
    }
    template <class B>
    void addChild(ChildBuilder child) {
        static_assert(B::kind == FieldKind::ContainmentSequence);
        field<B>().push_back(std::move(child));
    }
    template <class B>
    void addValue(unsigned long value) {
        static_assert(B::kind == FieldKind::PrimitiveSequence);
        auto& list = field<B>();
        if (list.capacity() == 0) {
            // Values come one call at a time, and lists of them are short (a face's corners): room
            // for a few at the first saves growing the list by ones and twos.
            list.reserve(kFirstValueRoom);
        }
        list.push_back(value);
    }
    template <class B>
    void addValues(std::initializer_list<unsigned long> values) {
        static_assert(B::kind == FieldKind::PrimitiveSequence);
        auto& list = field<B>();
        list.reserve(list.size() + values.size());
        list.insert(list.end(), values.begin(), values.end());
    }
    /// Destroys the listed child builders (or drops the values); the list keeps its capacity.
    template <class B>
    void clearList() noexcept {
        static_assert(B::kind == FieldKind::ContainmentSequence || B::kind == FieldKind::PrimitiveSequence);
        field<B>().clear();
    }

private:
    template <class B>
    auto& field() noexcept {
        return static_cast<Derived&>(*this).*B::member;
    }
    template <class B>
    const auto& field() const noexcept {
        return static_cast<const Derived&>(*this).*B::member;
    }

    template <class B>
    bool takeValue(const orv::meta::PropertyImpl* wanted, const MetaPackageKel_gui_appdevel& handles,
                   const orv::Value& value) {
        using F = typename B::Field;
        if constexpr (B::kind == FieldKind::Attribute || B::kind == FieldKind::PrimitiveSequence) {
            if (wanted != handles.getProperty(B::handle).get()) {
                return false;
            }
            if constexpr (B::kind == FieldKind::PrimitiveSequence) {
                addValue<B>(value.getValue<unsigned long>());
            } else if constexpr (std::is_same_v<F, std::u16string>) {
                store<B>(value.getValue<std::u16string>());
            } else if constexpr (orv::RegisteredEnum<F>) {
                value.checkCompatible<F>();
                store<B>(orv::internal::enumFromCell<F>(orv::internal::payloadOr<unsigned long>(value)));
            } else {
                value.checkCompatible<F>();
                store<B>(orv::internal::payloadOr<F>(value));
            }
            return true;
        } else {
            return false;
        }
    }

    template <class B>
    bool takeChild(const orv::meta::PropertyImpl* wanted, const MetaPackageKel_gui_appdevel& handles,
                   ChildBuilder& child) {
        if constexpr (B::kind == FieldKind::SingleContainment || B::kind == FieldKind::ContainmentSequence) {
            const orv::meta::Property& property = handles.getProperty(B::handle);
            if (wanted != property.get() || !child || !buildsTypeOf(*child, property)) {
                return false;
            }
            if constexpr (B::kind == FieldKind::SingleContainment) {
                storeChild<B>(std::move(child));
            } else {
                addChild<B>(std::move(child));
            }
            return true;
        } else {
            return false;
        }
    }

    orv::ModelElement::Builder& m_owner;
};

} // namespace kel_gui_scenegraph::detail
