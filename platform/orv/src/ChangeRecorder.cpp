// ChangeRecorder.cpp - recording, completing and abandoning the changes of a model's transactions.
#include <orv/detail/ChangeRecorder.hpp>

#include <orv/ChangeStorage.hpp>
#include <orv/ModelImpl.hpp>

#include <orv/FrameworkError.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <typeinfo>

namespace orv::detail {

namespace {

/// Sets a flag for the lifetime of the guard.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) noexcept : m_flag(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

void ChangeRecorder::dropRedundantStorages(std::size_t innerMark) noexcept {
    const std::size_t outerMark = m_mark;
    for (std::size_t i = innerMark; i < m_log.size(); ++i) {
        if (m_log[i].kind != Kind::Modified) {
            continue;
        }
        ModelElement::Impl* element = m_log[i].element;
        for (Storage* newest = element->m_storage; newest && newest->m_logIndex >= innerMark;) {
            Storage* previous = newest->m_previous;
            if (!previous || previous->m_logIndex < outerMark || !newest->m_changes.isSubsetOf(previous->m_changes)) {
                break;
            }
            m_log[newest->m_logIndex].kind = Kind::Dropped;
            element->m_storage = previous;
            delete newest;
            newest = previous;
        }
    }
}

void ChangeRecorder::abandon(std::size_t level) noexcept {
    if (level == 0 || level > m_depth) {
        return;
    }
    restoreDownTo(levelAt(level));
    while (m_depth > level) {
        popInner();
    }
    if (level == 1) {
        m_depth = 0;
        if (m_outerRegistration) {
            --m_registrationLevels;
        }
    } else {
        popInner();
    }
}

ChangeRecorder::Storage* ChangeRecorder::storageFor(ModelElement::Impl* element) {
    Storage* current = element->m_storage;
    if (current && current->m_logIndex >= m_mark) {
        return current;
    }
    Storage* reused = reuseSpareFor(element);
    return reused ? reused : newStorage(element);
}

inline void ChangeRecorder::keepOrFree(std::unique_ptr<Storage> storage, const ModelElement::Impl& element) noexcept {
    const std::type_info& type = typeid(element);
    if (m_reusableClass != &type) {
        if (!storage->isReusable()) {
            return;
        }
        m_reusableClass = &type;
    }
    // A kept storage holds no reference: the old container goes now.
    storage->m_oldContainer.reset();
    storage->m_oldContainerProperty.reset();
    storage->m_element = nullptr;
    storage->m_previous = nullptr;
    m_spare = std::move(storage);
    m_spareClass = &type;
}

ChangeRecorder::Storage* ChangeRecorder::newStorage(ModelElement::Impl* element) {
    if (m_spare && *m_spareClass == typeid(*element)) {
        // The same class through another copy of its type's identity (another shared library).
        adoptAsFresh(element, m_spare.get());
        return m_spare.release();
    }
    std::unique_ptr<Storage> fresh(element->createStorage());
    if (!fresh) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation, "createStorage made no storage");
    }
    adoptAsFresh(element, fresh.get());
    return fresh.release();
}

void ChangeRecorder::throwIndexOutOfRange(const Storage* storage, unsigned long index) {
    throw FrameworkError(FrameworkError::Kind::InvalidIndex,
                         "change announced for property index " + std::to_string(index) +
                             ", but the element's class has " + std::to_string(storage->m_changes.size() - 1) +
                             " properties");
}

void ChangeRecorder::containerChanging(ModelElement::Impl* element) {
    if (keepsNothingFor(*element)) {
        return;
    }
    Storage* storage = storageFor(element);
    if (!storage->m_changes.test(0)) {
        storage->setOldContainer(ModelElement(element->m_container), meta::Property(element->m_containingProperty));
        storage->m_changes.set(0);
    }
}

void ChangeRecorder::makeRoomToRetain() {
    std::vector<ModelElement>& retained = m_model.m_retained;
    const std::size_t needed = retained.size() + m_log.size() + 1;
    if (needed > retained.capacity()) {
        retained.reserve(std::max(needed, 2 * retained.capacity()));
    }
}

void ChangeRecorder::discardUnrecorded(ModelElement::Impl* element) noexcept {
    // Leaving the model empties the element's collections, which would record changes of an
    // element that is about to be freed.
    BusyGuard busy(m_busy);
    try {
        element->invalidate();
    } catch (...) {
        // A throwing invalidation hook; the element leaves the model all the same.
    }
    m_model.discard(element);
}

