// JsonModelWriter.hpp - the built-in writer of the serializer type "orv.io.JSONSerializer"
// (internal). The layout it writes is described in docs/model-buffer-format.md.
#pragma once

#include <orv/Model.hpp>
#include <orv/io/SerializationOutput.hpp>
#include <orv/io/Serializer.hpp>

namespace orv::io::detail {

/// Appends the model's JSON text to the output. On an error the output holds the text written
/// until then and the error propagates.
void writeModelAsJson(const Serializer& serializer, const Model& model, SerializationOutput& output);

} // namespace orv::io::detail
