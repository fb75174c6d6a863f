// TestPackage.hpp - the values tests' own metamodel, registered the way a generated meta-package
// registers one.
//
// Package "valuestest" (URI "http://orv.test/values"):
//   Axis, DirectedAxis, Source: the enumerations of TestEnums.hpp, their literals numbered from 0
//   Shape, Circle (derives from Shape), Marker: element classes without properties
//   Holder: 1 indices (UInteger64, many, ordered), 2 uniqueIndices (UInteger64, many, ordered,
//           unique), 3 sources (Source, many, ordered), 4 uniqueDirections (DirectedAxis, many,
//           ordered, unique), 5 sourceSet (Source, many, unordered), 6 axisSet (Axis, many,
//           unordered), 7 weight (Real, single)
//   Coded: an enumeration with public ids: Alpha = 1 ("A1"), Beta = 1 (none), Gamma = 2 (""),
//          Delta = -1 ("minus")
#pragma once

#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/MetaHandles.hpp>

namespace valuestest {

class TestPackage : public orv::meta::AbstractMetaPackage {
public:
    static const TestPackage& instance();

    orv::meta::Type axis;
    orv::meta::Type directedAxis;
    orv::meta::Type source;

    orv::meta::Type real;
    orv::meta::Type boolean;
    orv::meta::Type string;
    orv::meta::Type uinteger64;

    orv::meta::Package package;
    orv::meta::Class shape;
    orv::meta::Class circle;
    orv::meta::Class marker;
    orv::meta::Class holder;
    orv::meta::Property indices;
    orv::meta::Property uniqueIndices;
    orv::meta::Property sources;
    orv::meta::Property uniqueDirections;
    orv::meta::Property sourceSet;
    orv::meta::Property axisSet;
    orv::meta::Property weight;
    orv::meta::Enum coded;

private:
    TestPackage();
    void registerEnumerations();
    void registerClasses();
    void registerCoded();
};

inline const TestPackage& pkg() { return TestPackage::instance(); }

} // namespace valuestest
