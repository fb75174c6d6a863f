// WritingTest.cpp - the JSON writer on the package's elements, which it reads in place from their
// fields: a proxy held in a list or in a single containment is written as what it resolves to,
// as the reflective reads give it, and one that resolves to nothing as itself.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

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

nlohmann::json rootOfType(const orv::Model& model, const std::string& type) {
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    orv::io::JSONSerializer().serialize(model, output);
    const nlohmann::json document = nlohmann::json::parse(text);
    for (const nlohmann::json& root : document.at("roots")) {
        if (root.at("@type") == type) {
            return root;
        }
    }
    ADD_FAILURE() << "no root of type " << type << " in " << text;
    return {};
}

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

    const nlohmann::json written = rootOfType(model, "kel_gui_scenegraph.Surface");
    std::vector<double> xs;
    for (const nlohmann::json& vertex : written.at("vertices")) {
        xs.push_back(vertex.at("x").get<double>());
    }
    EXPECT_EQ(xs, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(rootOfType(model, "kel_gui_scenegraph.Frame").at("toRefTransform").at("scale"), 5.0);
}

} // namespace
