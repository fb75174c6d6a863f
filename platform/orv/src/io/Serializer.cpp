// Serializer.cpp - serializers find their writer by type name.
//
// The framework's own serializer types have a built-in writer, found without any registration, so
// that serialising works however the static initialisation of the libraries in the process is
// ordered. A registered writer takes the place of a built-in one while it is registered.
#include <orv/FrameworkError.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/Serializer.hpp>

#include "JsonModelWriter.hpp"

#include <map>
#include <mutex>
#include <string_view>

namespace orv::io {

namespace {

struct Writers {
    std::mutex mutex;
    std::map<std::string, Serializer::Writer, std::less<>> byTypeName;
};

Writers& writers() {
    static Writers registered;
    return registered;
}

Serializer::Writer builtInWriter(std::string_view typeName) noexcept {
    return typeName == JSONSerializer().getFullyQualifiedTobsTypeName() ? &detail::writeModelAsJson : nullptr;
}

} // namespace

Serializer::~Serializer() = default;

void Serializer::registerWriter(const std::string& typeName, Writer writer) {
    Writers& all = writers();
    std::lock_guard lock(all.mutex);
    if (writer) {
        all.byTypeName[typeName] = writer;
    } else {
        all.byTypeName.erase(typeName);
    }
}

void Serializer::serialize(const Model& model, SerializationOutput& output) const {
    if (!model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "serialize: empty model handle");
    }
    const std::string typeName = getFullyQualifiedTobsTypeName();
    Writer writer = nullptr;
    {
        Writers& all = writers();
        std::lock_guard lock(all.mutex);
        auto found = all.byTypeName.find(typeName);
        writer = found == all.byTypeName.end() ? builtInWriter(typeName) : found->second;
    }
    if (!writer) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "serialize: no writer is registered for the serializer type '" + typeName + "'");
    }
    writer(*this, model, output);
}

} // namespace orv::io
