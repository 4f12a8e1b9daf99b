#include <string>
#include <vector>

#include "app/run.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __GLIBC__  // known once a C++ header has included glibc's own
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Two malloc arenas, not one for each thread that allocates (the software
    // GL's, the font baker's, the sounds' loader...): memory one thread frees
    // is then there for the others, where each arena would keep its own.
    mallopt(M_ARENA_MAX, 2);
#endif
    const int code = app::Run(std::vector<std::string>(argv + 1, argv + argc));
#ifdef __EMSCRIPTEN__
    // A run that returns is over (the page's never does): under node the
    // process ends here with its code, whatever handles are still open.
    emscripten_force_exit(code);
#endif
    return code;
}
