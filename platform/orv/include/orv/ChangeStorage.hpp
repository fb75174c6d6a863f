// ChangeStorage.hpp - the change record and change storage of one element.
//
// The change recorder of a model makes a storage (the element's createStorage) on an element's first
// change inside a transaction level, has the element copy a property's old value into it
// (copyValue) before it sets the property's bit, and either drops it when the outermost
// transaction commits (after revertUnchanged; a storage that says it is reusable is kept for the
// next element of its class instead) or writes the old values back when the level is abandoned
// (copyStateFromStorage). Bit 0 stands for the element's container, recorded through
// setOldContainer. Storages are allocated from a per-thread pool, since they come and go with every
// transaction.
#pragma once

#include <orv/ChangeBits.hpp>
#include <orv/ModelElement.hpp>
#include <orv/detail/StoragePool.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <boost/uuid/uuid.hpp>

#include <cstddef>

namespace orv {

class ModelElement::Impl::Changes {
public:
    /// `count` is the number of bits: bit i for the property of index i.
    Changes(const boost::uuids::uuid& uuid, const Model& model, const meta::Class& metaClass, unsigned long count)
        : m_changes(count == 0 ? 1 : count), m_uuid(uuid), m_model(model.get()), m_class(metaClass.get()) {}
    /// The record of `element` (its UUID and model): the same as passing the element's UUID and
    /// model handle, without making a handle.
    Changes(const ElementImpl& element, const meta::Class& metaClass, unsigned long count)
        : m_changes(count == 0 ? 1 : count), m_uuid(element.getUuid()), m_model(element.getModelImpl()),
          m_class(metaClass.get()) {}
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;
    /// Inline, so that a storage's destruction on every committed change is no call into the core.
    virtual ~Changes() = default;

    const boost::uuids::uuid& getUuid() const noexcept { return m_uuid; }
    /// An owning handle of the element's model (empty when the model is gone).
    Model getModel() const;
    meta::Class getMetaClass() const;

    /// The changed bits; generated code tests and clears them.
    ChangeBits m_changes;

    /// From the thread's pool of small blocks (orv/detail/StoragePool.hpp).
    static void* operator new(std::size_t size) { return detail::allocateStorageBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::releaseStorageBlock(block, size); }

private:
    friend class detail::ChangeRecorder;

    boost::uuids::uuid m_uuid;
    Model::Impl* m_model;      // the storage lives inside a transaction of this model
    meta::ClassImpl* m_class;  // metamodel objects are never freed
};

class ModelElement::Impl::Storage : public Changes {
public:
    Storage(const boost::uuids::uuid& uuid, const Model& model, const meta::Class& metaClass, unsigned long count)
        : Changes(uuid, model, metaClass, count) {}
    Storage(const ElementImpl& element, const meta::Class& metaClass, unsigned long count)
        : Changes(element, metaClass, count) {}
    ~Storage() override = default;

    /// Keeps the element's container and containing property from before its first container change.
    virtual void setOldContainer(const ModelElement& container, const meta::Property& property);
    /// Clears bit 0 when the element's container is the recorded one again; returns whether any bit
    /// is still set (the element really changed). Inline: every committed change passes here.
    virtual bool revertUnchanged(ModelElement::Impl* element) {
        if (m_changes.test(0) && element && hasOldContainer(*element)) {
            m_changes.reset(0);
        }
        return m_changes.any();
    }
    /// The old value of a property whose bit is clear is its current value, read from the element
    /// (NO_PROXY_RESOLVE); a storage made outside the change recorder, which knows no element, gives
    /// an empty value of the property. A property of another class raises FrameworkError
    /// (UnknownProperty).
    virtual Value getOldValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
    /// Whether the change recorder may keep this storage once its transaction has completed and
    /// hand it, with every bit cleared, to the next element of the same implementation class as
    /// that element's fresh storage, instead of making and freeing one per transaction. A storage
    /// may say yes only when the element's createStorage would make the same kind of storage, with
    /// the same class and bit count, for every element of that implementation class, and when its
    /// old values are plain values that copyValue overwrites before the bit is set (no collection
    /// copies, no element handles). The base says no.
    virtual bool isReusable() const noexcept { return false; }

    const ModelElement& getOldContainer() const noexcept { return m_oldContainer; }
    const meta::Property& getOldContainerProperty() const noexcept { return m_oldContainerProperty; }
    /// The element this storage records; set by the change recorder.
    ModelElement::Impl* getElement() const noexcept { return m_element; }

private:
    friend class detail::ChangeRecorder;

    /// Whether the element's container and containing property are the recorded ones.
    bool hasOldContainer(const ModelElement::Impl& element) const noexcept;

    ModelElement m_oldContainer;
    meta::Property m_oldContainerProperty;
    ModelElement::Impl* m_element = nullptr;
    Storage* m_previous = nullptr;  ///< the element's storage of an enclosing transaction level
    std::size_t m_logIndex = 0;     ///< position of this storage in the model's change log
};

} // namespace orv
