// ProxyTest.cpp - proxies: resolution by id, across models and by recorded resolution.
#include "Expect.hpp"

#include <orv/Proxy.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/Class.hpp>

#include <boost/uuid/uuid_io.hpp>

using namespace orvtest;

namespace {

// Each char becomes one UTF-16 unit, which is right only for ASCII text. UUID text qualifies, but
// other encodings would not survive this.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Both models share a group, so an id that names the other model can be resolved from here. The
// order of the members matters: the group must exist before the models, and the models before
// their nodes.
class Proxies : public ::testing::Test {
protected:
    const orv::ModelConstellation group = orv::ModelConstellation::createGroup();
    orv::Model here = newModel(uuidOf("50000000-0000-4000-8000-00000000000a"), group);
    orv::Model there = newModel(uuidOf("50000000-0000-4000-8000-00000000000b"), group);
    Node owner = Node::create(here);
    Node local = Node::create(here, uuidOf("50000000-0000-4000-8000-000000000001"));
    Node remote = Node::create(there, uuidOf("50000000-0000-4000-8000-000000000002"));

    // The proxy is an ordinary node of the first model that is then given the target's id, and the
    // target itself is left alone. With acrossModels false the id has no model part, so a proxy
    // for the remote node cannot be resolved.
    Node proxyFor(const Node& target, bool acrossModels) {
        Node proxy = Node::create(here);
        orv::makeProxy(proxy, orv::proxyIdOf(target, acrossModels));
        return proxy;
    }
};

// The id has three parts: the qualified class name, the element's UUID as text and, only when
// asked for, the UUID of its model. An ordinary element has no id.
TEST_F(Proxies, IdNamesClassUuidAndModel) {
    const orv::ProxyId id = orv::proxyIdOf(remote, true);
    EXPECT_EQ(id.first(), u"orvtest.Node");
    EXPECT_EQ(id.second(), wide(boost::uuids::to_string(remote->getUuid())));
    ASSERT_TRUE(id.third());
    EXPECT_EQ(*id.third(), wide(boost::uuids::to_string(there->getUuid())));
    EXPECT_FALSE(orv::proxyIdOf(remote, false).third());
    Node proxy = proxyFor(remote, true);
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy->getProxyId() == id);
    EXPECT_TRUE(proxy->getPersistentProxyId(false) == id);
    EXPECT_FALSE(remote->getProxyId());
}

TEST_F(Proxies, ProxyResolvesToTheElementOfItsModelOrOfTheNamedModel) {
    Node toLocal = proxyFor(local, false);
    Node toRemote = proxyFor(remote, true);
    EXPECT_EQ(here->resolveProxy(owner.get(), toLocal).get(), local.get());
    EXPECT_EQ(here->resolveProxy(owner.get(), toRemote).get(), remote.get());
    // Without the model part the id names an element of the proxy's own model.
    EXPECT_FALSE(here->resolveProxy(owner.get(), proxyFor(remote, false)));
    // An element that is not a proxy resolves to itself, so callers need not check beforehand.
    EXPECT_EQ(here->resolveProxy(owner.get(), local).get(), local.get());
}

TEST_F(Proxies, GetterReplacesAResolvedProxyInItsField) {
    Node proxy = proxyFor(local, false);
    owner->setChild(proxy);
    // The field was given the proxy, but reading it returns the real element.
    EXPECT_EQ(owner->getChild().get(), local.get());
    Node unresolvable = Node::create(here);
    // This text cannot name an element. The getter then hands back the proxy itself instead of
    // raising an error or returning an empty handle.
    orv::makeProxy(unresolvable, orv::ProxyId(u"orvtest.Node", u"not a uuid"));
    owner->setChild(unresolvable);
    EXPECT_EQ(owner->getChild().get(), unresolvable.get());
}

TEST_F(Proxies, RecordedResolutionTakesPrecedence) {
    Node proxy = proxyFor(local, false);
    // The id still names the local node, so getting the remote one shows that the recorded
    // resolution is consulted first.
    orv::setProxyResolution(proxy, remote);
    EXPECT_EQ(here->resolveProxy(owner.get(), proxy).get(), remote.get());
    // An empty handle is a record too: the proxy now resolves to nothing and does not fall back on
    // its id.
    orv::setProxyResolution(proxy, Node());
    EXPECT_FALSE(here->resolveProxy(owner.get(), proxy));
    EXPECT_THROW(orv::setProxyResolution(local, remote), orv::FrameworkError);
}

