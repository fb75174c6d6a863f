// SceneClasses.hpp - the scene-graph package as the object-model target reaches it.
//
// Properties, types and builders come from the metamodel and the registry. What only typed code
// can reach stands in two tables: the classes with their create functions, and the containments
// with their createInto members. Both are checked against the package's metamodel when first
// used, so a class or containment that the package gains and the tables lack stops the target.
#pragma once

#include "../support/FuzzCheck.hpp"
#include "../support/ModelOracle.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/meta/Class.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace kel::fuzz::model {

namespace sg = kel_gui_scenegraph;

struct SceneClass {
    const orv::meta::Class* metaClass;
    orv::ModelElement (*create)(const orv::Model& model, const boost::uuids::uuid& uuid);
};

/// A createInto member: creates an element of `child` from a builder of that class and puts it
/// into `property` of an element of `owner`.
struct CreateInto {
    const orv::meta::Class* owner;
    const orv::meta::Class* child;
    const char16_t* propertyName;
    orv::ModelElement (*create)(const orv::ModelElement& owner, orv::ModelElement::Builder& builder,
                                const boost::uuids::uuid& uuid);
};

template <class X>
orv::ModelElement createElement(const orv::Model& model, const boost::uuids::uuid& uuid)
{
    return X::create(model, uuid);
}

/// The builder must be of class T (a T::Builder); the owner of class X.
template <class X, class T, T (X::Impl::*member)(typename T::BuilderWrapper, const boost::uuids::uuid&)>
orv::ModelElement createInto(const orv::ModelElement& owner, orv::ModelElement::Builder& builder,
                             const boost::uuids::uuid& uuid)
{
    auto& typed = dynamic_cast<typename T::Builder&>(builder);
    const X handle(owner);
    return (handle.operator->()->*member)(typename T::BuilderWrapper(typed), uuid);
}

#define KEL_FUZZ_CREATE_INTO(X, property, Member, T)                                                                   \
    CreateInto                                                                                                         \
    {                                                                                                                  \
        &sg::X::metaClass(), &sg::T::metaClass(), property, &createInto<sg::X, sg::T, &sg::X::Impl::Member>            \
    }

inline const orv::meta::Package& scenePackage()
{
    static const orv::meta::Package package = sg::Color::metaClass()->getOwningPackage();
    return package;
}

/// The package's classes, in the package's order.
inline std::vector<const orv::meta::ClassImpl*> packageClasses()
{
    std::vector<const orv::meta::ClassImpl*> classes;
    for (const orv::meta::Type& type : scenePackage()->getTypes()) {
        if (const auto* metaClass = dynamic_cast<const orv::meta::ClassImpl*>(type.get())) {
            classes.push_back(metaClass);
        }
    }
    return classes;
}

