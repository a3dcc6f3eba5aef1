#pragma once
// HTTP GET with the body read as text. The request runs on the engine's network thread; the game polls the handle
// each frame (a routine waits until IsDone()). Only http and https are allowed, TLS certificates and host names are
// verified, redirects are not followed (a 3xx is an answer like any other), the body is capped.
// Dropping the handle before it is done abandons the request; the process can exit with requests pending.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    double timeoutSeconds = 10;        // the whole request, connecting included
    double connectTimeoutSeconds = 5;  // capped by timeoutSeconds
    size_t maxBodyBytes = 1 << 20;     // a longer body fails the request
};

// One request. Every accessor answers "nothing yet" (false, 0, empty) until IsDone().
class HttpRequest {
public:
    [[nodiscard]] bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Done with an answer whose status is 2xx.
    [[nodiscard]] bool Succeeded() const { return IsDone() && status >= 200 && status < 300 && error.empty(); }
    // The HTTP status, 0 when no answer arrived.
    [[nodiscard]] int Status() const { return IsDone() ? status : 0; }
    [[nodiscard]] const std::string& Body() const { return IsDone() ? body : none; }
    // Why it failed (transport error, time-out, refused URL, HTTP status); empty when it succeeded.
    [[nodiscard]] const std::string& Error() const { return IsDone() ? error : none; }
    [[nodiscard]] const std::string& Url() const { return url; }

private:
    friend class Http;
    friend class HttpWorker;
    explicit HttpRequest(std::string url) : url(std::move(url)) {}

    // Written by the network thread before `done` is set, read-only afterwards.
    std::string url;
    int status = 0;
    std::string body;
    std::string error;
    std::atomic<bool> done{false};
    static inline const std::string none;
};

class Http {
public:
    [[nodiscard]] static std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options = {});

    // Abandons every pending request and stops the network thread (also done at exit). Later Gets restart it.
    static void Shutdown();
};

}  // namespace engine
