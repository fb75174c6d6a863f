// CollectionProtocolTest.cpp - the protocol observer sees every step of a collection change; copies
// between collections of different kinds are refused.
#include "Expect.hpp"

#include <orv/AbstractOwnedCollection.hpp>

#include <string>
#include <vector>

using namespace orvtest;

namespace {

// Records the callbacks as words in the order they arrive, so a test can compare a whole protocol
// with one list.
class StepLog final : public orv::AbstractOwnedCollection::ProtocolObserver {
public:
    // There is a single observer for all collections. The destructor resets it to null and not to
    // a previous one, so two logs must not overlap in time.
    StepLog() { orv::AbstractOwnedCollection::setProtocolObserver(this); }
    ~StepLog() override { orv::AbstractOwnedCollection::setProtocolObserver(nullptr); }

    void operationOpened(const orv::AbstractOwnedCollection&) noexcept override { steps.push_back("open"); }
    void modifying(const orv::AbstractOwnedCollection&) noexcept override { steps.push_back("modifying"); }
    void operationCommitted(const orv::AbstractOwnedCollection&) noexcept override { steps.push_back("commit"); }
    void operationEnded(const orv::AbstractOwnedCollection&, bool committed) noexcept override {
        steps.push_back(committed ? "end" : "end uncommitted");
    }

    std::vector<std::string> steps;
};

TEST(CollectionProtocol, TheObserverSeesOperationsAndAnnouncementsInOrder) {
    const orv::Model model = newModel();
    const Node owner = Node::create(model);
    const Node child = Node::create(model);
    // Installed after both elements are created, so the list holds only the steps of the
    // push_back.
    StepLog log;
    owner->getChildren()->push_back(child);
    // Two operations are nested: the inner one opens second, but commits and ends first. The
    // change itself is announced once, inside both.
    EXPECT_EQ(log.steps, (std::vector<std::string>{"open", "open", "modifying", "commit", "end", "commit", "end"}));

    log.steps.clear();
    { orv::AbstractOwnedCollection::Operation unfinished(*owner->getChildren()); }
    // Destroying an operation without a commit still reports its end, with committed false, and
    // nothing is announced as modified.
    EXPECT_EQ(log.steps, (std::vector<std::string>{"open", "end uncommitted"}));
}

TEST(CollectionProtocol, WithoutAnObserverNothingIsReported) {
    EXPECT_EQ(orv::AbstractOwnedCollection::getProtocolObserver(), nullptr);
    {
        StepLog log;
        EXPECT_EQ(orv::AbstractOwnedCollection::getProtocolObserver(), &log);
    }
    EXPECT_EQ(orv::AbstractOwnedCollection::getProtocolObserver(), nullptr);
}

} // namespace

namespace {

/// A collection of values: no reference collection.
class ValueCollection final : public orv::AbstractOwnedCollection {
public:
    // Both pointers are null, as the collection is only ever the source of a refused copy.
    ValueCollection() : orv::AbstractOwnedCollection(nullptr, nullptr) {}
    orv::meta::Type getCollectionType() const override { return orv::meta::Type(); }
    bool empty() const override { return true; }
    void copyContents(const orv::AbstractOwnedCollection&) override {}
};

TEST(CollectionProtocol, AnElementCollectionRefusesToCopyACollectionOfValues) {
    const orv::Model model = newModel();
    const Node owner = Node::create(model);
    const Node child = Node::create(model);
    owner->getChildren()->push_back(child);
    const ValueCollection values;
    EXPECT_EQ(frameworkErrorOf([&] { owner->getChildren()->copyContents(values); }),
              orv::FrameworkError::Kind::InvalidArgument);
    // The refusal must leave the target as it was, with its one child still in place.
    EXPECT_EQ(owner->getChildren()->size(), 1u);

    // The counterpart that is accepted: a sequence with a null first argument copies from another
    // collection of elements and ends with equal values.
    NodeSequence copy(nullptr, pkg().children.get());
    copy.copyContents(*owner->getChildren());
    EXPECT_EQ(copy.values(), owner->getChildren()->values());
}

} // namespace
