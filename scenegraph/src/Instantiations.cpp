// Instantiations.cpp - the collection and typed-value templates of the twelve element classes,
// compiled once here (each class's header declares them extern).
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

// Expands the shared instantiation macro for each element class, with the first argument left
// empty, and has no functions or state of its own. The list names the same twelve classes as
// PackageClasses in the package registration, but no static_assert compares it with the schema, so
// it has to be kept in step by hand. The enumerations Axis, DirectedAxis and Source have no line
// here.
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Color)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Curve)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Direction)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Face)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Frame)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Point)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Renderable)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Rotation)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::SceneGraph)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Surface)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Transform3)
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Vector3)
