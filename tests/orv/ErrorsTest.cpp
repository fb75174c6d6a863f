// ErrorsTest.cpp - the catalogue messages and the exceptions raised from them.
#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>

#include <basvik/core/except/Exception.hpp>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using lexa_core::BaseMsgID;
namespace messages = orv::messages;

// Checks the catalogue messages by themselves, then as exceptions thrown by
// `orv::reportException`. The message tests compare catalogue, key and arguments; the exception
// tests catch what was thrown through its various bases and check that the message, its id and the
// texts agree, also after a clone and rethrow. This helper builds the expected argument lists as
// `std::u16string` values, so that they compare equal to what the messages store.
std::vector<BaseMsgID::Argument> u16(std::initializer_list<const char16_t*> texts) {
    std::vector<BaseMsgID::Argument> arguments;
    for (const char16_t* text : texts) {
        arguments.emplace_back(std::u16string(text));
    }
    return arguments;
}

// One row of the table below. The message is held as a plain `BaseMsgID`, so the checks rely only
// on what that base carries, whichever message type the row started from.
struct MessageCase {
    const char* key;
    BaseMsgID message;
    std::vector<BaseMsgID::Argument> arguments;
};

TEST(Messages, EachTypeCarriesCatalogueKeyAndArgumentsInOrder) {
    // A named constant, so that one constructor argument is an lvalue and the other a temporary.
    // The offered type comes first in the argument list, the second name after it.
    const std::u16string offered = u"pkg.Frame";
    const MessageCase cases[] = {
        {"NoSuchType", messages::NoSuchType(u"UInteger64"), u16({u"UInteger64"})},
        {"CannotCastIncompatibleTypes", messages::CannotCastIncompatibleTypes(std::u16string(u"Real")), u16({u"Real"})},
        {"CannotModifyProxy", messages::CannotModifyProxy(), {}},
        {"CannotAddSecondObject", messages::CannotAddSecondObject(), {}},
        {"CannotAddNonExistentObject", messages::CannotAddNonExistentObject(), {}},
        {"CannotAddIncompatibleTypes", messages::CannotAddIncompatibleTypes(offered, std::u16string(u"pkg.Point")),
         u16({u"pkg.Frame", u"pkg.Point"})},
        {"CannotCreateCrossModelAssociation", messages::CannotCreateCrossModelAssociation(), {}},
        {"InvalidValue", messages::InvalidValue(), {}},
    };
    for (const MessageCase& each : cases) {
        // All rows share the same expectations, so the key in the trace is what tells which row
        // failed.
        SCOPED_TRACE(each.key);
        EXPECT_EQ(each.message.catalogue(), "orv:messages");
        EXPECT_EQ(each.message.key(), each.key);
        // An argument-less message has an empty list, not one empty argument.
        EXPECT_EQ(each.message.arguments(), each.arguments);
        for (const auto& argument : each.message.arguments()) {
            EXPECT_TRUE(std::holds_alternative<std::u16string>(argument));
        }
    }
}

TEST(Messages, ArrayArgumentStopsAtTheFirstNul) {
    // Four letters in eight units leave four NULs at the end; a string made from the whole array
    // would not equal u"Real".
    const char16_t padded[8] = u"Real";
    const messages::NoSuchType message(padded);
    // Asserted rather than expected, since the next line indexes the first argument.
    ASSERT_EQ(message.arguments().size(), 1u);
    EXPECT_EQ(std::get<std::u16string>(message.arguments()[0]), u"Real");
    // The literal has 11 units with its terminator; 10 shows that the terminator is dropped and no
    // letter is lost.
    EXPECT_EQ(std::get<std::u16string>(messages::NoSuchType(u"UInteger64").arguments()[0]).size(), 10u);
}

