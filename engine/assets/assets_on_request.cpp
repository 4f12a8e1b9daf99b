/*
 * Fetches asset files through the page in the browser, and elsewhere reports that none can be
 * fetched. A request gets a number, its callback waits in a map under that number, and the page
 * hands the number back when the fetch ends.
 */
#include "engine/assets/assets_on_request.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <unordered_map>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

std::unordered_map<int, std::function<void(bool)>>& Waiting() {
    static std::unordered_map<int, std::function<void(bool)>> waiting;
    return waiting;
}

}  // namespace

// The page's fetch has ended (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void vaultline_fetched_on_request(int request, int ok) {
    auto it = Waiting().find(request);
    if (it == Waiting().end()) return;
    // Taken out of the map before the call, because the callback may start another fetch and so
    // change the map.
    std::function<void(bool)> done = std::move(it->second);
    Waiting().erase(it);
    done(ok != 0);
}

// The page's list (written by the build) and its fetch (web/pre.js).
EM_JS(int, vaultline_on_request, (const char* file), {
    var list = Module['vaultlineOnRequest'];
    return list && list.indexOf(UTF8ToString(file)) >= 0 ? 1 : 0;
});
EM_JS(void, vaultline_fetch_on_request, (const char* file, int request), {
    Module['vaultlineFetch'](
        UTF8ToString(file),
        function(ok) { Module['_vaultline_fetched_on_request'](request, ok ? 1 : 0); });
});

bool OnRequest(const std::string& file) {
    return vaultline_on_request(file.c_str()) != 0;
}

void FetchOnRequest(const std::string& file, std::function<void(bool)> done) {
    static int next = 0;
    const int request = ++next;
    // Stored before the fetch starts, so the answer finds it however soon it comes.
    Waiting().emplace(request, std::move(done));
    vaultline_fetch_on_request(file.c_str(), request);
}

#else

bool OnRequest(const std::string&) {
    return false;
}

void FetchOnRequest(const std::string&, std::function<void(bool)> done) {
    done(false);
}

#endif

}  // namespace engine
