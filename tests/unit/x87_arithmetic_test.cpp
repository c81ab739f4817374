// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/real.h"
#include "tests/support/case_name.h"
#include "tests/unit/x87_samples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using caseName::PrintTo;
using namespace x87Samples;

// Computes the same operations with X87Extended and with the machine's long double and requires
// identical results, so the processor itself supplies the expected values. It therefore needs a
// target whose long double is the x87's 80-bit format. The table of operations pairs each software
// function with its native twin and is used twice, on random operands and on chosen special cases.
// A last test does the same for the six comparisons. The conversions native() and software() carry
// values between the two types.
struct Operation {
    std::string name;
    X87Extended (*software)(X87Extended, X87Extended);
    long double (*native)(long double, long double);
};

// The native operands come through memory, so the compiler cannot fold the x87's work away.
const Operation Operations[] = {
    {"add", [](X87Extended a, X87Extended b) { return a + b; }, [](long double a, long double b) { return a + b; }},
    {"subtract", [](X87Extended a, X87Extended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"multiply", [](X87Extended a, X87Extended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"divide", [](X87Extended a, X87Extended b) { return a / b; }, [](long double a, long double b) { return a / b; }},
};

struct Distribution {
    // Appears only in failure messages, to tell which kind of operands went wrong.
    const char* name;
    Kind kind;
};

constexpr Distribution Distributions[] = {{"bit patterns", Kind::BitPattern},
                                          {"canonical values", Kind::Canonical},
                                          {"the model's range", Kind::ModelRange},
                                          {"near exponents", Kind::NearPartner}};

class X87OperationTest : public testing::TestWithParam<Operation> {};

TEST_P(X87OperationTest, GivesTheBitsOfTheX87OnRandomOperands)
{
    const Operation& operation = GetParam();
    // The seed is fixed and depends on the length of the operation's name: "add" gives 0x5eed0003,
    // while "subtract" and "multiply", with eight letters each, share one. Renaming an operation
    // can thus change its operands.
    Source source(0x5eed0000 + operation.name.size());
    for (const Distribution& distribution : Distributions) {
        int failures = 0;
        // Gives up on a distribution after five mismatches, so a broken operation does not flood
        // the log. The failures are not fatal, and the remaining distributions still run.
        for (int i = 0; i < Pairs && failures < 5; ++i) {
            const auto [a, b] = source.pair(distribution.kind);
            // The native result is brought back to the software type, so that both sides are
            // compared in one encoding.
            const X87Extended expected = software(operation.native(native(a), native(b)));
            const X87Extended actual = operation.software(a, b);
            // Compares bits because == would not do: it takes 0 and -0 for equal, and a NaN as
            // different from itself.
            if (!sameBits(actual, expected)) {
                ++failures;
                ADD_FAILURE() << distribution.name << ": " << bitsText(a) << " " << operation.name << " " << bitsText(b)
                              << " gives " << bitsText(actual) << ", the x87 " << bitsText(expected);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, X87OperationTest, testing::ValuesIn(Operations), caseName::FromParam());

// The smallest normal number is 2^-16382, and the significand has 63 bits below its leading one:
// 16382 + 63 = 16445.
constexpr long double Smallest = 0x1p-16445L; // the smallest subnormal
constexpr long double SmallestNormal = LDBL_MIN;
constexpr long double Largest = LDBL_MAX;
constexpr long double Infinity = std::numeric_limits<long double>::infinity();
const long double QuietNaN = std::numeric_limits<long double>::quiet_NaN();
// Arithmetic on it has to give a quiet NaN, as the x87 does when the invalid-operation exception
// is masked.
const long double SignallingNaN = std::numeric_limits<long double>::signaling_NaN();

struct SpecialCase {
    std::string name;
    long double a;
    long double b;
};

// Each case runs through all four operations; the x87 says what each gives.
class X87SpecialCaseTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(X87SpecialCaseTest, GivesTheBitsOfTheX87)
{
    const SpecialCase& c = GetParam();
    // A case named after one operation still goes through the other three, and a mismatch in one
    // does not stop the rest.
    for (const Operation& operation : Operations) {
        const X87Extended expected = software(operation.native(c.a, c.b));
        const X87Extended actual = operation.software(software(c.a), software(c.b));
        EXPECT_TRUE(sameBits(actual, expected))
            << operation.name << " gives " << bitsText(actual) << ", the x87 " << bitsText(expected);
    }
}

// just_above_tie adds 2^-64 + 2^-124 to 1: the tiny last bit must survive alignment, or the sum
// looks like a tie and rounds down. Half the smallest subnormal is a tie between 0 and 1 unit and
// goes to 0; three of them halved are 1.5 units and go to the even 2. Adding the pair in
// normal_from_subnormals carries into the smallest normal number. The NaN pairs come in both
// orders of sign, because which operand's NaN is passed on shows in the bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, X87SpecialCaseTest,
    testing::Values(
        // 1 + 2^-64 lies halfway between 1 and its successor: to even, down; 1 + 3 × 2^-64 up.
        SpecialCase{"tie_down_to_even", 1.0L, 0x1p-64L}, SpecialCase{"tie_up_to_even", 1.0L, 0x3p-64L},
        SpecialCase{"just_above_tie", 1.0L, 0x1.000000000000001p-64L},
        // (2^32 + 1)^2 needs 65 bits; (2^63 + 1) / 2 is a tie in division's direction.
        SpecialCase{"product_tie", 0x1.00000001p32L, 0x1.00000001p32L},
        SpecialCase{"quotient_tie", 0x1.0000000000000002p63L, 2.0L}, SpecialCase{"one_third", 1.0L, 3.0L},
        SpecialCase{"cancellation_to_plus_zero", 1.5L, 1.5L}, SpecialCase{"negative_zeros", -0.0L, -0.0L},
        SpecialCase{"zeros_of_both_signs", 0.0L, -0.0L}, SpecialCase{"largest_and_largest", Largest, Largest},
        SpecialCase{"largest_and_half", Largest, 0.5L}, SpecialCase{"overflow_by_multiplication", Largest, 2.0L},
        SpecialCase{"smallest_subnormal_halved", Smallest, 2.0L},
        SpecialCase{"three_smallest_halved", 3 * Smallest, 2.0L},
        SpecialCase{"subnormal_from_normals", SmallestNormal, 0x1.8p-30L},
        SpecialCase{"normal_from_subnormals", SmallestNormal - Smallest, Smallest},
        SpecialCase{"smallest_normal_and_one", SmallestNormal, 1.0L},
        SpecialCase{"infinity_and_infinity", Infinity, Infinity},
        SpecialCase{"infinity_and_minus_infinity", Infinity, -Infinity},
        SpecialCase{"zero_and_infinity", 0.0L, Infinity}, SpecialCase{"one_and_zero", 1.0L, 0.0L},
        SpecialCase{"minus_one_and_zero", -1.0L, 0.0L}, SpecialCase{"zero_and_zero", 0.0L, 0.0L},
        SpecialCase{"quiet_nan_and_one", QuietNaN, 1.0L}, SpecialCase{"one_and_negative_nan", 1.0L, -QuietNaN},
        SpecialCase{"signalling_nan_and_one", SignallingNaN, 1.0L}, SpecialCase{"two_nans", QuietNaN, SignallingNaN},
        SpecialCase{"nans_of_both_signs", -QuietNaN, QuietNaN},
        SpecialCase{"nans_of_both_signs_swapped", QuietNaN, -QuietNaN}),
    caseName::FromParam());

TEST(X87Comparison, OrdersAsTheX87OnRandomOperands)
{
    Source source(0xc0ffee);
    for (const Distribution& distribution : Distributions) {
        int failures = 0;
        for (int i = 0; i < Pairs && failures < 5; ++i) {
            // Random pairs would seldom be equal, so every sixteenth is made so: at i = 0, 32, 64
            // b is a copy of a, at 16, 48 it is a multiplied by one on the x87, which may return
            // the same value in its other encoding.
            auto [a, b] = source.pair(distribution.kind);
            // Equal values now and then, in different encodings where the format has two.
            if (i % 16 == 0)
                b = i % 32 == 0 ? a : software(native(a) * 1);
            const long double x = native(a);
            const long double y = native(b);
            // All six are checked separately, since none can be derived from another once a NaN is
            // involved: then only != is true, and a <= b is not the opposite of a > b. Both arrays
            // must list the operators in the same order.
            const bool expected[] = {x<y, x <= y, x == y, x != y, x> y, x >= y};
            const bool actual[] = {a<b, a <= b, a == b, a != b, a> b, a >= b};
            if (!std::equal(std::begin(actual), std::end(actual), std::begin(expected))) {
                ++failures;
                ADD_FAILURE() << distribution.name << ": " << bitsText(a) << " against " << bitsText(b);
            }
        }
    }
}

} // namespace
