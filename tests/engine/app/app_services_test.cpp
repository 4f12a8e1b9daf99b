/*
 * Checks two services the game asks of the platform: opening a web address and giving a device
 * identifier. The first is tried against a table of good and bad addresses, the second across two
 * AppServices objects that share one file.
 */
#include "engine/app/app_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/log.h"

using engine::AppServices;

TEST(AppServices, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"example.org", false},
        {"", false},
    };
    for (auto& c : cases) {
        engine::Log log;
        log.echo = false;
        // A new object per row, so a refused address must leave lastOpenedURL empty and not show
        // the previous row's.
        AppServices app(log);
        EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(app.lastOpenedURL(), c.opens ? c.url : "") << c.url;
        EXPECT_EQ(log.Contains("refused to open"), !c.opens) << c.url;
    }
}

TEST(AppServices, DeviceIdentifierIsMadeOnceAndKept) {
    auto file = std::filesystem::temp_directory_path() / "vaultline_device_id_test";
    // A file left by an earlier run would be read back, and the making of a new identifier would
    // go untested.
    std::filesystem::remove(file);
    engine::Log log;
    log.echo = false;
    std::string first;
    {
        AppServices app(log);
        app.idFile = file.string();
        first = app.deviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(app.deviceUniqueIdentifier(), first);
    }
    // The first object is gone by now, so an equal identifier can only have come from the file.
    AppServices again(log);
    again.idFile = file.string();
    EXPECT_EQ(again.deviceUniqueIdentifier(), first);
    std::filesystem::remove(file);
}
