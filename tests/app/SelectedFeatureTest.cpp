// SelectedFeatureTest.cpp - invokeOnSelectedFeature, its request and the viewer's answer.
#include "GeneratorFixture.hpp"

#include <tolvar/message_service/MessageService.hpp>

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The tests call the generator directly and play the viewer by emitting "selectedFeature" events.
// Errors thrown while an answer is handled don't reach the emitting test; they are read from
// callbackErrors().
class SelectedFeature : public LiveGeneratorFixture {
protected:
    // A callback that keeps every name it is given (on the bus thread; read after emit returns).
    std::function<void(std::u16string)> recorder()
    {
        // Captures the fixture, so mSelected must exist for as long as an answer can still arrive.
        return [this](std::u16string name) { mSelected.push_back(std::move(name)); };
    }

    static void emitSelected(const std::string& payload)
    {
        tolvar::loopback::emit(eventChannel("selectedFeature"), payload);
    }

    static tolvar::loopback::Message request() { return {commandChannel("getSelectedFeature"), "\"\""}; }

    std::vector<std::u16string> mSelected;
};

TEST_F(SelectedFeature, RequestIsPublishedAndTheAnswerReachesTheCallbackAsUtf16)
{
    mGenerator->invokeOnSelectedFeature(recorder());
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(request()));
    emitSelected(R"({"feature":"Face1"})");
    // A second answer to the same request is delivered too, as the subscription outlives the
    // first. The bytes c3 a4 are UTF-8 for U+00E4, one UTF-16 unit, and keys other than "feature"
    // are ignored.
    emitSelected("{\"feature\":\"Kante \xc3\xa4\",\"extra\":[1,2]}");
    EXPECT_THAT(mSelected, ElementsAre(u"Face1", u"Kante \u00e4"));
}

// A viewer that answers the request at once must find the subscription already in place.
TEST_F(SelectedFeature, SubscriptionIsInPlaceBeforeTheRequestGoesOut)
{
    auto viewer = tolvar::message_service::createMessageService("Viewer", {}).get();
    auto answering =
        viewer
            ->subscribe(commandChannel("getSelectedFeature"),
                        [](const tolvar::message_service::JsonMessage&) {
                            // Answers from inside the request's own callback, the earliest moment
                            // at which a viewer could.
                            tolvar::loopback::emit(eventChannel("selectedFeature"), R"({"feature":"Edge3"})");
                        })
            .get();
    mGenerator->invokeOnSelectedFeature(recorder());
    // The answer is emitted during another delivery, so mSelected may be read only once both have
    // finished.
    tolvar::loopback::waitUntilDelivered();
    EXPECT_THAT(mSelected, ElementsAre(u"Edge3"));
}

TEST_F(SelectedFeature, SecondCallReplacesTheFirstAndRequestsAgain)
{
    std::vector<std::u16string> first;
    mGenerator->invokeOnSelectedFeature([&](std::u16string name) { first.push_back(std::move(name)); });
    mGenerator->invokeOnSelectedFeature(recorder());
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("selectedFeature")), 1u);
    // Replacing the callback does not reuse the outstanding request; every call publishes its own.
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(request(), request()));
    emitSelected(R"({"feature":"Face2"})");
    // The replaced callback is dropped without being told: it never sees an answer.
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(mSelected, ElementsAre(u"Face2"));
}

TEST_F(SelectedFeature, MalformedAnswersRaiseTheJsonLibrarysErrorsAndSkipTheCallback)
{
    // Three stages can fail. Text that isn't one complete JSON value fails in parsing (101). An
    // array or a string has no keys, so the lookup of "feature" fails (305). A missing key reads
    // as null, so "{}" fails like an explicit null when converted to a string (302).
    const struct {
        const char* payload;
        const char* expected; // exact text, or its start for parse errors
        bool exact;
    } cases[] = {
        {"{}", "[json.exception.type_error.302] type must be string, but is null", true},
        {"null", "[json.exception.type_error.302] type must be string, but is null", true},
        {R"({"feature":42})", "[json.exception.type_error.302] type must be string, but is number", true},
        {R"({"feature":null})", "[json.exception.type_error.302] type must be string, but is null", true},
        {"[1]", "[json.exception.type_error.305] cannot use operator[] with a string argument with array", true},
        {"\"Face1\"", "[json.exception.type_error.305] cannot use operator[] with a string argument with string", true},
        {"", "[json.exception.parse_error.101]", false},
        {"{\"feature\":", "[json.exception.parse_error.101]", false},
        {R"({"feature":"A"} trailing)", "[json.exception.parse_error.101]", false},
    };
    // One subscription serves all the cases, so this also shows that a malformed answer does not
    // end it.
    mGenerator->invokeOnSelectedFeature(recorder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        emitSelected(c.payload);
        const auto errors = tolvar::loopback::callbackErrors();
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(errors.empty());
        if (c.exact) {
            EXPECT_EQ(errors.back(), c.expected);
        } else {
            EXPECT_THAT(errors.back(), StartsWith(c.expected));
        }
    }
    // One error per payload, none reported twice and none missed.
    EXPECT_EQ(tolvar::loopback::callbackErrors().size(), std::size(cases));
    EXPECT_TRUE(mSelected.empty());
}

TEST_F(SelectedFeature, EmptyCallbackRaisesBadFunctionCallOnAValidAnswer)
{
    // An empty function is accepted here and the request goes out; it fails only when an answer
    // makes the generator call it.
    mGenerator->invokeOnSelectedFeature({});
    emitSelected(R"({"feature":"Face1"})");
    // The text of bad_function_call differs between standard libraries, so it is taken from the
    // exception itself.
    EXPECT_THAT(tolvar::loopback::callbackErrors(), ElementsAre(std::string(std::bad_function_call().what())));
}

TEST_F(SelectedFeature, FailedSubscriptionPropagatesAndRequestsNothing)
{
    // Cancels the future of the next subscribe, so the generator meets the failure when it waits
    // for the subscription.
    tolvar::loopback::cancelNext(tolvar::loopback::Operation::subscribe);
    try {
        mGenerator->invokeOnSelectedFeature(recorder());
        ADD_FAILURE() << "subscribed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Future has been cancelled.");
    }
    // The subscription comes before the request, so its failure leaves nothing published.
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

} // namespace
} // namespace kel::gui::app::testing
