// ChangeBits.hpp - the changed-property bits of a change record.
//
// Bit i stands for the property of index i; bit 0 for the element's container. The first 64 bits
// live inline, so a record of a class with fewer than 64 properties allocates nothing for them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orv {

class ChangeBits {
public:
    static constexpr std::size_t BLOCK_BITS = 64;

    explicit ChangeBits(std::size_t size)
        : m_size(size), m_more(size > BLOCK_BITS ? std::make_unique<std::uint64_t[]>(extraBlocks(size)) : nullptr) {}

    std::size_t size() const noexcept { return m_size; }

    bool test(std::size_t i) const noexcept {
        assert(i < m_size && "change bit outside the record");
        return (block(i) >> (i % BLOCK_BITS)) & 1u;
    }
    void set(std::size_t i) noexcept {
        assert(i < m_size && "change bit outside the record");
        block(i) |= std::uint64_t{1} << (i % BLOCK_BITS);
    }
    /// set(i) on bits of which none is set.
    void setInEmpty(std::size_t i) noexcept {
        if (i < BLOCK_BITS) {
            m_first = std::uint64_t{1} << i;
        } else {
            set(i);
        }
    }
    /// Clears every bit.
    void clear() noexcept {
        m_first = 0;
        for (std::size_t k = 0; m_more && k < extraBlocks(m_size); ++k) {
            m_more[k] = 0;
        }
    }
    void reset(std::size_t i) noexcept {
        assert(i < m_size && "change bit outside the record");
        block(i) &= ~(std::uint64_t{1} << (i % BLOCK_BITS));
    }
    /// Whether any bit is set.
    bool any() const noexcept {
        if (m_first != 0) {
            return true;
        }
        for (std::size_t k = 0; m_more && k < extraBlocks(m_size); ++k) {
            if (m_more[k] != 0) {
                return true;
            }
        }
        return false;
    }
    /// Whether any property bit (any bit but bit 0) is set.
    bool anyProperty() const noexcept {
        ChangeBits::Block firstWithoutContainer = m_first & ~std::uint64_t{1};
        if (firstWithoutContainer != 0) {
            return true;
        }
        for (std::size_t k = 0; m_more && k < extraBlocks(m_size); ++k) {
            if (m_more[k] != 0) {
                return true;
            }
        }
        return false;
    }

    /// Whether every bit set here is set in `other` too.
    bool isSubsetOf(const ChangeBits& other) const noexcept {
        for (std::size_t k = 0; k < blockCount(); ++k) {
            if (blockAt(k) & ~other.blockOrZero(k)) {
                return false;
            }
        }
        return true;
    }
    /// Clears every bit that is set in `other`.
    void clearWhereSet(const ChangeBits& other) noexcept {
        for (std::size_t k = 0; k < blockCount(); ++k) {
            blockAt(k) &= ~other.blockOrZero(k);
        }
    }

    /// The first 64 bits as one block, for code that tests and clears several bits at once.
    std::uint64_t firstBlock() const noexcept { return m_first; }
    void setFirstBlock(std::uint64_t block) noexcept { m_first = block; }

private:
    using Block = std::uint64_t;
    static std::size_t extraBlocks(std::size_t size) noexcept { return (size - 1) / BLOCK_BITS; }
    std::size_t blockCount() const noexcept { return 1 + (m_more ? extraBlocks(m_size) : 0); }
    Block& blockAt(std::size_t k) noexcept { return k == 0 ? m_first : m_more[k - 1]; }
    Block blockAt(std::size_t k) const noexcept { return k == 0 ? m_first : m_more[k - 1]; }
    Block blockOrZero(std::size_t k) const noexcept { return k < blockCount() ? blockAt(k) : 0; }
    Block& block(std::size_t i) noexcept { return i < BLOCK_BITS ? m_first : m_more[i / BLOCK_BITS - 1]; }
    const Block& block(std::size_t i) const noexcept { return i < BLOCK_BITS ? m_first : m_more[i / BLOCK_BITS - 1]; }

    std::size_t m_size;
    Block m_first = 0;
    std::unique_ptr<Block[]> m_more;
};

} // namespace orv
