// RenderableRoads.cpp - the two roads to one renderable.
#include "RenderableRoads.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/TypedValue.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <cmath>
#include <utility>

namespace kel_roads {

namespace sg = kel_gui_scenegraph;

namespace {

// Both roads pass this same nil UUID wherever they create something, so neither brings an
// identifier of its own into the result.
const boost::uuids::uuid kNil = boost::uuids::nil_uuid();

/// Adding +0.0 turns -0.0 into +0.0: a setter keeps a new element's 0.0 for -0.0 (the two are
/// equal), while a builder keeps what it is given, so the sample holds no -0.0 for the roads to
/// write apart.
Xyz positiveZeros(const Xyz& v) { return {v[0] + 0.0, v[1] + 0.0, v[2] + 0.0}; }

// The length must not be zero, as 0.0 / 0.0 would give NaN. The callers here keep to that: vertex
// normals have z = 1 before scaling, face normals come from triangles with area, and the sample's
// {1, 1, 0} has length 1.4142 and becomes about {0.7071, 0.7071, 0}.
Xyz normalised(const Xyz& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return positiveZeros({v[0] / length, v[1] / length, v[2] / length});
}

// The order of the operands decides the sign: cross of +X and +Y is +Z, and swapping them gives
// -Z. wavyGrid relies on this to make its face normals point the same way as its vertex normals.
Xyz cross(const Xyz& a, const Xyz& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Xyz minus(const Xyz& a, const Xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Counts are in cells, so a grid has one more line of vertices than cells in each direction. With
// rows = 2 and columns = 3 there are 3 * 4 = 12 vertices, 2 * 2 * 3 = 12 triangles and 12 + 12 =
// 24 normals. Both counts must be at least 1: with 0 the single pass over that direction divides
// 0.0 by 0.0 and the coordinates become NaN.
SurfaceData wavyGrid(std::size_t rows, std::size_t columns) {
    SurfaceData surface;
    surface.name = u"wavy grid";
    const auto height = [](double x, double y) { return 0.1 * std::sin(3.0 * x) * std::cos(2.0 * y); };
    for (std::size_t i = 0; i <= rows; ++i) {
        for (std::size_t j = 0; j <= columns; ++j) {
            const double x = static_cast<double>(j) / static_cast<double>(columns);
            const double y = static_cast<double>(i) / static_cast<double>(rows);
            // The height does reach -0.0: at x = 0, y = 1 it is 0.1 * 0.0 * cos(2), and cos(2) is
            // negative. Without positiveZeros that vertex could read differently on the two roads.
            surface.vertices.push_back(positiveZeros({x, y, height(x, y)}));
            // The partial derivatives of height by x and by y; they must change together with its
            // formula. A surface z = h(x, y) has the upward normal (-dh/dx, -dh/dy, 1). At x = y =
            // 0 that is (-0.3, 0, 1), about (-0.287, 0, 0.958) once normalised.
            const double dx = 0.3 * std::cos(3.0 * x) * std::cos(2.0 * y);
            const double dy = -0.2 * std::sin(3.0 * x) * std::sin(2.0 * y);
            surface.normals.push_back(normalised({-dx, -dy, 1.0}));
        }
    }
    // The position of a grid point in surface.vertices, which the loops above filled row by row
    // with columns + 1 points each. With columns = 3, corner(1, 2) is 1 * 4 + 2 = 6.
    const auto corner = [columns](std::size_t i, std::size_t j) {
        return static_cast<unsigned long>(i * (columns + 1) + j);
    };
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            // Each cell is cut along the diagonal from (i, j) to (i + 1, j + 1). Since j runs
            // along x and i along y, both triangles go counter-clockwise seen from +Z. With
            // columns = 3 the first cell gives {0, 1, 5} and {0, 5, 4}.
            surface.faces.push_back({corner(i, j), corner(i, j + 1), corner(i + 1, j + 1)});
            surface.faces.push_back({corner(i, j), corner(i + 1, j + 1), corner(i + 1, j)});
        }
    }
    // Face normals follow all the vertex normals in the same list, in the order of the faces, so
    // face f has its normal at vertices.size() + f. A grid of 1 by 1 has 4 vertices and 2 faces,
    // and the second face's normal is at index 5. This needs the vertices and faces complete.
    for (const auto& face : surface.faces) {
        const Xyz& a = surface.vertices[face[0]];
        surface.normals.push_back(
            normalised(cross(minus(surface.vertices[face[1]], a), minus(surface.vertices[face[2]], a))));
    }
    // Tells a reader of the data that the normals list goes on past one per vertex.
    surface.hasFaceNormals = true;
    return surface;
}

// ---- Setters ----------------------------------------------------------------------------------------

sg::Vector3 newVector3(const orv::Model& model, const Xyz& xyz) {
    sg::Vector3 vector = sg::Vector3::create(model, kNil);
    vector->setX(xyz[0]);
    vector->setY(xyz[1]);
    vector->setZ(xyz[2]);
    return vector;
}

// Writes the same properties as surfaceBuilder, lists in the order of the data. A property added
// to one of the two has to be added to the other, or the roads no longer lead to the same surface.
sg::Surface newSurface(const orv::Model& model, const SurfaceData& data) {
    sg::Surface surface = sg::Surface::create(model, kNil);
    surface->setName(data.name);
    // A reference to the surface's own sequence, not a copy, so that what is pushed here ends up
    // in the surface. The same holds for the normals, faces and indices below.
    orv::ElementSequence<sg::Vector3>& vertices = *surface->getVerticesMutable();
    vertices.reserve(data.vertices.size());
    for (const Xyz& vertex : data.vertices) {
        vertices.push_back(newVector3(model, vertex));
    }
    orv::ElementSequence<sg::Vector3>& normals = *surface->getNormalsMutable();
    normals.reserve(data.normals.size());
    for (const Xyz& normal : data.normals) {
        normals.push_back(newVector3(model, normal));
    }
    orv::ElementSequence<sg::Face>& faces = *surface->getFacesMutable();
    faces.reserve(data.faces.size());
    for (const auto& corners : data.faces) {
        // The corners are filled in before the face joins the surface, and their order is kept
        // because it carries the winding.
        const sg::Face face = sg::Face::create(model, kNil);
        orv::PrimitiveSequence<unsigned long>& indices = *face->getIndicesMutable();
        for (const unsigned long corner : corners) {
            indices.push_back(corner);
        }
        faces.push_back(face);
    }
    surface->setHasFaceNormals(data.hasFaceNormals);
    return surface;
}

// Counterpart of frameBuilder, field by field; the two have to be kept in step.
sg::Frame newFrame(const orv::Model& model, const FrameData& data) {
    sg::Frame frame = sg::Frame::create(model, kNil);
    frame->setName(data.name);
    frame->setId(data.id);
    frame->setOriginSource(data.originSource);
    frame->setOriginFeatureName(data.originFeatureName);
    frame->setPrimaryAxis(data.primaryAxis);
    frame->setPrimaryAxisSource(data.primaryAxisSource);
    frame->setPrimaryAxisSourceDir(data.primaryAxisSourceDir);
    frame->setPrimaryAxisFeatureName(data.primaryAxisFeatureName);
    frame->setSecondaryAxis(data.secondaryAxis);
    frame->setSecondaryAxisSource(data.secondaryAxisSource);
    frame->setSecondaryAxisSourceDir(data.secondaryAxisSourceDir);
    frame->setSecondaryAxisFeatureName(data.secondaryAxisFeatureName);
    // The transform is put together from the inside out: the rotation gets its axis and angle, the
    // transform gets the rotation, and the frame gets the finished transform last.
    const sg::Rotation rotation = sg::Rotation::create(model, kNil);
    rotation->setAxis(newVector3(model, data.rotationAxis));
    rotation->setAngle(data.rotationAngle);
    const sg::Transform3 transform = sg::Transform3::create(model, kNil);
    transform->setRotation(rotation);
    transform->setTranslation(newVector3(model, data.translation));
    transform->setScale(data.scale);
    frame->setToRefTransform(transform);
    return frame;
}

// ---- Builders ---------------------------------------------------------------------------------------

/// The registered types of the values the builders are given, looked up once.
struct ValueTypes {
    // Each lookup goes through typeNamed, so the enumerations can be found whatever the order in
    // which the members are declared.
    ValueTypes()
        : real(typeNamed("Real")), text(typeNamed("String")), boolean(typeNamed("Boolean")),
          index(typeNamed("UInteger64")), source(typeNamed("kel_gui_scenegraph.Source")),
          directedAxis(typeNamed("kel_gui_scenegraph.DirectedAxis")) {}

