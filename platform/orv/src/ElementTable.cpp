// ElementTable.cpp - listing, taking out and compacting a model's elements.
#include <orv/detail/ElementTable.hpp>

#include <orv/ModelElementImpl.hpp>

#include <utility>

namespace orv::detail {

// Lists elements in the order they were appended, in a chain of fixed-size blocks, and gives each
// element a pointer to its slot so that removal needs no search. A removed element leaves a null
// hole: holes at the end are trimmed at once, others wait for compaction. Code that moves an
// element must rewrite its slot pointer, and `m_live` and `m_holes` together count the used slots.
void ElementTable::clearSlotOf(Element* element) noexcept { element->m_slotInModel = nullptr; }

void ElementTable::append(Element* element) {
    if (!m_last || m_last->used == SLOTS) {
        auto block = std::make_unique<Block>();
        Block* const made = block.get();
        made->previous = m_last;
        (m_last ? m_last->next : m_first) = std::move(block);
        m_last = made;
    }
    Element** const slot = &m_last->slots[m_last->used++];
    *slot = element;
    element->m_slotInModel = slot;
    ++m_live;
}

void ElementTable::remove(Element* element) noexcept {
    Element** const slot = element->m_slotInModel;
    // An element that is not listed, or was already removed, leaves the counts alone.
    if (!slot || *slot != element) {
        return;
    }
    *slot = nullptr;
    element->m_slotInModel = nullptr;
    --m_live;
    ++m_holes;
    if (m_last && m_last->used > 0 && slot == &m_last->slots[m_last->used - 1]) {
        // The newest element left: it and the holes before it leave no trace.
        trimTail();
        return;
    }
    closeHolesIfMany();
}

void ElementTable::trimTail() noexcept {
    while (m_last) {
        // With slots A, hole, C, removing C makes two holes; `used` then drops from 3 to 1 and
        // `m_holes` from 2 to 0.
        while (m_last->used > 0 && !m_last->slots[m_last->used - 1]) {
            --m_last->used;
            --m_holes;
        }
        if (m_last->used > 0 || m_keepPlaces || !m_last->previous) {
            return;
        }
        // Step back first: the reset destroys the block `m_last` pointed to.
        m_last = m_last->previous;
        m_last->next.reset();
    }
}

void ElementTable::closeHolesIfMany() noexcept {
    constexpr std::size_t FEW = 64;
    // 64 holes beside 64 live elements are closed; beside 65 they stay.
    if (m_keepPlaces || m_holes < FEW || m_holes < m_live) {
        return;
    }
    Block* write = m_first.get();
    std::uint32_t written = 0;
    for (Block* read = m_first.get(); read; read = read->next.get()) {
        for (std::uint32_t i = 0; i < read->used; ++i) {
            Element* const element = read->slots[i];
            if (!element) {
                continue;
            }
            if (written == SLOTS) {
                write->used = SLOTS;
                write = write->next.get();
                written = 0;
            }
            Element** const slot = &write->slots[written++];
            *slot = element;
            element->m_slotInModel = slot;
        }
    }
    // The write cursor never passes the read cursor, so the blocks after it hold nothing live.
    write->used = written;
    freeChain(std::move(write->next));
    m_last = write;
    m_holes = 0;
}

void ElementTable::freeChain(std::unique_ptr<Block> block) noexcept {
    // A loop, because letting each block destroy its successor would recurse once per block.
    while (block) {
        block = std::move(block->next);
    }
}

void ElementTable::freeBlocks() noexcept {
    freeChain(std::move(m_first));
    m_last = nullptr;
    m_live = 0;
    m_holes = 0;
}

} // namespace orv::detail
