// ModelBufferWriter.hpp - the scene-graph elements of a renderable's models: its surfaces and
// frames, written into a fresh framework model, and the model's JSON text.
//
// Internal to the library. Every element is created with the nil UUID in the model it is given;
// single values go through the elements' setters, many values through their collections, and a
// child is complete before it is added to its parent.
#pragma once

#include <dax/NqId.hpp>
#include <rigo/Color.hpp>
#include <rigo/FrameSpec.hpp>
#include <rigo/geom/BRepCurve.hpp>
#include <rigo/geom/BRepSurface.hpp>
#include <spat3d/Vector3.hpp>
#include <vd_math/comp_trace/BindingSet.hpp>

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Surface.hpp>

#include <orv/Model.hpp>
#include <orv/io/TextPieces.hpp>

#include <cstdint>
#include <string>

namespace kel::gui::app::model_buffer {

// A new empty model with the nil UUID, as every model of a renderable is made.
[[nodiscard]] orv::Model newModel();

// Appends the JSON text of the whole model to `text`.
void serializeModel(const orv::Model& model, std::string& text);
// The same, written as pieces: the text never moves while it grows, and is joined once the model
// is gone.
void serializeModel(const orv::Model& model, orv::io::TextPieces& text);

// A new Point in `model` with the name and the coordinates evaluated with the bindings.
[[nodiscard]] kel_gui_scenegraph::Point newPoint(const orv::Model& model, const std::u16string& name,
                                                 const spat3d::Vector3_T<vd_math::comp_trace::Traced>& coords,
                                                 const vd_math::comp_trace::BindingSet& bindings);

// A new Curve in `model` for `feature`: its name, the polyline's vertices as the polyline gives
// them, the closed flag, and its salient point and direction evaluated with the bindings.
[[nodiscard]] kel_gui_scenegraph::Curve newCurve(const orv::Model& model, const rigo::geom::BRepCurve& feature,
                                                 const vd_math::comp_trace::BindingSet& bindings,
                                                 std::uint32_t tessellationParameter);

// A new Color in `model` with the colour evaluated with the bindings.
[[nodiscard]] kel_gui_scenegraph::Color newColor(const orv::Model& model,
                                                 const rigo::Color<vd_math::comp_trace::Traced>& color,
                                                 const vd_math::comp_trace::BindingSet& bindings);

// Triangulates `surface` with the bindings and the tessellation parameter and fills `target`
// (an element of `model`): vertices; vertex normals when there is one per vertex, then face
// normals when there is one per face (hasFaceNormals); faces by their first three indices; the
// salient point and direction. A failing triangulation propagates when `rethrowTriangulationErrors`,
// otherwise the surface is filled from an empty triangulation; std::bad_alloc always propagates. A
// face of fewer than three indices raises std::out_of_range.
void fillSurface(const rigo::geom::BRepSurface& surface, const vd_math::comp_trace::BindingSet& bindings,
                 std::uint32_t tessellationParameter, bool rethrowTriangulationErrors, const orv::Model& model,
                 const kel_gui_scenegraph::Surface& target);

// A new Frame in `model` for `spec` under `id`: its id (frameIdText), names, the sources and directions that
// lie within their enumerations (others leave the created values), and its transform to the
// reference frame evaluated with the bindings (no rotation gives the axis (1, 0, 0), angle 0;
// scale 1).
[[nodiscard]] kel_gui_scenegraph::Frame frameSpecToFrame(const rigo::FrameSpec& spec, const dax::NqId& id,
                                                         const orv::Model& model,
                                                         const vd_math::comp_trace::BindingSet& bindings);

} // namespace kel::gui::app::model_buffer
