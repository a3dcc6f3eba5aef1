/*
 * Tests the asynchronous HTTP client against servers on the loopback interface. A request is
 * started, polled until it is done and only then judged by its status, body and error text. One
 * server runs in a thread and gives real answers; the other accepts connections but stays silent,
 * which keeps requests pending for the time-out, drop, shutdown and process exit tests. Waiting
 * limits are set longer than the time-outs under test, so a request should end by itself before
 * the test gives up.
 */
#include "engine/platform/Http.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// POSIX leaves this declaration to the program; it hands the current environment to the spawned
// probe.
extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using test::ScopedEnv;

// The steady clock keeps the measurement independent of changes to the system time.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Polls like the game's frame loop does; false when the request is still running at the deadline.
bool WaitDone(const HttpRequest& request, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!request.IsDone() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked once more, so a request that finished during the last sleep still counts as done.
    return request.IsDone();
}

// A loopback socket that accepts connections into its backlog and never answers.
class SilentServer {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. The kernel completes connections up to the backlog without any accept call, so a
    // client connects and then waits for an answer that never comes.
    SilentServer() {
        // Close-on-exec keeps the spawned probe from inheriting the listening socket.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { Close(); }
    // May be called more than once, since the descriptor is reset to -1. The port number is kept,
    // so a test can still aim at the closed port.
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/gettime.php"; }

    int port = 0;

private:
    int fd = -1;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/gettime.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("1700000000", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/gettime.php"); });
        // 2 << 20 is 2097152 bytes, twice the limit of 1048576 named in the expected error.
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 << 20, 'x'), "text/plain");
        });
        // One request per connection, so stopping the server never waits for an idle kept-alive connection.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known here, while the listening loop
        // blocks in its own thread.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop began would be missed and the loop would never end.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // The stop must come before the join, because the thread returns only when the listening
        // loop ends.
        server.stop();
        serverThread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // A proxy from the environment must not stand between the test and its loopback server.
    ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
};

TEST_F(HttpTest, AnswersArriveWithStatusAndBody) {
    // The error part is searched for as a substring. An empty one matches any text, so successful
    // cases check separately that the error is empty.
    struct Case {
        const char* path;
        bool succeeded;
        int status;
        std::string body;
        const char* errorPart;
    };
    // A failure after an answer keeps the HTTP status: the oversized page reports 200 but no
    // success and no body, while the 404 page keeps its body as well.
    const Case cases[] = {
        {"/gettime.php", true, 200, "1700000000", ""},
        {"/missing", false, 404, "no such page", "404"},
        {"/moved", false, 302, "", "302"},  // redirects are not followed
        {"/huge", false, 200, "", "longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto request = Http::Get(Url(c.path), HttpOptions{.timeoutSeconds = 5});
        ASSERT_TRUE(WaitDone(*request, 10));
        EXPECT_EQ(request->Succeeded(), c.succeeded);
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_EQ(request->Body(), c.body);
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        if (c.succeeded) {
            EXPECT_EQ(request->Error(), "");
        }
    }
}

TEST_F(HttpTest, ManyRequestsAtOnceAllComplete) {
    // Four, because the test server's listen backlog is five: more would wait for a resent connection request.
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Good and missing pages alternate, so an answer delivered to the wrong request would show up
    // as a wrong status.
    for (int i = 0; i < 4; ++i) requests.push_back(Http::Get(Url(i % 2 == 0 ? "/gettime.php" : "/missing")));
    for (size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(WaitDone(*requests[i], 10));
        EXPECT_EQ(requests[i]->Status(), i % 2 == 0 ? 200 : 404);
    }
}

TEST(Http, NothingIsVisibleBeforeTheRequestIsDone) {
    SilentServer silent;
    const auto request = Http::Get(silent.Url(), HttpOptions{.timeoutSeconds = 1});
    // The silent server leaves the request running, so the accessors must give their empty values
    // instead of partial results.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Body(), "");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Url(), silent.Url());
}

TEST(Http, ServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    const auto start = Clock::now();
    const auto request = Http::Get(silent.Url(), HttpOptions{.timeoutSeconds = 1});
    ASSERT_TRUE(WaitDone(*request, 6));
    const double elapsed = SecondsSince(start);
    // The lower bound leaves a little room below the 1 s time-out, and the upper one allows for a
    // slow machine.
    EXPECT_GE(elapsed, 0.9);
    EXPECT_LT(elapsed, 4.0);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Error(), "no answer within 1 s");
}

