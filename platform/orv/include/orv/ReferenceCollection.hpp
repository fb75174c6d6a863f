// ReferenceCollection.hpp - the interface of every collection of model elements.
//
// The framework calls these virtual operations on any element collection without knowing its
// element class. The operations named basic... change the contents without inverse (containment)
// upkeep, but an element they take out of a containment loses its container when that names the
// collection's owner and property; the others keep the elements' containers in step. The
// collection owns its reflective adapter. The core-side members (checkCompatibleModel,
// isComposite, resolveProxy, peekResolveProxy) work also for a collection without an owner.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/GenericCollectionInterface.hpp>
#include <orv/ModelElement.hpp>

#include <memory>
#include <vector>

namespace orv {

class ReferenceCollection : public AbstractOwnedCollection {
public:
    ReferenceCollection(ModelElement::Impl* owner, meta::Property::Impl* property,
                        meta::Property::Impl* opposite) noexcept
        : AbstractOwnedCollection(owner, property), m_opposite(opposite) {}
    /// Deletes the adapter, then drops the property.
    ~ReferenceCollection() override;

    /// Copies through basicCopyValues; `other` must be a collection of the same class. A collection
    /// that is no reference collection (a primitive one) raises FrameworkError (InvalidArgument)
    /// before anything changes.
    void copyContents(const AbstractOwnedCollection& other) override;
    /// Through the adapter, which checks the element's class.
    virtual void genericAdd(const ModelElement& element) { adapter().genericAdd(element); }
    virtual void genericRemove(const ModelElement& element) { adapter().genericRemove(element); }
    virtual std::vector<ModelElement> getAllValues() const = 0;
    virtual std::vector<ModelElement> getAllValuesAndProxies() const { return getAllValues(); }
    virtual GenericCollectionInterface* getGenericInterface() const { return m_genericInterface.get(); }
    virtual void replaceProxy(const ModelElement& element, unsigned long index) = 0;
    virtual void resolveAll() = 0;
    virtual void resolveLocal() = 0;
    virtual void basicAdd(const ModelElement& element) = 0;
    virtual void basicAddWithProxy(const ModelElement& element) { basicAdd(element); }
    virtual void basicRemove(const ModelElement& element) = 0;
    virtual void basicClear() = 0;
    virtual void basicCopyValues(const ReferenceCollection& other) = 0;
    virtual bool basicContainsProxyTo(const ModelElement& element) = 0;

    /// Refuses an element that may not enter this collection (see ModelElement::Impl::
    /// checkCompatibleModel); without an owner only a destroyed element is refused.
    void checkCompatibleModel(const ModelElement::Impl* element) const;
    /// True when the collection's property is a containment.
    bool isComposite() const noexcept;
    /// The element a proxy stands for (through the owner's model, else the proxy's own); empty when
    /// it cannot be resolved. A handle that is not a proxy is returned as it is.
    ModelElement resolveProxy(const ModelElement& proxy) const;
    /// The same without side effects; the core's resolution has none, so both give the same result.
    ModelElement peekResolveProxy(const ModelElement& proxy) const;

protected:
    /// The adapter; a collection without one raises FrameworkError.
    GenericCollectionInterface& adapter() const;

    meta::Property::Impl* m_opposite;
    std::unique_ptr<GenericCollectionInterface> m_genericInterface;
};

} // namespace orv
