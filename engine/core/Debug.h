#pragma once
// The engine's log: one line per message on standard error, with a severity prefix.
// Tests that expect an error line silence it with Debug::ScopedSilence.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Every line also goes to the sink when one is set (tests capture lines with it); a sink must not log.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);

    // Lines are counted always, printed only when not silenced.
    static int ErrorCount();

    // While alive, nothing is printed (the sink still receives the lines).
    class ScopedSilence {
    public:
        ScopedSilence();
        ~ScopedSilence();
        ScopedSilence(const ScopedSilence&) = delete;
        ScopedSilence& operator=(const ScopedSilence&) = delete;
    };
};

}  // namespace engine
