// Transaction.hpp - one level of a model's change transaction.
//
// Transactions nest. Committing the outermost level completes the changes; committing an inner
// level keeps them as part of the enclosing one. A transaction destroyed without commit abandons
// what was changed since it began: the old property values come back through the elements'
// storages, containers are restored, elements created in it are invalidated and elements destroyed
// in it come back. Transactions end in the reverse order of their beginning; ending an outer level
// abandons the inner levels still open.
#pragma once

#include <orv/Fwd.hpp>
#include <orv/Model.hpp>

#include <boost/optional/optional_fwd.hpp>

#include <cstddef>
#include <utility>

namespace orv {

class Transaction {
public:
    /// No transaction.
    Transaction() noexcept = default;
    Transaction(Transaction&& other) noexcept
        : m_model(std::exchange(other.m_model, nullptr)), m_level(std::exchange(other.m_level, 0)) {}
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Abandons the level when it was not committed.
    ~Transaction() {
        if (m_model) {
            end();
        }
    }

    /// Completes the level. The result value is the transaction's outcome for a caller that waits
    /// on it; the core has no use for one and drops it. A second commit, or a commit while an inner
    /// level is still open, raises FrameworkError (TransactionMisuse).
    void commit(const boost::optional<Value>& /*result*/) { commit(); }
    void commit();

    /// Whether the level is open (begun and neither committed nor abandoned).
    bool isActive() const noexcept { return m_model != nullptr; }

private:
    friend class Model::Impl;
    /// Level 0 is a transaction that records nothing, begun while the model restores or completes.
    Transaction(Model::Impl* model, std::size_t level) noexcept : m_model(model), m_level(level) {}
    void end() noexcept;
    /// commit() of an inert level, or one that is not the innermost open level.
    void commitUnusual();

    Model::Impl* m_model = nullptr;
    std::size_t m_level = 0;
};

} // namespace orv
