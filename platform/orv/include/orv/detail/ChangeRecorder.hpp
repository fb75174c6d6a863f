// ChangeRecorder.hpp - the change log behind a model's transactions (internal to the core; in a
// header so that beginning and committing a transaction inline into the callers).
//
// The log holds, in order, what each transaction level did: elements created, storages made for
// modified elements, elements destroyed (with the entry of the model's identity index that a
// destroyed element leaves), and undo actions of non-element state. A level remembers where its
// entries begin. An element gets a storage on its first change in each level, which is what lets
// an inner level be abandoned alone; when an inner level commits, its storages whose bits the
// enclosing level's storage of the element already holds are dropped again. Committing the
// outermost level completes the log (revertUnchanged on every storage, then the destroyed
// elements leave the model); abandoning a level walks its entries newest first and puts
// everything back. An abandon cannot fail and allocates nothing: whatever it needs is made while
// the change is recorded (the storages' old values, the identity entries, room in the registry's
// list of retained elements), and restoring only hands it back. While the recorder completes or
// restores it records nothing, and transactions begun meanwhile record nothing either.
//
// Some elements keep no old values, since no abandon could need them: an element whose creation
// is not noted yet (a builder's element fills its collections while it is constructed; once its
// creation is noted, any abandon that would restore those changes discards it, and restoring
// after the discard could touch an element already freed), and an element created in the open
// outermost transaction while that level is the innermost one (abandoning it discards the
// element). So a creation run that fills thousands of new elements records their creations only.
// Inside an inner level a new element's changes are kept as any other's, since that level alone
// may be abandoned.
//
// A transaction that changed one element, committed, keeps that element's storage when the
// storage says it is reusable (Storage::isReusable): the next element of the same implementation
// class to change gets it back, its bits cleared, instead of a new one. One storage is kept at a
// time; it holds no reference and goes with the model.
#pragma once

#include <orv/ChangeStorage.hpp>
#include <orv/Model.hpp>
#include <orv/ModelElement.hpp>
#include <orv/detail/UndoAction.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace orv::detail {

/// A model's index of its elements with identity (UUID to element), and one entry of it taken out
/// of the index whole.
using IdentityIndex = std::unordered_map<boost::uuids::uuid, ModelElement::Impl*, services::hashers::ORVHasher>;
using IdentityEntry = IdentityIndex::node_type;

class ChangeRecorder {
public:
    explicit ChangeRecorder(Model::Impl& model) noexcept : m_model(model) {}
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    std::size_t depth() const noexcept { return m_depth; }
    bool recording() const noexcept { return m_depth != 0 && !m_busy; }
    /// Completing or restoring: transactions begun now record nothing.
    bool busy() const noexcept { return m_busy; }
    bool registering() const noexcept { return m_registrationLevels > 0; }
    /// Makes the model keep every element it discards instead of releasing it (the registry's
    /// model, Model::Impl::discard).
    void retainDiscarded() noexcept { m_retainsDiscarded = true; }
    bool retainsDiscarded() const noexcept { return m_retainsDiscarded; }

    /// Opens a level; returns its number (1 for the outermost). The outermost level begins with
    /// an empty log, so only the inner levels keep their marks.
    std::size_t begin(bool registration) {
        if (m_depth == 0) {
            m_outerRegistration = registration;
        } else {
            m_levels.push_back(Level{m_log.size(), m_undos.size(), registration});
            m_mark = m_log.size();
        }
        if (registration) {
            ++m_registrationLevels;
        }
        return ++m_depth;
    }
    /// Commits the innermost level; the outermost completes the log.
    void commitInnermost() {
        if (m_depth == 1) {
            m_depth = 0;
            if (m_outerRegistration) {
                --m_registrationLevels;
            }
            if (m_log.size() == 1) {
                // A transaction that created one element has nothing to complete; one that changed
                // one element drops its storage.
                if (m_log.front().kind == Kind::Created) {
                    ModelElement::Impl* const created = m_log.front().element;
                    created->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::NEW_IN_TRANSACTION);
                    m_log.clear();
                } else if (m_log.front().kind == Kind::Modified) {
                    completeOneChange();
                } else {
                    complete();
                }
            } else if (!m_log.empty()) {
                complete();
            }
            return;
        }
        const std::size_t innerMark = m_mark;
        popInner();
        if (innerMark < m_log.size()) {
            dropRedundantStorages(innerMark);
        }
    }
    /// Abandons `level` and the levels inside it; a level already ended is left alone.
    void abandon(std::size_t level) noexcept;

    /// Inline: every creation in a transaction passes here.
    void created(ModelElement::Impl* element) {
        if (m_retainsDiscarded) [[unlikely]] {
            makeRoomToRetain();
        }
        m_log.push_back(Entry{Kind::Created, element, nullptr, NONE_KEPT});
        element->m_flags |= ModelElement::Impl::NEW_IN_TRANSACTION;
    }
    /// Takes out of the model, for good, an element whose creation could not be recorded, so that
    /// an abandon would not find it. Nothing of its way out is recorded: the log must never name
    /// an element that is gone. Elements are announced right after their construction, before any
    /// change of theirs is recorded.
    void discardUnrecorded(ModelElement::Impl* element) noexcept;
    /// Keeps the old value of property `index` of `element` before its first change in the
    /// innermost level.
    void modifying(ModelElement::Impl* element, unsigned long index) {
        if (keepsNothingFor(*element)) {
            return;
        }
        Storage* storage = element->m_storage;
        const bool fresh = !storage || storage->m_logIndex < m_mark;
        if (fresh) {
            storage = reuseSpareFor(element);
            if (!storage) {
                storage = newStorage(element);
            }
        }
        if (index >= storage->m_changes.size()) [[unlikely]] {
            throwIndexOutOfRange(storage, index);
        }
        if (fresh) {
            // A fresh storage has no bit set yet; its bits are written, not read back, since the
            // constructor's stores may still be on their way.
            element->copyValue(storage, index);
            storage->m_changes.setInEmpty(index);
        } else if (!storage->m_changes.test(index)) {
            element->copyValue(storage, index);
            storage->m_changes.set(index);
        }
    }
    void containerChanging(ModelElement::Impl* element);
    void destroyed(ModelElement::Impl* element);
    void undoable(std::unique_ptr<UndoAction> undo);

