// ProtocolLog.hpp - records the change protocol of collections, as the tests observe it.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>

#include <functional>
#include <string>
#include <vector>

namespace colltest {

/// Installed while it lives: records each step of every collection's change protocol ("open",
/// "modifying", "commit", "end", or "end uncommitted"), each followed by what `probe` reads at that
/// moment when one is given (for example the size of a collection and the container of an element).
class ProtocolLog final : public orv::AbstractOwnedCollection::ProtocolObserver {
public:
    explicit ProtocolLog(std::function<std::string()> probe = {}) : m_probe(std::move(probe)) {
        orv::AbstractOwnedCollection::setProtocolObserver(this);
    }
    ProtocolLog(const ProtocolLog&) = delete;
    ProtocolLog& operator=(const ProtocolLog&) = delete;
    ~ProtocolLog() override { orv::AbstractOwnedCollection::setProtocolObserver(nullptr); }

    void operationOpened(const orv::AbstractOwnedCollection&) noexcept override { record("open"); }
    void modifying(const orv::AbstractOwnedCollection&) noexcept override { record("modifying"); }
    void operationCommitted(const orv::AbstractOwnedCollection&) noexcept override { record("commit"); }
    void operationEnded(const orv::AbstractOwnedCollection&, bool committed) noexcept override {
        record(committed ? "end" : "end uncommitted");
    }

    /// The steps recorded so far, separated by ", ".
    std::string text() const {
        std::string joined;
        for (const std::string& step : m_steps) {
            joined += (joined.empty() ? "" : ", ") + step;
        }
        return joined;
    }
    std::size_t count() const noexcept { return m_steps.size(); }
    void clear() noexcept { m_steps.clear(); }

private:
    void record(const char* step) noexcept { m_steps.push_back(m_probe ? step + (" " + m_probe()) : step); }

    std::function<std::string()> m_probe;
    std::vector<std::string> m_steps;
};

} // namespace colltest
