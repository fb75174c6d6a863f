// RenderableRoads.hpp - one renderable (a triangulated surface with vertex and face normals, two
// frames with their transforms, a colour) made two ways: element by element through the create
// functions, setters and collections, as the model buffer writer makes it, and as one tree of
// builders created with one doCreate. Both give the same elements, created with the nil UUID.
#pragma once

#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Source.hpp>

#include <orv/Model.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kel_roads {

using Xyz = std::array<double, 3>;

struct SurfaceData {
    std::u16string name;
    std::vector<Xyz> vertices;
    /// One per vertex, then one per face.
    std::vector<Xyz> normals;
    std::vector<std::array<unsigned long, 3>> faces;
    bool hasFaceNormals = false;
};

struct FrameData {
    std::u16string name;
    std::u16string id;
    kel_gui_scenegraph::Source originSource{};
    std::u16string originFeatureName;
    kel_gui_scenegraph::DirectedAxis primaryAxis{};
    kel_gui_scenegraph::Source primaryAxisSource{};
    kel_gui_scenegraph::DirectedAxis primaryAxisSourceDir{};
    std::u16string primaryAxisFeatureName;
    kel_gui_scenegraph::DirectedAxis secondaryAxis{};
    kel_gui_scenegraph::Source secondaryAxisSource{};
    kel_gui_scenegraph::DirectedAxis secondaryAxisSourceDir{};
    std::u16string secondaryAxisFeatureName;
    Xyz rotationAxis{};
    double rotationAngle = 0.0;
    Xyz translation{};
    double scale = 1.0;
};

struct RenderableData {
    std::u16string name;
    std::array<double, 4> color{};
    std::vector<SurfaceData> surfaces;
    std::vector<FrameData> frames;
};

/// A renderable named "part": one wavy grid surface of rows x columns cells, two triangles each
/// (so 2 rows columns triangles), with its vertex and face normals; two frames with rotations and
/// translations; a colour.
[[nodiscard]] RenderableData sampleRenderable(std::size_t rows, std::size_t columns);

/// The renderable in `model`, each element created, filled through its setters and collections and
/// then put into its container.
kel_gui_scenegraph::Renderable makeWithSetters(const orv::Model& model, const RenderableData& data);

/// How the builder road makes the values it gives through setOrAdd.
enum class ValueMaking {
    /// A new value for each call, owning a cell with the value (orv::internal::makeSingleValue).
    PerCall,
    /// One value per type, made once, whose payload points at a variable of the road's that each
    /// call sets first: no cell and no reference taken per call.
    Reused,
};

/// The builder tree of the renderable: values given through setOrAdd, children as child builders.
[[nodiscard]] std::unique_ptr<kel_gui_scenegraph::Renderable::Builder> builderTree(
    const orv::Model& model, const RenderableData& data, ValueMaking making = ValueMaking::PerCall);

/// The renderable in `model` from its builder tree, created with one doCreate.
kel_gui_scenegraph::Renderable makeWithBuilders(const orv::Model& model, const RenderableData& data,
                                                ValueMaking making = ValueMaking::PerCall);

/// The model's JSON text (the model buffer's form).
[[nodiscard]] std::string modelJson(const orv::Model& model);

} // namespace kel_roads
