/*
 * Wraps a store in another that forwards every call to it unchanged and, once a set has returned,
 * runs a callback on the same thread before the caller goes on.
 */
#include "engine/store/write_through_store.h"

namespace engine {

namespace {

class WriteThroughStore : public Store {
  public:
    WriteThroughStore(std::unique_ptr<Store> inner, std::function<void()> written)
        : inner_(std::move(inner)), written_(std::move(written)) {}

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override {
        return inner_->GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        // The set comes first so that the callback runs with it finished; if it throws, the
        // callback is skipped.
        inner_->SetInt(key, value);
        written_();
    }
    int64_t GetInt64(std::string_view key, int64_t defaultValue) const override {
        return inner_->GetInt64(key, defaultValue);
    }
    void SetInt64(std::string_view key, int64_t value) override {
        inner_->SetInt64(key, value);
        written_();
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        inner_->SetString(key, value);
        written_();
    }
    const std::string& path() const override { return inner_->path(); }

  private:
    // Must not be null, since every call goes through it unchecked.
    std::unique_ptr<Store> inner_;
    // Must hold a callable: an empty one throws std::bad_function_call after the inner set has
    // already been made.
    std::function<void()> written_;
};

}  // namespace

std::unique_ptr<Store> WriteThrough(std::unique_ptr<Store> inner, std::function<void()> written) {
    return std::make_unique<WriteThroughStore>(std::move(inner), std::move(written));
}

}  // namespace engine
