// NamedElement.hpp - the base of every metamodel object: a model element with a name.
//
// Metamodel objects change only inside a transaction of their model (nested in an open one) or
// outside any transaction, and only while the model is not frozen. Inside a transaction each
// change keeps the old value, so that an abandon puts it back.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/detail/UndoAction.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <memory>
#include <string>
#include <utility>

namespace orv::meta {

class NamedElementImpl : public ModelElement::Impl {
public:
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& name);

protected:
    NamedElementImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name);

    /// Assigns `field`; inside a transaction the old value is kept for an abandon.
    template <class T, class V>
    void change(T& field, V&& value) {
        if (prepareChange()) {
            journal(orv::detail::makeUndo([&field, old = field]() mutable noexcept { field = std::move(old); }));
        }
        field = std::forward<V>(value);
    }
    /// Refuses a change to a frozen model (FrameworkError ModelFrozen); true when a transaction
    /// records changes.
    bool prepareChange() const;
    void journal(std::unique_ptr<orv::detail::UndoAction> undo) const;

private:
    std::u16string m_name;
};

} // namespace orv::meta
