// Every test process draws with the software renderer on its own thread and keeps no shader cache: the renderer's
// worker threads and its cache writer thread, still alive at exit, made LeakSanitizer's end-of-process check crash
// now and then after the tests had passed. Set before main, so a test binary run by hand behaves as under ctest, and
// inherited by the game processes the tests start. A value already in the environment is kept.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool environmentSet = [] {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return true;
}();

}  // namespace
