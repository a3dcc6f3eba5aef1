#pragma once
// The game clock (a scene component; the clock itself is static). It runs from the device's local time until a web
// endpoint answers with the Unix time, and from that answer on for the rest of the process, so changing the device's
// clock does not move the game's days once the web time is known. The endpoint is "<urlHost>/gettime.php"; it is
// asked when this component is created and again at each resume until one answer is accepted. With no host set the
// device clock counts as the web time from the start.

#include "core/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpRequest;
}

class GameNetwork : public engine::Behaviour {
public:
    // The clock, in the device's local time: the base plus the real time since the base was set (the web answer's
    // arrival, or the first use of the clock before any answer).
    [[nodiscard]] static DateTime Current();
    [[nodiscard]] static DateTime Midnight();  // today at 00:00:00
    [[nodiscard]] static DateTime Tomorrow();  // the next midnight
    // This week's Monday at 00:00:00, weeks running from Sunday: on a Sunday the following day.
    [[nodiscard]] static DateTime Monday();

    // True once a web time has been accepted (or no host is set); final for the process.
    static inline bool isInitialized = false;
    // Fired each time a web time is accepted.
    static inline engine::Event<> onInitialized;

    // Starts a fetch unless the web time is known, a fetch runs, or there is no endpoint.
    void GetUnixTimestamp();
    [[nodiscard]] bool IsFetching() const { return getUnixTime != nullptr; }

    // The endpoint for a host setting ("https://time.example.org", "time.example.org", "http://127.0.0.1:8080"):
    // https, or http to a loopback address only; no user name, query or fragment. Empty with `error` set when
    // refused; empty with no error when the setting is empty.
    [[nodiscard]] static std::string EndpointFor(std::string_view host, std::string& error);

    // The address setting of the endpoint (GameSettings::TimeHost), read when the component is created.
    std::string urlHost;

    // The web time in an answer's body: a decimal count of seconds since 1970-01-01 UTC (a fraction allowed, blanks
    // around it ignored), read in the C locale; empty unless it is a finite time in [2020-01-01, 2100-01-01) UTC.
    [[nodiscard]] static std::optional<double> ParseWebTime(std::string_view body);

    // Seconds a request may take before it counts as failed.
    static inline double requestTimeoutSeconds = 10;
    // The device's clock (the system clock unless a test sets another); empty restores the system clock.
    static void SetDeviceClock(std::function<DateTime()> clock);
    // Back to the state at process start: device time, no web time, no handlers (tests).
    static void Reset();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Coroutine Fetch(std::shared_ptr<engine::HttpRequest> request);
    void OnAnswer(const engine::HttpRequest& request);
    // Moves the clock's base to `base`, counted from now.
    static void SetBase(const DateTime& base);

    std::shared_ptr<engine::HttpRequest> getUnixTime;  // the running fetch; empty when none runs
    std::string endpoint;

    static inline std::optional<DateTime> dateTime;  // the clock's base; empty until first use
    static inline double baseRealtime = 0;           // the engine's real time when the base was set
};
