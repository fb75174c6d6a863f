// UndoAction.hpp - a recorded way back for state that is not an element property.
//
// Metamodel objects and the registries keep such state; they record an undo action in the open
// transaction of their model before they change it, and an abandon runs the actions newest first.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace orv::detail {

class UndoAction {
public:
    virtual ~UndoAction() = default;
    /// Puts the old state back; runs at most once, during an abandon.
    virtual void undo() noexcept = 0;
};

template <class F>
class UndoFunction final : public UndoAction {
public:
    explicit UndoFunction(F function) : m_function(std::move(function)) {}
    void undo() noexcept override { m_function(); }

private:
    F m_function;
};

template <class F>
std::unique_ptr<UndoAction> makeUndo(F&& function) {
    return std::make_unique<UndoFunction<std::decay_t<F>>>(std::forward<F>(function));
}

} // namespace orv::detail
