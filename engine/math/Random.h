// The one seeded source of randomness of the process (--seed N makes a run reproducible).
//   Random::Seed(42);
//   float pitch = Random::Range(0.85f, 1.15f);   // uniform in [a, b)
//   int pose = Random::Range(1, 4);              // ints: [a, b), b excluded
#pragma once
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void Seed(uint64_t seed) { Generator().seed(seed); }
    [[nodiscard]] static float Range(float a, float b) {
        if (!(b > a)) return a;
        return std::uniform_real_distribution<float>(a, b)(Generator());
    }
    [[nodiscard]] static int Range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(Generator());
    }
    [[nodiscard]] static float Value() { return Range(0.0f, 1.0f); }
    [[nodiscard]] static std::mt19937_64& Generator() {
        static std::mt19937_64 engine{0x4C756D65747461ull};
        return engine;
    }
};

}  // namespace Engine
