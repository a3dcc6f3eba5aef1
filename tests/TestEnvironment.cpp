// Every test process draws with the software renderer on the calling thread and keeps no shader cache (nothing is
// written to the user's cache folder). Set before main, so a test binary run by hand behaves as under ctest, and
// inherited by the game processes the tests start. A value already in the environment is kept. (LeakSanitizer's exit
// check that crashed now and then after drawing tests had passed was the runtime misreading a dynamic TLS block: see
// engine/platform/SanitizerDefaults.cpp.)

#include <dlfcn.h>

#include <cstdlib>

namespace {

[[maybe_unused]] const bool environmentSet = [] {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The driver stays mapped until exit, so no thread-local block of it outlives its library. Where there is no
    // such driver, nothing is done.
    ::dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
