// The web build writes floats with PortableFloatChars; traces and saves are the same on both platforms
// only if it writes exactly what std::to_chars writes here.
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string Standard(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string Portable(float v) {
    char buffer[64];
    const auto result = Rv::detail::PortableFloatChars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

TEST(FloatChars, PortableFormWritesWhatTheStandardOneWrites) {
    using limits = std::numeric_limits<float>;
    // Fixed and scientific on both sides of the choice, whole numbers past float precision, ties between
    // two nearest digits, powers of two (a narrower interval below), the extremes and the specials.
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 2.5f, 100.0f, 3e5f, 1.5e7f, 1e10f, 1e20f,
                           123456792.0f, 16777216.0f, 8388607.5f, 2097151.25f, 1234567.1f, 0.0001f, 1e-5f,
                           0.001f, 1.0f / 3.0f, 9.999999e-5f, 33554432.0f, 1099511627776.0f, 5.9604645e-8f,
                           limits::min(), limits::denorm_min(), limits::max(), limits::lowest(),
                           limits::infinity(), -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN()};
    for (const float v : cases) EXPECT_EQ(Portable(v), Standard(v)) << "bits " << std::bit_cast<uint32_t>(v);
}

TEST(FloatChars, PortableFormAgreesAcrossTheWholeRange) {
    // A stride through every bit pattern (prime, so each exponent and many mantissas are met), plus every
    // power of two with its neighbours.
    int mismatches = 0;
    auto check = [&](uint32_t bits) {
        const float v = std::bit_cast<float>(bits);
        if (Portable(v) != Standard(v) && ++mismatches <= 10) ADD_FAILURE() << "bits " << bits << ": " << Portable(v) << " vs " << Standard(v);
    };
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 104729) check(static_cast<uint32_t>(bits));
    for (uint32_t exponent = 0; exponent < 255; ++exponent)
        for (const uint32_t mantissa : {0u, 1u, 0x7FFFFFu})
            for (const uint32_t sign : {0u, 0x80000000u}) check(sign | exponent << 23 | mantissa);
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatChars, ShortBufferIsRefusedLikeTheStandardOne) {
    char buffer[3];
    EXPECT_EQ(Rv::detail::PortableFloatChars(buffer, buffer + sizeof buffer, 0.125f).ec, std::errc::value_too_large);
    EXPECT_EQ(Rv::detail::PortableFloatChars(buffer, buffer + sizeof buffer, 0.5f).ec, std::errc());
}

}  // namespace

namespace {

TEST(FloatChars, PortableParseReadsWhatTheStandardOneReads) {
    // Each text: how far it reads, whether it fails, and the value (a prefix stops where the number does).
    const char* texts[] = {"0", "-0", "1", "0.5", ".5", "5.", "-2.25", "1e3", "1E-3", "1e", "1e+", "1e+5x", "12abc",
                           "3.4028236e38", "1e39", "1e-50", "1.17549435e-38", "0.1", "123456789012345678901234567890",
                           "inf", "-Infinity", "infinit", "nan", "NaN(abc)", "nan(", "+1", " 1", "", "-", ".", "e5",
                           "0x10", "00012.5000", "-.e1"};
    for (const char* text : texts) {
        const std::string_view view(text);
        float standard = -7.0f, portable = -7.0f;
        const auto a = std::from_chars(view.data(), view.data() + view.size(), standard);
        const auto b = Rv::detail::PortableFloatFromChars(view.data(), view.data() + view.size(), portable);
        EXPECT_EQ(b.ptr - view.data(), a.ptr - view.data()) << '"' << text << '"';
        EXPECT_EQ(b.ec, a.ec) << '"' << text << '"';
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(portable)) << '"' << text << '"';
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(portable), std::bit_cast<uint32_t>(standard)) << '"' << text << '"';
        }
    }
}

}  // namespace
