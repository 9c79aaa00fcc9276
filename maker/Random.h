#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

// The maker's random numbers, fixed bit for bit so that a puzzle's ID makes the
// same puzzle on every machine and with every compiler: the standard library's
// engines are fixed but its distributions are not, and rand() is neither. The
// state is xoshiro256** (Blackman and Vigna), seeded by four outputs of
// splitmix64; a number below a bound is Lemire's multiply-shift on the top 32
// bits of an output, with the few values that would favour some results
// drawn again.

// splitmix64: one step of the state, one output. Good on its own for seeding,
// where consecutive seeds must give unrelated states.
class SplitMix64
{
public:
    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

class Random
{
public:
    explicit constexpr Random(std::uint64_t seed)
    {
        SplitMix64 seeder(seed);
        for (std::uint64_t &word : state_)
            word = seeder.next();
    }

    constexpr std::uint64_t next()
    {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

    // A number from 0 to bound - 1, each as likely; bound is at least 1.
    constexpr std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t product = std::uint64_t(next() >> 32) * bound;
        auto low = std::uint32_t(product);
        if (low < bound) {
            // 2^32 mod bound: that many of the low values would come out once
            // too often.
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = std::uint64_t(next() >> 32) * bound;
                low = std::uint32_t(product);
            }
        }
        return std::uint32_t(product >> 32);
    }

    // The items in an order each of the n! orders is as likely to take.
    template <typename T, std::size_t N>
    constexpr void shuffle(std::array<T, N> &items, std::size_t count = N)
    {
        for (std::size_t last = count; last > 1; --last) {
            const std::size_t pick = below(std::uint32_t(last));
            std::swap(items[last - 1], items[pick]);
        }
    }

private:
    static constexpr std::uint64_t RotateLeft(std::uint64_t value, int by)
    {
        return (value << by) | (value >> (64 - by));
    }

    std::array<std::uint64_t, 4> state_{};
};
