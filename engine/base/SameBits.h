// Whether two values hold the same bits: 0 and -0 differ, a NaN matches itself. What a kept result is
// checked against, so that handing it back gives exactly what working it out again would.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) % sizeof(uint32_t) == 0) {
        // Word by word, which the compiler keeps inline.
        constexpr size_t n = sizeof(T) / sizeof(uint32_t);
        uint32_t x[n], y[n];
        std::memcpy(x, &a, sizeof(T));
        std::memcpy(y, &b, sizeof(T));
        uint32_t differ = 0;
        for (size_t i = 0; i < n; ++i) differ |= x[i] ^ y[i];
        return differ == 0;
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

}  // namespace engine