TEST(Http, RefusedConnectionAndRefusedUrlsFail) {
    SilentServer closed;
    // With the socket closed, a connection to its port is refused instead of left waiting.
    closed.Close();  // nothing listens on its port any more
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(closed.port) + "/gettime.php",
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(closed.port) + "/",
        "not a url",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Even an unusable URL yields a request object, and the failure is read from it in the
        // usual way, with status 0 because no HTTP answer arrived.
        const auto request = Http::Get(url, HttpOptions{.timeoutSeconds = 5});
        ASSERT_TRUE(WaitDone(*request, 10));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), 0);
        EXPECT_EQ(request->Body(), "");
        EXPECT_FALSE(request->Error().empty());
    }
}

TEST_F(HttpTest, DroppedRequestsAreAbandonedSafely) {
    SilentServer silent;
    // These would stay pending for 30 s. The request below must finish within 10 s, so dropped
    // ones may not hold up the others.
    for (int i = 0; i < 4; ++i) {
        auto dropped = Http::Get(silent.Url(), HttpOptions{.timeoutSeconds = 30});
        dropped.reset();
    }
    auto droppedLater = Http::Get(Url("/gettime.php"));
    const auto request = Http::Get(Url("/gettime.php"));
    // Dropped after the next request was started, which must still get its own answer.
    droppedLater.reset();
    ASSERT_TRUE(WaitDone(*request, 10));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Body(), "1700000000");
}

TEST(Http, ShutdownEndsPendingRequestsAndLaterOnesStillRun) {
    SilentServer silent;
    const auto pending = Http::Get(silent.Url(), HttpOptions{.timeoutSeconds = 30});
    // Gives the request time to get under way, so the shutdown meets one in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = Clock::now();
    Http::Shutdown();
    EXPECT_LT(SecondsSince(start), 1.0);
    // Checked without polling: the shutdown must have completed the pending request by the time it
    // returns.
    ASSERT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Succeeded());
    EXPECT_NE(pending->Error().find("shut down"), std::string::npos) << pending->Error();

    // A request made after the shutdown has to run normally, here up to its own time-out of 0.2 s.
    const auto later = Http::Get(silent.Url(), HttpOptions{.timeoutSeconds = 0.2});
    ASSERT_TRUE(WaitDone(*later, 5));
    EXPECT_EQ(later->Error(), "no answer within 0.2 s");
}

TEST(Http, ProcessExitsAtOnceWithARequestPending) {
    SilentServer silent;
    // The build defines this macro as the path of the probe program. Both strings are non-const
    // because argv needs writable character pointers.
    std::string program = HTTP_EXIT_PROBE;
    std::string url = silent.Url();
    char* argv[] = {program.data(), url.data(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // WNOHANG returns 0 while the probe is running, so a probe that hangs is given up after 10 s
    // instead of blocking the test.
    while (::waitpid(child, &status, WNOHANG) == 0 && SecondsSince(start) < 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double elapsed = SecondsSince(start);
    if (elapsed >= 10) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // The probe's request has a 30 s time-out; its own run takes about a quarter of a second.
    EXPECT_LT(elapsed, 5.0);
    // The probe returns 3 if its request was already done and 2 for a wrong argument count, so
    // only 0 shows an exit with the request pending. A probe ended by a signal fails too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace engine
