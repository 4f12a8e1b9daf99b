#pragma once
// Weak handles to scene objects. A handle to an object that has been destroyed
// reads empty, so "refers to an object that no longer exists" is a plain test.
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    // From a live raw pointer of an object owned by a scene (Node or Component).
    Ref(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(raw->weak_from_this().lock());
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool expired() const { return p_.expired(); }
    const std::weak_ptr<T>& weak() const { return p_; }
    void reset() { p_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !p_.owner_before(o.weak()) && !o.weak().owner_before(p_);
    }
    bool operator==(std::nullptr_t) const { return expired(); }

  private:
    std::weak_ptr<T> p_;
};

}  // namespace engine
