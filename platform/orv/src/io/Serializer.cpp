// Serializer.cpp - serializers find their writer by type name.
#include <orv/FrameworkError.hpp>
#include <orv/io/Serializer.hpp>

#include <map>
#include <mutex>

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
        writer = found == all.byTypeName.end() ? nullptr : found->second;
    }
    if (!writer) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "serialize: no writer is registered for the serializer type '" + typeName + "'");
    }
    writer(*this, model, output);
}

} // namespace orv::io