void ChangeRecorder::destroyed(ModelElement::Impl* element) {
    if (m_retainsDiscarded) {
        makeRoomToRetain();
    }
    const bool identified = (element->m_flags & ModelElement::Impl::IDENTIFIED) != 0;
    if (identified) {
        m_identities.emplace_back();
    }
    try {
        m_log.push_back(Entry{Kind::Destroyed, element, nullptr, identified ? m_identities.size() - 1 : NONE_KEPT});
    } catch (...) {
        if (identified) {
            m_identities.pop_back();
        }
        throw;
    }
    // The identity leaves the index now, as the destroyed element is no longer found by UUID, and
    // an abandon gives the same entry back.
    if (identified) {
        m_identities.back() = m_model.takeIdentity(element);
    }
}

void ChangeRecorder::undoable(std::unique_ptr<UndoAction> undo) {
    m_undos.push_back(std::move(undo));
    try {
        m_log.push_back(Entry{Kind::Undo, nullptr, nullptr, m_undos.size() - 1});
    } catch (...) {
        m_undos.pop_back();
        throw;
    }
}

void ChangeRecorder::completeOneChange() {
    BusyGuard busy(m_busy);
    // Field by field: the entry was just written, and a wider copy would wait for those stores.
    ModelElement::Impl* element = m_log.front().element;
    std::unique_ptr<Storage> storage(m_log.front().storage);
    m_log.clear();
    element->m_storage = nullptr;
    storage->revertUnchanged(element);
    keepOrFree(std::move(storage), *element);
}

void ChangeRecorder::complete() {
    BusyGuard busy(m_busy);
    // revertUnchanged compares old and current values; a failure there is reported once the log
    // has been completed, since the changes themselves are committed already.
    std::exception_ptr failure;
    for (const Entry& entry : m_log) {
        if (entry.kind == Kind::Modified) {
            // Only the oldest storage of an element holds a property's value from before the
            // transaction; newer ones keep values from inside it.
            for (const Storage* older = entry.storage->m_previous; older; older = older->m_previous) {
                entry.storage->m_changes.clearWhereSet(older->m_changes);
            }
            try {
                entry.storage->revertUnchanged(entry.element);
            } catch (...) {
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    }
    for (const Entry& entry : m_log) {
        if (entry.kind == Kind::Modified) {
            entry.element->m_storage = nullptr;
            delete entry.storage;
        }
    }
    // Destroyed elements leave the model last: leaving may free them.
    for (const Entry& entry : m_log) {
        if (entry.kind == Kind::Created) {
            entry.element->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::NEW_IN_TRANSACTION);
        } else if (entry.kind == Kind::Destroyed) {
            m_model.discard(entry.element);
        }
    }
    m_log.clear();
    m_undos.clear();
    m_identities.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ChangeRecorder::restoreDownTo(const Level& level) noexcept {
    BusyGuard busy(m_busy);
    // The identity entries of the level's destructions are the newest kept: the oldest of them
    // marks where the level's part begins.
    std::size_t identityMark = m_identities.size();
    for (std::size_t i = m_log.size(); i-- > level.logMark;) {
        const Entry& entry = m_log[i];
        switch (entry.kind) {
        case Kind::Modified:
            // Hands back what the storage kept; it must not throw (an exception here ends the
            // process rather than leave a model half restored).
            entry.element->copyStateFromStorage(entry.storage);
            entry.element->m_storage = entry.storage->m_previous;
            delete entry.storage;
            break;
        case Kind::Created:
            try {
                entry.element->invalidate();
            } catch (...) {
                // A throwing invalidation hook; the element leaves the model all the same.
            }
            m_model.discard(entry.element);
            break;
        case Kind::Destroyed:
            if (entry.kept == NONE_KEPT) {
                m_model.revive(entry.element, nullptr);
            } else {
                m_model.revive(entry.element, &m_identities[entry.kept]);
                identityMark = entry.kept;
            }
            break;
        case Kind::Undo:
            m_undos[entry.kept]->undo();
            break;
        case Kind::Dropped:
            break;
        }
    }
    m_log.resize(level.logMark);
    m_undos.resize(level.undoMark);
    m_identities.erase(m_identities.begin() + static_cast<std::ptrdiff_t>(identityMark), m_identities.end());
}

} // namespace orv::detail
