// WritingTest.cpp - the JSON writer on the package's elements, which it reads in place from their
// fields: a proxy held in a list or in a single containment is written as what it resolves to,
// as the reflective reads give it, and one that resolves to nothing as itself; writing changes no
// containment.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_test/ModelConsistency.hpp>

#include <orv/Proxy.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

std::string jsonOf(const orv::Model& model) {
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    orv::io::JSONSerializer().serialize(model, output);
    return text;
}

// Writes the model anew on each call and returns a copy of the first root whose "@type" matches,
// so the result outlives the parsed document. When there is none it records a failure and returns
// a null value, on which a caller's at() throws and so ends the test.
nlohmann::json rootOfType(const orv::Model& model, const std::string& type) {
    const std::string text = jsonOf(model);
    const nlohmann::json document = nlohmann::json::parse(text);
    for (const nlohmann::json& root : document.at("roots")) {
        if (root.at("@type") == type) {
            return root;
        }
    }
    ADD_FAILURE() << "no root of type " << type << " in " << text;
    return {};
}

// The x value marks the vector, so that a test can tell from the written text which element was
// written.
Vector3 vectorWithX(const orv::Model& model, double x) {
    const Vector3 vector = Vector3::create(model, kNil);
    vector->setX(x);
    return vector;
}

TEST(Writing, ProxiesInAListAndInASingleContainmentAreWrittenAsWhatTheyResolveTo) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Vector3 standIn = vectorWithX(model, -1.0);
    const Vector3 unresolved = vectorWithX(model, 3.0);
    for (const Vector3& vertex : {vectorWithX(model, 1.0), standIn, unresolved}) {
        surface->getVerticesMutable()->push_back(vertex);
    }
    const Frame frame = Frame::create(model, kNil);
    const Transform3 transformStandIn = Transform3::create(model, kNil);
    transformStandIn->setScale(-1.0);
    frame->setToRefTransform(transformStandIn);
    const Transform3 transform = Transform3::create(model, kNil);
    transform->setScale(5.0);

    orv::makeProxy(standIn, orv::ProxyId(u"kel_gui_scenegraph.Any", u"vertex"));
    orv::setProxyResolution(standIn, vectorWithX(model, 2.0));
    orv::makeProxy(unresolved, orv::ProxyId(u"kel_gui_scenegraph.Any", u"nowhere"));
    orv::makeProxy(transformStandIn, orv::ProxyId(u"kel_gui_scenegraph.Any", u"transform"));
    orv::setProxyResolution(transformStandIn, transform);

    // Looked up by type and not by position, because the elements that the proxies resolve to were
    // never contained and are roots of the same model.
    const nlohmann::json written = rootOfType(model, "kel_gui_scenegraph.Surface");
    std::vector<double> xs;
    for (const nlohmann::json& vertex : written.at("vertices")) {
        xs.push_back(vertex.at("x").get<double>());
    }
    EXPECT_EQ(xs, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(rootOfType(model, "kel_gui_scenegraph.Frame").at("toRefTransform").at("scale"), 5.0);
}

TEST(Writing, AProxyThatResolvesToAnotherOwnersChildIsWrittenAsItAndStaysWhereItIs) {
    // r1's colour and surface are proxies for r2's: the text shows r2's under both, the proxies stay
    // in r1's fields, and destroying r1 leaves r2 whole.
    const orv::Model model = newModel();
    const Renderable r1 = Renderable::create(model, kNil), r2 = Renderable::create(model, kNil);
    const Color standIn = Color::create(model, kNil), colour = Color::create(model, kNil);
    const Surface surfaceStandIn = Surface::create(model, kNil), surface = Surface::create(model, kNil);
    r1->setColor(standIn);
    r2->setColor(colour);
    r1->getSurfacesMutable()->push_back(surfaceStandIn);
    r2->getSurfacesMutable()->push_back(surface);
    // 0.125 is exact in binary, so the comparison after writing and parsing needs no tolerance.
    colour->setR(0.125);
    surface->setName(u"r2's");
    orv::makeProxy(standIn, orv::ProxyId(u"kel_gui_scenegraph.Color", u"colour"));
    orv::setProxyResolution(standIn, colour);
    orv::makeProxy(surfaceStandIn, orv::ProxyId(u"kel_gui_scenegraph.Surface", u"surface"));
    orv::setProxyResolution(surfaceStandIn, surface);

    // Written twice: if the first pass had moved an element or replaced a proxy in its field, the
    // second text could differ. The containment check covers links that the text doesn't show.
    const std::string first = jsonOf(model);
    EXPECT_EQ(jsonOf(model), first) << "writing changed the model";
    EXPECT_EQ(kel_test::containmentFault(model), "");
    const nlohmann::json written = nlohmann::json::parse(first).at("roots").at(0);
    EXPECT_EQ(written.at("color").at("r"), 0.125);
    EXPECT_EQ(written.at("surfaces").at(0).at("name"), "r2's");
    // The getter of the single containment gives the resolved colour, whereas values() on the next
    // line gives the stored entry, which is still the proxy. That is how the test sees that
    // writing did not swap the proxy for its target.
    EXPECT_EQ(r1->getColor().get(), colour.get());
    EXPECT_EQ(r1->getSurfaces()->values()[0].get(), surfaceStandIn.get());
    EXPECT_EQ(colour->getContainerImpl(), r2.get());
    EXPECT_EQ(surface->getContainerImpl(), r2.get());

    // Only r1's own children may be affected: what its proxies resolve to belongs to r2 and must
    // stay there, valid and in place.
    r1->destroy();
    EXPECT_TRUE(colour);
    EXPECT_TRUE(surface);
    EXPECT_EQ(r2->getColor().get(), colour.get());
    EXPECT_EQ(r2->getSurfaces()->size(), 1u);
    EXPECT_EQ(surfaceStandIn->getContainerImpl(), nullptr) << "the proxy left with its container";
    EXPECT_EQ(kel_test::containmentFault(model), "");
}

// The target has no container here, so it is written twice: inside the frame in place of the
// proxy, and as a root of its own. Both show the scale 2.0.
TEST(Writing, AProxyThatResolvesToARootLeavesItARoot) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    const Transform3 standIn = Transform3::create(model, kNil);
    frame->setToRefTransform(standIn);
    const Transform3 root = Transform3::create(model, kNil);
    root->setScale(2.0);
    orv::makeProxy(standIn, orv::ProxyId(u"kel_gui_scenegraph.Transform3", u"root"));
    orv::setProxyResolution(standIn, root);

    const std::string first = jsonOf(model);
    EXPECT_EQ(jsonOf(model), first);
    const nlohmann::json roots = nlohmann::json::parse(first).at("roots");
    ASSERT_EQ(roots.size(), 2u) << first;
    EXPECT_EQ(roots.at(0).at("toRefTransform").at("scale"), 2.0);
    EXPECT_EQ(roots.at(1).at("scale"), 2.0);
    EXPECT_EQ(root->getContainerImpl(), nullptr);
    EXPECT_EQ(kel_test::containmentFault(model), "");
    // Destroying the frame must not reach through the proxy to the element it resolves to.
    frame->destroy();
    EXPECT_TRUE(root);
}

} // namespace
