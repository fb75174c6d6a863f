// InlineVectorTest.cpp - the values of a primitive sequence kept in place up to a few, on the heap
// beyond: contents across the move to the heap, and exchanges between every pairing of the two.
#include <orv/detail/InlineVector.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using Values = orv::internal::InlineVector<unsigned long, 4>;

Values holding(std::size_t count, unsigned long first) {
    Values values;
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(first + i);
    }
    return values;
}

std::vector<unsigned long> contents(const Values& values) { return {values.begin(), values.end()}; }

std::vector<unsigned long> expected(std::size_t count, unsigned long first) {
    std::vector<unsigned long> values;
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(first + i);
    }
    return values;
}

} // namespace

TEST(InlineVector, KeepsItsValuesInOrderAcrossTheMoveToTheHeap) {
    Values values = holding(4, 10);
    EXPECT_TRUE(values.isInline());
    values.insert(values.begin() + 1, values[3]); // a value of its own, given while it grows
    EXPECT_FALSE(values.isInline());
    EXPECT_EQ(contents(values), (std::vector<unsigned long>{10, 13, 11, 12, 13}));
    values.erase(values.begin());
    values.push_back(values[0]);
    EXPECT_EQ(contents(values), (std::vector<unsigned long>{13, 11, 12, 13, 13}));
    const Values copy = values;
    EXPECT_EQ(contents(copy), contents(values));
    EXPECT_THROW(static_cast<void>(copy.at(5)), std::out_of_range);
}

TEST(InlineVector, SwapsEveryPairingOfInlineAndHeapContents) {
    const struct {
        std::size_t first;
        std::size_t second;
    } cases[] = {{0, 0}, {2, 3}, {4, 0}, {3, 9}, {9, 2}, {6, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second << " values");
        Values a = holding(c.first, 100);
        Values b = holding(c.second, 200);
        a.swap(b);
        EXPECT_EQ(contents(a), expected(c.second, 200));
        EXPECT_EQ(contents(b), expected(c.first, 100));
        EXPECT_EQ(a.isInline(), c.second <= 4);
        EXPECT_EQ(b.isInline(), c.first <= 4);
        a.push_back(1); // each still owns what it holds: growing and freeing stay sound
        b.push_back(2);
        EXPECT_EQ(a.size(), c.second + 1);
        EXPECT_EQ(b.size(), c.first + 1);
    }
}

// Inline values and the heap block share their place: every road between the two forms must leave
// the form the capacity tells, with the values whole.
TEST(InlineVector, AssignmentAndSelfExchangeKeepEachFormWhole) {
    const struct {
        std::size_t target;
        std::size_t source;
    } cases[] = {{0, 3}, {3, 0}, {2, 7}, {7, 2}, {6, 9}, {9, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " values over " << c.target);
        Values target = holding(c.target, 100);
        const Values source = holding(c.source, 200);
        target = source;
        EXPECT_EQ(contents(target), expected(c.source, 200));
        // A vector once on the heap stays there, with the larger of the two capacities.
        EXPECT_EQ(target.isInline(), c.target <= 4 && c.source <= 4);
        target.swap(target);
        EXPECT_EQ(contents(target), expected(c.source, 200));
        target.clear();
        target.push_back(7);
        EXPECT_EQ(contents(target), std::vector<unsigned long>{7});
    }
}
