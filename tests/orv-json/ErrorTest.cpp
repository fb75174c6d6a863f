// ErrorTest.cpp - what the writer refuses, and what the output holds when it stops.
#include "SampleFixture.hpp"

#include <orv/FrameworkError.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <functional>
#include <stdexcept>

using namespace orvjson;
using Kind = orv::FrameworkError::Kind;

namespace {

/// "FrameworkError <kind>", the catalogue key of a message exception, or "other: <what>".
std::string errorOf(const std::function<void()>& action) {
    // Handlers are tried in order, so the one for FrameworkError stands before the general one;
    // behind it, the kind could be lost.
    try {
        action();
    } catch (const orv::FrameworkError& error) {
        return "FrameworkError " + std::to_string(static_cast<int>(error.kind()));
    } catch (const std::exception& error) {
        // A null result means that the exception carries no catalogue message, and its what() text
        // is used instead.
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        return message ? message->key() : std::string("other: ") + error.what();
    }
    // Returned as a text like the others, so a missing exception fails the comparison with a
    // readable message.
    return "nothing raised";
}

std::string frameworkError(Kind kind) { return "FrameworkError " + std::to_string(static_cast<int>(kind)); }

TEST(Errors, AnEmptyModelHandleIsRefusedClearly) {
    std::string text;
    EXPECT_EQ(errorOf([&] { appendJson(orv::Model(), text); }), frameworkError(Kind::EmptyHandle));
    // The refusal comes before the opening of the root list is written, so the target stays
    // untouched.
    EXPECT_EQ(text, "");
}

using FailingReads = SampleFixture;

TEST_F(FailingReads, PropagateAndLeaveTheTextWrittenSoFar) {
    // The flag answers that it has a value but throws when read. It follows real and text in the
    // class's property order, so these two are already written by then.
    element->setReal(u"real", 2.5).setText(u"text", u"kept").setBoolean(u"flag", true).failingReads(u"flag");
    std::string text = "before ";
    EXPECT_EQ(errorOf([&] { appendJson(model, text); }), "other: reading flag failed");
    // A key is written before its value is read, so the text ends right after the colon. What was
    // written stays in the target; nothing is rolled back.
    EXPECT_EQ(text, "before {\"roots\":[{\"@type\":\"jsontest.Sample\",\"real\":2.5,\"text\":\"kept\",\"flag\":");
}

TEST_F(FailingReads, OfAValueOfAnotherTypeThanThePropertysRaiseTheCastError) {
    // The property is declared as a Real but hands out a text.
    element->setReal(u"real", 1.0).readsAsText(u"real");
    EXPECT_EQ(errorOf([&] { jsonOf(model); }), "CannotCastIncompatibleTypes");
}

TEST(Errors, WhatTheLayoutCannotHoldIsRefusedRatherThanLost) {
    // A new "Odd" element has several properties that the writer refuses. The cases built on it
    // take away the values of the others, so that the error can come from one property alone.
    const struct {
        const char* what;
        std::function<void(const orv::Model&)> build;
        std::string error;
    } cases[] = {
        {"an enumeration without a serialiser under the key \"\"",
         [](const orv::Model& model) { sample(model, u"Odd")->withoutValue(u"nameOnly").withoutValue(u"untyped"); },
         frameworkError(Kind::UnsupportedOperation)},
        {"a value that names no literal of an enumeration without a serialiser under \"ID\"",
         [](const orv::Model& model) {
             // 5 names no literal of this enumeration; with 0, which does name one, the same
             // property can be written.
             sample(model, u"Odd")->withoutValue(u"bare").withoutValue(u"untyped").setEnumerator(u"nameOnly", 5);
         },
         frameworkError(Kind::UnsupportedOperation)},
        {"a property without a type",
         [](const orv::Model& model) { sample(model, u"Odd")->withoutValue(u"bare").withoutValue(u"nameOnly"); },
         frameworkError(Kind::UnsupportedOperation)},
        {"a reference to an element without identity",
         [](const orv::Model& model) {
             // Made without a uuid, so there is nothing that the reference could be written as.
             const Element target = sample(model, u"Part");
             sample(model)->setElement(u"link", target);
         },
         frameworkError(Kind::UnsupportedOperation)},
        {"a property named like the type name's key", [](const orv::Model& model) { sample(model, u"Clash"); },
         frameworkError(Kind::InvalidArgument)},
        {"two properties of one name in a class and its superclass",
         [](const orv::Model& model) { sample(model, u"Twin"); }, frameworkError(Kind::InvalidArgument)},
    };
    for (const auto& [what, build, error] : cases) {
        SCOPED_TRACE(what);
        // A new model per case keeps the refused elements of one case out of the next.
        orv::Model model = newModel();
        build(model);
        EXPECT_EQ(errorOf([&] { jsonOf(model); }), error);
    }
}

} // namespace
