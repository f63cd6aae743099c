// The sanitized build's defaults (TRAMELO_SANITIZE), linked into the program
// and every test program: they report what Tramelo does wrong, not what the
// libraries under it do themselves. Variables such as ASAN_OPTIONS still
// override them.

#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__asan_default_options()
{
    // Qt WebEngine deletes some of its own objects with the wrong size.
    return "new_delete_type_mismatch=0";
}
extern "C" const char *__lsan_default_suppressions()
{
    // Kept to the end by the web engine's threads, the device monitor and the font cache.
    return "leak:libQt6WebEngineCore.so\nleak:libudev.so\nleak:libfontconfig.so\n";
}
extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1"; }
#endif
