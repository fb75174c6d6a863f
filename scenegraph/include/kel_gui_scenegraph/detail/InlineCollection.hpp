// InlineCollection.hpp - a collection field held inside its element instead of behind a pointer.
//
// A primitive sequence field (a face's indices) is made with its element and lives exactly as
// long, so it is held in place: the element's allocation holds it, and no allocation or free of
// its own is paid per element. The holder reads like the owning pointer a collection field is
// otherwise kept in (get, *, ->, a test that is always true), and is as shallowly constant as that
// pointer (a constant holder gives the collection to change), so the element templates treat both
// alike. It is neither copied nor moved: the collection and its adapter point at each other and
// at their owner.
#pragma once

#include <utility>

namespace kel_gui_scenegraph::detail {

template <class Collection>
class InlineCollection {
public:
    using element_type = Collection;

    template <class... Arguments>
    explicit InlineCollection(Arguments&&... arguments) : m_collection(std::forward<Arguments>(arguments)...) {}
    InlineCollection(const InlineCollection&) = delete;
    InlineCollection& operator=(const InlineCollection&) = delete;

    Collection* get() const noexcept { return &m_collection; }
    Collection& operator*() const noexcept { return m_collection; }
    Collection* operator->() const noexcept { return &m_collection; }
    explicit operator bool() const noexcept { return true; }

private:
    mutable Collection m_collection;
};

} // namespace kel_gui_scenegraph::detail
