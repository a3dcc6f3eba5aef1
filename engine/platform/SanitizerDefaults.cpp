// Leak reports of the system's graphics, audio and font libraries (allocations they keep until exit) are not ours.
// LeakSanitizer asks for this list at start-up; in builds without it the function is never called.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libgio\n"
           "leak:libnotify\n";
}

// intercept_tls_get_addr=0: the runtime of GCC 12 (and of Clang up to 16) takes a thread's dynamic TLS block whose
// start lies 16 bytes past a page boundary for a block of a glibc older than 2.25 and reads the 16 bytes before it
// (our own allocator's chunk header) as the block's start and size. The software renderer's compiler library gets
// such a block now and then (one 48-byte chunk in 256 starts on a page), and the exit check then scanned a range
// starting near address zero and crashed ("Tracer caught signal 11" after every test had passed). On the glibc we
// run on the interceptor learns no range anyway (it cannot tell the block's size); the blocks are still scanned, as
// heap blocks reached from each thread's block table.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }
