// ChangeRecorder.hpp - the change log behind a model's transactions (internal to the core).
//
// The log holds, in order, what each transaction level did: elements created, storages made for
// modified elements, elements destroyed, and undo actions of non-element state. A level remembers
// where its entries begin. An element gets a storage on its first change in each level, which is
// what lets an inner level be abandoned alone; when an inner level commits, its storages whose
// bits the enclosing level's storage of the element already holds are dropped again. Committing the outermost level completes the log (revertUnchanged on
// every storage, then the destroyed elements leave the model); abandoning a level walks its entries
// newest first and puts everything back. While the recorder completes or restores it records
// nothing, and transactions begun meanwhile record nothing either.
#pragma once

#include <orv/ChangeStorage.hpp>
#include <orv/ModelElement.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/detail/UndoAction.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orv::detail {

class ChangeRecorder {
public:
    explicit ChangeRecorder(Model::Impl& model) noexcept : m_model(model) {}
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    std::size_t depth() const noexcept { return m_levels.size(); }
    bool recording() const noexcept { return !m_levels.empty() && !m_busy; }
    /// Completing or restoring: transactions begun now record nothing.
    bool busy() const noexcept { return m_busy; }
    bool registering() const noexcept { return m_registrationLevels > 0; }

    /// Opens a level; returns its number (1 for the outermost).
    std::size_t begin(bool registration);
    /// Commits the innermost level, which must be `level`; the outermost completes the log.
    void commit(std::size_t level);
    /// Abandons `level` and the levels inside it; a level already ended is left alone.
    void abandon(std::size_t level) noexcept;

    void created(ModelElement::Impl* element);
    void modifying(ModelElement::Impl* element, unsigned long index);
    void containerChanging(ModelElement::Impl* element);
    void destroyed(ModelElement::Impl* element);
    void undoable(std::unique_ptr<UndoAction> undo);

private:
    using Storage = ModelElement::Impl::Storage;
    enum class Kind : std::uint8_t { Created, Modified, Destroyed, Undo, Dropped };
    struct Entry {
        Kind kind;
        ModelElement::Impl* element;
        Storage* storage;
        std::size_t undoIndex;
    };
    struct Level {
        std::size_t logMark;
        std::size_t undoMark;
        bool registration;
    };

    /// The element's storage of the innermost level, made on its first change in that level.
    Storage* storageFor(ModelElement::Impl* element);
    void popLevel() noexcept;
    /// After an inner level committed: drops the storages it made whose bits the element's storage
    /// of the enclosing level already holds (with older values).
    void dropRedundantStorages(std::size_t innerMark) noexcept;
    void complete();
    void restoreDownTo(const Level& level) noexcept;

    Model::Impl& m_model;
    std::vector<Level> m_levels;
    std::vector<Entry> m_log;
    std::vector<std::unique_ptr<UndoAction>> m_undos;
    std::size_t m_registrationLevels = 0;
    bool m_busy = false;
};

} // namespace orv::detail
