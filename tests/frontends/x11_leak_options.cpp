// Sanitizer builds only: the X11 and D-Bus libraries under SDL leak a few kilobytes once per
// process, from libraries SDL has unloaded before the leak report could name them, so the window
// test runs without leak detection; the address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
