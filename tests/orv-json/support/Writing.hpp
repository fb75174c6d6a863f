// Writing.hpp - helpers of the JSON writer tests: new models, elements by class name, the text.
#pragma once

#include "Element.hpp"
#include "TestMetamodel.hpp"

#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orvjson {

inline orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

/// A new element of a class of the package "jsontest".
inline Element sample(const orv::Model& model, std::u16string_view className = u"Sample",
                      const boost::uuids::uuid& uuid = boost::uuids::nil_uuid()) {
    return Element::create(model, jsonTestPackage().classNamed(className), uuid);
}

/// A new element of a class of the scene-graph package.
inline Element sceneElement(const orv::Model& model, std::u16string_view className) {
    return Element::create(model, sceneGraphPackage().classNamed(className));
}

/// What the framework's JSON serializer appends to `text` for the model.
inline std::string& appendJson(const orv::Model& model, std::string& text) {
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    orv::io::JSONSerializer().serialize(model, output);
    return text;
}

/// What the framework's JSON serializer writes for the model as pieces, joined.
inline std::string joinedJsonOf(const orv::Model& model) {
    orv::io::TextPieces pieces;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8Pieces(pieces);
    orv::io::JSONSerializer().serialize(model, output);
    const std::size_t size = pieces.size();
    std::string text = pieces.join();
    EXPECT_EQ(text.size(), size);
    EXPECT_TRUE(pieces.empty());
    return text;
}

/// The model's JSON text. Every test that reads it also checks that the text written as pieces is
/// the same, byte for byte.
inline std::string jsonOf(const orv::Model& model) {
    std::string text;
    appendJson(model, text);
    EXPECT_TRUE(joinedJsonOf(model) == text) << "the text written as pieces differs from the string's";
    return text;
}

/// The text of a model whose only element is `root`, between the root's "{" and "}" (the type
/// name's member included).
inline std::string rootMembersOf(const orv::Model& model) {
    const std::string text = jsonOf(model);
    const std::string_view prefix = "{\"roots\":[{";
    const std::string_view suffix = "}]}";
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() < prefix.size() + suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "(not one root) " + text;
    }
    return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

} // namespace orvjson
