// Starts a request with a long time-out against the URL given, lets it get under way and returns from main.
// The process must end at once: the network thread may not hold the exit up.

#include "engine/platform/Http.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto request = engine::Http::Get(argv[1], engine::HttpOptions{.timeoutSeconds = 30});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return request->IsDone() ? 3 : 0;
}
