// DocumentedErrors.hpp - running a call that may be refused, and telling a documented refusal from
// any other failure.
//
// The object model refuses with the framework's catalogue messages ("orv:messages", raised through
// orv::reportException) or with orv::FrameworkError; positional calls of the collections also
// raise std::out_of_range. Anything else escaping a call is a finding.
#pragma once

#include "FuzzCheck.hpp"

#include <orv/FrameworkError.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kel::fuzz {

/// How a call was refused: the catalogue key, "FrameworkError" or "out_of_range".
struct Refusal {
    std::string key;
    std::optional<orv::FrameworkError::Kind> kind; ///< set for a FrameworkError
    std::string text;
};

inline constexpr std::array<std::string_view, 8> catalogueKeys{
    "NoSuchType",
    "CannotCastIncompatibleTypes",
    "CannotModifyProxy",
    "CannotAddSecondObject",
    "CannotAddNonExistentObject",
    "CannotAddIncompatibleTypes",
    "CannotCreateCrossModelAssociation",
    "InvalidValue",
};

enum class Positions { refused, allowed };

/// Runs `action`: nothing when it completes, the refusal when it raises a documented error; any
/// other exception fails with `what`.
template <class Action>
std::optional<Refusal> attempt(const std::string& what, Action&& action, Positions positions = Positions::refused)
{
    try {
        action();
        return std::nullopt;
    } catch (const orv::FrameworkError& error) {
        return Refusal{"FrameworkError", error.kind(), error.what()};
    } catch (const std::out_of_range& error) {
        KEL_FUZZ_REQUIRE(positions == Positions::allowed, what + " raised std::out_of_range: " + error.what());
        return Refusal{"out_of_range", std::nullopt, error.what()};
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        KEL_FUZZ_REQUIRE(message != nullptr, what + " raised an undocumented error: " + error.what());
        const std::string key = message->key();
        bool known = false;
        for (const std::string_view documented : catalogueKeys) {
            known = known || key == documented;
        }
        KEL_FUZZ_REQUIRE(known, what + " raised the unknown message " + key);
        return Refusal{key, std::nullopt, error.what()};
    }
}

} // namespace kel::fuzz
