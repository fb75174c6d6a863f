// ChangeProtocolTest.cpp - the order in which each changing operation opens its Operation,
// announces the change, makes it, keeps the containment and commits, as the core's protocol
// observer sees it; and an abandoned transaction putting the old contents back.
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <orv/Transaction.hpp>

#include <functional>

using namespace colltest;

namespace {

/// A fresh model for each case: an owner, items a, b, c, and a proxy p that resolves to c.
struct Scene {
    // The members initialise in declaration order, so the model has to come first: each
    // Item::create below takes it.
    orv::Model model = newModel();
    Item owner = Item::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);
    Item c = Item::create(model);
    Item p = Item::create(model);

    Scene() {
        // p is given c's proxy id first and then c itself as its resolution, so the resolveAll
        // cases have an element for p to resolve to.
        orv::makeProxy(p, orv::proxyIdOf(c, false));
        orv::setProxyResolution(p, c);
    }
    // Compares the raw container pointer with the owner, giving "owner" for it, "other" for a
    // different container and "-" for none. The probe calls this at each logged step, so it must
    // only read and must not open an Operation or change the scene.
    const char* containerOf(const Item& element) const {
        const orv::ModelElement::Impl* container = element->getContainerImpl();
        return container == owner.get() ? "owner" : container ? "other" : "-";
    }
};

// One row of a table: arrange fills the scene unlogged, act makes the change under test, and steps
// holds the log text that act must produce. A null arrange means that the case starts from the
// untouched Scene.
struct Case {
    const char* name;
    std::function<void(Scene&)> arrange;
    std::function<void(Scene&)> act;
    /// The collection whose size is probed.
    std::function<const orv::ReferenceCollection&(Scene&)> watched;
    // Logged steps are joined by ", ", each followed by the probe's text as it stood at that
    // moment. An empty string means that act opened and announced nothing.
    const char* steps;
};

ItemSequence& parts(Scene& scene) { return scene.owner->parts(); }
ItemSet& bag(Scene& scene) { return scene.owner->bag(); }
// Counts the proxies as well as the values, so inserting p into an empty bag moves the probe from
// 0 to 1 although p only enters the proxy map.
std::size_t sizeOf(const orv::ReferenceCollection& collection) { return collection.getAllValuesAndProxies().size(); }

// Runs each case on a Scene of its own, so no case sees contents or containers left by another.
// SCOPED_TRACE puts the case's name into a failure message, which is needed because all rows share
// the one EXPECT_EQ.
void runCases(const std::vector<Case>& cases) {
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        Scene scene;
        // Calling an empty std::function throws std::bad_function_call, so a null arrange has to
        // be skipped.
        if (step.arrange) {
            step.arrange(scene);
        }
        const orv::ReferenceCollection& watched = step.watched(scene);
        // The log starts only after arrange, which keeps the arranging steps out of the compared
        // text. It is declared after scene and watched, so it is destroyed before them; its probe
        // holds both by reference and would dangle in the other order.
        ProtocolLog log([&] {
            // For example, "[1 a:- c:owner]" reads as one entry held, a without a container and c
            // contained by the owner.
            return "[" + std::to_string(sizeOf(watched)) + " a:" + scene.containerOf(scene.a) +
                   " c:" + scene.containerOf(scene.c) + "]";
        });
        step.act(scene);
        EXPECT_EQ(log.text(), step.steps);
    }
}

