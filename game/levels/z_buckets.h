#pragma once
// Things laid along a course, found by the stretch of z they cover: each is
// filed under every fixed-length bucket its stretch touches, so a question
// about a short stretch looks at the few things near it, not the whole
// course. A thing may be visited more than once; questions of "any" or
// "the farthest" do not mind.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace game {

class ZBuckets {
  public:
    explicit ZBuckets(double bucketLength = 16) : length_(bucketLength) {}

    void Add(double z0, double z1, size_t index) {
        if (!std::isfinite(z0) || !std::isfinite(z1)) return;
        if (buckets_.empty()) origin_ = std::floor(z0 / length_) * length_;
        const long first = Bucket(z0), last = Bucket(z1);
        if (first < 0) {  // grow towards the start
            buckets_.insert(buckets_.begin(), static_cast<size_t>(-first), {});
            origin_ += static_cast<double>(first) * length_;
            return Add(z0, z1, index);
        }
        if (static_cast<size_t>(last) >= buckets_.size())
            buckets_.resize(static_cast<size_t>(last) + 1);
        for (long b = first; b <= last; ++b) buckets_[static_cast<size_t>(b)].push_back(index);
    }

    // Calls visit(index) for everything whose stretch may meet z0 to z1.
    template <class Visit>
    void ForEachNear(double z0, double z1, Visit&& visit) const {
        if (buckets_.empty()) return;
        const long first = std::max(Bucket(z0), 0L);
        const long last = std::min(Bucket(z1), static_cast<long>(buckets_.size()) - 1);
        for (long b = first; b <= last; ++b)
            for (size_t i : buckets_[static_cast<size_t>(b)]) visit(i);
    }

  private:
    long Bucket(double z) const { return static_cast<long>(std::floor((z - origin_) / length_)); }

    double length_;
    double origin_ = 0;
    std::vector<std::vector<size_t>> buckets_;
};

}  // namespace game
