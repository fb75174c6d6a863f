// AbstractOwnedCollection.hpp - the base of every collection that holds a many-valued property.
//
// A collection knows its owner (not counted; null for a detached copy such as a storage's snapshot
// of an old value) and its property (counted). Every change of its contents runs as an Operation:
// constructed before the change, modifying() called before the contents change, commit() after.
// modifying() announces the change to the owner: inside a transaction of the owner's model the
// change recorder keeps the collection's old contents once per element and transaction level, and
// an abandon of that transaction restores them; outside any transaction the change is simply made.
// An Operation joins whatever transaction is open and opens no level of its own, so that a series
// of appends never copies the collection more than once per level; an Operation ended without
// commit leaves the undoing to that transaction. A collection without an owner changes without
// any of this. A ProtocolObserver, when one is installed, sees each step of this protocol.
//
// A collection of primitive or enumeration values also hands its values to a visitor
// (visitValues); element collections do not, and the base body refuses.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <atomic>

namespace orv {

class AbstractOwnedCollection {
public:
    /// Watches the change protocol of every collection, for tests and tools that check how
    /// collections announce their changes: each Operation opened, committed and ended, and each
    /// modifying() call, in the order they happen. It changes nothing and must not throw. At most
    /// one is installed for the process; install and remove it while no collection is changing.
    class ProtocolObserver {
    public:
        virtual ~ProtocolObserver();
        virtual void operationOpened(const AbstractOwnedCollection& collection) noexcept = 0;
        virtual void modifying(const AbstractOwnedCollection& collection) noexcept = 0;
        virtual void operationCommitted(const AbstractOwnedCollection& collection) noexcept = 0;
        virtual void operationEnded(const AbstractOwnedCollection& collection, bool committed) noexcept = 0;
    };
    /// Installs `observer` (null: none). The caller keeps it alive while it is installed.
    static void setProtocolObserver(ProtocolObserver* observer) noexcept {
        s_protocolObserver.store(observer, std::memory_order_release);
    }
    static ProtocolObserver* getProtocolObserver() noexcept {
        return s_protocolObserver.load(std::memory_order_acquire);
    }

    class Operation {
    public:
        explicit Operation(AbstractOwnedCollection& collection) noexcept : m_collection(collection) {
            if (ProtocolObserver* observer = getProtocolObserver()) [[unlikely]] {
                observer->operationOpened(m_collection);
            }
        }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        ~Operation() {
            if (ProtocolObserver* observer = getProtocolObserver()) [[unlikely]] {
                observer->operationEnded(m_collection, m_committed);
            }
        }
        void commit() noexcept {
            m_committed = true;
            if (ProtocolObserver* observer = getProtocolObserver()) [[unlikely]] {
                observer->operationCommitted(m_collection);
            }
        }
        bool isCommitted() const noexcept { return m_committed; }

    private:
        AbstractOwnedCollection& m_collection;
        bool m_committed = false;
    };

    /// Takes a reference on the property when it is not null.
    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept;
    AbstractOwnedCollection(const AbstractOwnedCollection&) = delete;
    AbstractOwnedCollection& operator=(const AbstractOwnedCollection&) = delete;
    /// Drops the property.
    virtual ~AbstractOwnedCollection();

    virtual meta::Type getCollectionType() const = 0;
    virtual bool empty() const = 0;
    virtual void copyContents(const AbstractOwnedCollection& other) = 0;
    /// Hands every value, in the collection's order, to `visitor`. Primitive collections override
    /// it; the base body raises FrameworkError (UnsupportedOperation) naming the property.
    virtual void visitValues(PrimitiveValueVisitor& visitor) const;

    const meta::Property& getCollectionProperty() const noexcept { return m_property; }
    ModelElement::Impl* getOwner() const noexcept { return m_owner; }

    /// Tells the owner, before the contents change, that the collection's property is changing
    /// (its index). A collection with an owner but no property raises FrameworkError.
    void modifying();

protected:
    ModelElement::Impl* m_owner;
    meta::Property m_property;

private:
    static std::atomic<ProtocolObserver*> s_protocolObserver;
};

} // namespace orv
