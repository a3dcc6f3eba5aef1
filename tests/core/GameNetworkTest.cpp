#include "StartupTestSupport.h"
#include "engine/core/Debug.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The web time endpoint on 127.0.0.1 at an ephemeral port. Each answer is the status and body set last; a held
// server takes requests but answers none until released.
class TimeServer {
public:
    TimeServer() {
        server.Get("/gettime.php", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return !holding; });
            response.status = status;
            response.set_content(body, "text/plain");
        });
        // One request per connection, so stopping the server never waits for an idle kept-alive connection.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop began would be missed and the loop would never end.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() {
        Release();
        server.stop();
        thread.join();
    }

    void Answer(int newStatus, std::string newBody) {
        const std::lock_guard lock(mutex);
        status = newStatus;
        body = std::move(newBody);
    }
    void Hold() {
        const std::lock_guard lock(mutex);
        holding = true;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
    [[nodiscard]] std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::atomic<int> hits{0};

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    int status = 200;
    std::string body;
};

class GameNetworkTest : public StartupTest {
protected:
    GameNetworkTest() {
        // The device clock stands still at a known time, so the clock's base is exact.
        GameNetwork::SetDeviceClock([] { return deviceNow; });
        GameNetwork::onInitialized.Add([this] {
            ++initializedCount;
            realtimeAtAnswer = engine::Time::realtimeAsDouble();
        });
    }
    ~GameNetworkTest() override { GameNetwork::requestTimeoutSeconds = 10; }

    GameNetwork& CreateClock(const std::string& host) {
        GameSettings::SetTimeHost(host);
        return scene.CreateGameObject("GameNetwork").AddComponent<GameNetwork>();
    }
    // Runs frames of 1/60 s (real waits between them) until the fetch has ended.
    void FramesUntilFetched(const GameNetwork& clock, double wallSeconds = 10) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (clock.IsFetching() && Clock::now() < deadline) {
            scene.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(clock.IsFetching()) << "the fetch did not end";
    }
    // Seconds from `expected` to the clock's reading.
    static double ClockOffsetFrom(const DateTime& expected) { return GameNetwork::Current().SecondsSince(expected); }

    static inline const DateTime deviceNow = DateTime::FromCalendar(2024, 6, 12, 9, 30);
    ScopedTimeZone zone{"JST-9"};
    // A proxy from the environment must not stand between the clock and its loopback server.
    ScopedEnv noProxy{"no_proxy", "127.0.0.1,localhost"};
    TimeServer server;
    int initializedCount = 0;
    double realtimeAtAnswer = 0;
};

// An accepted answer becomes the clock: its instant in local time plus the real time since it arrived. Once known,
// a resume sends no request.
TEST_F(GameNetworkTest, WebTimeAnswerDrivesTheClock) {
    server.Answer(200, "1700000000");
    server.Hold();      // the answer waits until the fetch has been seen running
    scene.Frame(1.0f);  // real time before the answer must not count
    GameNetwork& clock = CreateClock(server.Host());
    EXPECT_TRUE(clock.IsFetching());
    EXPECT_FALSE(GameNetwork::isInitialized);
    server.Release();
    FramesUntilFetched(clock);
    ASSERT_TRUE(GameNetwork::isInitialized);
    EXPECT_EQ(initializedCount, 1);

    for (int i = 0; i < 120; ++i) scene.Frame(0.5f);
    const DateTime answer = DateTime::FromCalendar(2023, 11, 15, 7, 13, 20);  // 1700000000 in UTC+9
    EXPECT_NEAR(ClockOffsetFrom(answer), engine::Time::realtimeAsDouble() - realtimeAtAnswer, 1e-3);
    EXPECT_EQ(GameNetwork::Midnight(), DateTime::FromCalendar(2023, 11, 15));
    EXPECT_EQ(GameNetwork::Tomorrow(), DateTime::FromCalendar(2023, 11, 16));

    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_FALSE(clock.IsFetching());
    clock.GetUnixTimestamp();
    EXPECT_FALSE(clock.IsFetching());
    EXPECT_EQ(server.hits, 1);
}

