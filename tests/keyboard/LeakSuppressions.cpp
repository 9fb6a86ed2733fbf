// Fontconfig keeps its caches for the life of the process; the leak checker is told so and
// still reports every other leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
