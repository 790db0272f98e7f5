// The worksheet's random numbers: SplitMix64, written out here so that one
// seed gives the same sheet with every compiler and standard library (the
// standard distributions are free to differ between them).
#pragma once

#include <cstdint>

namespace parabola::worksheet {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        state_ += 0x9e3779b97f4a7c15u;
        std::uint64_t value = state_;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
        return value ^ (value >> 31);
    }

    // Uniform in [0, count) for count > 0: values of the short last stretch
    // of the 64-bit range are drawn again, so no residue is favoured.
    std::uint64_t below(std::uint64_t count)
    {
        const std::uint64_t rejected = (0 - count) % count;  // 2^64 mod count
        std::uint64_t value = next();
        while (value < rejected)
            value = next();
        return value % count;
    }

    // Uniform in [low, high].
    int between(int low, int high)
    {
        return low + static_cast<int>(below(static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1)));
    }

private:
    std::uint64_t state_;
};

}  // namespace parabola::worksheet