    /// The registered type of this name; the package's enumerations are registered with the
    /// package, on its first use.
    static orv::meta::Type typeNamed(const char* name) {
        // Called only for its effect, the registration; the instance it returns is not needed.
        sg::MetaPackageKel_gui_appdevel::getInstance();
        return orv::meta::MetaRegistry::getInstance()->getType(std::string_view(name));
    }

    orv::meta::Type real;
    orv::meta::Type text;
    orv::meta::Type boolean;
    orv::meta::Type index;
    orv::meta::Type source;
    orv::meta::Type directedAxis;
};

/// A new value for each call, owning its cell.
class ValuesPerCall {
public:
    // The template argument names the cell's C++ type, which has to fit the registered type beside
    // it: double for Real, std::u16string for String, unsigned long for UInteger64.
    orv::Value real(double value) const { return orv::internal::makeSingleValue<double>(m_types.real, value); }
    orv::Value text(const std::u16string& value) const {
        return orv::internal::makeSingleValue<std::u16string>(m_types.text, value);
    }
    orv::Value boolean(bool value) const { return orv::internal::makeSingleValue<bool>(m_types.boolean, value); }
    orv::Value index(unsigned long value) const {
        return orv::internal::makeSingleValue<unsigned long>(m_types.index, value);
    }
    orv::Value source(sg::Source value) const { return orv::internal::makeEnumValue(m_types.source, value); }
    orv::Value axis(sg::DirectedAxis value) const { return orv::internal::makeEnumValue(m_types.directedAxis, value); }

private:
    // The only state, and the calls do not change it, so a value handed out earlier is untouched
    // by later calls, unlike those of ReusedValues.
    ValueTypes m_types;
};

/// One value per type whose unowned payload is a variable of this object: each call stores the
/// new content there and hands out the same value, valid until the next call of its type.
class ReusedValues {
public:
    ReusedValues()
        : m_real(pointingAt(m_types.real, &m_realCell)), m_text(pointingAt(m_types.text, &m_textCell)),
          m_boolean(pointingAt(m_types.boolean, &m_booleanCell)), m_index(pointingAt(m_types.index, &m_indexCell)),
          m_source(pointingAt(m_types.source, &m_sourceCell)), m_axis(pointingAt(m_types.directedAxis, &m_axisCell)) {}
    // The values point at the cells of this very object. A copy's values would still point at the
    // cells of the original, and would change with it or dangle after it. Deleting the copy
    // operations also leaves the class without implicit moves.
    ReusedValues(const ReusedValues&) = delete;
    ReusedValues& operator=(const ReusedValues&) = delete;

