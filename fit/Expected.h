#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A refusal to put into a TExpected, so that a value and an error of
// convertible types cannot be taken for each other: TUnexpected{refusal}.
template <typename TError>
struct TUnexpected {
    TError error;
};

template <typename TError>
TUnexpected(TError) -> TUnexpected<TError>;

// A value, or the error that stands in its place: what work that may refuse
// returns, so that a refusal costs no more than a return. A small stand-in
// for C++23's std::expected.
template <typename TValue, typename TError>
class TExpected {
public:
    TExpected(TValue value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <typename TOther>
    requires std::is_constructible_v<TError, TOther> TExpected(TUnexpected<TOther> unexpected)
        : state_(std::in_place_index<1>, std::move(unexpected.error))
    {
    }

    bool HasValue() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return HasValue(); }

    // The value; throws std::bad_variant_access when there is none, so that
    // a caller that skipped the check fails loudly.
    TValue& Value() & { return std::get<0>(state_); }
    const TValue& Value() const& { return std::get<0>(state_); }
    TValue&& Value() && { return std::get<0>(std::move(state_)); }

    TValue& operator*() & { return Value(); }
    const TValue& operator*() const& { return Value(); }
    TValue* operator->() { return &Value(); }
    const TValue* operator->() const { return &Value(); }

    // The error; throws std::bad_variant_access when there is a value.
    const TError& Error() const& { return std::get<1>(state_); }
    TError&& Error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<TValue, TError> state_;
};
