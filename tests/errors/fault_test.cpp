#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "errors/checked.h"
#include "errors/fault.h"
#include "errors/fault_report.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The result, or nothing when fault 6 was raised; any other fault fails the test.
template <typename F> std::optional<int32_t> ResultOrOverflow(F&& f) {
    try {
        return f();
    } catch (const RunTimeFault& fault) {
        EXPECT_EQ(fault.Number(), kFaultOverflow);
        return std::nullopt;
    }
}

struct BinaryCase {
    int32_t a, b;
    std::optional<int32_t> result; // nothing: fault 6
};

TEST(FaultChecked, AddAtTheLimits) {
    const BinaryCase cases[] = {
        {kMax, 0, kMax},
        {kMax, 1, std::nullopt},
        {1, kMax, std::nullopt},
        {kMax, kMax, std::nullopt},
        {kMax - 1, 1, kMax},
        {kMin, 0, kMin},
        {kMin, -1, std::nullopt},
        {-1, kMin, std::nullopt},
        {kMin, kMin, std::nullopt},
        {kMin + 1, -1, kMin},
        {kMax, kMin, -1},
        {-1, -1, -2},
        {-1, 1, 0},
        {0, 0, 0},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " + " << c.b);
        EXPECT_EQ(ResultOrOverflow([&] { return CheckedAdd(c.a, c.b); }), c.result);
    }
}

TEST(FaultChecked, MulAtTheLimits) {
    const BinaryCase cases[] = {
        {kMin, -1, std::nullopt},
        {-1, kMin, std::nullopt},
        {kMin, 1, kMin},
        {kMax, -1, -kMax},
        {kMax, 1, kMax},
        {kMax, 2, std::nullopt},
        {-2, 1073741824, kMin},
        {2, 1073741824, std::nullopt},
        {65536, 32767, 2147418112},
        {65536, 32768, std::nullopt},
        {46340, 46340, 2147395600},
        {46341, 46341, std::nullopt},
        {-46341, 46341, std::nullopt},
        {65536, 65536, std::nullopt}, // zero in 32 bits
        {0, kMin, 0},
        {-1, -1, 1},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " x " << c.b);
        EXPECT_EQ(ResultOrOverflow([&] { return CheckedMul(c.a, c.b); }), c.result);
    }
}

TEST(FaultChecked, ToInt32AtTheLimits) {
    struct Case {
        double d;
        std::optional<int32_t> result;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2147483647.0, kMax},
        {2147483648.0, std::nullopt},
        {-2147483648.0, kMin},
        {-2147483649.0, std::nullopt},
        {-1.0, -1},
        {0.0, 0},
        {-0.0, 0},
        {1048576.0, 1048576},
        {4294967296.0, std::nullopt}, // 2^32: zero in 32 bits
        {1e300, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d);
        EXPECT_EQ(ResultOrOverflow([&] { return CheckedToInt32(c.d); }), c.result);
    }
}

TEST(FaultReport, MemoryAndStackFaultsShowTheirTextAlone) {
    const Texts& t = testing::ProgramTexts();
    EXPECT_EQ(ComposeFaultReport(t, RunTimeFault(kFaultOutOfMemory)), t.txtOutOfMemory);
    EXPECT_EQ(ComposeFaultReport(t, RunTimeFault(kFaultOutOfStack)), t.txtOutOfStack);
    // Even when the fault brings a description of its own.
    EXPECT_EQ(ComposeFaultReport(t, RunTimeFault(kFaultOutOfMemory, L"bad_alloc")),
              t.txtOutOfMemory);
    EXPECT_EQ(ComposeFaultReport(t, RunTimeFault(kFaultOutOfStack, L"stack")), t.txtOutOfStack);
}

TEST(FaultReport, OtherFaultsShowPrefixNumberSeparatorAndDescription) {
    const Texts& t = testing::ProgramTexts();
    struct Case {
        RunTimeFault fault;
        std::wstring report;
    };
    const Case cases[] = {
        {RunTimeFault(kFaultOverflow), t.txtErrorPrefix + L"6" + t.txtSeparator + t.txtOverflow},
        {RunTimeFault(kFaultDivisionByZero),
         t.txtErrorPrefix + L"11" + t.txtSeparator + t.txtDivisionByZero},
        {RunTimeFault(kFaultOverflow, L"Count too large"),
         t.txtErrorPrefix + L"6" + t.txtSeparator + L"Count too large"},
        {RunTimeFault(53, L"File not found"),
         t.txtErrorPrefix + L"53" + t.txtSeparator + L"File not found"},
        {RunTimeFault(1234, L"x"), t.txtErrorPrefix + L"1234" + t.txtSeparator + L"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fault " << c.fault.Number());
        EXPECT_EQ(ComposeFaultReport(t, c.fault), c.report);
    }
}

} // namespace
} // namespace corvale
