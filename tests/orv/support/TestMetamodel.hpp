// TestMetamodel.hpp - the tests' own small metamodel, registered like a generated meta-package.
//
// Package "orvtest" (URI "http://orv.test/core") with the classes
//   Node: 1 weight (Real, single), 2 child (Node, single containment), 3 children (Node, many,
//         ordered containment), 4 refs (Node, many, ordered, no containment, forbids cross-model)
//   Tag:  no properties (an element class that is no Node)
#pragma once

#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/MetaHandles.hpp>

namespace orvtest {

class TestMetaPackage : public orv::meta::AbstractMetaPackage {
public:
    static TestMetaPackage& instance();

    orv::meta::Package package;
    orv::meta::Class node;
    orv::meta::Property weight;
    orv::meta::Property child;
    orv::meta::Property children;
    orv::meta::Property refs;
    orv::meta::Class tag;

private:
    TestMetaPackage();
    void registerAll();
};

inline constexpr char16_t TEST_PACKAGE_URI[] = u"http://orv.test/core";

} // namespace orvtest