// Bodies and statuses: only a 2xx answer holding a finite decimal number of seconds in [2020, 2100) is accepted;
// anything else leaves the clock on the device time and fires nothing.
TEST_F(GameNetworkTest, AnswerTable) {
    struct Case {
        int status;
        std::string body;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {200, "1700000000", true},  {200, "1700000000.75", true}, {200, " 1700000000\r\n", true},
        {200, "1577836800", true},                               // 2020-01-01 00:00:00 UTC
        {200, "1577836799", false}, {200, "4102444800", false},  // 2100-01-01
        {200, "", false},           {200, "abc", false},          {200, "1700000000abc", false},
        {200, "1,7e9", false},      {200, "1.7e9", false},        {200, "-1700000000", false},
        {200, "nan", false},        {200, "inf", false},          {200, "0x6553F100", false},
        {500, "1700000000", false}, {404, "1700000000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " / " + std::to_string(c.status));
        GameNetwork::Reset();
        GameNetwork::SetDeviceClock([] { return deviceNow; });
        initializedCount = 0;
        GameNetwork::onInitialized.Add([this] { ++initializedCount; });
        server.Answer(c.status, c.body);

        GameNetwork& clock = CreateClock(server.Host());
        {
            const engine::Debug::ScopedSilence silence;
            FramesUntilFetched(clock);
        }
        EXPECT_EQ(GameNetwork::isInitialized, c.accepted);
        EXPECT_EQ(initializedCount, c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_NEAR(ClockOffsetFrom(deviceNow), 0, 1.0);  // device time plus the few frames of the fetch
        }
        scene.Destroy(clock.gameObject());
        scene.Frame(1.0f / 60);
    }
}

// A failed fetch is tried again at the next resume (not at a pause), and then succeeds.
TEST_F(GameNetworkTest, FailedFetchIsRetriedAtResume) {
    server.Answer(503, "busy");
    GameNetwork& clock = CreateClock(server.Host());
    {
        const engine::Debug::ScopedSilence silence;
        FramesUntilFetched(clock);
    }
    EXPECT_FALSE(GameNetwork::isInitialized);
    EXPECT_EQ(GameNetwork::Current().Date(), deviceNow.Date());

    server.Answer(200, "1700000000");
    scene.SendApplicationPause(true);
    EXPECT_FALSE(clock.IsFetching());
    scene.SendApplicationPause(false);
    // Not IsFetching() here: a loopback answer can arrive before the fetch routine first waits, and then the fetch
    // has already ended. The second hit and the accepted time show that the resume fetched.
    FramesUntilFetched(clock);
    EXPECT_TRUE(GameNetwork::isInitialized);
    EXPECT_EQ(initializedCount, 1);
    EXPECT_EQ(server.hits, 2);
}

// A server that never answers: the request times out and the clock stays on the device time.
TEST_F(GameNetworkTest, ServerThatNeverAnswersTimesOut) {
    GameNetwork::requestTimeoutSeconds = 0.3;
    server.Hold();
    GameNetwork& clock = CreateClock(server.Host());
    {
        const engine::Debug::ScopedSilence silence;
        FramesUntilFetched(clock, 5);
    }
    server.Release();
    EXPECT_FALSE(GameNetwork::isInitialized);
    EXPECT_EQ(initializedCount, 0);
}

// With no host the device clock counts as the web time from the start (one onInitialized); a host that is not https
// (and not this machine) is refused the same way, with one log line.
TEST_F(GameNetworkTest, NoHostOrARefusedHostUsesTheDeviceClock) {
    for (const char* host : {"", "http://time.example.org"}) {
        SCOPED_TRACE(host);
        GameNetwork::Reset();
        GameNetwork::SetDeviceClock([] { return deviceNow; });
        initializedCount = 0;
        GameNetwork::onInitialized.Add([this] { ++initializedCount; });
        const engine::Debug::ScopedSilence silence;
        GameNetwork& clock = CreateClock(host);
        EXPECT_TRUE(GameNetwork::isInitialized);
        EXPECT_EQ(initializedCount, 1);
        EXPECT_FALSE(clock.IsFetching());
        scene.Frame(2.0f);
        EXPECT_NEAR(ClockOffsetFrom(deviceNow), 2.0, 1e-3);
        scene.Destroy(clock.gameObject());
        scene.Frame(0);
    }
    EXPECT_EQ(server.hits, 0);
}

TEST(GameNetworkEndpoint, HostSettingTable) {
    struct Case {
        const char* host;
        const char* endpoint;  // "" when refused or empty
        bool refused;
    };
    const Case cases[] = {
        {"", "", false},
        {"  ", "", false},
        {"time.example.org", "https://time.example.org/gettime.php", false},
        {"https://time.example.org/", "https://time.example.org/gettime.php", false},
        {"HTTPS://time.example.org/api", "HTTPS://time.example.org/api/gettime.php", false},
        {"https://time.example.org/api/gettime.php", "https://time.example.org/api/gettime.php", false},
        {"https://time.example.org:8443", "https://time.example.org:8443/gettime.php", false},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/gettime.php", false},
        {"http://localhost", "http://localhost/gettime.php", false},
        {"http://[::1]:9000/", "http://[::1]:9000/gettime.php", false},
        {"http://time.example.org", "", true},
        {"http://127.0.0.1.example.org", "", true},
        {"http://127.0.0.256", "", true},
        {"ftp://time.example.org", "", true},
        {"https://user:secret@time.example.org", "", true},
        {"https://time.example.org/?x=1", "", true},
        {"https://", "", true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(GameNetwork::EndpointFor(c.host, error), c.endpoint) << c.host;
        EXPECT_EQ(!error.empty(), c.refused) << c.host << ": " << error;
    }
}

// Before any answer the clock is the device time at its first use plus the real time since; Midnight, Tomorrow
// and Monday follow it, weeks counted from Sunday.
TEST(GameNetworkClock, DeviceTimeAndWeekdays) {
    ResetStartupStatics();
    DateTime device = DateTime::FromCalendar(2024, 6, 9, 18, 45);  // a Sunday
    GameNetwork::SetDeviceClock([&device] { return device; });
    engine::Time::BeginFrame(5.0f);  // real time before the first use does not count
    EXPECT_EQ(GameNetwork::Current(), device);
    engine::Time::BeginFrame(1.5f);
    EXPECT_EQ(GameNetwork::Current(), device.AddSeconds(1.5));

    const DateTime monday = DateTime::FromCalendar(2024, 6, 10);
    struct Case {
        int day;  // of June 2024
        DateTime expectedMonday;
    };
    const Case week[] = {{9, monday},  {10, monday}, {11, monday}, {12, monday},
                         {13, monday}, {14, monday}, {15, monday}, {16, DateTime::FromCalendar(2024, 6, 17)}};
    for (const Case& c : week) {
        GameNetwork::Reset();
        device = DateTime::FromCalendar(2024, 6, c.day, 23, 59, 59);
        GameNetwork::SetDeviceClock([&device] { return device; });
        SCOPED_TRACE(device.ToString());
        EXPECT_EQ(GameNetwork::Monday(), c.expectedMonday);
        EXPECT_EQ(GameNetwork::Midnight(), DateTime::FromCalendar(2024, 6, c.day));
        EXPECT_EQ(GameNetwork::Tomorrow(), DateTime::FromCalendar(2024, 6, c.day).AddDays(1));
    }
    GameNetwork::Reset();
    engine::Time::Reset();
}

}  // namespace