// The outer level turns one plain node into a proxy and points an existing proxy elsewhere, then
// an inner level records resolutions for both. Since the outer level is never committed, all of it
// must be undone, including what the inner one committed.
TEST_F(Proxies, AnAbandonGivesBackTheProxyRecordsAsTheyWere) {
    Node plain = Node::create(here);
    Node proxy = proxyFor(local, false);
    {
        orv::Transaction outer = here->beginTransaction(false);
        orv::makeProxy(plain, orv::proxyIdOf(local, false));
        orv::makeProxy(proxy, orv::proxyIdOf(remote, true));
        {
            orv::Transaction inner = here->beginTransaction(false);
            orv::setProxyResolution(proxy, owner);
            orv::setProxyResolution(plain, Node());
            inner.commit();
        }
        EXPECT_TRUE(plain->isProxy());
        EXPECT_EQ(here->resolveProxy(owner.get(), proxy).get(), owner.get());
    } // abandoned
    EXPECT_FALSE(plain->isProxy());
    EXPECT_FALSE(plain->getProxyId());
    // Being an ordinary element again, the node resolves to itself.
    EXPECT_EQ(here->resolveProxy(owner.get(), plain).get(), plain.get());
    ASSERT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy->getProxyId() == orv::proxyIdOf(local, false));
    // Both the old id and the lack of a recorded resolution are back, so the answer is the local
    // node and not the owner.
    EXPECT_EQ(here->resolveProxy(owner.get(), proxy).get(), local.get());
    {
        orv::Transaction kept = here->beginTransaction(false);
        orv::makeProxy(plain, orv::proxyIdOf(local, false));
        kept.commit();
    }
    // The empty resolution recorded in the abandoned transaction must not reappear here. If it
    // did, this would find nothing instead of the local node.
    EXPECT_EQ(here->resolveProxy(owner.get(), plain).get(), local.get());
}

TEST_F(Proxies, SequencesResolveLocalProxiesOnlyOrAll) {
    NodeSequence& children = *owner->getChildren();
    children.push_back(proxyFor(local, false));
    children.push_back(proxyFor(remote, true));
    // The local pass replaces only the first entry. The second one names another model and stays a
    // proxy until everything is resolved.
    children.resolveLocal();
    EXPECT_EQ(children.at(0).get(), local.get());
    EXPECT_TRUE(children.at(1)->isProxy());
    children.resolveAll();
    EXPECT_EQ(children.at(1).get(), remote.get());
}

TEST_F(Proxies, ProxiesRefuseChangesAndCrossModelProxiesAreRefusedWhereForbidden) {
    Node proxy = proxyFor(local, false);
    EXPECT_EQ(raisedKey([&] { proxy->setWeight(2.0); }), "CannotModifyProxy");
    // Even asking a proxy for its children is refused, not just setting a value on it.
    EXPECT_EQ(raisedKey([&] { proxy->getChildren(); }), "CannotModifyProxy");
    // The refs property rejects a proxy that names another model, whereas the children property
    // accepts one. A proxy for an element of the same model is fine in both.
    EXPECT_EQ(raisedKey([&] { owner->getRefs()->push_back(proxyFor(remote, true)); }),
              "CannotCreateCrossModelAssociation");
    owner->getRefs()->push_back(proxyFor(local, false));
    EXPECT_EQ(owner->getRefs()->size(), 1u);
}

TEST_F(Proxies, CollectionSideWorksWithoutAnOwner) {
    // With a null owner the sequence has neither an element nor a model of its own, so the proxy
    // has to be resolved without their help.
    NodeSequence detached(nullptr, pkg().children.get());
    Node proxy = proxyFor(local, false);
    EXPECT_EQ(detached.resolveProxy(proxy).get(), local.get());
    EXPECT_EQ(detached.peekResolveProxy(proxy).get(), local.get());
    EXPECT_FALSE(detached.resolveProxy(orv::ModelElement()));
    EXPECT_TRUE(detached.isComposite());
    detached.checkCompatibleModel(remote.get()); // no owner: no model to compare with
    Node gone = Node::create(here);
    gone->destroy();
    // A destroyed element is refused even where there is no owner to compare models with.
    EXPECT_EQ(raisedKey([&] { detached.checkCompatibleModel(gone.get()); }), "CannotAddNonExistentObject");
    // The proxy was resolved through this sequence but never added, so there is nothing to find.
    EXPECT_FALSE(detached.basicContainsProxyTo(local));
}

} // namespace
