// ModelElementImpl.hpp - the implementation base of every model element (part of ModelElement.hpp).
//
// Generated element classes derive from ModelElement::Impl, keep their properties in their own
// fields and collections, and override the virtual operations for their own properties; whatever
// they do not handle reaches the bodies here. The framework's side lives here too: creation and
// change announcements to the model's change recorder, containment, destruction and proxies.
#pragma once

#include <orv/ElementId.hpp>
#include <orv/ModelElement.hpp>
#include <orv/detail/Errors.hpp>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace orv {

class ModelElement::Impl : public ElementImpl {
public:
    class Changes;
    class Storage;

    /// Says how a reflective call may treat proxies; the three tags are told apart by identity.
    class ReflectionPrivateTag {
    public:
        ReflectionPrivateTag(const ReflectionPrivateTag&) = delete;
        ReflectionPrivateTag& operator=(const ReflectionPrivateTag&) = delete;

    private:
        friend class ModelElement::Impl;
        constexpr ReflectionPrivateTag() noexcept = default;
    };
    /// Reads the state as stored; resolves no proxy.
    static const ReflectionPrivateTag IN_MEMORY_ONLY;
    /// Resolves no proxy.
    static const ReflectionPrivateTag NO_PROXY_RESOLVE;
    /// Public access: may resolve proxies.
    static const ReflectionPrivateTag PUBLIC_ACCESS;
    /// False for IN_MEMORY_ONLY and NO_PROXY_RESOLVE.
    static bool resolvesProxies(const ReflectionPrivateTag& tag) noexcept {
        return &tag != &IN_MEMORY_ONLY && &tag != &NO_PROXY_RESOLVE;
    }

    /// "No position" for basicSetContainer.
    static constexpr unsigned long NO_INDEX = ~0UL;

