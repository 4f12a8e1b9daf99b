#pragma once
// Structural mutation of a parsed JSON document for the fuzz targets: one
// value changed the way a careless edit or a hostile file would.
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace fuzz {

using Json = nlohmann::json;

inline void Collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) Collect(child, out);
}

// Changes one value of `doc`: odd numbers, a string seen elsewhere in the
// file or one of `kStrings`, dropped or repeated entries, moved subtrees.
template <size_t S>
void MutateValue(Json& doc, std::mt19937& rng, const char* const (&kStrings)[S]) {
    std::vector<Json*> all;
    Collect(doc, all);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    Json& v = *all[pick(all.size())];
    static const double kNumbers[] = {0,
                                      -1,
                                      1,
                                      0.5,
                                      1e6,
                                      -1e6,
                                      1e7,
                                      3e38,
                                      -3e38,
                                      1e-30,
                                      2147483648.0,
                                      -2147483649.0,
                                      17,
                                      100000,
                                      100001,
                                      4294967307.0,
                                      6148914691236517206.0,
                                      1.8446744073709552e19};
    switch (pick(7)) {
        case 0:
            v = kNumbers[pick(std::size(kNumbers))];
            if (pick(2) && std::fabs(v.get<double>()) < 9e18)
                v = static_cast<long long>(v.get<double>());
            break;
        case 1: {  // a string seen elsewhere in the file, or a telling one
            std::vector<const Json*> strings;
            for (Json* x : all)
                if (x->is_string()) strings.push_back(x);
            if (!strings.empty() && pick(2))
                v = *strings[pick(strings.size())];
            else
                v = kStrings[pick(std::size(kStrings))];
            break;
        }
        case 2:  // drop an entry
            if (v.is_object() && !v.empty()) {
                auto it = v.begin();
                std::advance(it, static_cast<long>(pick(v.size())));
                v.erase(it);
            } else if (v.is_array() && !v.empty()) {
                v.erase(pick(v.size()));
            }
            break;
        case 3:  // repeat an entry
            if (v.is_array() && !v.empty()) v.push_back(Json(v[pick(v.size())]));
            break;
        case 4: {  // another subtree copied here
            Json copy = *all[pick(all.size())];
            v = std::move(copy);
            break;
        }
        case 5:
            v = pick(3) == 0 ? Json() : pick(2) ? Json::array() : Json::object();
            break;
        default:
            if (v.is_boolean())
                v = !v.get<bool>();
            else if (v.is_number())
                v = v.get<double>() * -10;
            break;
    }
}

}  // namespace fuzz
