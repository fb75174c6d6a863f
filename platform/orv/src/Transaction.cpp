// Transaction.cpp - ending transaction levels.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>

#include "ChangeRecorder.hpp"

#include <boost/optional.hpp>

namespace orv {

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        end();
        m_model = std::exchange(other.m_model, nullptr);
        m_level = std::exchange(other.m_level, 0);
    }
    return *this;
}

Transaction::~Transaction() { end(); }

void Transaction::commit(const boost::optional<Value>& result) {
    static_cast<void>(result);
    commit();
}

void Transaction::commit() {
    if (!m_model) {
        throw FrameworkError(FrameworkError::Kind::TransactionMisuse, "commit of a transaction that is not open");
    }
    Model::Impl* model = m_model;
    if (m_level == 0) {
        m_model = nullptr;
        return;
    }
    if (m_level != model->m_recorder->depth()) {
        throw FrameworkError(FrameworkError::Kind::TransactionMisuse,
                             m_level > model->m_recorder->depth()
                                 ? "commit of a transaction that an enclosing transaction has already ended"
                                 : "commit of a transaction while an inner transaction is still open");
    }
    const std::size_t level = std::exchange(m_level, 0);
    m_model = nullptr;
    struct DestroyIfUnused {
        Model::Impl* model;
        ~DestroyIfUnused() { model->destroyIfUnused(); }
    } afterwards{model};
    model->m_recorder->commit(level);
}

void Transaction::end() noexcept {
    Model::Impl* model = std::exchange(m_model, nullptr);
    const std::size_t level = std::exchange(m_level, 0);
    if (model && level > 0) {
        model->m_recorder->abandon(level);
        model->destroyIfUnused();
    }
}

} // namespace orv
