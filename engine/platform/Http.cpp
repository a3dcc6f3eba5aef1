/*
 * Runs HTTP GETs on one background thread that drives a libcurl multi handle. Get builds a
 * Transfer, configures its easy handle on the calling thread and queues it with the HttpWorker,
 * whose loop adopts queued transfers, drops abandoned ones, lets libcurl make progress and
 * publishes outcomes. The caller and the thread share the HttpRequest: the thread fills its fields
 * and sets done last. A mutex guards the queue and the stop flag, while the list of active
 * transfers is local to the loop and needs no lock.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// How long the network thread sleeps at most before noticing abandoned requests.
constexpr int pollIntervalMs = 100;

// Never returns less than 1 ms, because libcurl reads a timeout of 0 as "use the default" or "no
// limit". So 0 or -3 gives 1, and 2.5 gives 2500.
long Milliseconds(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); }

// %g drops trailing zeros: 10 reads "10", where std::to_string would give "10.000000".
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// One request in flight, owned by the network thread. The handle is only looked at, never kept alive.
struct Transfer {
    std::weak_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    HttpOptions options;
    std::string body;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so errorText still exists while libcurl closes the
    // handle. The handle must have left the multi handle by then.
    ~Transfer() { curl_easy_cleanup(easy); }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, 2 more fit but 3
    // more end the transfer. This catches answers that don't announce their length, which
    // CURLOPT_MAXFILESIZE_LARGE cannot refuse up front.
    if (transfer->body.size() + bytes > transfer->options.maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Sets up the easy handle; false when libcurl refuses an option.
bool Configure(Transfer& transfer, const std::string& url) {
    const HttpOptions& o = transfer.options;
    CURL* easy = transfer.easy;
    const long total = Milliseconds(o.timeoutSeconds);
    // With 5 s to connect but 3 s in total, both limits become 3000 ms.
    const long connect = std::min(Milliseconds(o.connectTimeoutSeconds), total);
    // The handle stores the address of the transfer and of its errorText, so a Transfer must not
    // move in memory; the worker therefore passes it around by unique_ptr. CURLOPT_NOSIGNAL keeps
    // libcurl from using signals for time-outs, which is unsuitable off the main thread.
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connect) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, total) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "stillshot/1.0.4") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    return ok;
}

std::string DescribeFailure(const Transfer& transfer, CURLcode code) {
    // Tested first, because a body stopped by OnBody arrives here as a plain write error.
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "the answer is longer than " + std::to_string(transfer.options.maxBodyBytes) + " bytes";
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return "no answer within " + SecondsText(transfer.options.timeoutSeconds) + " s";
    }
    std::string text = curl_easy_strerror(code);
    if (transfer.errorText[0] != '\0') text += std::string(": ") + transfer.errorText;
    return text;
}

}  // namespace

class HttpWorker {
public:
    static HttpWorker& Instance() {
        static HttpWorker worker;
        return worker;
    }

    ~HttpWorker() {
        // The thread must have ended before the multi handle it uses is freed.
        Stop();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex);
        incoming.push_back(std::move(transfer));
        // The thread starts with the first request, and again with the first one after a Stop.
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        // Ends the loop's wait at once, so a new request doesn't sit out the poll interval.
        curl_multi_wakeup(multi);
    }

    void Stop() {
        {
            // The lock is released before the join: Run needs the mutex to see the flag, so
            // holding it here would deadlock.
            const std::lock_guard lock(mutex);
            stopping = true;
            curl_multi_wakeup(multi);
        }
        if (thread.joinable()) thread.join();
        const std::lock_guard lock(mutex);
        // Run finishes its active transfers itself; these are the ones it never picked up.
        for (auto& transfer : incoming) Finish(*transfer, 0, "the network was shut down");
        incoming.clear();
        stopping = false;
    }

    // Publishes the outcome to the handle if anyone still holds it; the release store makes the fields visible.
    static void Finish(Transfer& transfer, int status, std::string error) {
        // Holding the handle keeps the request alive while it is written, even if the caller drops
        // it meanwhile.
        const std::shared_ptr<HttpRequest> request = transfer.request.lock();
        if (!request) return;
        request->status = status;
        request->error = std::move(error);
        if (request->error.empty()) request->body = std::move(transfer.body);
        request->done.store(true, std::memory_order_release);
    }

private:
    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    // The network thread: runs every transfer until it ends, is abandoned or the worker stops.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (stopping) break;
                for (auto& transfer : incoming) {
                    curl_multi_add_handle(multi, transfer->easy);
                    active.push_back(std::move(transfer));
                }
                incoming.clear();
            }
            std::erase_if(active, [this](const std::unique_ptr<Transfer>& transfer) {
                if (!transfer->request.expired()) return false;
                // Must come before the erase, which destroys the transfer and cleans up its easy
                // handle.
                curl_multi_remove_handle(multi, transfer->easy);
                return true;
            });

            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
                // The message is not valid once its handle is removed, so the result is read first
                // and the later steps go through done.
                Complete(*done, message->data.result);
                curl_multi_remove_handle(multi, done->easy);
                std::erase_if(active, [done](const std::unique_ptr<Transfer>& t) { return t.get() == done; });
            }
            // Returns early on socket activity or a wakeup. Dropping a handle signals nothing, so
            // the interval bounds how long an abandoned request lingers.
            curl_multi_poll(multi, nullptr, 0, pollIntervalMs, nullptr);
        }
        for (auto& transfer : active) {
            Finish(*transfer, 0, "the network was shut down");
            curl_multi_remove_handle(multi, transfer->easy);
        }
    }

    static void Complete(Transfer& transfer, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK) {
            // The status may be set beside the error: a 200 whose body grew too long keeps 200,
            // and Succeeded() is false because the error is not empty.
            Finish(transfer, static_cast<int>(status), DescribeFailure(transfer, code));
        } else if (status < 200 || status >= 300) {
            // The body of an error answer is kept for the caller's message.
            const std::shared_ptr<HttpRequest> request = transfer.request.lock();
            // Finish moves the body only when there is no error, so it is moved here, before done
            // is set.
            if (request) request->body = std::move(transfer.body);
            Finish(transfer, static_cast<int>(status), "HTTP status " + std::to_string(status));
        } else {
            Finish(transfer, static_cast<int>(status), {});
        }
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;
};

std::shared_ptr<HttpRequest> Http::Get(std::string url, const HttpOptions& options) {
    // Comes first because creating the worker initialises libcurl globally, ahead of
    // curl_easy_init.
    HttpWorker& worker = HttpWorker::Instance();
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->options = options;
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr || !Configure(*transfer, request->url)) {
        // The caller gets a handle that is already done, so a set-up failure is polled like any
        // other and never reaches the thread.
        HttpWorker::Finish(*transfer, 0, "cannot set up a request for " + request->url);
        return request;
    }
    worker.Submit(std::move(transfer));
    return request;
}

void Http::Shutdown() { HttpWorker::Instance().Stop(); }

}  // namespace engine
