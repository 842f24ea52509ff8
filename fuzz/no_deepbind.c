/* Preloaded into PHP for the sanitizer runs of the extension: PHP opens extensions with RTLD_DEEPBIND,
 * which the sanitizer runtime refuses (it would bind the module to libc's allocator instead of its own).
 * This dlopen drops that flag and hands the call on. */
#define _GNU_SOURCE
#include <dlfcn.h>

void *dlopen(const char *file, int mode)
{
    static void *(*next)(const char *, int);
    if (!next) {
        next = (void *(*)(const char *, int))dlsym(RTLD_NEXT, "dlopen");
    }
    return next(file, mode & ~RTLD_DEEPBIND);
}
