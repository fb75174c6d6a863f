// object_model.cpp - the object model under hostile use, on two models at once.
//
// The input is a series of operations, each a byte that picks it followed by the bytes it
// consumes, on two models A and B of one constellation: creating elements of every class (with or
// without an identity, a taken one included); reflective writes and reads of every property of
// every class, the metamodel's and other classes', under every access tag, with hostile values
// (HostileValues.hpp); changes of the containment sequences through their adapters, by the
// collections' raw removals and by replaceProxy; destroying
// elements; making proxies that stand for any element, named by id or given a resolution; nested
// transaction levels begun, committed, abandoned (also an outer one under open inner ones) and
// committed out of order; hostile builder trees (children of the wrong class, of a foreign
// property, bound to the other model, a builder given itself or its ancestor) created by doCreate,
// create or createInto, and builders used again (a root in a second run, a child of a kept tree on
// its own); and one described tree made by builders and by setters in two fresh models.
//
// After every operation both models must be consistent (ModelOracle.hpp) and write JSON that
// parses; a refused operation must raise a documented error and change neither model's JSON; an
// abandoned level must give back the exact JSON from before it began and leave the other model as
// it was (once a proxy may read across the models, a model's JSON follows the other's changes
// too: then only a level during which the other model's JSON stayed as it was must restore
// exactly); the two roads of a described tree must write the same JSON. Where the outcome follows from the input alone
// (an attribute written with a value of its own type, an element of another class, a foreign property, a child bound to
// another model) it must be that outcome.
//
// The input is read front to back, one choice a byte (object_model/InputBytes.hpp). The seeds
// (fuzz/corpus/object_model/) are inputs of a few dozen bytes that fuzz/object_model_seeds.sh
// writes choice by choice, one for each family of operations; with KEL_FUZZ_TRACE set the target
// prints each operation and each refusal.
#include "object_model/InputBytes.hpp"
#include "object_model/Session.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kel::fuzz::model::InputBytes input(data, size);
    kel::fuzz::model::Session session(input);
    session.run();
    return 0;
}
