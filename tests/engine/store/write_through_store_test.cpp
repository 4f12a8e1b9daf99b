#include "engine/store/write_through_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/log.h"

namespace engine {
namespace {

// Every write is followed by one call, made once the value is stored (the
// browser copies the file then); reads call nothing.
TEST(StoreWriteThrough, EveryWriteIsFollowedByOneCallOnceStored) {
    Log log;
    Store* inner = nullptr;
    std::vector<std::string> seen;
    auto opened = Store::Open(":memory:", log);
    inner = opened.get();
    auto store = WriteThrough(std::move(opened), [&] {
        seen.push_back(std::to_string(inner->GetInt("Gold")) + "/" + inner->GetString("Repairer") +
                       "/" + std::to_string(inner->GetInt64("Best")));
    });
    store->SetInt("Gold", 129);
    store->SetString("Repairer", "True");
    store->SetInt64("Best", 4153);
    EXPECT_EQ(seen, (std::vector<std::string>{"129//0", "129/True/0", "129/True/4153"}));
    EXPECT_EQ(store->GetInt("Gold"), 129);
    EXPECT_TRUE(store->HasKey("Repairer"));
    EXPECT_EQ(store->GetString("Missing", "none"), "none");
    EXPECT_EQ(store->path(), ":memory:");
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace engine
