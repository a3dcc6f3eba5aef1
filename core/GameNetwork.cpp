/*
 * Keeps the game clock as a base time plus the engine's real time since that base was set, so
 * telling the time never rereads the device clock. Awake turns the host setting into an endpoint;
 * without one it bases the clock on the device time at once. With one, GetUnixTimestamp starts a
 * request, Fetch waits for it, and OnAnswer parses the body and moves the base. Clock state is
 * static and outlives the component, while the endpoint and the running request belong to the
 * component.
 */
#include "core/GameNetwork.h"

#include "core/GameSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

std::function<DateTime()> deviceClock;

DateTime DeviceNow() { return deviceClock ? deviceClock() : DateTime::LocalNow(); }

// Answers outside [2020-01-01, 2100-01-01) UTC are not the current time of any server worth trusting.
constexpr double earliestWebTime = 1577836800;
constexpr double latestWebTime = 4102444800;

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view TrimAsciiBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> GameNetwork::ParseWebTime(std::string_view body) {
    const std::string_view text = TrimAsciiBlanks(body);
    if (text.empty()) return std::nullopt;
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    // The whole text must be consumed: "1700000000 OK" stops at the blank, and "1.7e9" stops at
    // the "e" because the fixed format takes no exponent. The finite test is needed because
    // from_chars also reads "nan", and both range comparisons below are false for it, so it would
    // pass them.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)) return std::nullopt;
    if (seconds < earliestWebTime || seconds >= latestWebTime) return std::nullopt;
    return seconds;
}

namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Lowercase(host);
    if (lower == "localhost" || lower == "[::1]") return true;
    // 127.0.0.0/8 as a dotted quad
    if (!lower.starts_with("127.")) return false;
    int parts = 0;
    std::size_t at = 0;
    while (at <= lower.size()) {
        const std::size_t dot = std::min(lower.find('.', at), lower.size());
        const std::string_view part = std::string_view(lower).substr(at, dot - at);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() ||
            value > 255) {
            return false;
        }
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

// the clock

void GameNetwork::SetBase(const DateTime& base) {
    // The two values belong together: with a base of 12:00:00 set at real time 40, Current gives
    // 12:01:00 at real time 100. Changing one without the other makes the clock jump.
    dateTime = base;
    baseRealtime = engine::Time::realtimeAsDouble();
}

DateTime GameNetwork::Current() {
    // The first reading fixes the base, so later changes of the device clock no longer show, even
    // while the web time is still unknown.
    if (!dateTime) SetBase(DeviceNow());
    return dateTime->AddSeconds(engine::Time::realtimeAsDouble() - baseRealtime);
}

DateTime GameNetwork::Midnight() { return Current().Date(); }

DateTime GameNetwork::Tomorrow() { return Midnight().AddDays(1); }

DateTime GameNetwork::Monday() {
    const DateTime midnight = Midnight();
    // Sunday is day 0: on a Wednesday (3) this goes back 2 days, on a Sunday it goes forward 1.
    return midnight.AddDays(1 - midnight.DayOfWeek());
}

// Takes effect when a base is next taken from the device; a clock that already runs keeps its
// base.
void GameNetwork::SetDeviceClock(std::function<DateTime()> clock) { deviceClock = std::move(clock); }

void GameNetwork::Reset() {
    isInitialized = false;
    onInitialized.Clear();
    dateTime.reset();
    baseRealtime = 0;
    deviceClock = nullptr;
}

// the endpoint

