// ValueTest.cpp - copying, moving and freeing values, and value metadata.
#include "Expect.hpp"
#include "TestValues.hpp"

#include <orv/meta/Property.hpp>

using namespace orvtest;

namespace {

// Checks the value type and two small building blocks through assertions on their observable
// state. The Value tests copy, move and destroy values built with the test helpers, and compare
// live-cell and reference counts with a baseline read at the start. The later tests pin the hasher
// to literal results and drive the change bits across a 64-bit boundary.
TEST(Value, CopyClonesMoveEmptiesAndDestructionFreesThePayload) {
    const long before = liveValueCells();
    {
        orv::Value original = realValue(2.5);
        orv::Value copy = original;
        EXPECT_NE(copy.payload, original.payload);
        EXPECT_EQ(realOf(copy), 2.5);
        EXPECT_EQ(copy.type.get(), original.type.get());
        // Two cells are live: the original's and the clone's. The move that follows adds none,
        // because it hands the payload over.
        EXPECT_EQ(liveValueCells(), before + 2);

        orv::Value moved = std::move(original);
        // Reading the moved-from value is deliberate: a move must leave it EMPTY, with no payload,
        // deleter or type.
        EXPECT_EQ(original.payload, nullptr);
        EXPECT_EQ(original.deleter, nullptr);
        EXPECT_FALSE(original.type);
        EXPECT_EQ(original.kind, orv::Value::EMPTY);
        EXPECT_EQ(realOf(moved), 2.5);

        // The assignment must free copy's old cell as it clones a new one, and the next line
        // replaces moved's cell, so the count stays at two above the baseline.
        copy = moved;
        moved = realValue(1.0);
        EXPECT_EQ(liveValueCells(), before + 2);
    }
    EXPECT_EQ(liveValueCells(), before);
}

TEST(Value, AnUnownedPayloadIsSharedAndAnOwnedOneWithoutClonerIsNotCopied) {
    double cell = 4.0;
    // This value has a payload but no deleter, so a copy may point at the same cell.
    orv::Value pointing;
    pointing.payload = &cell;
    const orv::Value copy = pointing;
    EXPECT_EQ(copy.payload, &cell);

    orv::Value owning = realValue(1.0);
    // The deleter stays while the cloner goes. Sharing the cell would let two values free it, so
    // the copy must be refused.
    owning.cloner = nullptr;
    EXPECT_EQ(frameworkErrorOf([&] { orv::Value copied = owning; }), orv::FrameworkError::Kind::UnsupportedOperation);
}

TEST(Value, MetadataFromAPropertyFollowsItsMultiplicity) {
    const orv::ValueMeta single(pkg().weight);
    EXPECT_EQ(single.kind, orv::Value::SINGLE);
    EXPECT_EQ(single.type.get(), pkg().weight->getTypeImpl());
    const orv::ValueMeta many(pkg().children);
    EXPECT_EQ(many.kind, orv::Value::SEQUENCE);
    EXPECT_EQ(many.property.get(), pkg().children.get());
    EXPECT_FALSE(many.firstFlag);
    EXPECT_TRUE(many.managed);
    orv::ValueMeta combined(pkg().children);
    combined.setUnmanaged();
    EXPECT_FALSE(combined.managed);
    // An empty property gives no type or multiplicity to read, so construction must throw.
    EXPECT_THROW(orv::ValueMeta{orv::meta::Property()}, orv::FrameworkError);
}

TEST(Value, ElementValuesHoldTheirOwnReference) {
    orv::Model model = newModel();
    Node node = Node::create(model);
    // The count is compared relative to this reading, so the test does not depend on how many
    // references creation leaves.
    const std::uint32_t references = node->getRefCount();
    {
        const orv::Value value = nodeValue(node, Node::metaClass());
        EXPECT_EQ(node->getRefCount(), references + 1);
    }
    EXPECT_EQ(node->getRefCount(), references);
}

} // namespace

#include <orv/ChangeBits.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

namespace {

TEST(ORVHasher, HashIsTheWrittenOutMixOfBothHalves) {
    const orv::services::hashers::ORVHasher hash;
    EXPECT_EQ(hash(uuidOf("1d6bd085-85bf-385e-be5d-ff1a891cf64e")), 0x39cafa303e5ebe56UL);
    EXPECT_EQ(hash(boost::uuids::nil_uuid()), 0x48218226ff3cd4bfUL);
}

TEST(ChangeBits, BitsBeyondTheFirstBlockBehaveLikeTheFirst) {
    orv::ChangeBits wide(130);
    orv::ChangeBits other(130);
    // Of 130 bits, 0 and 129 are the ends, while 63 and 64 lie on either side of a 64-bit
    // boundary.
    for (std::size_t bit : {0u, 63u, 64u, 129u}) {
        SCOPED_TRACE(bit);
        EXPECT_FALSE(wide.test(bit));
        wide.set(bit);
        EXPECT_TRUE(wide.test(bit));
    }
    EXPECT_FALSE(wide.isSubsetOf(other));
    other.set(64);
    other.set(129);
    // From {0, 63, 64, 129} this takes away {64, 129}, leaving 0 and 63, which the two resets
    // below clear.
    wide.clearWhereSet(other);
    EXPECT_FALSE(wide.test(64));
    EXPECT_FALSE(wide.test(129));
    EXPECT_TRUE(wide.test(63));
    wide.reset(0);
    wide.reset(63);
    EXPECT_FALSE(wide.any());
    wide.set(100);
    EXPECT_TRUE(wide.anyProperty());
    EXPECT_TRUE(wide.isSubsetOf(wide));
}

} // namespace