    // After real(0.5) and then real(0.25), both results are the same reference and read 0.25.
    // Whoever receives one must therefore take its content before the next call of real.
    const orv::Value& real(double value) { return set(m_realCell, value, m_real); }
    const orv::Value& text(const std::u16string& value) { return set(m_textCell, value, m_text); }
    const orv::Value& boolean(bool value) { return set(m_booleanCell, value, m_boolean); }
    const orv::Value& index(unsigned long value) { return set(m_indexCell, value, m_index); }
    // The cell holds the enumeration in the form that enumCell gives, not as the enumerator
    // itself, hence the unsigned long cells.
    const orv::Value& source(sg::Source value) { return set(m_sourceCell, orv::internal::enumCell(value), m_source); }
    const orv::Value& axis(sg::DirectedAxis value) { return set(m_axisCell, orv::internal::enumCell(value), m_axis); }

private:
    // The cell passes as void*, so the compiler cannot check that it fits the type. Each pairing
    // in the constructor has to be right by hand.
    static orv::Value pointingAt(const orv::meta::Type& type, void* cell) {
        orv::Value value;
        value.type = type;
        value.kind = orv::Value::SINGLE;
        value.payload = cell;
        return value;
    }
    template <class Cell, class Content>
    static const orv::Value& set(Cell& cell, const Content& content, const orv::Value& value) {
        // Only the content changes; the cell's address, which the payload holds, stays. That is
        // true of text too: the payload points at the string object, not at its characters, so a
        // longer text may reallocate freely.
        cell = content;
        return value;
    }

