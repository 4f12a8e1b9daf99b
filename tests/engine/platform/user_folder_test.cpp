/*
 * Checks which data folder is chosen when XDG_DATA_HOME is set but empty.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/platform/run_window.h"

namespace {

// An empty XDG_DATA_HOME is the default data folder, not the filesystem's root.
TEST(UserDataFolder, AnEmptyDataHomeMeansTheDefaultUnderHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the string getenv returned; afterwards the pointer only
    // tells unset from empty.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", "", 1);
    const std::string folder = engine::UserDataFolder();
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, std::string(home) + "/.local/share/Vaultline/Vaultline/");
}

}  // namespace
