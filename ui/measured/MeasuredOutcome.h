#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "fit/Expected.h"
#include "fit/FitDiagnostics.h"
#include "fit/FitError.h"
#include "ui/desktop/AppBoxes.h"

// What work on a measured curve ends with, a read's and a fit's alike: its
// value, the refusal of the reader or the fit (as data), or the message of
// another exception (memory ran out, no thread to be had). Made on the
// worker's thread, told on the window's.
template <typename TValue>
class TMeasuredOutcome {
public:
    // Runs `work` and keeps what it returns (a value, or a value or refusal
    // as TExpected) or why it threw: the one place where the background
    // work of a measured curve is caught. Touches nothing but `work`, so it
    // may run on any thread.
    template <typename TWork>
    static TMeasuredOutcome Of(TWork&& work)
    {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<TWork>, TExpected<TValue, TFitRefusal>>) {
                TExpected<TValue, TFitRefusal> result = std::forward<TWork>(work)();
                if (!result) return TMeasuredOutcome(std::in_place_index<kRefusal>, std::move(result).Error());
                return TMeasuredOutcome(std::in_place_index<kValue>, std::move(result).Value());
            } else {
                return TMeasuredOutcome(std::in_place_index<kValue>, std::forward<TWork>(work)());
            }
        } catch (const EFitError& error) {
            return TMeasuredOutcome(std::in_place_index<kRefusal>, error.Refusal());
        } catch (const std::exception& error) {
            return Failed(error.what());
        }
    }

    // Work that could not even start, for `message`.
    static TMeasuredOutcome Failed(std::string message)
    {
        return TMeasuredOutcome(std::in_place_index<kFailure>, std::move(message));
    }

    // The value; or, with nothing returned, the box that says why there is
    // none, closed: a refusal in the warning box with the text that
    // `refusalText(const TFitRefusal&)` writes of it, another failure in the
    // exception box. On the window's thread only.
    template <typename TRefusalText>
    std::optional<TValue> TakeOrTell(TRefusalText refusalText) &&
    {
        if (const auto* refusal = std::get_if<kRefusal>(&state_)) {
            appboxes::ShowWarning(refusalText(*refusal));
            return std::nullopt;
        }
        if (const auto* failure = std::get_if<kFailure>(&state_)) {
            appboxes::ShowExceptionMessage(*failure);
            return std::nullopt;
        }
        return std::move(std::get<kValue>(state_));
    }

private:
    static constexpr std::size_t kValue = 0, kRefusal = 1, kFailure = 2;

    template <std::size_t I, typename TArgument>
    TMeasuredOutcome(std::in_place_index_t<I> index, TArgument&& argument)
        : state_(index, std::forward<TArgument>(argument))
    {
    }

    std::variant<TValue, TFitRefusal, std::string> state_;
};