TEST(ReportException, CallerCatchesAsStdExceptionAndReadsTheMessage) {
    try {
        orv::reportException(messages::CannotAddIncompatibleTypes(std::u16string(u"a.A"), std::u16string(u"b.B")));
        // Reached only if nothing was thrown; without it the test would pass without running a
        // single check.
        FAIL() << "reportException returned";
    } catch (const std::exception& error) {
        // The message is recovered from a `std::exception` reference alone, so a caller need not
        // name the exception template.
        const BaseMsgID* message = basvik::core::except::messageOf(error);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->catalogue(), "orv:messages");
        EXPECT_EQ(message->key(), "CannotAddIncompatibleTypes");
        EXPECT_EQ(message->arguments(), u16({u"a.A", u"b.B"}));
        // The text is catalogue, colon, key, then the arguments in parentheses, separated by a
        // comma and a space.
        EXPECT_STREQ(error.what(), "orv:messages:CannotAddIncompatibleTypes (a.A, b.B)");
    }
}

TEST(ReportException, ExceptionIsCatchableThroughEveryBase) {
    using Raised = basvik::core::except::Exception<messages::CannotModifyProxy, std::exception, void>;
    // A handler matches a base class only if that base is public and unambiguous, so these lines
    // also guard the inheritance: a second, non-virtual `std::exception` base would make the last
    // one fail.
    EXPECT_THROW(orv::reportException(messages::CannotModifyProxy()), Raised);
    EXPECT_THROW(orv::reportException(messages::CannotModifyProxy()), basvik::core::except::IMsgIDException);
    EXPECT_THROW(orv::reportException(messages::CannotModifyProxy()), basvik::core::except::IException);
    EXPECT_THROW(orv::reportException(messages::CannotModifyProxy()), boost::exception);
    EXPECT_THROW(orv::reportException(messages::CannotModifyProxy()), std::exception);
}

TEST(ReportException, RaisedExceptionHasDefaultBoostPartAndConsistentTexts) {
    using Raised = basvik::core::except::Exception<messages::NoSuchType, std::exception, void>;
    try {
        orv::reportException(messages::NoSuchType(u"UInteger64"));
    } catch (const Raised& error) {
        // `get_error_info` gives null for a tag that was never attached: the exception carries no
        // line, function or file.
        EXPECT_EQ(boost::get_error_info<boost::throw_line>(error), nullptr);
        EXPECT_EQ(boost::get_error_info<boost::throw_function>(error), nullptr);
        EXPECT_EQ(boost::get_error_info<boost::throw_file>(error), nullptr);
        EXPECT_EQ(error.GetID(), "orv:messages:NoSuchType");
        EXPECT_EQ(error.GetBaseMsgIDObj(), messages::NoSuchType(u"UInteger64"));
        // Compares addresses: both accessors must refer to the one stored message, not to equal
        // copies.
        EXPECT_EQ(&error.GetBaseMsgIDObj(), &error.message());
        // Called through the standard base, so a handler that knows only `std::exception` reads
        // the same text.
        const std::exception& asStd = error;
        EXPECT_STREQ(asStd.what(), error.what());
        EXPECT_EQ(error.GetUnicodeMessageTxt(), u"orv:messages:NoSuchType (UInteger64)");
        EXPECT_EQ(error.ToUstringImpl(), error.GetUnicodeMessageTxt());
    }
}

TEST(ReportException, CloneAndRethrowKeepTheErrorId) {
    using Raised = basvik::core::except::Exception<messages::InvalidValue, std::exception, void>;
    try {
        orv::reportException(messages::InvalidValue());
    } catch (const Raised& error) {
        // The caller owns the clone, hence the smart pointer.
        std::unique_ptr<const Raised> clone(error.clone());
        EXPECT_EQ(clone->GetID(), error.GetID());
        EXPECT_EQ(clone->GetBaseMsgIDObj(), error.GetBaseMsgIDObj());
        try {
            clone->rethrow();
        } catch (const Raised& again) {
            EXPECT_EQ(again.GetID(), "orv:messages:InvalidValue");
            // `rethrow` throws an object of its own, so the exception in flight does not depend on
            // the clone's lifetime.
            EXPECT_NE(&again, clone.get());
        }
    }
}

} // namespace
