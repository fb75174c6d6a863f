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

#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>
#include <kel_gui_scenegraph/detail/BuilderWrapper.hpp>
#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>
#include <kel_gui_scenegraph/detail/ElementStorage.hpp>
#include <kel_gui_scenegraph/detail/FieldBinding.hpp>

#include <orv/ChangeStorage.hpp>
#include <orv/ElementImpl.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/TypedValue.hpp>
#include <orv/io/FieldView.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <boost/optional.hpp>
#include <boost/uuid/nil_generator.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace kel_gui_scenegraph::detail {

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

    /// Written in ElementChange.hpp: a write opens a change, which needs the model's implementation.
    void setPropertyValue(const orv::meta::Property& property, const orv::Value& value, const Tag& tag) override;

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

    /// Adds `element` to a containment property of this class without any upkeep on its side (a
    /// single containment's child it replaces leaves as in basicSetChild). An element of another
    /// class than the property's is refused ("CannotAddIncompatibleTypes"), so that a typed field
    /// never holds one.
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

    /// Takes `element` out of a containment property without any upkeep on its side, but for the
    /// leaving of what it takes out (see basicSetChild and the collections' basicRemove); a single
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

    /// Empties every reference property without upkeep or destruction, but for the children's
    /// leaving (see basicSetChild and the collections' basicClear): the single containments in
    /// index order, then the containment sequences in index order.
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

    Changes* createChanges() const override { return new Changes(*this, getMetaClass(), propertyCount()); }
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

    /// Hands every old value whose bit is set back to its field, without announcement or upkeep,
    /// in field order; then the framework's part (the container). Nothing is copied or allocated:
    /// the storage gives up what it kept (it is deleted next), so an abandon cannot fail here.
    void copyStateFromStorage(BaseStorage* storage) noexcept override {
        const orv::Model keep = getModel();
        auto& from = static_cast<typename Derived::Storage&>(*storage);
        forEach([&]<class B>() {
            if (from.m_changes.test(B::index)) {
                from.template handBackInto<B>(field<B>());
            }
        });
        ElementImplCommon::copyStateFromStorage(storage);
    }

    /// The class's own property with this index, read in place from its field: a stale child is
    /// dropped first; a proxy, stored or listed, is handed out as stored (the writer writes what it
    /// resolves to, as the public reflective read answers it).
    bool viewField(unsigned long index, orv::io::FieldView& view) const override {
        return dispatchIndex(index, [&]<class B>() { viewOf<B>(view); });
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
        if constexpr (B::kind == FieldKind::Attribute) {
            return attributeDefault<B>();
        } else {
            return typename B::Field();
        }
    }

    /// The new, empty collection of a many-valued property of this element (a primitive sequence
    /// is made in place).
    template <class B>
    typename B::Field newCollection() {
        using Collection = typename B::Traits::Collection;
        orv::meta::PropertyImpl* const property = propertyOf<B>().get();
        if constexpr (B::kind == FieldKind::ContainmentSequence) {
            return std::make_unique<Collection>(this, false, property, nullptr);
        } else {
            return typename B::Field(orv::ModelElement::CollectionPrivateTag(), this, property);
        }
    }

    // ---- Creation from a builder ----------------------------------------------------------------------

    /// The construction from a builder's values part: every attribute takes the part's value (the
    /// one given, else the default); a primitive sequence whose bit is set receives the listed
    /// values in order through push_back, room for all of them reserved first. Containments stay
    /// empty: cascadeFrom creates them once the element is announced.
    template <class Part>
    void takeValuesOf(const Part& builder) {
        forEach([&]<class B>() {
            using Given = BindingOfIndexT<B::index, typename Part::Fields>;
            if constexpr (B::kind == FieldKind::Attribute) {
                field<B>() = builder.template attribute<Given>();
            } else if constexpr (B::kind == FieldKind::PrimitiveSequence) {
                if (builder.template isGiven<Given>()) {
                    const auto& values = builder.template listed<Given>();
                    auto& sequence = *field<B>();
                    sequence.reserve(values.size());
                    for (const unsigned long value : values) {
                        sequence.push_back(value);
                    }
                }
            }
        });
    }

    /// Creates the children given to the builder whose values part is `builder`, in the builder's
    /// current run: the single containments whose bit is set in index order (each through its
    /// setter), then the many-valued containments whose bit is set in index order (each child
    /// appended to the collection, whose room is reserved first). A child is put into this element
    /// once its creation has returned. Child builders of a property whose bit is clear are not
    /// created. Every failure passes; children already put in stay.
    template <class Part>
    void cascadeFrom(Part& builder) {
        forEach([&]<class B>() {
            using Given = BindingOfIndexT<B::index, typename Part::Fields>;
            if constexpr (B::kind == FieldKind::SingleContainment) {
                if (builder.template isGiven<Given>()) {
                    setChild<B>(builder.template childElement<Given, typename B::Field>());
                }
            } else if constexpr (B::kind == FieldKind::ContainmentSequence) {
                if (builder.template isGiven<Given>()) {
                    appendChildren<B, Given>(builder);
                }
            }
        });
    }

    /// One new element of the containment's class from the wrapped builder, bound first to this
    /// element's model and created there with `uuid`, put into the containment (a single one
    /// through its setter, a many-valued one appended through its mutable collection), all in one
    /// transaction. When anything fails the transaction ends without commit, so the model holds
    /// no new child.
    template <class B>
    typename B::Traits::Child createInto(BuilderWrapper<typename B::Traits::Child> wrapper,
                                         const boost::uuids::uuid& uuid) {
        using Child = typename B::Traits::Child;
        orv::ModelElement::Builder& builder = wrapper.builder();
        builder.setModel(getModel());
        orv::Transaction transaction = beginChange();
        Child child = BuilderImplCommon::asChild<Child>(builder.create(uuid));
        if constexpr (B::kind == FieldKind::SingleContainment) {
            setChild<B>(child);
        } else {
            static_assert(B::kind == FieldKind::ContainmentSequence);
            getChildren<B>()->push_back(child);
        }
        commitChange(transaction);
        return child;
    }

    // ---- Accessors ------------------------------------------------------------------------------------

    /// Refuses a proxy, does nothing for an equal value (a NaN equals nothing, 0.0 equals -0.0),
    /// else announces and assigns inside a transaction. A number, Boolean or enumeration set while
    /// no transaction is open is assigned directly: its assignment cannot fail, so the transaction
    /// of its own would record the old value only to drop it at the commit.
    template <class B>
    void setAttribute(AttributeParameter<typename B::Field> value) {
        static_assert(B::kind == FieldKind::Attribute);
        refuseIfProxy();
        typename B::Field& stored = field<B>();
        if (stored == value) {
            return;
        }
        if constexpr (std::is_nothrow_copy_assignable_v<typename B::Field>) {
            if (this->takesChangeAlone()) [[likely]] {
                stored = value;
                return;
            }
        }
        orv::Transaction transaction = beginChange();
        notifyModifying(B::index);
        stored = value;
        commitChange(transaction);
    }

    /// The stored child, after the getter's upkeep (a stale child of another model dropped); for a
    /// stored proxy, the element it resolves to, while the field keeps the proxy.
    template <class B>
    typename B::Field getChild() const {
        static_assert(B::kind == FieldKind::SingleContainment);
        auto& stored = field<B>();
        if (needsRefresh(stored)) [[unlikely]] {
            return typename B::Field(refreshedChild(stored, B::Traits::Child::metaClass()));
        }
        return stored;
    }

    /// Whether the stored child is a valid element, read as stored.
    template <class B>
    bool hasChild() const noexcept {
        return static_cast<bool>(field<B>());
    }

    /// Does nothing for the stored element (compared as stored: the element a stored proxy resolves
    /// to takes the proxy's place, as any other); otherwise see changeChild. The handles are compared
    /// untyped: `child` may hold an element of another class, which changeChild refuses.
    template <class B>
    void setChild(const typename B::Field& child) {
        static_assert(B::kind == FieldKind::SingleContainment);
        refuseIfProxy();
        orv::ModelElement& stored = field<B>();
        if (needsRefresh(stored)) [[unlikely]] {
            dropStaleChild(stored);
        }
        if (stored.get() == static_cast<const orv::ModelElement&>(child).get()) {
            return;
        }
        changeChild(stored, child, propertyOf<B>(), B::index, B::Traits::Child::metaClass());
    }

    /// Stores `child` without any test, announcement or upkeep, but for the leaving of a stored
    /// child that this element contains there (see releaseContainedChild).
    template <class B>
    void basicSetChild(const typename B::Field& child) {
        orv::ModelElement& stored = field<B>();
        if (stored.get() != static_cast<const orv::ModelElement&>(child).get()) {
            releaseContainedChild(stored, propertyOf<B>(), B::index);
        }
        stored = child;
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
        return [&]<class... B>(FieldList<B...>) {
            return ((index == B::index && takes<B>(action)) || ...);
        }(typename Derived::Fields{});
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

    /// The children of a many-valued containment, one per child builder listed in `builder` that
    /// is present, each joining the run of `builder` before it is created with the nil UUID.
    template <class B, class Given, class Part>
    void appendChildren(const Part& builder) {
        using Child = typename B::Traits::Child;
        const auto& listed = builder.template listed<Given>();
        if (listed.empty()) {
            return;
        }
        orv::ModelElement::Builder::Orchestrator& run = builder.template runFor<Given>();
        auto& children = *field<B>();
        children.reserve(listed.size());
        for (const auto& child : listed) {
            if (child) {
                run.addBuilder(child.get());
                children.push_back(BuilderImplCommon::asChild<Child>(child->create(boost::uuids::nil_uuid())));
            }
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
    void viewOf(orv::io::FieldView& view) const {
        using F = typename B::Field;
        using Kind = orv::io::FieldView::Kind;
        auto& stored = field<B>();
        if constexpr (B::kind == FieldKind::Attribute) {
            if constexpr (std::is_same_v<F, double>) {
                view.kind = Kind::Real;
                view.real = stored;
            } else if constexpr (std::is_same_v<F, bool>) {
                view.kind = Kind::Boolean;
                view.boolean = stored;
            } else if constexpr (std::is_same_v<F, std::u16string>) {
                view.kind = Kind::Text;
                view.text = &stored;
            } else {
                static_assert(orv::RegisteredEnum<F>);
                view.kind = Kind::Enumeration;
                view.enumeration = static_cast<std::int64_t>(orv::internal::enumCell(stored));
            }
        } else if constexpr (B::kind == FieldKind::SingleContainment) {
            if (!stored) {
                view.kind = Kind::Absent;
                return;
            }
            if (needsRefresh(stored)) [[unlikely]] {
                dropStaleChild(stored);
                if (!stored) {
                    view.kind = Kind::Absent;
                    return;
                }
            }
            view.kind = Kind::Element;
            view.element = &stored;
        } else if constexpr (B::kind == FieldKind::ContainmentSequence) {
            using Collection = typename B::Traits::Collection;
            const Collection* const children = stored.get();
            if (!children || children->empty()) {
                view.kind = Kind::Absent;
                return;
            }
            // Each entry's proxy is resolved as the writer reaches it, which reads the entry then
            // anyway: the list is walked once, not first by resolveAll.
            view.kind = Kind::Elements;
            view.entries = children;
            view.count = children->size();
            view.entryAt = [](const void* sequence, std::size_t position) -> const orv::ModelElement& {
                return static_cast<const Collection*>(sequence)->resolvedAt(position);
            };
        } else {
            const auto* const values = stored.get();
            if (!values || values->empty()) {
                view.kind = Kind::Absent;
                return;
            }
            view.kind = Kind::Unsigneds;
            view.unsigneds = values->values();
        }
    }

    /// The reflective write of an attribute or a single containment, the same under every tag: the
    /// setter replaces a stored proxy as any other child.
    template <class B>
    void writeValue(const orv::Value& value) {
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
            // The value's type must name the property's class; the element it holds is then the
            // setter's to test, by its own class ("CannotAddIncompatibleTypes"), so that a value
            // whose type names one class and that holds an element of another changes nothing.
            if (!orv::internal::ValueTraits<F>::acceptsType(value)) {
                orv::internal::raiseIncompatibleType(value);
            }
            setChild<B>(F(orv::internal::payloadOr<orv::ModelElement>(value)));
        }
    }
};

} // namespace kel_gui_scenegraph::detail
