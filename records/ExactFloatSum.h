// ExactFloatSum: the exact sum of any number of floats, rounded to the nearest float once at the
// end. Unlike a running double it does not depend on the order of the terms, so a total kept
// in parts (the records that do not change, plus the running one) equals a walk over them all.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

class ExactFloatSum {
public:
    void Add(float value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const std::uint32_t exponent = (bits >> 23) & 0xFFu;
        std::uint64_t mantissa = bits & 0x7FFFFFu;
        const bool negative = (bits >> 31) != 0;
        if (exponent == 0xFFu) {
            if (mantissa != 0)
                m_nan = true;
            else
                (negative ? m_negativeInfinity : m_positiveInfinity) = true;
            return;
        }
        if (exponent == 0 && mantissa == 0)
            return;
        // The value is mantissa * 2^(position - 149): every float is a whole number of 2^-149.
        const std::uint32_t position = exponent == 0 ? 0 : exponent - 1;
        if (exponent != 0)
            mantissa |= 0x800000u;
        const std::uint32_t limb = position / 64;
        const std::uint32_t shift = position % 64;
        const std::uint64_t low = mantissa << shift;
        const std::uint64_t high = shift == 0 ? 0 : mantissa >> (64 - shift);
        if (negative)
            SubtractAt(limb, low, high);
        else
            AddAt(limb, low, high);
    }

    // The sum rounded to the nearest float (ties to even); infinite terms and NaN behave as in
    // floating-point addition.
    float Value() const
    {
        if (m_nan || (m_positiveInfinity && m_negativeInfinity))
            return std::nanf("");
        if (m_positiveInfinity)
            return INFINITY;
        if (m_negativeInfinity)
            return -INFINITY;
        Limbs magnitude = m_limbs;
        const bool negative = (magnitude[kLimbs - 1] >> 63) != 0;
        if (negative) {
            std::uint64_t carry = 1;
            for (auto& word : magnitude) {
                word = ~word + carry;
                carry = carry && word == 0 ? 1 : 0;
            }
        }
        int top = -1;
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (magnitude[static_cast<size_t>(i)] != 0) {
                top = i * 64 + 63 - std::countl_zero(magnitude[static_cast<size_t>(i)]);
                break;
            }
        }
        if (top < 0)
            return 0.0f;
        float result;
        if (top < 24) {
            // Below 2^-125: held exactly (a subnormal or the smallest normals).
            result = std::ldexp(static_cast<float>(magnitude[0]), -149);
        } else {
            int shift = top - 23;
            std::uint64_t mantissa = BitsFrom(magnitude, shift) & 0xFFFFFFu;
            const bool guard = (BitsFrom(magnitude, shift - 1) & 1u) != 0;
            const bool sticky = AnyBitBelow(magnitude, shift - 1);
            if (guard && (sticky || (mantissa & 1u) != 0)) {
                if (++mantissa == (1u << 24)) {
                    mantissa >>= 1;
                    ++shift;
                }
            }
            result = std::ldexp(static_cast<float>(mantissa), shift - 149);
        }
        return negative ? -result : result;
    }

private:
    // 320 bits in two's complement, in units of 2^-149: every float (2^277 at most) times more
    // terms than memory can hold.
    static constexpr int kLimbs = 5;
    using Limbs = std::array<std::uint64_t, kLimbs>;

    void AddAt(std::uint32_t limb, std::uint64_t low, std::uint64_t high)
    {
        std::uint64_t& a = m_limbs[limb];
        a += low;
        std::uint64_t carry = a < low ? 1 : 0;
        // high is below 2^24, so high + carry cannot wrap.
        std::uint64_t& b = m_limbs[limb + 1];
        const std::uint64_t before = b;
        b += high + carry;
        carry = b < before ? 1 : 0;
        for (std::uint32_t i = limb + 2; carry && i < kLimbs; ++i)
            carry = ++m_limbs[i] == 0 ? 1 : 0;
    }

    void SubtractAt(std::uint32_t limb, std::uint64_t low, std::uint64_t high)
    {
        std::uint64_t& a = m_limbs[limb];
        std::uint64_t borrow = a < low ? 1 : 0;
        a -= low;
        std::uint64_t& b = m_limbs[limb + 1];
        const std::uint64_t taken = high + borrow;
        borrow = b < taken ? 1 : 0;
        b -= taken;
        for (std::uint32_t i = limb + 2; borrow && i < kLimbs; ++i)
            borrow = m_limbs[i]-- == 0 ? 1 : 0;
    }

    // The 64 bits from bit `start` up.
    static std::uint64_t BitsFrom(const Limbs& limbs, int start)
    {
        const auto limb = static_cast<size_t>(start / 64);
        const int shift = start % 64;
        std::uint64_t bits = limbs[limb] >> shift;
        if (shift != 0 && limb + 1 < kLimbs)
            bits |= limbs[limb + 1] << (64 - shift);
        return bits;
    }

    // Whether any bit below bit `end` is set.
    static bool AnyBitBelow(const Limbs& limbs, int end)
    {
        const auto limb = static_cast<size_t>(end / 64);
        for (size_t i = 0; i < limb; ++i)
            if (limbs[i] != 0)
                return true;
        const int shift = end % 64;
        return shift != 0 && (limbs[limb] & ((std::uint64_t(1) << shift) - 1)) != 0;
    }

    Limbs m_limbs{};
    bool m_nan = false;
    bool m_positiveInfinity = false;
    bool m_negativeInfinity = false;
};
