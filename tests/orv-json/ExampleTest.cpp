// ExampleTest.cpp - the example of docs/model-buffer-format.md is what the writer writes for the
// model it describes, built here from the scene-graph package's classes and property names.
#include "Writing.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <numbers>

using namespace orvjson;

namespace {

Element vector3(const orv::Model& model, double x, double y, double z) {
    Element vector = sceneElement(model, u"Vector3");
    vector->setReal(u"x", x).setReal(u"y", y).setReal(u"z", z);
    return vector;
}

/// A renderable with one surface of one triangle (vertex normals and the face normal, a salient
/// point and direction), a colour and one frame, as a model buffer holds them.
orv::Model exampleModel() {
    orv::Model model = newModel();
    Element renderable = sceneElement(model, u"Renderable");
    renderable->setText(u"name", u"XYZ");

    Element surface = sceneElement(model, u"Surface");
    surface->setText(u"name", u"top");
    surface->add(u"vertices", vector3(model, 0, 0, 0))
        .add(u"vertices", vector3(model, 1, 0, 0))
        .add(u"vertices", vector3(model, 0, 1, 0));
    for (int normal = 0; normal < 4; ++normal) {
        surface->add(u"normals", vector3(model, 0, 0, 1));
    }
    Element face = sceneElement(model, u"Face");
    face->addValue(u"indices", std::uint64_t{0})
        .addValue(u"indices", std::uint64_t{1})
        .addValue(u"indices", std::uint64_t{2});
    surface->add(u"faces", face);
    Element centre = sceneElement(model, u"Point");
    centre->setText(u"name", u"centre").setElement(u"coords", vector3(model, 1.0 / 3, 1.0 / 3, 0));
    surface->add(u"salientPts", centre);
    Element up = sceneElement(model, u"Direction");
    up->setText(u"name", u"normal").setElement(u"dir", vector3(model, 0, 0, 1));
    surface->add(u"salientDirs", up);
    surface->setBoolean(u"hasFaceNormals", true);
    renderable->add(u"surfaces", surface);

    Element rotation = sceneElement(model, u"Rotation");
    rotation->setElement(u"axis", vector3(model, 0, 0, 1)).setReal(u"angle", std::numbers::pi / 2);
    Element transform = sceneElement(model, u"Transform3");
    transform->setElement(u"rotation", rotation)
        .setElement(u"translation", vector3(model, 0, 0, 0.25))
        .setReal(u"scale", 1.0);
    Element frame = sceneElement(model, u"Frame");
    frame->setText(u"id", u"F1")
        .setText(u"name", u"tip")
        .setEnumerator(u"originSource", 1)   // CenterOfMassFrame
        .setEnumerator(u"primaryAxis", 4)    // PLUS_Z
        .setEnumerator(u"secondaryAxis", 2)  // PLUS_Y
        .setText(u"originFeatureName", u"")
        .setElement(u"toRefTransform", transform);
    renderable->add(u"frames", frame);

    Element colour = sceneElement(model, u"Color");
    colour->setReal(u"r", 0.8).setReal(u"g", 0.1).setReal(u"b", 0.1).setReal(u"a", 1.0);
    renderable->setElement(u"color", colour);
    return model;
}

/// The json block that follows the marker line in the document, its lines joined by newlines;
/// empty when there is none.
std::string documentedBlock(const std::string& marker) {
    std::ifstream document(KEL_MODEL_BUFFER_FORMAT_DOC);
    std::string line;
    while (std::getline(document, line) && line != marker) {
    }
    if (!std::getline(document, line) || line != "```json") {
        return std::string();
    }
    std::string block;
    while (std::getline(document, line) && line != "```") {
        block += (block.empty() ? "" : "\n") + line;
    }
    return block;
}

TEST(Example, TheDocumentShowsWhatTheWriterWritesForItsModel) {
    const std::string written = jsonOf(exampleModel());
    EXPECT_EQ(documentedBlock("<!-- example-output -->"), written);
    const nlohmann::json parsed = nlohmann::json::parse(written);
    EXPECT_EQ(nlohmann::json::parse(documentedBlock("<!-- example-indented -->"), nullptr, false), parsed);
    const nlohmann::json& renderable = parsed.at("roots").at(0);
    EXPECT_EQ(renderable.at("@type"), "kel_gui_scenegraph.Renderable");
    EXPECT_EQ(renderable.at("surfaces").at(0).at("faces").at(0).at("indices"), nlohmann::json::array({0, 1, 2}));
    EXPECT_EQ(renderable.at("frames").at(0).at("toRefTransform").at("rotation").at("angle").get<double>(),
              std::numbers::pi / 2);
}

} // namespace
