#pragma once
// Text formatting through one shared buffer, time spans and loops. Main thread only (the buffer is shared).
//
// CreateString(format, args...) fills placeholders {index[,alignment][:spec]} as composite formatting does:
// "{0:D2}" pads an integer to two digits, "{0:F1}" / "{0:N0}" fix the decimals (N groups thousands with
// ","), "{0:X}" is hexadecimal, "{0:0.00}" / "{0:#,##0}" are digit patterns; "{{" and "}}" are braces.
// Numbers are printed in the C locale. It never throws: from a "{" that opens no valid placeholder (no
// closing brace, an index beyond the arguments) the rest of the format is printed as it stands; a spec that
// does not fit the value prints the value's plain text.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a formatted text; the empty value prints nothing.
class FormatArg {
public:
    FormatArg() = default;
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) FormatArg(I number) {
        if constexpr (std::is_signed_v<I>) {
            value = static_cast<std::int64_t>(number);
        } else {
            value = static_cast<std::uint64_t>(number);
        }
    }
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(bool flag) : value(flag) {}
    FormatArg(char c) : value(std::string(1, c)) {}
    FormatArg(const char* text) : value(text ? std::string(text) : std::string()) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(std::string text) : value(std::move(text)) {}

    using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, float, double, bool, std::string>;
    Value value;
};

template <class T>
concept FormatArgument = std::constructible_from<FormatArg, const T&>;

class GameUtil {
public:
    // Composite formatting (see above); the result is a new text, the shared buffer is reused.
    template <FormatArgument... Args>
    [[nodiscard]] static std::string CreateString(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(), FormatArg(args)...};
        return CreateString(format, std::span<const FormatArg>(list + 1, sizeof...(Args)));
    }
    [[nodiscard]] static std::string CreateString(std::string_view format, std::span<const FormatArg> args);
    // The plain texts of all parts, concatenated in order.
    [[nodiscard]] static std::string CreateString(std::initializer_list<FormatArg> parts);

    // Seconds split into whole days, hours (0-23), minutes (0-59) and seconds (0-59), in integer arithmetic.
    struct TimeSpan {
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        bool operator==(const TimeSpan&) const = default;
    };
    [[nodiscard]] static TimeSpan ToTimespan(int seconds);

    // callback(0) .. callback(time - 1), or callback() `time` times.
    template <class Callback>
    static void Loop(int time, Callback&& callback) {
        for (int i = 0; i < time; ++i) {
            if constexpr (std::invocable<Callback&, int>) {
                callback(i);
            } else {
                callback();
            }
        }
    }

    // Runs callback; the milliseconds it took.
    template <class Callback>
    [[nodiscard]] static std::int64_t Performance(Callback&& callback) {
        const auto start = std::chrono::steady_clock::now();
        callback();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }

    // Seconds since 1970-01-01 00:00:00 UTC and back.
    [[nodiscard]] static std::chrono::sys_seconds ToDateTime(std::int64_t timestamp);
    [[nodiscard]] static std::int64_t ToTimestamp(std::chrono::sys_seconds dateTime);

private:
    static std::string stringBuilder;
};
