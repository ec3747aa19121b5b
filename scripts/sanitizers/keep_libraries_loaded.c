/* Preloaded into the sanitizer runs: libraries are never unloaded, so that
   what a library (the Mesa driver, loaded and dropped by the GL tests) still
   holds in its globals at exit is not taken for a leak when its code and
   data are gone. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