// The probes show where the contents and the containers change. In the "insert" row the size is
// still 1 and c has no container at "modifying", while at "commit" the size is 2 and c belongs to
// the owner, so both changes lie between announcement and commit.
TEST(ChangeProtocol, EachSequenceChangeAnnouncesBeforeItChangesAndKeepsContainmentBeforeItCommits) {
    // In the first row the inner commit shows c:- and the outer one c:owner: push_back adds
    // through basicAdd and links the element afterwards, inside its own outer Operation. The other
    // methods named basic differ among themselves: basicAdd and basicCopyValues leave containers
    // alone, basicRemove unlinks the element, and basicClear announces but opens no Operation.
    runCases({
        {"push_back: an outer Operation, basicAdd's own, then the upkeep", nullptr,
         [](Scene& s) { parts(s).push_back(s.c); }, parts,
         "open [0 a:- c:-], open [0 a:- c:-], modifying [0 a:- c:-], commit [1 a:- c:-], end [1 a:- c:-], "
         "commit [1 a:- c:owner], end [1 a:- c:owner]"},
        {"insert", [](Scene& s) { parts(s).push_back(s.a); }, [](Scene& s) { parts(s).insert(parts(s).begin(), s.c); },
         parts, "open [1 a:owner c:-], modifying [1 a:owner c:-], commit [2 a:owner c:owner], end [2 a:owner c:owner]"},
        {"erase one", [](Scene& s) { parts(s).push_back(s.a), parts(s).push_back(s.c); },
         [](Scene& s) { parts(s).erase(parts(s).begin() + 1); }, parts,
         "open [2 a:owner c:owner], modifying [2 a:owner c:owner], commit [1 a:owner c:-], end [1 a:owner c:-]"},
        {"erase a range: every element unlinked, then the slots removed",
         [](Scene& s) { parts(s).push_back(s.a), parts(s).push_back(s.c); },
         [](Scene& s) { parts(s).erase(parts(s).begin(), parts(s).end()); }, parts,
         "open [2 a:owner c:owner], modifying [2 a:owner c:owner], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"erase an empty range still announces", nullptr,
         [](Scene& s) { parts(s).erase(parts(s).begin(), parts(s).end()); }, parts,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"assigning through a reference: the new element contained, the old one released",
         [](Scene& s) { parts(s).push_back(s.a); }, [](Scene& s) { parts(s)[0] = s.c; }, parts,
         "open [1 a:owner c:-], modifying [1 a:owner c:-], commit [1 a:- c:owner], end [1 a:- c:owner]"},
        {"basicAdd: no upkeep", nullptr, [](Scene& s) { parts(s).basicAdd(s.c); }, parts,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [1 a:- c:-], end [1 a:- c:-]"},
        {"basicRemove of a present element: the element leaves its container",
         [](Scene& s) { parts(s).push_back(s.c); }, [](Scene& s) { parts(s).basicRemove(s.c); }, parts,
         "open [1 a:- c:owner], modifying [1 a:- c:owner], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"basicRemove of an absent element opens nothing", nullptr, [](Scene& s) { parts(s).basicRemove(s.c); }, parts,
         ""},
        {"basicClear announces without an Operation", [](Scene& s) { parts(s).push_back(s.c); },
         [](Scene& s) { parts(s).basicClear(); }, parts, "modifying [1 a:- c:owner]"},
        {"basicCopyValues", [](Scene& s) { s.owner->links().push_back(s.a); },
         [](Scene& s) { parts(s).basicCopyValues(s.owner->links()); }, parts,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [1 a:- c:-], end [1 a:- c:-]"},
        {"genericEnsureAt: the insertion, then the swap in an Operation of its own",
         [](Scene& s) { parts(s).push_back(s.a); },
         [](Scene& s) { parts(s).getGenericInterface()->genericEnsureAt(s.c, 0); }, parts,
         "open [1 a:owner c:-], modifying [1 a:owner c:-], commit [2 a:owner c:owner], end [2 a:owner c:owner], "
         "open [2 a:owner c:owner], modifying [2 a:owner c:owner], commit [2 a:owner c:owner], end [2 a:owner "
         "c:owner]"},
        {"proxy resolution opens nothing", [](Scene& s) { parts(s).basicAdd(s.p); },
         [](Scene& s) { parts(s).resolveAll(); }, parts, ""},
        {"replaceProxy in a containment announces: it changes which element the owner contains",
         [](Scene& s) { parts(s).basicAdd(s.p); }, [](Scene& s) { parts(s).replaceProxy(s.a, 0); }, parts,
         "open [1 a:- c:-], modifying [1 a:- c:-], commit [1 a:owner c:-], end [1 a:owner c:-]"},
        {"replaceProxy elsewhere opens nothing", [](Scene& s) { s.owner->links().basicAdd(s.p); },
         [](Scene& s) { s.owner->links().replaceProxy(s.a, 0); },
         [](Scene& s) -> const orv::ReferenceCollection& { return s.owner->links(); }, ""},
    });
}

// Unlike push_back on the sequence, insert on the set needs a single Operation, and c is already
// contained at its commit.
TEST(ChangeProtocol, EachSetChangeAnnouncesBeforeItChangesAndKeepsContainmentBeforeItCommits) {
    // Whether a call without effect is logged depends on the method. insert of a held element and
    // removeProxy on a set without proxies stay silent, but basicAdd of a held element and
    // basicRemove of an absent one still open, announce and commit. In the genericClear row the
    // commit shows size 1, not 0: c has left, while p still sits in the proxy map, which is
    // emptied after the last logged step.
    runCases({
        {"insert", nullptr, [](Scene& s) { bag(s).insert(s.c); }, bag,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [1 a:- c:owner], end [1 a:- c:owner]"},
        {"insert of a held element opens nothing", [](Scene& s) { bag(s).insert(s.c); },
         [](Scene& s) { bag(s).insert(s.c); }, bag, ""},
        {"erase one", [](Scene& s) { bag(s).insert(s.c); }, [](Scene& s) { bag(s).erase(bag(s).find(s.c)); }, bag,
         "open [1 a:- c:owner], modifying [1 a:- c:owner], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"erase a range", [](Scene& s) { bag(s).insert(s.a), bag(s).insert(s.c); },
         [](Scene& s) { bag(s).erase(bag(s).begin(), bag(s).end()); }, bag,
         "open [2 a:owner c:owner], modifying [2 a:owner c:owner], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"basicAdd of a held element still announces", [](Scene& s) { bag(s).insert(s.c); },
         [](Scene& s) { bag(s).basicAdd(s.c); }, bag,
         "open [1 a:- c:owner], modifying [1 a:- c:owner], commit [1 a:- c:owner], end [1 a:- c:owner]"},
        {"basicRemove of an absent element still announces", nullptr, [](Scene& s) { bag(s).basicRemove(s.c); }, bag,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"insert of a proxy: into the proxy map", nullptr, [](Scene& s) { bag(s).insert(s.p); }, bag,
         "open [0 a:- c:-], modifying [0 a:- c:-], commit [1 a:- c:-], end [1 a:- c:-]"},
        {"removeProxy", [](Scene& s) { bag(s).insert(s.p); }, [](Scene& s) { bag(s).removeProxy(s.p); }, bag,
         "open [1 a:- c:-], modifying [1 a:- c:-], commit [0 a:- c:-], end [0 a:- c:-]"},
        {"removeProxy on a set that never held a proxy opens nothing", nullptr,
         [](Scene& s) { bag(s).removeProxy(s.p); }, bag, ""},
        {"genericClear: one Operation, then the proxy map emptied",
         [](Scene& s) { bag(s).insert(s.c), bag(s).insert(s.p); },
         [](Scene& s) { bag(s).getGenericInterface()->genericClear(); }, bag,
         "open [2 a:- c:owner], modifying [2 a:- c:owner], commit [1 a:- c:-], end [1 a:- c:-]"},
        {"proxy resolution opens nothing", [](Scene& s) { bag(s).insert(s.p); }, [](Scene& s) { bag(s).resolveAll(); },
         bag, ""},
    });
}

// Two failures at different depths: the first stops before any step is logged, the second after
// two Operations are open.
TEST(ChangeProtocol, ARefusedElementOpensNothingAndAFailedAnnouncementEndsTheOperationsUncommitted) {
    Scene scene;
    // a now contains the owner, so adding a to the owner's parts would close a loop of containers.
    scene.a->parts().push_back(scene.owner);
    ProtocolLog log([&] { return std::to_string(parts(scene).size()); });
    // The model check refuses a containment cycle before anything is opened.
    EXPECT_EQ(frameworkErrorOf([&] { parts(scene).push_back(scene.a); }), orv::FrameworkError::Kind::ContainmentCycle);
    EXPECT_EQ(log.text(), "");

    // The Freezer is a temporary that ends with this statement, yet the model stays frozen, as the
    // refusal below shows.
    orv::Model::Freezer(scene.model).freeze();
    // b would be acceptable in a model that is not frozen, so this call gets past the cycle check
    // and fails at the announcement instead.
    EXPECT_EQ(frameworkErrorOf([&] { parts(scene).push_back(scene.b); }), orv::FrameworkError::Kind::ModelFrozen);
    // The refused cycle logged nothing, so this is the trace of the second call alone. The outer
    // Operation and basicAdd's are both open when "modifying" raises the error; the exception then
    // ends them inner first, neither committed, with the size still 0.
    EXPECT_EQ(log.text(), "open 0, open 0, modifying 0, end uncommitted 0, end uncommitted 0");
    // The upkeep comes after basicAdd has returned, so the error leaves b without a container.
    EXPECT_EQ(scene.containerOf(scene.b), std::string("-"));
}

TEST(ChangeProtocol, AnAbandonedTransactionPutsTheOldContentsAndContainersBack) {
    Scene scene;
    parts(scene).push_back(scene.a);
    bag(scene).insert(scene.b);
    {
        // Nothing commits this transaction, so leaving the block abandons it and undoes the
        // changes made inside.
        orv::Transaction transaction = scene.model->beginTransaction(false);
        parts(scene).push_back(scene.c);
        // The parts go from {a} to {a, c} and then to {c}, which also takes a out of its
        // container.
        parts(scene).erase(parts(scene).begin());
        bag(scene).getGenericInterface()->genericClear();
        // The bag has just lost b, and p enters the proxy map, so both stores of the set have
        // something to undo.
        bag(scene).insert(scene.p);
        // Checked inside the block to prove that the changes really took effect; otherwise the
        // checks after it would also pass if nothing had happened.
        EXPECT_EQ(parts(scene).values(), std::vector<Item>{scene.c});
        EXPECT_EQ(scene.containerOf(scene.a), std::string("-"));
    }
    EXPECT_EQ(parts(scene).values(), std::vector<Item>{scene.a});
    EXPECT_EQ(itemsOf(bag(scene).getAllValuesAndProxies()), std::vector<Item>{scene.b});
    // The proxy map is absent again, not merely empty, although inserting p had needed one.
    EXPECT_EQ(bag(scene).getProxies(), nullptr);
    EXPECT_EQ(scene.containerOf(scene.a), std::string("owner"));
    EXPECT_EQ(scene.containerOf(scene.b), std::string("owner"));
    // c was contained while the transaction was open; that link is undone together with its entry
    // in the parts.
    EXPECT_EQ(scene.containerOf(scene.c), std::string("-"));
}

} // namespace
