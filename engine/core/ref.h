#pragma once
// Weak handles to scene objects. A handle to an object that has been destroyed
// reads empty, so "refers to an object that no longer exists" is a plain test.
//
// Reading a handle is on every hot path of the game (a runner reads its ray
// origins and body several times a step), so it keeps the plain pointer beside
// the weak one and only asks whether the object still lives, which costs a
// load, instead of locking it, which costs two atomic updates.
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)), raw_(p_.lock().get()) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    // From a live raw pointer of an object owned by a scene (Node or Component).
    Ref(T* raw) {
        if (!raw) return;
        auto owned = std::static_pointer_cast<T>(raw->weak_from_this().lock());
        p_ = owned;
        raw_ = owned.get();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : p_(o.weak()), raw_(o.expired() ? nullptr : static_cast<T*>(o.get())) {}

    T* get() const { return p_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool expired() const { return p_.expired(); }
    const std::weak_ptr<T>& weak() const { return p_; }
    void reset() {
        p_.reset();
        raw_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !p_.owner_before(o.weak()) && !o.weak().owner_before(p_);
    }
    bool operator==(std::nullptr_t) const { return expired(); }

  private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;  // valid while p_ has not expired
};

}  // namespace engine
