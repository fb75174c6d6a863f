// Transaction.cpp - ending transaction levels.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>

#include <orv/detail/ChangeRecorder.hpp>

#include <boost/optional.hpp>

namespace orv {

// Ends transaction levels. commit goes through the model's implementation; commitUnusual sorts out
// handles that are closed, at level 0 or not innermost; end abandons the level still held.
void Transaction::commit() { Model::Impl::commit(*this); }

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        // The level held so far is abandoned first; overwriting the fields would lose track of it.
        end();
        m_model = std::exchange(other.m_model, nullptr);
        m_level = std::exchange(other.m_level, 0);
    }
    return *this;
}

void Transaction::commitUnusual() {
    if (!m_model) {
        throw FrameworkError(FrameworkError::Kind::TransactionMisuse, "commit of a transaction that is not open");
    }
    // Level 0 needs no recorder work, so closing the handle suffices.
    if (m_level == 0) {
        m_model = nullptr;
        return;
    }
    const std::size_t depth = m_model->m_recorder.depth();
    // At depth 1, level 2 has already been ended from outside; at depth 2, level 1 still has an
    // inner level open.
    throw FrameworkError(FrameworkError::Kind::TransactionMisuse,
                         m_level > depth ? "commit of a transaction that an enclosing transaction has already ended"
                                         : "commit of a transaction while an inner transaction is still open");
}

void Transaction::end() noexcept {
    Model::Impl* model = std::exchange(m_model, nullptr);
    const std::size_t level = std::exchange(m_level, 0);
    if (model && level > 0) {
        model->m_recorder.abandon(level);
        model->afterTransactionEnd();
    }
}

} // namespace orv
