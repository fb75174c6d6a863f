// Builder.hpp - the base of element builders and the orchestrator of a creation run.
//
// A builder collects the values of an element that does not exist yet (setOrAdd, which sets the
// property's bit) and creates it with its contained children in one run. A run is led by an
// Orchestrator: it opens a transaction on the builder's model, remembers the element created for
// each builder that joined the run, and commits; a run that ends without commit abandons its
// transaction, so the elements it created are invalidated again. The run keeps its builders in a
// list and each builder keeps its own place in it and the element created for it, so that joining,
// recording, looking up and leaving cost the same however many builders a run has.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <boost/dynamic_bitset.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace orv {

namespace detail {

/// Blocks of builders' set-property bits beyond the first, from the element slabs.
void* allocateSetBitsBlocks(std::size_t bytes);
void releaseSetBitsBlocks(void* blocks, std::size_t bytes) noexcept;

/// Where a builder's set-property bits live: their first block (64 properties, more than any class
/// of the package has) inside the builder itself, so that a test of a bit reads the builder's own
/// memory; further blocks come from the element slabs. The block is lent to one bit set at a time.
struct SetBitsBlock {
    unsigned long block = 0;
    bool lent = false;
};

template <class T>
class SetBitsAllocator {
public:
    using value_type = T;
    explicit SetBitsAllocator(SetBitsBlock& own) noexcept : m_own(&own) {}
    template <class U>
    SetBitsAllocator(const SetBitsAllocator<U>& other) noexcept : m_own(other.m_own) {}

    T* allocate(std::size_t count) {
        if (count == 1 && !m_own->lent) {
            m_own->lent = true;
            return &m_own->block;
        }
        return static_cast<T*>(allocateSetBitsBlocks(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (block == &m_own->block) {
            m_own->lent = false;
            return;
        }
        releaseSetBitsBlocks(block, count * sizeof(T));
    }
    template <class U>
    bool operator==(const SetBitsAllocator<U>& other) const noexcept {
        return m_own == other.m_own;
    }

private:
    template <class U>
    friend class SetBitsAllocator;
    SetBitsBlock* m_own;
};

} // namespace detail

class ModelElement::Builder {
public:
    class Orchestrator;
    using SetBits = boost::dynamic_bitset<unsigned long, detail::SetBitsAllocator<unsigned long>>;

    /// `bitCount` is the number of set-property bits: bit i for the property of index i.
    Builder(const Model& model, std::size_t bitCount);
    explicit Builder(std::size_t bitCount);
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    virtual ~Builder();

    /// Builders come in trees of thousands, made together and freed together: they live in the
    /// element slabs (orv/detail/ElementHeap.hpp), as elements do.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    virtual const meta::Class& getMetaClass() const = 0;
    /// A value for a property the generated builder does not take: FrameworkError (UnknownProperty
    /// for a property of another class, UnsupportedOperation otherwise). Nothing is stored.
    virtual void setOrAdd(const meta::Property& property, const Value& value);
    /// A child builder the generated builder did not take: a null child raises
    /// "CannotAddNonExistentObject", a child of a class that is not the property's type
    /// "CannotAddIncompatibleTypes", any other FrameworkError. The caller keeps the child.
    virtual void setOrAdd(const meta::Property& property, std::unique_ptr<Builder>& child);
    /// Creates the element (constructOnly: without announcing it or creating its children).
    virtual ModelElement doCreate(bool constructOnly, const boost::uuids::uuid& uuid) = 0;

    /// Creates the element through doCreate and, during a run, records it with the run's
    /// orchestrator.
    ModelElement create(const boost::uuids::uuid& uuid);

    /// The model the builder is bound to; a builder bound to none takes its run's while it takes
    /// part in one.
    inline const Model& getModel() const noexcept;
    void setModel(const Model& model) { m_model = model; }
    Orchestrator* getOrchestrator() const noexcept { return m_orchestrator; }

private:
    detail::SetBitsBlock m_setBitsBlock; // before the bits, which borrow it

public:
    /// The set-property bits.
    SetBits m_setProperties;

private:
    friend class Orchestrator;
    Model m_model;
    Orchestrator* m_orchestrator = nullptr;
    // While the builder takes part in a run: its position in the run's list of builders, and the
    // element created for it in the run (empty until then).
    std::size_t m_runPosition = 0;
    ModelElement m_created;
};

class ModelElement::Builder::Orchestrator {
public:
    /// Starts a run led by `root`, which becomes its builder; opens a transaction on the root's
    /// model (FrameworkError EmptyHandle when it is bound to none).
    explicit Orchestrator(Builder& root);
    Orchestrator(const Orchestrator&) = delete;
    Orchestrator& operator=(const Orchestrator&) = delete;
    /// Releases every builder of the run; without commit the run's transaction is abandoned.
    ~Orchestrator();

    /// Lets a child builder join the run; an unbound child takes the run's model while in it. A
    /// child bound to another model is refused ("CannotCreateCrossModelAssociation") before it
    /// makes anything: its element would lie outside the run's transaction.
    void addBuilder(Builder* builder);
    /// The element already created for `builder` in this run; empty if none.
    ModelElement getCreatedElement(const Builder* builder) const;
    /// Commits the run's transaction.
    void commit();

private:
    friend class Builder;
    void recordCreated(Builder* builder, const ModelElement& element);
    /// A builder destroyed during the run leaves it.
    void forget(Builder* builder) noexcept;
    void join(Builder* builder);

    Model m_model;
    Transaction m_transaction;
    std::vector<Builder*> m_builders;
};

inline const Model& ModelElement::Builder::getModel() const noexcept {
    return m_model || !m_orchestrator ? m_model : m_orchestrator->m_model;
}

} // namespace orv
