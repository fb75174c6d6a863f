// BuilderCreator.hpp - the builder creator of an element class.
//
// orv::createBuilder<X> is the function the meta-package registers with each element class X
// (orv::meta::MetaRegistry::registerType): a new X::Builder bound to `model`, owned by the caller.
#pragma once

#include <orv/Builder.hpp>
#include <orv/Model.hpp>

#include <memory>

namespace orv {

template <class X>
std::unique_ptr<ModelElement::Builder> createBuilder(const Model& model) {
    return std::make_unique<typename X::Builder>(model);
}

} // namespace orv
