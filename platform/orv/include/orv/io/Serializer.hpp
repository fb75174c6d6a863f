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

    /// Writes the whole model through the writer of this serializer's type name. An empty model
    /// handle raises FrameworkError (EmptyHandle).
    void serialize(const Model& model, SerializationOutput& output) const;

    /// Registers (or, with a null writer, removes) the writer of a serializer type. A registered
    /// writer is used instead of a built-in one; removing it brings the built-in one back.
    static void registerWriter(const std::string& typeName, Writer writer);

protected:
    Serializer() = default;
    Serializer(const Serializer&) = default;
    Serializer& operator=(const Serializer&) = default;
};

} // namespace orv::io
