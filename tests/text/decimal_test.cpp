#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "tests/support/test_texts.h"
#include "text/char_table.h"
#include "text/decimal.h"

namespace corvale {
namespace {

// The table built with a decoder unlike any code page, so that a digit or a sign that does
// not come from it shows; the program's own table is put back afterwards.
class DecimalFromTable : public ::testing::Test {
  protected:
    static constexpr wchar_t kShift = 0x400;

    void SetUp() override {
        testing::ProgramTexts(); // the table exists before it is saved
        mSaved = CharText();
        CharText().Build([](unsigned char code) { return static_cast<wchar_t>(kShift + code); });
    }
    void TearDown() override { CharText() = mSaved; }

    // The text as the shifted table writes it.
    static std::wstring Shifted(const std::string& plain) {
        std::wstring out;
        for (char c : plain)
            out += static_cast<wchar_t>(kShift + static_cast<unsigned char>(c));
        return out;
    }

  private:
    CharTable mSaved;
};

TEST_F(DecimalFromTable, DigitsAndTheMinusSignAreTheTablesEntries) {
    struct Case {
        int64_t value;
        const char* plain;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {1234567890, "1234567890"},
        {-1, "-1"},
        {-2147483648LL, "-2147483648"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Decimal(c.value), Shifted(c.plain));
        std::wstring appended = Shifted("x");
        AppendDecimal(appended, c.value);
        EXPECT_EQ(appended, Shifted(std::string("x") + c.plain));
    }
}

TEST_F(DecimalFromTable, UnsignedCountsUpToTheLargest) {
    for (const auto& [value, plain] :
         {std::pair<uint64_t, const char*>{0, "0"},
          {4294967295u, "4294967295"},
          {std::numeric_limits<uint64_t>::max(), "18446744073709551615"}}) {
        SCOPED_TRACE(plain);
        std::wstring out;
        AppendDecimal(out, value);
        EXPECT_EQ(out, Shifted(plain));
    }
}

} // namespace
} // namespace corvale
