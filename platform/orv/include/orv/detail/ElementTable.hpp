// ElementTable.hpp - the elements a model lists, in creation order (internal to the core).
//
// The table is a chain of small blocks of slots. An element knows its slot, so it leaves in O(1),
// leaving a hole; the holes are closed, keeping the order, once they are half the table. Blocks
// are small on purpose: a model of a million elements grows by a thousand-byte block at a time
// and never asks the allocator for one large array (which would also make it merge every small
// block freed before), and walking the table reads the slots in order, so the elements themselves
// can be fetched ahead of their turn.
#pragma once

#include <orv/Fwd.hpp>
#include <orv/ModelElement.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orv::detail {

class ElementTable {
public:
    using Element = ModelElement::Impl;

    ElementTable() noexcept = default;
    ElementTable(const ElementTable&) = delete;
    ElementTable& operator=(const ElementTable&) = delete;
    ~ElementTable() { freeBlocks(); }

    /// The number of listed elements.
    std::size_t size() const noexcept { return m_live; }

    /// Lists `element` last. Raises std::bad_alloc and changes nothing when a block cannot be made.
    void append(Element* element);
    /// Takes `element` out; an element that is not listed here is left alone. Closes the holes
    /// once they are many, unless places are kept.
    void remove(Element* element) noexcept;
    /// While places are kept, leaving elements leave holes only, so a walk in progress over the
    /// table stays valid.
    void keepPlaces(bool keep) noexcept { m_keepPlaces = keep; }

    /// Calls `visit(element)` for each listed element in creation order. `visit` must not change
    /// the table. The next elements are fetched into the cache ahead of their turn.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const Block* block = m_first.get(); block; block = block->next.get()) {
            for (std::uint32_t i = 0; i < block->used; ++i) {
                prefetchAhead(block, i);
                if (Element* element = block->slots[i]) {
                    visit(element);
                }
            }
        }
    }

    /// Empties the table, handing each element in creation order to `release`, which may take
    /// other elements out meanwhile (they are then skipped) but adds none. The next elements are
    /// fetched into the cache ahead of their turn.
    template <class Release>
    void drain(Release&& release) noexcept {
        const bool kept = m_keepPlaces;
        m_keepPlaces = true;
        for (Block* block = m_first.get(); block; block = block->next.get()) {
            for (std::uint32_t i = 0; i < block->used; ++i) {
                prefetchAhead(block, i);
                if (Element* element = block->slots[i]) {
                    block->slots[i] = nullptr;
                    --m_live;
                    ++m_holes;
                    clearSlotOf(element);
                    release(element);
                }
            }
        }
        freeBlocks();
        m_keepPlaces = kept;
    }

private:
    /// 120 slots and three words: under the allocator's limit of its small-request bins.
    static constexpr std::uint32_t SLOTS = 120;
    struct Block {
        std::unique_ptr<Block> next;
        Block* previous = nullptr;
        std::uint32_t used = 0; ///< slots filled so far, holes included
        Element* slots[SLOTS];
    };

    /// Asks the cache for the element a few slots after slot `i` of `block`.
    static void prefetchAhead(const Block* block, std::uint32_t i) noexcept {
        constexpr std::uint32_t AHEAD = 8;
        if (i + AHEAD < block->used) {
            __builtin_prefetch(block->slots[i + AHEAD]);
        } else if (const Block* next = block->next.get(); next && i + AHEAD - block->used < next->used) {
            __builtin_prefetch(next->slots[i + AHEAD - block->used]);
        }
    }
    static void clearSlotOf(Element* element) noexcept;
    /// Pops trailing holes of the last block (and empty last blocks).
    void trimTail() noexcept;
    void closeHolesIfMany() noexcept;
    /// Frees a chain of blocks one by one (a chain of unique_ptr would free itself recursively).
    static void freeChain(std::unique_ptr<Block> block) noexcept;
    void freeBlocks() noexcept;

    std::unique_ptr<Block> m_first;
    Block* m_last = nullptr;
    std::size_t m_live = 0;
    std::size_t m_holes = 0;
    bool m_keepPlaces = false;
};

} // namespace orv::detail
