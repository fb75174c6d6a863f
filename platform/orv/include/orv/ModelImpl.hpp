// ModelImpl.hpp - a framework model: its elements, identities, proxies and change transactions.
//
// The model lists its elements in creation order (detail::ElementTable: creation and leaving are
// O(1)), keeps the
// elements with a non-nil UUID in an index (elements with the nil UUID get no identity and are never
// found by UUID), keeps the proxy records, and runs the change recorder behind its transactions.
// A model and its elements are used by one thread at a time.
#pragma once

#include <orv/ElementId.hpp>
#include <orv/Model.hpp>
#include <orv/ModelElement.hpp>
#include <orv/Transaction.hpp>
#include <orv/detail/ChangeRecorder.hpp>
#include <orv/detail/ElementTable.hpp>
#include <orv/detail/Errors.hpp>
#include <orv/detail/UndoAction.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

#include <boost/uuid/uuid.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orv {

class Model::Impl : private detail::ModelCounts {
public:
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    /// An owning handle of this model.
    Model getHandle();

    const boost::uuids::uuid& getUuid() const noexcept { return m_uuid; }
    const ModelConstellation& getConstellation() const noexcept { return m_constellation; }
    WorkQueue& getWorkQueue() const noexcept { return *m_workQueue; }

    /// Begins a transaction level (nested in an open one). `registration` marks a registration of
    /// metamodel: while such a level is open on the registry's model, the registries' own tables are
    /// restored when it is abandoned. A frozen model refuses (FrameworkError ModelFrozen).
    Transaction beginTransaction(bool registration);
    /// Transaction::commit, inline for the hot paths of the core's and the package's own sources
    /// (Transaction.cpp writes the public commit with it).
    static void commit(Transaction& transaction);
    std::size_t getTransactionDepth() const noexcept { return m_recorder.depth(); }
    /// Whether changes are being recorded: a transaction is open and the model is neither restoring
    /// an abandoned level nor completing a committed one.
    bool isRecording() const noexcept { return m_recorder.recording(); }
    /// Whether a level begun with `registration` is open.
    bool isRegistering() const noexcept { return m_recorder.registering(); }
    /// Records a way back for state that is not an element property; dropped when nothing records.
    void recordUndo(std::unique_ptr<detail::UndoAction> undo);

    /// Whether the model is frozen and not thawed.
    bool isFrozen() const noexcept { return m_freezes > 0 && m_thaws == 0; }
    /// Whether a change made now would be alone in an outermost transaction of its own: no level
    /// is open and the model takes changes. Such a transaction's record is completed and dropped
    /// at its commit, unseen, so a change that cannot fail once begun may be made without one.
    bool takesChangeAlone() const noexcept { return m_recorder.depth() == 0 && !isFrozen(); }

    /// The live element with this UUID (in the constellation's other models too, when asked);
    /// empty for the nil UUID or when there is none.
    ModelElement findElement(const boost::uuids::uuid& uuid,
                             FindElementBehavior behavior = FindElementBehavior::LocalOnly) const;
    /// The element a proxy stands for: its recorded resolution when one was given, else the element
    /// its id names (in this model, or in the constellation's model that the third part names).
    /// Empty when nothing is found. A handle that is not a proxy is returned as it is.
    ModelElement resolveProxy(const ModelElement::Impl* referencing, const ModelElement& proxy) const;

    /// Makes `element` (of this model) a proxy carrying `id`; a non-empty `target` is recorded as
    /// its resolution.
    void makeProxy(ModelElement::Impl* element, const ProxyId& id, const ModelElement& target);
    /// Records what a proxy of this model resolves to (an empty target: it never resolves).
    void setProxyResolution(const ModelElement::Impl* proxy, const ModelElement& target);

