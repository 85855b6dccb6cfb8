// LeakSanitizer's defaults for a test that must not scan thread-local
// storage (see tests/CMakeLists.txt); LSAN_OPTIONS still adds to them.
extern "C" const char *__lsan_default_options() { return "use_tls=0"; }