inline const std::vector<CreateInto>& createIntoMembers()
{
    static const std::vector<CreateInto> members{
        KEL_FUZZ_CREATE_INTO(Curve, u"vertices", createIntoVertices, Vector3),
        KEL_FUZZ_CREATE_INTO(Curve, u"salientPts", createIntoSalientPts, Point),
        KEL_FUZZ_CREATE_INTO(Curve, u"salientDirs", createIntoSalientDirs, Direction),
        KEL_FUZZ_CREATE_INTO(Direction, u"dir", createIntoDir, Vector3),
        KEL_FUZZ_CREATE_INTO(Frame, u"toRefTransform", createIntoToRefTransform, Transform3),
        KEL_FUZZ_CREATE_INTO(Point, u"coords", createIntoCoords, Vector3),
        KEL_FUZZ_CREATE_INTO(Renderable, u"color", createIntoColor, Color),
        KEL_FUZZ_CREATE_INTO(Renderable, u"points", createIntoPoints, Point),
        KEL_FUZZ_CREATE_INTO(Renderable, u"curves", createIntoCurves, Curve),
        KEL_FUZZ_CREATE_INTO(Renderable, u"surfaces", createIntoSurfaces, Surface),
        KEL_FUZZ_CREATE_INTO(Renderable, u"frames", createIntoFrames, Frame),
        KEL_FUZZ_CREATE_INTO(Rotation, u"axis", createIntoAxis, Vector3),
        KEL_FUZZ_CREATE_INTO(SceneGraph, u"renderables", createIntoRenderables, Renderable),
        KEL_FUZZ_CREATE_INTO(SceneGraph, u"transforms", createIntoTransforms, Transform3),
        KEL_FUZZ_CREATE_INTO(Surface, u"vertices", createIntoVertices, Vector3),
        KEL_FUZZ_CREATE_INTO(Surface, u"normals", createIntoNormals, Vector3),
        KEL_FUZZ_CREATE_INTO(Surface, u"faces", createIntoFaces, Face),
        KEL_FUZZ_CREATE_INTO(Surface, u"salientPts", createIntoSalientPts, Point),
        KEL_FUZZ_CREATE_INTO(Surface, u"salientDirs", createIntoSalientDirs, Direction),
        KEL_FUZZ_CREATE_INTO(Transform3, u"rotation", createIntoRotation, Rotation),
        KEL_FUZZ_CREATE_INTO(Transform3, u"translation", createIntoTranslation, Vector3),
    };
    return members;
}

#undef KEL_FUZZ_CREATE_INTO

/// The createInto members that create an element of `child`.
inline std::vector<const CreateInto*> createIntoMembersOf(const orv::meta::ClassImpl* child)
{
    std::vector<const CreateInto*> members;
    for (const CreateInto& member : createIntoMembers()) {
        if (member.child->get() == child) {
            members.push_back(&member);
        }
    }
    return members;
}

/// The classes with their create functions; on first use, checked to be the package's classes and
/// every containment of the package to have its createInto member.
inline const std::vector<SceneClass>& sceneClasses()
{
    static const std::vector<SceneClass> classes = [] {
        const std::vector<SceneClass> table{
            {&sg::Color::metaClass(), &createElement<sg::Color>},
            {&sg::Curve::metaClass(), &createElement<sg::Curve>},
            {&sg::Direction::metaClass(), &createElement<sg::Direction>},
            {&sg::Face::metaClass(), &createElement<sg::Face>},
            {&sg::Frame::metaClass(), &createElement<sg::Frame>},
            {&sg::Point::metaClass(), &createElement<sg::Point>},
            {&sg::Renderable::metaClass(), &createElement<sg::Renderable>},
            {&sg::Rotation::metaClass(), &createElement<sg::Rotation>},
            {&sg::SceneGraph::metaClass(), &createElement<sg::SceneGraph>},
            {&sg::Surface::metaClass(), &createElement<sg::Surface>},
            {&sg::Transform3::metaClass(), &createElement<sg::Transform3>},
            {&sg::Vector3::metaClass(), &createElement<sg::Vector3>},
        };
        for (const orv::meta::ClassImpl* metaClass : packageClasses()) {
            const std::string name = narrow(metaClass->getQualifiedName());
            KEL_FUZZ_REQUIRE(std::ranges::any_of(table,
                                                 [&](const SceneClass& known) {
                                                     return known.metaClass->get() == metaClass;
                                                 }),
                             "the class " + name + " has no create function in the target's table");
            for (const orv::meta::Property& property : metaClass->getProperties()) {
                if (!property->isContainment()) {
                    continue;
                }
                KEL_FUZZ_REQUIRE(std::ranges::any_of(createIntoMembers(),
                                                     [&](const CreateInto& member) {
                                                         return member.owner->get() == metaClass &&
                                                                property->getName() == member.propertyName &&
                                                                member.child->get() == property->getTypeImpl();
                                                     }),
                                 "the containment " + describe(property) + " has no createInto member in the table");
            }
        }
        KEL_FUZZ_REQUIRE(table.size() == packageClasses().size(), "the target's table names a class twice");
        return table;
    }();
    return classes;
}

} // namespace kel::fuzz::model
