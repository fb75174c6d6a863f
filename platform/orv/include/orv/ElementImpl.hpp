// ElementImpl.hpp - the counted base of every model element implementation.
//
// An element lives in one model, which holds one reference on it while the element is listed
// there; handles hold the others. The element's link to its model does not own the model: when the
// model goes, the link is cleared and the element is left invalid.
//
// Most elements have no identity (the nil UUID: every element of a model buffer), so the element
// stores no UUID: the UUID of one that has an identity is kept in a process-wide table of its own
// (ElementIdentities.cpp) from its construction to its destruction, and a flag says it is there.
#pragma once

#include <orv/Fwd.hpp>
#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace orv {

class ElementImpl {
public:
    /// Stored into the count by a destructor before it releases anything, so that references taken
    /// and dropped while the element is being destroyed never bring the count to zero again.
    static constexpr std::uint32_t REFCOUNT_DELETING = 0x40000000u;

    /// The process-wide invalidation hook, called with an element being invalidated and one of its
    /// collections; may be null. Atomic, so that setting it while models are in use is safe: read
    /// it with `m_callback.load()`.
    using InvalidationCallback = void (*)(ElementImpl* element, AbstractOwnedCollection* collection);
    static std::atomic<InvalidationCallback> m_callback;

    ElementImpl(const ElementImpl&) = delete;
    ElementImpl& operator=(const ElementImpl&) = delete;
    virtual ~ElementImpl();

    /// A borrowed handle of the element's model; empty when the model is gone.
    virtual Model getModel() const;
    virtual const meta::Class& getMetaClass() const = 0;

    void addRef() noexcept { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    /// addRef for the creator of an element that it has just constructed, before the element is
    /// handed to anyone: no other thread can reach the element yet (its model is used by the
    /// creating thread alone), so a plain store of the next count does instead of an atomic
    /// read-modify-write. Anywhere else, use addRef.
    void addRefWhileUnshared() noexcept {
        m_refCount.store(m_refCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    /// Drops one reference; the last one deletes the element.
    virtual void removeRef();

    /// Elements live in the core's slabs (orv/detail/ElementHeap.hpp), taken and given back in the
    /// core's own code: no public header shows the slabs.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    /// The element's UUID; the nil UUID for an element without identity. The reference stays valid
    /// as long as the element.
    const boost::uuids::uuid& getUuid() const noexcept { return (m_flags & HAS_UUID) ? storedUuid(this) : NIL_UUID; }
    /// False once the element has been destroyed (or its model is gone).
    bool isValid() const noexcept { return m_valid; }
    std::uint32_t getRefCount() const noexcept { return m_refCount.load(std::memory_order_relaxed); }
    Model::Impl* getModelImpl() const noexcept { return m_model; }

protected:
    /// The count starts at one: the model's reference. A non-nil UUID is kept in the identities'
    /// table, which may raise std::bad_alloc.
    ElementImpl(const boost::uuids::uuid& uuid, Model::Impl* model) : m_refCount(1), m_model(model) {
        if (!uuid.is_nil()) {
            storeUuid(this, uuid);
            m_flags = HAS_UUID;
        }
    }

    enum Flag : std::uint8_t {
        LISTED = 1,    ///< in its model's element list (the model holds a reference)
        IDENTIFIED = 2, ///< registered under its UUID in its model
        PROXY = 4,     ///< stands for another element
        ANNOUNCED = 8, ///< notifyCreated has run
        NEW_IN_TRANSACTION = 16, ///< created in its model's open outermost transaction (kept by the change recorder)
        HAS_UUID = 32, ///< has a non-nil UUID, kept in the identities' table
        CREATION_NOTED = 64, ///< notifyCreated or notifyConstructed has run: the change recorder knows of it
    };

    static constexpr boost::uuids::uuid NIL_UUID{};
    static const boost::uuids::uuid& storedUuid(const ElementImpl* element) noexcept;
    static void storeUuid(const ElementImpl* element, const boost::uuids::uuid& uuid);
    static void dropUuid(const ElementImpl* element) noexcept;

    std::atomic<std::uint32_t> m_refCount;
    bool m_valid = true;
    std::uint8_t m_flags = 0;
    Model::Impl* m_model;
};

} // namespace orv
