// ModelBufferWriter.cpp - surfaces and frames as scene-graph elements, and the model's JSON text.
#include "ModelBufferWriter.hpp"

#include "FrameIdText.hpp"
#include "Triangulation.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <rigo/geom/PolygonSet.hpp>
#include <rigo/geom/Polyline.hpp>
#include <spat3d/Transform3.hpp>
#include <spat3d/Vector3.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <boost/uuid/nil_generator.hpp>

namespace kel::gui::app::model_buffer {

namespace sg = kel_gui_scenegraph;
using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Numeric;
using vd_math::comp_trace::Traced;

namespace {

// Translates geometry features, frames and colours into scene-graph elements of one orv::Model and
// serialises that model to JSON. Values arrive as traced expressions and are evaluated against a
// binding set just before they are stored, so the elements hold plain numbers. Small builders make
// vectors, points and directions, and the surface, curve and frame builders combine them. A caller
// creates the model with newModel, builds its elements in it and calls serializeModel last.
// Elements made here all carry the nil UUID.
const boost::uuids::uuid kNilUuid = boost::uuids::nil_uuid();

sg::Vector3 newVector3(const orv::Model& model, double x, double y, double z)
{
    sg::Vector3 vector = sg::Vector3::create(model, kNilUuid);
    vector->setX(x);
    vector->setY(y);
    vector->setZ(z);
    return vector;
}

sg::Vector3 newVector3(const orv::Model& model, const rigo::geom::Point3& point)
{
    return newVector3(model, point[0], point[1], point[2]);
}

sg::Vector3 newVector3(const orv::Model& model, const spat3d::Vector3_T<Numeric>& vector)
{
    return newVector3(model, vector.x.value(), vector.y.value(), vector.z.value());
}

sg::Vector3 newEvaluatedVector3(const orv::Model& model, const spat3d::Vector3_T<Traced>& traced,
                                const BindingSet& bindings)
{
    // The conversion to Numeric evaluates the three components with the bindings; from here on the
    // vector no longer depends on them.
    return newVector3(model, spat3d::Vector3_T<Numeric>(traced, bindings));
}

sg::Direction newDirection(const orv::Model& model, const std::u16string& name,
                           const spat3d::Vector3_T<Traced>& direction, const BindingSet& bindings)
{
    sg::Direction result = sg::Direction::create(model, kNilUuid);
    result->setName(name);
    result->setDir(newEvaluatedVector3(model, direction, bindings));
    return result;
}

// Codes of the host's frame specs that name an enumeration literal: sources 0 to 2,
// directions 0 to 5. The unsigned comparison refuses negative codes.
bool isSourceCode(std::int32_t code)
{
    // A code of -1 becomes 4294967295 in the cast and fails the test, so one comparison covers
    // both ends of the range.
    return static_cast<std::uint32_t>(code) <= 2u;
}
bool isDirectionCode(std::int32_t code)
{
    return static_cast<std::uint32_t>(code) <= 5u;
}

// Codes outside the ranges leave the matching attribute as the new element had it, while the two
// feature names are set in every case, even when empty. The casts take the code as the literal's
// value, so the order of the literals in sg::Source and sg::DirectedAxis must stay that of the
// host's codes.
void setAxes(const rigo::FrameSpec& spec, sg::Frame::Impl& frame)
{
    using Axis = rigo::FrameSpec::Axis;
    if (const auto code = spec.axisDefinedDirection(Axis::Primary); isDirectionCode(code)) {
        frame.setPrimaryAxis(static_cast<sg::DirectedAxis>(code));
    }
    if (const auto code = spec.axisDefinedDirection(Axis::Secondary); isDirectionCode(code)) {
        frame.setSecondaryAxis(static_cast<sg::DirectedAxis>(code));
    }
    if (const auto code = spec.axisSource(Axis::Primary); isSourceCode(code)) {
        frame.setPrimaryAxisSource(static_cast<sg::Source>(code));
    }
    if (const auto code = spec.axisSource(Axis::Secondary); isSourceCode(code)) {
        frame.setSecondaryAxisSource(static_cast<sg::Source>(code));
    }
    if (const auto code = spec.axisSourceDirection(Axis::Primary); isDirectionCode(code)) {
        frame.setPrimaryAxisSourceDir(static_cast<sg::DirectedAxis>(code));
    }
    if (const auto code = spec.axisSourceDirection(Axis::Secondary); isDirectionCode(code)) {
        frame.setSecondaryAxisSourceDir(static_cast<sg::DirectedAxis>(code));
    }
    frame.setPrimaryAxisFeatureName(spec.axisFeatureName(Axis::Primary));
    frame.setSecondaryAxisFeatureName(spec.axisFeatureName(Axis::Secondary));
}

// The frame's transform to its reference frame as a Transform3 of `model`. A rotation without an
// axis (none) is written as the angle 0 about x.
sg::Transform3 newTransform3(const orv::Model& model, const spat3d::Transform3_T<Traced>& traced,
                             const BindingSet& bindings)
{
    const spat3d::Transform3_T<Numeric> transform(traced, bindings);
    spat3d::Vector3_T<Numeric> axis = transform.rotation.axis();
    Numeric angle = transform.rotation.angle();
    // A zero axis has no direction to write, so angle and axis are replaced together: a zero
    // rotation about the unit x vector still means no rotation, and the element gets a usable
    // axis.
    if (axis.isZero()) {
        angle = 0.0;
        axis = spat3d::Vector3_T<Numeric>::I;
    }
    const sg::Vector3 axisVector = newVector3(model, axis);
    const sg::Rotation rotation = sg::Rotation::create(model, kNilUuid);
    rotation->setAxis(axisVector);
    rotation->setAngle(angle.value());
    const sg::Vector3 translation = newVector3(model, transform.translation);
    sg::Transform3 result = sg::Transform3::create(model, kNilUuid);
    result->setRotation(rotation);
    result->setTranslation(translation);
    // The host's transform contributes only its rotation and translation here, so the scale is
    // fixed at 1.
    result->setScale(1.0);
    return result;
}

} // namespace

orv::Model newModel()
{
    return orv::Model::create(kNilUuid, orv::ModelConstellation(),
                              orv::WorkQueueFactory(orv::DefaultWorkQueueFactory()));
}

namespace {

void writeJson(const orv::Model& model, orv::io::SerializationOutput output)
{
    orv::io::JSONSerializer().serialize(model, output);
}

} // namespace

// This overload fills one string and serves the small one-frame models; the one below collects
// pieces, which lets the large model buffer be joined after the model is gone.
void serializeModel(const orv::Model& model, std::string& text)
{
    writeJson(model, orv::io::SerializationOutput::forUTF8String(text));
}

void serializeModel(const orv::Model& model, orv::io::TextPieces& text)
{
    writeJson(model, orv::io::SerializationOutput::forUTF8Pieces(text));
}

// Fills an element that the caller has created and named. writeMeshDataBuffer adds it to the
// renderable only after this returns, so an exception from the triangulation leaves no half-filled
// surface in that list.
void fillSurface(const rigo::geom::BRepSurface& surface, const BindingSet& bindings,
                 std::uint32_t tessellationParameter, bool rethrowTriangulationErrors, const orv::Model& model,
                 const sg::Surface& target)
{
    const rigo::geom::PolygonSet polygons =
        triangulateSurface(surface, bindings, tessellationParameter, rethrowTriangulationErrors);

    const std::size_t vertexNormalCount = polygons.numVertexNormals();
    const std::size_t vertexCount = polygons.vertices().size();
    const std::size_t faceNormalCount = polygons.faceNormals().size();
    const std::size_t faceCount = polygons.faces().size();
    // Normals are used only when there is exactly one for each vertex, or one for each face. A
    // square of 4 vertices and 2 triangles with 4 vertex normals and no face normals passes the
    // first test and fails the second, so 4 normals are written.
    const bool useVertexNormals = vertexNormalCount == vertexCount;
    const bool useFaceNormals = faceNormalCount == faceCount;

    orv::ElementSequence<sg::Vector3>& vertices = *target->getVerticesMutable();
    orv::ElementSequence<sg::Vector3>& normals = *target->getNormalsMutable();
    vertices.reserve(polygons.numVertices());
    // Both kinds share one list: with vertex and face normals present, the square above needs 4 +
    // 2 = 6 entries.
    normals.reserve((useVertexNormals ? vertexCount : 0) + (useFaceNormals ? faceCount : 0));
    for (std::size_t i = 0; i < vertexCount; ++i) {
        vertices.push_back(newVector3(model, polygons.vertices()[i]));
        if (useVertexNormals) {
            normals.push_back(newVector3(model, polygons.vertexNormal(i)));
        }
    }

    orv::ElementSequence<sg::Face>& faces = *target->getFacesMutable();
    faces.reserve(polygons.numFaces());
    for (std::size_t j = 0; j < faceCount; ++j) {
        const rigo::geom::PolygonSet::Face& corners = polygons.faces()[j];
        const sg::Face face = sg::Face::create(model, kNilUuid);
        orv::PrimitiveSequence<unsigned long>& indices = *face->getIndicesMutable();
        for (std::size_t corner = 0; corner < 3; ++corner) {
            // The indices refer to the vertex list filled above, so that loop must keep the order
            // of polygons.vertices() and skip none. Three corners are written for each face, which
            // relies on the polygons being triangles.
            indices.push_back(static_cast<unsigned long>(corners.at(corner)));
        }
        faces.push_back(face);
        if (useFaceNormals) {
            // Set inside the loop on purpose of the empty case: with no faces, 0 == 0 makes
            // useFaceNormals true, yet the flag is left untouched.
            target->setHasFaceNormals(true);
            // Face normals follow all the vertex normals, so when both are present the normal of
            // face j stands at index vertexCount + j.
            normals.push_back(newVector3(model, polygons.faceNormal(j)));
        }
    }

    target->getSalientPtsMutable()->push_back(
        newPoint(model, surface.salientPointName(), surface.salientPoint(), bindings));
    target->getSalientDirsMutable()->push_back(
        newDirection(model, surface.salientDirectionName(), surface.salientDirection(), bindings));
}

sg::Point newPoint(const orv::Model& model, const std::u16string& name, const spat3d::Vector3_T<Traced>& coords,
                   const BindingSet& bindings)
{
    sg::Point point = sg::Point::create(model, kNilUuid);
    point->setName(name);
    point->setCoords(newEvaluatedVector3(model, coords, bindings));
    return point;
}

sg::Curve newCurve(const orv::Model& model, const rigo::geom::BRepCurve& feature, const BindingSet& bindings,
                   std::uint32_t tessellationParameter)
{
    sg::Curve curve = sg::Curve::create(model, kNilUuid);
    curve->setName(feature.name());
    const rigo::geom::Polyline polyline = feature.polyline(bindings, tessellationParameter);
    orv::ElementSequence<sg::Vector3>& vertices = *curve->getVerticesMutable();
    for (const rigo::geom::Point3& vertex : polyline.vertices()) {
        vertices.push_back(newVector3(model, vertex[0], vertex[1], vertex[2]));
    }
    // No vertex is added here to close the loop; a closed curve is marked by this flag alone.
    curve->setIsClosed(feature.isClosed());
    curve->getSalientPtsMutable()->push_back(
        newPoint(model, feature.salientPointName(), feature.salientPoint(), bindings));
    curve->getSalientDirsMutable()->push_back(
        newDirection(model, feature.salientDirectionName(), feature.salientDirection(), bindings));
    return curve;
}

sg::Color newColor(const orv::Model& model, const rigo::Color<Traced>& traced, const BindingSet& bindings)
{
    // All four components, alpha included, are evaluated together and stored without clamping or
    // rescaling here.
    const rigo::Color<Numeric> evaluated(traced, bindings);
    sg::Color color = sg::Color::create(model, kNilUuid);
    color->setR(evaluated.r().value());
    color->setG(evaluated.g().value());
    color->setB(evaluated.b().value());
    color->setA(evaluated.a().value());
    return color;
}

sg::Frame frameSpecToFrame(const rigo::FrameSpec& spec, const dax::NqId& id, const orv::Model& model,
                           const BindingSet& bindings)
{
    sg::Frame frame = sg::Frame::create(model, kNilUuid);
    // Built from pointer and size, so a zero byte inside the id does not cut it short.
    frame->setId(frameIdText(std::string_view(id.data(), id.size())));
    // An empty name is not written, unlike the origin feature name below, which is set even when
    // empty.
    if (!spec.name().empty()) {
        frame->setName(spec.name());
    }
    if (const auto code = spec.originSource(); isSourceCode(code)) {
        frame->setOriginSource(static_cast<sg::Source>(code));
    }
    frame->setOriginFeatureName(spec.originFeatureName());
    setAxes(spec, *frame);
    // Evaluated now, so the element keeps the transform for these bindings; later changes need a
    // new frame element.
    frame->setToRefTransform(newTransform3(model, spec.frameToRefTransform(), bindings));
    return frame;
}

} // namespace kel::gui::app::model_buffer
