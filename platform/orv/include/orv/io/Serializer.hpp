// Serializer.hpp - the base of model serializers.
//
// A serializer is named by its type name ("orv.io.JSONSerializer"); the writer that does the work
// for that name is registered by the layer that provides it. Serialising with a serializer whose
// writer is not registered raises FrameworkError (UnsupportedOperation).
#pragma once

#include <orv/Model.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <string>

namespace orv::io {

class Serializer {
public:
    /// Writes `model` to `output`.
    using Writer = void (*)(const Serializer& serializer, const Model& model, SerializationOutput& output);

    virtual ~Serializer();
    virtual const char* getFullyQualifiedTobsTypeName() const = 0;

    /// Writes the whole model through the writer registered for this serializer's type name.
    void serialize(const Model& model, SerializationOutput& output) const;

    /// Registers (or, with a null writer, removes) the writer of a serializer type.
    static void registerWriter(const std::string& typeName, Writer writer);

protected:
    Serializer() = default;
    Serializer(const Serializer&) = default;
    Serializer& operator=(const Serializer&) = default;
};

} // namespace orv::io