    /// The number of elements the model lists (destroyed ones leave at the outermost commit).
    std::size_t getElementCount() const noexcept { return m_elements.size(); }
    /// The live elements, in creation order.
    std::vector<ModelElement> getElements() const;
    /// The live elements without a container, in creation order.
    std::vector<ModelElement> getRootElements() const;

private:
    friend class Model;
    friend class Model::Freezer;
    friend class Model::Thawer;
    friend class Transaction;
    friend class ModelElement::Impl;
    friend class detail::ChangeRecorder;
    friend class meta::MetaRegistry;

    struct ProxyRecord {
        ProxyId id;
        ModelElement resolution;
        bool hasResolution = false;
    };

    Impl(const boost::uuids::uuid& uuid, ModelConstellation constellation, std::unique_ptr<WorkQueue> workQueue);

    // Handle counts (see Model.hpp).
    void destroyIfUnused() noexcept;
    /// Called when a transaction level has ended: a model without handles goes once none is open.
    void afterTransactionEnd() noexcept {
        if (owners.load(std::memory_order_relaxed) == 0) [[unlikely]] {
            destroyIfUnused();
        }
    }

    // Element list and identities.
    void link(ModelElement::Impl* element);
    void unlink(ModelElement::Impl* element) noexcept;
    void identify(ModelElement::Impl* element);
    void forget(ModelElement::Impl* element) noexcept;
    /// Cuts `element` loose from the model: it drops its references to other elements, leaves its
    /// container, the element list, the identities and the proxy records, and belongs to no model.
    /// `withTheWholeModel`: the model is being destroyed and drops its records whole afterwards.
    void detach(ModelElement::Impl* element, bool withTheWholeModel) noexcept;
    /// Takes a destroyed (or abandoned) element out of the model for good: it drops its
    /// references, leaves the element list and belongs to no model from then on.
    void discard(ModelElement::Impl* element) noexcept;
    /// Takes the element's entry out of the identity index whole (an empty entry when it has none
    /// there): it is no longer found by UUID, and giving the entry back to revive needs no
    /// allocation.
    detail::IdentityEntry takeIdentity(ModelElement::Impl* element) noexcept;
    /// Brings back an element whose destruction was abandoned, with the identity-index entry it
    /// left (none: it had none).
    void revive(ModelElement::Impl* element, detail::IdentityEntry* identity) noexcept;

    // Proxies.
    const ProxyRecord* findProxyRecord(const ModelElement::Impl* element) const noexcept;
    ModelElement findByProxyId(const ProxyId& id) const;

    bool m_destroying = false;

    boost::uuids::uuid m_uuid;
    ModelConstellation m_constellation;
    std::unique_ptr<WorkQueue> m_workQueue;
    detail::ChangeRecorder m_recorder;

    detail::ElementTable m_elements;
    detail::IdentityIndex m_identified;
    std::unordered_map<const ModelElement::Impl*, ProxyRecord> m_proxies;

    unsigned m_freezes = 0;
    unsigned m_thaws = 0;
    /// What the registry's model drops (its recorder retains discarded elements): kept, so that raw
    /// links to metamodel objects (an element's containing property, a storage's class) stay valid
    /// for the process.
    std::vector<ModelElement> m_retained;
};

// ---- Inline transaction paths ------------------------------------------------------------------

inline Transaction Model::Impl::beginTransaction(bool registration) {
    if (m_destroying || m_recorder.busy()) [[unlikely]] {
        return Transaction(this, 0);
    }
    if (isFrozen()) [[unlikely]] {
        detail::throwFrozen("a transaction was begun on a frozen model");
    }
    return Transaction(this, m_recorder.begin(registration));
}

inline void Model::Impl::commit(Transaction& transaction) {
    Model::Impl* model = transaction.m_model;
    if (!model || transaction.m_level == 0 || transaction.m_level != model->m_recorder.depth()) [[unlikely]] {
        transaction.commitUnusual();
        return;
    }
    transaction.m_model = nullptr;
    transaction.m_level = 0;
    try {
        model->m_recorder.commitInnermost();
    } catch (...) {
        model->afterTransactionEnd();
        throw;
    }
    model->afterTransactionEnd();
}

} // namespace orv
