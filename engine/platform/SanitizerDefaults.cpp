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

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
