// DataBufferTest.cpp - allocation and growth rules of the payload buffer.
#include "OutOfMemory.hpp"

#include <tolvar/common/DataBuffer.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using tolvar::common::DataBuffer;
using ::testing::ElementsAre;

TEST(DataBuffer, EmptyTextAllocatesNothingAndNeitherDoesItsCopy)
{
    const DataBuffer fromText("");
    const DataBuffer fromString(std::string{});
    // A null character pointer counts as empty text; it must not be searched for a terminator.
    const DataBuffer fromNull(static_cast<const char*>(nullptr));
    for (const DataBuffer* buffer : {&fromText, &fromString, &fromNull}) {
        EXPECT_EQ(buffer->data(), nullptr);
        EXPECT_EQ(buffer->size(), 0u);
        EXPECT_EQ(buffer->capacity(), 0u);
        // Copying a buffer without storage must not allocate a zero-length block, which would give
        // a non-null pointer.
        const DataBuffer copy(*buffer);
        EXPECT_EQ(copy.data(), nullptr);
        EXPECT_EQ(copy.capacity(), 0u);
    }
}

TEST(DataBuffer, TextAndStringAreHeldExactlyWithoutTerminator)
{
    const DataBuffer fromText("fitView");
    EXPECT_EQ(fromText.view(), "fitView");
    // Seven characters, seven bytes: a terminator would make it 8, so view() and not data() alone
    // gives the text's end.
    EXPECT_EQ(fromText.capacity(), 7u);

    // The explicit length keeps the zero byte and the b; built from the literal alone, the string
    // would end after the a.
    const std::string withZero("a\0b", 3);
    const DataBuffer fromString(withZero);
    EXPECT_EQ(fromString.view(), withZero);
    EXPECT_EQ(fromString.capacity(), 3u);
}

TEST(DataBuffer, FilledByteByByteDoublesItsCapacity)
{
    DataBuffer buffer;
    std::vector<std::size_t> capacities;
    for (const char byte : std::string("Zabcd")) {
        // A push into a full buffer asks for one byte more and gets at least double: 0 to 1, 1 to
        // 2, 2 to 4, then the fourth byte fits and the fifth takes 4 to 8.
        buffer.pushBack(byte);
        capacities.push_back(buffer.capacity());
    }
    EXPECT_THAT(capacities, ElementsAre(1u, 2u, 4u, 4u, 8u));
    EXPECT_EQ(buffer.view(), "Zabcd");
}

TEST(DataBuffer, ReserveAllocatesExactlyAndNeverShrinks)
{
    DataBuffer buffer;
    buffer.reserve(0);
    EXPECT_EQ(buffer.data(), nullptr);
    buffer.reserve(10);
    EXPECT_EQ(buffer.capacity(), 10u);
    // A request below the capacity is ignored, so reserve can be called without first comparing it
    // with what is there.
    buffer.reserve(3);
    EXPECT_EQ(buffer.capacity(), 10u);
}

TEST(DataBuffer, GrowTakesTheLargerOfDoubleAndRequest)
{
    DataBuffer buffer;
    // Asking an empty buffer for nothing leaves it without storage.
    buffer.grow(0);
    EXPECT_EQ(buffer.data(), nullptr);
    buffer.grow(3);
    EXPECT_EQ(buffer.capacity(), 3u);
    // The argument is the total capacity needed, not an increment: from 3, a request for 4 gives
    // max(2 * 3, 4) = 6, and from 6 a request for 20 gives max(12, 20) = 20.
    buffer.grow(4);
    EXPECT_EQ(buffer.capacity(), 6u);
    buffer.grow(20);
    EXPECT_EQ(buffer.capacity(), 20u);
    // A request the capacity already meets does nothing; doubling regardless would give 40.
    buffer.grow(20);
    EXPECT_EQ(buffer.capacity(), 20u);
}

TEST(DataBuffer, CopyHoldsExactlyTheBytesInIndependentStorage)
{
    DataBuffer source;
    for (const char byte : std::string("abcde")) {
        source.pushBack(byte);
    }
    // The source needs spare room here, 8 bytes for 5 used, or the copy's capacity of 5 would not
    // show that the spare part is left behind.
    ASSERT_EQ(source.capacity(), 8u);
    DataBuffer copy(source);
    EXPECT_EQ(copy.view(), "abcde");
    EXPECT_EQ(copy.capacity(), 5u);
    EXPECT_NE(copy.data(), source.data());
    copy.pushBack('f');
    EXPECT_EQ(source.view(), "abcde");

    // The target holds other text of another length, so the assignment has to replace it and not
    // add to it.
    DataBuffer assigned("xyz");
    assigned = source;
    EXPECT_EQ(assigned.view(), "abcde");
}

TEST(DataBuffer, MoveHandsTheStorageOver)
{
    DataBuffer source("payload");
    // Noted before the move, because the same address afterwards is what shows that the bytes were
    // handed over and not copied.
    const char* storage = source.data();
    DataBuffer moved(std::move(source));
    EXPECT_EQ(moved.data(), storage);
    EXPECT_EQ(source.data(), nullptr); // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_EQ(source.size(), 0u);
}

// Appending the buffer's own bytes must survive the reallocation that the append causes.
TEST(DataBuffer, AppendOfItsOwnBytesDuplicatesThem)
{
    DataBuffer buffer("abc");
    // The buffer must be full, so that the append has to reallocate while its source still points
    // into the old storage.
    ASSERT_EQ(buffer.capacity(), 3u);
    buffer.append(buffer.data(), buffer.size());
    EXPECT_EQ(buffer.view(), "abcabc");
    // Now 6 of 6 bytes are used, so this append reallocates too, with a source inside the storage:
    // the two bytes from offset 1, "bc".
    buffer.append(buffer.data() + 1, 2);
    EXPECT_EQ(buffer.view(), "abcabcbc");
}

TEST(DataBuffer, FailedAllocationRaisesOutOfMemoryAndKeepsTheContents)
{
    DataBuffer buffer("kept");
    const char* storage = buffer.data();
    // Catches just std::runtime_error; an exception of another type, such as std::bad_alloc,
    // leaves the lambda and fails the test.
    const auto expectOutOfMemory = [](auto&& action) {
        try {
            action();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Out of memory!");
        }
    };
    expectOutOfMemory([&] { buffer.reserve(tolvar::testing::impossibleAllocation()); });
    expectOutOfMemory([&] { buffer.grow(tolvar::testing::impossibleAllocation()); });
    // The new block has to be obtained before anything of the old one is given up: address, bytes
    // and capacity are all as before both failures.
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(buffer.view(), "kept");
    EXPECT_EQ(buffer.capacity(), 4u);
}

} // namespace

TEST(DataBuffer, SharedTextIsReadInPlaceAndCopiedByTheFirstChange)
{
    const auto text = std::make_shared<const std::string>("payload");
    const DataBuffer shared(text);
    // shared is const, so this is the reading overload of data(), which leaves the text in place;
    // the equal address shows that no byte was copied.
    EXPECT_EQ(shared.data(), text->data());
    EXPECT_EQ(shared.view(), "payload");
    EXPECT_EQ(shared.capacity(), 7u);
    EXPECT_EQ(shared.sharedText(), text);
    // Copying a buffer that reads a shared text shares the text again, unlike the copy of an owned
    // buffer, which gets storage of its own.
    const DataBuffer copy(shared);
    EXPECT_EQ(copy.data(), text->data());

    // Each change takes storage of its own, of the capacity the same change asks of an owned
    // buffer of exactly the text's length, and leaves the text as it was.
    struct Change {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*apply)(DataBuffer&);
        const char* bytes;
        std::size_t capacity;
    };
    // From a length of 7, one byte more needs 8 and gets the double, 14, as does grow(8); reserve
    // takes its 20 exactly, and writable access needs no more than the 7 bytes there are.
    const Change changes[] = {
        {"pushBack", [](DataBuffer& b) { b.pushBack('!'); }, "payload!", 14},
        {"append", [](DataBuffer& b) { b.append("s", 1); }, "payloads", 14},
        {"reserve", [](DataBuffer& b) { b.reserve(20); }, "payload", 20},
        {"grow", [](DataBuffer& b) { b.grow(8); }, "payload", 14},
        {"writable data", [](DataBuffer& b) { b.data()[0] = 'P'; }, "Payload", 7},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each row starts from a new buffer that still reads the shared text, so no change sees
        // the storage made by the one before.
        DataBuffer buffer(shared);
        change.apply(buffer);
        EXPECT_EQ(buffer.view(), change.bytes);
        EXPECT_EQ(buffer.capacity(), change.capacity);
        // as_const selects the reading overload. On a non-const buffer data() counts as a change
        // and would itself make the copy, so the addresses would differ whatever apply had done.
        EXPECT_NE(std::as_const(buffer).data(), text->data());
        // Once it has its own storage the buffer lets go of the text, so sharedText() cannot
        // return bytes that differ from view().
        EXPECT_EQ(buffer.sharedText(), nullptr);
        EXPECT_EQ(*text, "payload");
    }

    // Nothing asked beyond the length changes nothing.
    DataBuffer untouched(shared);
    // A reserve of exactly the length, a grow below it and an append of zero bytes are all met by
    // the text as it stands, so none of them may trigger the copy.
    untouched.reserve(7);
    untouched.grow(3);
    untouched.append("", 0);
    EXPECT_EQ(std::as_const(untouched).data(), text->data());
}

// The appended bytes lie in the text, which the growth lets go: they must outlive it.
TEST(DataBuffer, SharedTextAppendedToItselfWhenNobodyElseHoldsIt)
{
    // The temporary pointer leaves the buffer as the sole owner, so letting go of the text
    // destroys it.
    DataBuffer buffer(std::make_shared<const std::string>("abc"));
    // as_const keeps the source pointer inside the text; a plain data() would move the bytes to
    // owned storage first, and the append would then read from there.
    buffer.append(std::as_const(buffer).data() + 1, 2);
    EXPECT_EQ(buffer.view(), "abcbc");
}

TEST(DataBuffer, NullOrEmptySharedTextIsAnEmptyBuffer)
{
    // A null pointer and a pointer to an empty string end up alike: the empty string is not held
    // on to, so sharedText() is null for both.
    for (const auto& text : {std::shared_ptr<const std::string>(), std::make_shared<const std::string>()}) {
        const DataBuffer buffer(text);
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.capacity(), 0u);
        EXPECT_EQ(buffer.sharedText(), nullptr);
    }
}
