// BuilderRoadTest.cpp - a whole renderable made from one tree of builders gives the model buffer
// that the same renderable made through the setters gives.
#include "ModelJson.hpp"

#include <RenderableRoads.hpp>

#include <kel_gui_scenegraph/Renderable.hpp>

#include <orv/ModelImpl.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <gtest/gtest.h>

namespace kel::gui::app::testing {
namespace {

orv::Model newModel()
{
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

TEST(RenderableFromBuilders, GivesTheModelBufferOfTheSetters)
{
    const kel_roads::RenderableData data = kel_roads::sampleRenderable(50, 100);
    ASSERT_EQ(data.surfaces.at(0).faces.size(), 10'000u);

    const orv::Model bySetters = newModel();
    kel_roads::makeWithSetters(bySetters, data);
    const orv::Model byBuilders = newModel();
    const kel_gui_scenegraph::Renderable built = kel_roads::makeWithBuilders(byBuilders, data);

    ASSERT_TRUE(built);
    EXPECT_EQ(byBuilders->getTransactionDepth(), 0u);
    EXPECT_EQ(byBuilders->getElementCount(), bySetters->getElementCount());
    const std::string setterText = kel_roads::modelJson(bySetters);
    const std::string builderText = kel_roads::modelJson(byBuilders);
    // Every element has the nil UUID, so neither text holds an identity: the texts are equal.
    EXPECT_EQ(builderText, setterText);
    const orv::Model byReusedValues = newModel();
    kel_roads::makeWithBuilders(byReusedValues, data, kel_roads::ValueMaking::Reused);
    EXPECT_EQ(kel_roads::modelJson(byReusedValues), setterText) << "values that point at the host's variables";

    // What both hold: the whole renderable, not two equally empty ones.
    const Json root = onlyRoot(builderText);
    EXPECT_EQ(root.at("name"), "part");
    EXPECT_EQ(root.at("color").at("r"), 0.8);
    ASSERT_EQ(entries(root, "surfaces").size(), 1u);
    const Json& surface = root.at("surfaces").at(0);
    EXPECT_EQ(entries(surface, "vertices").size(), 51u * 101u);
    EXPECT_EQ(entries(surface, "normals").size(), 51u * 101u + 10'000u);
    EXPECT_EQ(entries(surface, "faces").size(), 10'000u);
    EXPECT_EQ(surface.at("faces").at(1).at("indices"), Json::array({0, 102, 101}));
    EXPECT_TRUE(surface.at("hasFaceNormals").get<bool>());
    ASSERT_EQ(entries(root, "frames").size(), 2u);
    const Json& tip = root.at("frames").at(1);
    EXPECT_EQ(tip.at("primaryAxis"), "MINUS_Z");
    EXPECT_EQ(tip.at("secondaryAxisSource"), "GeometricFeature");
    EXPECT_EQ(xyz(tip.at("toRefTransform").at("translation")), (std::array<double, 3>{0.5, -1.25, 2.0}));
    EXPECT_EQ(tip.at("toRefTransform").at("rotation").at("angle"), 0.75);
    EXPECT_EQ(tip.at("toRefTransform").at("scale"), 1.0);
}

} // namespace
} // namespace kel::gui::app::testing