private:
    using Storage = ModelElement::Impl::Storage;

    /// Whether the element's changes need no old values: its creation is not noted yet, or it was
    /// created in the outermost level while that is the innermost one.
    bool keepsNothingFor(const ModelElement::Impl& element) const noexcept {
        const std::uint8_t flags = element.m_flags;
        return !(flags & ModelElement::Impl::CREATION_NOTED) ||
               (m_depth == 1 && (flags & ModelElement::Impl::NEW_IN_TRANSACTION));
    }
    enum class Kind : std::uint8_t { Created, Modified, Destroyed, Undo, Dropped };
    /// What `Entry::kept` holds for a destroyed element without identity.
    static constexpr std::size_t NONE_KEPT = ~std::size_t{0};
    struct Entry {
        Kind kind;
        ModelElement::Impl* element;
        Storage* storage;
        /// Undo: the action's place in m_undos; Destroyed: the place in m_identities of the
        /// identity entry the element left (NONE_KEPT when it had none).
        std::size_t kept;
    };
    struct Level {
        std::size_t logMark;
        std::size_t undoMark;
        bool registration;
    };

    /// The element's storage of the innermost level, made on its first change in that level.
    Storage* storageFor(ModelElement::Impl* element);
    /// Makes the element's storage of the innermost level.
    Storage* newStorage(ModelElement::Impl* element);
    /// The kept storage, made the element's fresh storage of the innermost level, when it was
    /// made for an element of the same implementation class as `element` (compared by the type's
    /// identity; newStorage compares the names too); else null.
    Storage* reuseSpareFor(ModelElement::Impl* element) {
        if (!m_spare || m_spareClass != &typeid(*element)) {
            return nullptr;
        }
        adoptAsFresh(element, m_spare.get());
        return m_spare.release();
    }
    /// Makes `storage` the fresh storage of `element` in the innermost level: its bits cleared, its
    /// identity the element's, and an entry in the log. Only the bits and the element's identity
    /// differ from a new storage: the old values are written by copyValue before their bit is
    /// set, and class, model and bit count are the implementation class's. When the log cannot
    /// grow it raises std::bad_alloc and changes nothing.
    void adoptAsFresh(ModelElement::Impl* element, Storage* storage) {
        m_log.push_back(Entry{Kind::Modified, element, storage, 0});
        storage->m_changes.clear();
        storage->m_uuid = element->getUuid();
        storage->m_element = element;
        storage->m_previous = element->m_storage;
        storage->m_logIndex = m_log.size() - 1;
        element->m_storage = storage;
    }
    /// Keeps a completed storage of `element` for the next element of its class when the storage
    /// says it is reusable (dropping the one kept before); else frees it.
    inline void keepOrFree(std::unique_ptr<Storage> storage, const ModelElement::Impl& element) noexcept;
    [[noreturn]] static void throwIndexOutOfRange(const Storage* storage, unsigned long index);
    /// Ends the innermost of two or more levels.
    void popInner() noexcept {
        if (m_levels.back().registration) {
            --m_registrationLevels;
        }
        m_levels.pop_back();
        m_mark = m_levels.empty() ? 0 : m_levels.back().logMark;
        --m_depth;
    }
    /// The marks of level `level` (1 for the outermost).
    Level levelAt(std::size_t level) const noexcept {
        return level == 1 ? Level{0, 0, m_outerRegistration} : m_levels[level - 2];
    }
    /// In a model that keeps every element it discards: room in its list of them for every element
    /// the log may discard, the entry about to be logged included, so that neither an abandon nor
    /// a completion needs to grow it.
    void makeRoomToRetain();
    /// After an inner level committed: drops the storages it made whose bits the element's storage
    /// of the enclosing level already holds (with older values).
    void dropRedundantStorages(std::size_t innerMark) noexcept;
    void complete();
    void completeOneChange();
    void restoreDownTo(const Level& level) noexcept;

    Model::Impl& m_model;
    std::size_t m_depth = 0;
    std::size_t m_mark = 0;  ///< where the innermost level's entries begin (0 for the outermost)
    bool m_outerRegistration = false;
    std::vector<Level> m_levels; ///< the levels inside the outermost one
    std::vector<Entry> m_log;
    std::vector<std::unique_ptr<UndoAction>> m_undos;
    /// The identity-index entries of elements destroyed in the open levels, in the order of their
    /// destructions: given back to the index when a destruction is abandoned, freed when it
    /// completes.
    std::vector<IdentityEntry> m_identities;
    std::size_t m_registrationLevels = 0;
    bool m_busy = false;
    bool m_retainsDiscarded = false;
    /// The storage kept for reuse and the implementation class of the element it was made for.
    std::unique_ptr<Storage> m_spare;
    const std::type_info* m_spareClass = nullptr;
    /// The last implementation class whose storages said they are reusable: the answer is the
    /// same for every storage of a class, so it is asked once per run of changes of that class.
    const std::type_info* m_reusableClass = nullptr;
};

} // namespace orv::detail
