// JSONSerializer.hpp - the framework's JSON serializer, type name "orv.io.JSONSerializer".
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