    // Members are initialised in the order of declaration, so the types have to stand before the
    // values built from them. The cells stand before the values as well and are thus destroyed
    // after them.
    ValueTypes m_types;
    double m_realCell = 0.0;
    std::u16string m_textCell;
    bool m_booleanCell = false;
    unsigned long m_indexCell = 0;
    unsigned long m_sourceCell = 0;
    unsigned long m_axisCell = 0;
    orv::Value m_real;
    orv::Value m_text;
    orv::Value m_boolean;
    orv::Value m_index;
    orv::Value m_source;
    orv::Value m_axis;
};

using ChildBuilder = std::unique_ptr<orv::ModelElement::Builder>;

/// Hands `child` to `parent` for the property of `handle`.
template <class Handle>
void give(orv::ModelElement::Builder& parent, const Handle& handle, ChildBuilder child) {
    // The by-value parameter has taken the child from the caller. It goes on as an lvalue, and
    // whatever setOrAdd leaves in it is destroyed when this function returns.
    parent.setOrAdd(handle.getProperty(), child);
}

// Values is either ValuesPerCall or ReusedValues; both offer the same calls, so one body serves
// both. With ReusedValues the three coordinates pass through one cell, so x, y and z come out
// right only if setOrAdd takes the content at once.
template <class Values>
ChildBuilder vector3Builder(Values& values, const Xyz& xyz) {
    auto builder = std::make_unique<sg::Vector3::Builder>();
    builder->setOrAdd(sg::Vector3::x().getProperty(), values.real(xyz[0]));
    builder->setOrAdd(sg::Vector3::y().getProperty(), values.real(xyz[1]));
    builder->setOrAdd(sg::Vector3::z().getProperty(), values.real(xyz[2]));
    return builder;
}

template <class Values>
ChildBuilder surfaceBuilder(Values& values, const SurfaceData& data) {
    auto surface = std::make_unique<sg::Surface::Builder>();
    surface->setOrAdd(sg::Surface::name().getProperty(), values.text(data.name));
    // The faces name vertices by position, so this relies on repeated calls for one property
    // adding children in the order given.
    for (const Xyz& vertex : data.vertices) {
        give(*surface, sg::Surface::vertices(), vector3Builder(values, vertex));
    }
    for (const Xyz& normal : data.normals) {
        give(*surface, sg::Surface::normals(), vector3Builder(values, normal));
    }
    // The property is the same for every face, so it is looked up once, ahead of the loop.
    const orv::meta::Property& indices = sg::Face::metaClass()->getPropertyByName(u"indices");
    for (const auto& corners : data.faces) {
        auto face = std::make_unique<sg::Face::Builder>();
        for (const unsigned long corner : corners) {
            face->setOrAdd(indices, values.index(corner));
        }
        give(*surface, sg::Surface::faces(), std::move(face));
    }
    surface->setOrAdd(sg::Surface::hasFaceNormals().getProperty(), values.boolean(data.hasFaceNormals));
    return surface;
}

// Sets the fields in the order newFrame does, which makes the two easy to compare line by line.
template <class Values>
ChildBuilder frameBuilder(Values& values, const FrameData& data) {
    using sg::Frame;
    auto frame = std::make_unique<Frame::Builder>();
    frame->setOrAdd(Frame::name().getProperty(), values.text(data.name));
    frame->setOrAdd(Frame::id().getProperty(), values.text(data.id));
    frame->setOrAdd(Frame::originSource().getProperty(), values.source(data.originSource));
    frame->setOrAdd(Frame::originFeatureName().getProperty(), values.text(data.originFeatureName));
    frame->setOrAdd(Frame::primaryAxis().getProperty(), values.axis(data.primaryAxis));
    frame->setOrAdd(Frame::primaryAxisSource().getProperty(), values.source(data.primaryAxisSource));
    frame->setOrAdd(Frame::primaryAxisSourceDir().getProperty(), values.axis(data.primaryAxisSourceDir));
    frame->setOrAdd(Frame::primaryAxisFeatureName().getProperty(), values.text(data.primaryAxisFeatureName));
    frame->setOrAdd(Frame::secondaryAxis().getProperty(), values.axis(data.secondaryAxis));
    frame->setOrAdd(Frame::secondaryAxisSource().getProperty(), values.source(data.secondaryAxisSource));
    frame->setOrAdd(Frame::secondaryAxisSourceDir().getProperty(), values.axis(data.secondaryAxisSourceDir));
    frame->setOrAdd(Frame::secondaryAxisFeatureName().getProperty(), values.text(data.secondaryAxisFeatureName));

    auto rotation = std::make_unique<sg::Rotation::Builder>();
    give(*rotation, sg::Rotation::axis(), vector3Builder(values, data.rotationAxis));
    rotation->setOrAdd(sg::Rotation::angle().getProperty(), values.real(data.rotationAngle));
    auto transform = std::make_unique<sg::Transform3::Builder>();
    // The rotation has to be complete here: after std::move the local pointer is null and can take
    // no more properties. The same goes for the transform when the frame receives it.
    give(*transform, sg::Transform3::rotation(), std::move(rotation));
    give(*transform, sg::Transform3::translation(), vector3Builder(values, data.translation));
    transform->setOrAdd(sg::Transform3::scale().getProperty(), values.real(data.scale));
    give(*frame, Frame::toRefTransform(), std::move(transform));
    return frame;
}

} // namespace

// The two frames cover different ground. Port leaves most fields at the defaults of FrameData,
// while Tip sets every field the roads write except the scale.
RenderableData sampleRenderable(std::size_t rows, std::size_t columns) {
    RenderableData data;
    data.name = u"part";
    // Four different components, so that two channels swapped on one road would show.
    data.color = {0.8, 0.25, 0.125, 1.0};
    data.surfaces.push_back(wavyGrid(rows, columns));

    FrameData port;
    port.name = u"Port";
    port.id = u"Port";
    port.secondaryAxis = sg::DirectedAxis::PLUS_Y;
    port.rotationAxis = {1.0, 0.0, 0.0};
    data.frames.push_back(port);

    FrameData tip;
    // Name and id differ here, as do the three feature names and the four directions, so a road
    // that mixed up two of them would give a different result. In Port the name and the id are
    // equal and could not tell.
    tip.name = u"Tip";
    tip.id = u"F1";
    tip.originSource = sg::Source::GeometricFeature;
    tip.originFeatureName = u"Corner +X+Y+Z";
    tip.primaryAxis = sg::DirectedAxis::MINUS_Z;
    tip.primaryAxisSource = sg::Source::CenterOfMassFrame;
    tip.primaryAxisSourceDir = sg::DirectedAxis::PLUS_Z;
    tip.primaryAxisFeatureName = u"Edge +Y+Z";
    tip.secondaryAxis = sg::DirectedAxis::PLUS_X;
    tip.secondaryAxisSource = sg::Source::GeometricFeature;
    tip.secondaryAxisSourceDir = sg::DirectedAxis::MINUS_Y;
    tip.secondaryAxisFeatureName = u"Face +X";
    tip.rotationAxis = normalised({1.0, 1.0, 0.0});
    tip.rotationAngle = 0.75;
    tip.translation = {0.5, -1.25, 2.0};
    data.frames.push_back(tip);
    return data;
}

// Every element is created in the model straight away and then attached. Surfaces and frames come
// back from their helpers complete before they are pushed.
sg::Renderable makeWithSetters(const orv::Model& model, const RenderableData& data) {
    sg::Renderable renderable = sg::Renderable::create(model, kNil);
    renderable->setName(data.name);
    const sg::Color color = sg::Color::create(model, kNil);
    color->setR(data.color[0]);
    color->setG(data.color[1]);
    color->setB(data.color[2]);
    color->setA(data.color[3]);
    renderable->setColor(color);
    for (const SurfaceData& surface : data.surfaces) {
        renderable->getSurfacesMutable()->push_back(newSurface(model, surface));
    }
    for (const FrameData& frame : data.frames) {
        renderable->getFramesMutable()->push_back(newFrame(model, frame));
    }
    return renderable;
}

namespace {

// One body for both ways of making values, so that the trees differ in nothing else. Only the root
// builder is given the model; the nested ones are made without it.
template <class Values>
std::unique_ptr<sg::Renderable::Builder> builderTreeWith(Values& values, const orv::Model& model,
                                                         const RenderableData& data) {
    auto renderable = std::make_unique<sg::Renderable::Builder>(model);
    renderable->setOrAdd(sg::Renderable::name().getProperty(), values.text(data.name));
    auto color = std::make_unique<sg::Color::Builder>();
    color->setOrAdd(sg::Color::r().getProperty(), values.real(data.color[0]));
    color->setOrAdd(sg::Color::g().getProperty(), values.real(data.color[1]));
    color->setOrAdd(sg::Color::b().getProperty(), values.real(data.color[2]));
    color->setOrAdd(sg::Color::a().getProperty(), values.real(data.color[3]));
    give(*renderable, sg::Renderable::color(), std::move(color));
    for (const SurfaceData& surface : data.surfaces) {
        give(*renderable, sg::Renderable::surfaces(), surfaceBuilder(values, surface));
    }
    for (const FrameData& frame : data.frames) {
        give(*renderable, sg::Renderable::frames(), frameBuilder(values, frame));
    }
    return renderable;
}

} // namespace

std::unique_ptr<sg::Renderable::Builder> builderTree(const orv::Model& model, const RenderableData& data,
                                                     ValueMaking making) {
    // The maker is local and dies on return, while the tree lives on. With ReusedValues the cells
    // go with it, so the tree must hold the contents by then and no pointer to a cell.
    if (making == ValueMaking::Reused) {
        ReusedValues values;
        return builderTreeWith(values, model, data);
    }
    ValuesPerCall values;
    return builderTreeWith(values, model, data);
}

// The tree is kept in a local until doCreate has returned and its result is wrapped, and the
// builders are freed afterwards.
sg::Renderable makeWithBuilders(const orv::Model& model, const RenderableData& data, ValueMaking making) {
    const std::unique_ptr<sg::Renderable::Builder> tree = builderTree(model, data, making);
    return sg::Renderable(tree->doCreate(false, kNil));
}

std::string modelJson(const orv::Model& model) {
    // Declared before the output that is built over it, so that it also outlives it.
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    // The whole model is written, not one renderable: two renderables made in the same model would
    // share one text.
    orv::io::JSONSerializer().serialize(model, output);
    return text;
}

} // namespace kel_roads