std::string GameNetwork::EndpointFor(std::string_view host, std::string& error) {
    error.clear();
    std::string url(TrimAsciiBlanks(host));
    if (url.empty()) return {};
    // The scheme is added before the checks, so a bare "time.example.org" is judged as https and
    // goes through the same tests as a full address.
    if (url.find("://") == std::string::npos) url = "https://" + url;

    const std::size_t schemeEnd = url.find("://");
    const std::string scheme = Lowercase(std::string_view(url).substr(0, schemeEnd));
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t authorityEnd = std::min(url.find('/', authorityStart), url.size());
    const std::string_view authority = std::string_view(url).substr(authorityStart, authorityEnd - authorityStart);
    // The host name without the port: "[::1]:8080" -> "[::1]", "example.org:443" -> "example.org".
    const std::string_view hostName = authority.starts_with('[') ? authority.substr(0, authority.find(']') + 1)
                                                                 : authority.substr(0, authority.find(':'));

    if (scheme != "https" && scheme != "http") {
        error = "only https addresses are allowed";
    } else if (hostName.empty() || hostName == "[") {
        error = "no host name";
    } else if (url.find_first_of("@?# ") != std::string::npos) {
        error = "the address may not hold a user name, a query, a fragment or blanks";
    } else if (scheme == "http" && !IsLoopbackHost(hostName)) {
        error = "plain http is allowed only to this machine (localhost, 127.x.x.x, [::1]); use https";
    }
    if (!error.empty()) return {};

    while (url.ends_with('/')) url.pop_back();
    if (!url.ends_with("/gettime.php")) url += "/gettime.php";
    return url;
}

// fetching

void GameNetwork::Awake() {
    urlHost = GameSettings::TimeHost();
    std::string error;
    endpoint = EndpointFor(urlHost, error);
    if (!error.empty()) {
        engine::Debug::LogError("Time host setting \"" + urlHost + "\" is refused: " + error +
                                "; the device clock is used");
    }
    if (endpoint.empty()) {
        // Offline build or no server: the device clock stands in for the web time so the daily features work.
        if (!isInitialized) {
            // Base and flag are set before the event, so its handlers read the final clock. A
            // component created later finds the flag set and leaves the running clock alone.
            SetBase(DeviceNow());
            isInitialized = true;
            onInitialized.Invoke();
        }
        return;
    }
    GetUnixTimestamp();
}

void GameNetwork::GetUnixTimestamp() {
    // A non-empty getUnixTime is what keeps a second request from starting; Fetch empties it after
    // the answer, OnDisable when the component stops.
    if (isInitialized || getUnixTime || endpoint.empty() || !isActiveAndEnabled()) return;
    engine::HttpOptions options;
    options.timeoutSeconds = requestTimeoutSeconds;
    getUnixTime = engine::Http::Get(endpoint, options);
    StartCoroutine(Fetch(getUnixTime));
}

// The request is taken by value: the routine holds its own share, so it stays valid when
// getUnixTime is emptied elsewhere.
engine::Coroutine GameNetwork::Fetch(std::shared_ptr<engine::HttpRequest> request) {
    // A named condition: GCC 12 destroys temporaries of a co_await expression twice.
    auto answered = [request] { return request->IsDone(); };
    co_await engine::WaitUntil{answered};
    // The answer is handled before getUnixTime is emptied, so a GetUnixTimestamp call made from an
    // onInitialized handler starts nothing.
    OnAnswer(*request);
    getUnixTime.reset();
}

void GameNetwork::OnAnswer(const engine::HttpRequest& request) {
    // A failed request leaves both the base and the flag as they were, so the clock runs on and
    // the next resume can ask again.
    if (!request.Succeeded()) {
        engine::Debug::LogWarning("Web time from " + request.Url() + " failed (" + request.Error() +
                                  "); the clock keeps the device time until the next resume");
        return;
    }
    const std::optional<double> seconds = ParseWebTime(request.Body());
    isInitialized = seconds.has_value();
    if (!seconds) {
        engine::Debug::LogWarning("Web time from " + request.Url() +
                                  ": the answer is not a Unix time between 2020 and 2100; the clock keeps the device "
                                  "time until the next resume");
        return;
    }
    // The base moves before the event fires, so handlers already see the web time. The jump from
    // the device time may go either way, and dates computed earlier can be out of date.
    SetBase(DateTime::LocalFromUnixSeconds(*seconds));
    onInitialized.Invoke();
}

void GameNetwork::OnDisable() {
    // The routine stops with the component; a later resume may fetch again.
    getUnixTime.reset();
}

void GameNetwork::OnApplicationPause(bool paused) {
    if (!paused) GetUnixTimestamp();
}
