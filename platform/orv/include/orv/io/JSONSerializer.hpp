// JSONSerializer.hpp - the framework's JSON serializer, type name "orv.io.JSONSerializer".
//
// Its writer is built into the core: serialize() writes the model's root elements and everything
// they contain as compact UTF-8 JSON, laid out as docs/model-buffer-format.md describes.
#pragma once

#include <orv/io/Serializer.hpp>

namespace orv::io {

class JSONSerializer : public Serializer {
public:
    JSONSerializer() = default;
    ~JSONSerializer() override = default;
    const char* getFullyQualifiedTobsTypeName() const override { return "orv.io.JSONSerializer"; }
};

} // namespace orv::io