    /// Lists the element in `model`; a non-nil UUID must not be held by another live element there.
    Impl(const Model& model, const boost::uuids::uuid& uuid);
    /// The same in the model the builder is bound to.
    Impl(Builder& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;

    // ---- Virtual operations, in the order of the element classes' table --------------------------
    // (ElementImpl: destructor, getModel, getMetaClass, removeRef.)

    /// Marks the element invalid and drops its UUID registration.
    virtual void invalidate();
    /// For a property this class does not handle: raises FrameworkError (UnknownProperty when the
    /// property is not one of the class's, UnsupportedOperation for a single-valued own property).
    /// A many-valued own property is answered from its collection (getPropertyValue).
    virtual bool hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
    /// Raises FrameworkError for a property the class does not handle (see hasPropertyValue).
    virtual Value getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
    /// A many-valued own property: replaces the contents of its collection (found through
    /// getPropertyValue) with the elements or values of `value`, through the collection's generic
    /// interface and so with containment upkeep. Anything else raises FrameworkError.
    virtual void setPropertyValue(const meta::Property& property, const Value& value, const ReflectionPrivateTag& tag);
    /// No class of the core has operations: raises FrameworkError (UnsupportedOperation).
    virtual Value invoke(const meta::Operation& operation, const std::vector<Value>& arguments,
                         const ReflectionPrivateTag& tag);
    /// The UUID text, or the empty text for an element without identity.
    virtual std::string identifier() const;
    /// Detaches incoming references when asked, clears the element's own container link, records
    /// the destruction in the open transaction and invalidates the element.
    virtual void doDestroy(bool disassociateIncoming, bool announce);
    /// A many-valued own property: `_basicAdd` to its collection. Otherwise FrameworkError.
    virtual void inverseAdd(const ModelElement& element, const meta::Property& property);
    /// A many-valued own property: `_basicRemove` from its collection. Otherwise FrameworkError.
    virtual void inverseRemove(const ModelElement& element, const meta::Property& property);
    /// Whether the property holds a proxy that stands for `element`: a many-valued own property asks
    /// its collection (basicContainsProxyTo), a single-valued one reads the stored element.
    virtual bool inverseContainsProxyTo(const ModelElement& element, const meta::Property& property) const;
    /// Announces the coming destruction: runs aboutToDestroy.
    virtual void notifyDestroying();
    /// The core keeps no index of incoming references: nothing to detach.
    virtual void disassociateIncoming();
    /// The core keeps no index of incoming references: nothing to convert.
    virtual void convertReferencesToProxies(bool recursive, boost::optional<ProxyId>& scope);
    virtual void aboutToDestroy() {}
    virtual void didCreate() {}
    /// The core's part holds no references: nothing to drop.
    virtual void basicDisassociateAll();
    /// Makes this element a proxy carrying `id`; a non-empty `target` is what it resolves to. The
    /// property names the reference through which the proxy is held; the core does not use it.
    virtual void convertToProxy(const meta::Property& property, const ProxyId& id, const ModelElement& target);
    /// A plain change record of this element.
    virtual Changes* createChanges() const;
    /// A storage that records only the element's container (bit 0).
    virtual Storage* createStorage() const;
    /// No property of this class is known here: raises FrameworkError (InvalidIndex).
    virtual void copyValue(Storage* storage, unsigned long index) const;
    /// Restores the container recorded in the storage (bit 0). An override hands back what its
    /// copyValue kept and must not throw: it runs while a transaction level is abandoned, which
    /// cannot fail (an exception from it ends the process). Everything it needs is made by
    /// copyValue, and the storage is deleted right after, so it may give up what it holds.
    virtual void copyStateFromStorage(Storage* storage);
    /// The class's property with this index, or an empty handle outside its properties.
    virtual meta::Property getPropertyByIndex(unsigned long index) const;
    /// Fills `view` with the value of the property with this 1-based index as its field holds it,
    /// as the public reflective read would give it (proxies resolved), and returns true; false
    /// when the class reads that property only reflectively (the core's answer for every index).
    virtual bool viewField(unsigned long index, io::FieldView& view) const;

    // ---- Framework operations ---------------------------------------------------------------------

    /// Announces the new element to the open transaction (an abandon invalidates it again) and runs
    /// didCreate. Once per element; later calls do nothing.
    void notifyCreated();
    /// Notes the creation of an element that is constructed only, not announced (a builder's
    /// doCreate with constructOnly), in the open transaction: an abandon takes it out of the model
    /// again, and its later changes are kept as any element's. A later notifyCreated announces it
    /// without noting its creation a second time.
    void notifyConstructed();
    /// Announces a change of the property with this 1-based index (0: the container): inside a
    /// transaction the change recorder keeps the old value before the change is made.
    void notifyModifying(unsigned long index);

    bool isProxy() const noexcept { return (m_flags & PROXY) != 0; }
    /// The id a proxy carries; none for an element that is not a proxy.
    boost::optional<ProxyId> getProxyId() const;
    /// A proxy's id; for any other element the id a proxy standing for it carries, naming the
    /// element's model when `acrossModels` is true.
    ProxyId getPersistentProxyId(bool acrossModels) const;

    /// destroyRecursively(true, true, true).
    void destroy();
    /// Destroys the element with its contained children inside a transaction of the model (nested
    /// in an open one): announces it when `announce`, takes it out of its container when
    /// `removeFromContainer`, then doDestroy(disassociateIncoming, announce). An invalid element is
    /// left alone.
    void destroyRecursively(bool disassociateIncoming, bool removeFromContainer, bool announce);

    /// Refuses an element that may not be put into `property` of this element: a destroyed element
    /// ("CannotAddNonExistentObject"), an element of another model in a containment, or one of
    /// another model (also a proxy naming another model) where the property forbids cross-model
    /// associations ("CannotCreateCrossModelAssociation"), and in a containment this element or one
    /// of its containers (FrameworkError ContainmentCycle). An empty element is accepted.
    void checkCompatibleModel(const ModelElement& element, const meta::Property& property) const;

    /// Makes this element the container of `element` in `property`, taking it out of its previous
    /// container first (unless that is this element and property already).
    void _setContainedByThis(Impl* element, const meta::Property& property);
    void _setContainedByThis(const ModelElement& element, const meta::Property& property);
    /// Clears the container of `element` when it is this element; the property is left as it is.
    void _basicSetUncontained(Impl* element);
    void _basicSetUncontained(const ModelElement& element);
    /// Clears the container of `element` when it is this element under `property`: what is left to
    /// do when a raw change takes the element out of that property, so that it names no container
    /// that no longer holds it. An element held there but contained elsewhere keeps its container.
    /// The change is recorded as any container change.
    void _basicSetUncontained(Impl* element, const meta::Property& property);
    /// Sets this element's container link, recording the old one in the open transaction. The index
    /// is accepted for compatibility; the core keeps no position.
    void basicSetContainer(Impl* container, const meta::Property& property, unsigned long index);

    /// The element's change storage of the innermost open transaction level (or of an enclosing
    /// one when it did not change in the innermost); null outside a transaction or before the
    /// element's first change in it.
    const Storage* getChangeStorage() const noexcept { return m_storage; }

    ModelElement getContainer() const;
    Impl* getContainerImpl() const noexcept { return m_container; }
    meta::Property getContainingProperty() const;

    /// Collection changes without inverse upkeep; a null collection raises FrameworkError.
    static void _basicAdd(ReferenceCollection* collection, const ModelElement& element);
    static void _basicRemove(ReferenceCollection* collection, const ModelElement& element);
    static void _basicClear(ReferenceCollection* collection);
    /// A null source leaves the target empty.
    static void _basicCopyValues(ReferenceCollection* target, const ReferenceCollection* source);

private:
    friend class Model::Impl;
    friend class detail::ChangeRecorder;
    friend class detail::ElementTable;

    /// Records the element's creation in the open transaction, if one records; an element whose
    /// creation cannot be recorded leaves the model and the exception passes on.
    void recordCreation();

    Impl* m_container = nullptr;
    meta::PropertyImpl* m_containingProperty = nullptr;
    Impl** m_slotInModel = nullptr; ///< the element's slot in its model's element table while listed
    Storage* m_storage = nullptr; ///< the newest change storage of the open transaction
};

// ---- ModelElement's inline members ----------------------------------------------------------------

inline ModelElement::ModelElement(Impl* impl) noexcept : m_impl(impl) {
    if (m_impl) {
        m_impl->addRef();
    }
}
inline ModelElement::ModelElement(const ModelElement& other) noexcept : ModelElement(other.m_impl) {}
inline ModelElement& ModelElement::operator=(const ModelElement& other) noexcept {
    if (other.m_impl) {
        other.m_impl->addRef();
    }
    Impl* previous = std::exchange(m_impl, other.m_impl);
    if (previous) {
        previous->removeRef();
    }
    return *this;
}
inline ModelElement& ModelElement::operator=(ModelElement&& other) noexcept {
    if (this != &other) {
        Impl* previous = std::exchange(m_impl, std::exchange(other.m_impl, nullptr));
        if (previous) {
            previous->removeRef();
        }
    }
    return *this;
}
inline ModelElement::~ModelElement() { reset(); }
inline void ModelElement::reset() noexcept {
    if (Impl* previous = std::exchange(m_impl, nullptr)) {
        previous->removeRef();
    }
}
inline void ModelElement::addRef() const noexcept {
    if (m_impl) {
        m_impl->addRef();
    }
}
inline void ModelElement::removeRef() const {
    if (m_impl) {
        m_impl->removeRef();
    }
}
inline ModelElement::Impl* ModelElement::operator->() const {
    if (!m_impl) {
        detail::throwEmptyHandle("model element");
    }
    return m_impl;
}
inline ModelElement::operator bool() const noexcept { return m_impl != nullptr && m_impl->isValid(); }
inline ModelElement ModelElement::adopt(Impl* impl) noexcept {
    ModelElement handle;
    handle.m_impl = impl;
    return handle;
}

} // namespace orv
