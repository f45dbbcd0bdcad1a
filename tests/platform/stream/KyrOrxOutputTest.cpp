/*
 * Checks the text that the output class produces and where that text goes. A default-made output
 * collects into its own string, which grows until it is cleared; one made on a std::ostream passes
 * its text on and keeps none. The two standard outputs are shared objects that can be switched to
 * strings and back, so the tests that switch them restore them afterwards. Formatting is covered
 * by a table of rows, each written to a fresh output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "KyrOrxOutput.h"

namespace {

// A string type of the platform's shape: its text is reached through CastToCharPtr().
struct PlatformLikeString {
  // The type has no conversion to a C string, so the output can get at the text only through this
  // method.
  const char* CastToCharPtr() const { return "platform text"; }
};

struct FormatRow {
  const char* name;
  std::function<void(KyrOrxOutput&)> write;
  const char* expected;
};

void PrintTo(const FormatRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxOutputFormat : public ::testing::TestWithParam<FormatRow> {};

TEST_P(KyrOrxOutputFormat, WritesExpectedText) {
  KyrOrxOutput out;
  GetParam().write(out);
  EXPECT_EQ(out.GetText(), GetParam().expected);
}

// Doubles are shown with six significant digits, as a std::ostream does by default: 1.0 / 3 gives
// 0.333333, 100000.0 stays in plain form and 1.0e6 turns into 1e+06. A null C string and a null
// pointer have fixed texts of their own instead of being followed. The rows for long expect a
// 64-bit type. In the timing row, 1.500 has 5 characters and %07.3f fills it up with zeros to 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxOutputFormat,
    ::testing::Values(
        FormatRow{"CString", [](KyrOrxOutput& o) { o << "abc"; }, "abc"},
        FormatRow{"NullCString", [](KyrOrxOutput& o) { o << static_cast<const char*>(nullptr); },
                  "(null)"},
        FormatRow{"StdString", [](KyrOrxOutput& o) { o << std::string("std"); }, "std"},
        FormatRow{"PlatformString", [](KyrOrxOutput& o) { o << PlatformLikeString(); },
                  "platform text"},
        FormatRow{"Char", [](KyrOrxOutput& o) { o << 'x'; }, "x"},
        FormatRow{"Short", [](KyrOrxOutput& o) { o << static_cast<short>(-7); }, "-7"},
        FormatRow{"Int", [](KyrOrxOutput& o) { o << -42; }, "-42"},
        FormatRow{"Unsigned", [](KyrOrxOutput& o) { o << 4000000000u; }, "4000000000"},
        FormatRow{"Long", [](KyrOrxOutput& o) { o << -1234567890123L; }, "-1234567890123"},
        FormatRow{"UnsignedLong", [](KyrOrxOutput& o) { o << ULONG_MAX; }, "18446744073709551615"},
        FormatRow{"LongLong", [](KyrOrxOutput& o) { o << LLONG_MIN; }, "-9223372036854775808"},
        FormatRow{"DoubleHalf", [](KyrOrxOutput& o) { o << 0.5; }, "0.5"},
        FormatRow{"DoubleThird", [](KyrOrxOutput& o) { o << 1.0 / 3; }, "0.333333"},
        FormatRow{"DoubleWhole", [](KyrOrxOutput& o) { o << 100000.0; }, "100000"},
        FormatRow{"DoubleMillion", [](KyrOrxOutput& o) { o << 1.0e6; }, "1e+06"},
        FormatRow{"DoubleSmall", [](KyrOrxOutput& o) { o << -2.5e-7; }, "-2.5e-07"},
        FormatRow{"Pointer", [](KyrOrxOutput& o) { o << reinterpret_cast<const void*>(0xabc123); },
                  "0xabc123"},
        FormatRow{"NullPointer", [](KyrOrxOutput& o) { o << static_cast<const void*>(nullptr); },
                  "0x0"},
        FormatRow{"Chain", [](KyrOrxOutput& o) { o << "Tag: " << 5 << ' ' << 2.25 << KyrOrxEndl; },
                  "Tag: 5 2.25\n"},
        FormatRow{"PrintfTiming", [](KyrOrxOutput& o) { o.Printf("%07.3f   ", 1.5); },
                  "001.500   "},
        FormatRow{"PrintfColumns",
                  [](KyrOrxOutput& o) { o.Printf("%-30s - %s\n", "Boolean", "done"); },
                  "Boolean                        - done\n"}),
    [](const ::testing::TestParamInfo<FormatRow>& info) { return info.param.name; });

TEST(KyrOrxOutput, PrintfLongerThanAnyBuffer_WritesTheWholeText) {
  const std::string word(1000, 'w');
  KyrOrxOutput out;
  // The result has 1005 characters, so text cut at a fixed buffer size would fail the comparison.
  out.Printf("<%s|%d>", word.c_str(), 12);
  EXPECT_EQ(out.GetText(), "<" + word + "|12>");
}

TEST(KyrOrxOutput, DumpToString_AccumulatesUntilCleared) {
  KyrOrxOutput out;
  EXPECT_TRUE(out.IsWritingToString());
  EXPECT_EQ(out.GetText(), "");
  const char* className = "KyrBody";
  out << "Class: " << className << KyrOrxEndl;
  out << "UseCount: " << 3ul << KyrOrxEndl;
  EXPECT_EQ(out.GetText(), "Class: KyrBody\nUseCount: 3\n");
  out.ClearText();
  EXPECT_EQ(out.GetText(), "");
  // Clearing drops the text but leaves the output usable, and it goes on writing to its string.
  out << 1;
  EXPECT_EQ(out.GetText(), "1");
}

// Counts the flushes that reach it.
class CountingBuffer : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  // std::ostream::flush ends up here, so the counter shows when the output flushes its target. The
  // base call keeps the usual result.
  int sync() override {
    ++syncs;
    return std::stringbuf::sync();
  }
};

TEST(KyrOrxOutput, StreamTarget_ReceivesTextAndEndlFlushesIt) {
  CountingBuffer buffer;
  std::ostream target(&buffer);
  KyrOrxOutput out(target);
  EXPECT_FALSE(out.IsWritingToString());
  out << "a" << 1;
  // Plain writes reach the target without flushing it; the line end below adds exactly one flush.
  EXPECT_EQ(buffer.syncs, 0);
  out << KyrOrxEndl;
  EXPECT_EQ(buffer.syncs, 1);
  out.Printf("%s", "b");
  EXPECT_EQ(buffer.str(), "a1\nb");
  // With a stream as target no copy of the text is kept.
  EXPECT_EQ(out.GetText(), "");
}

TEST(KyrOrxOutput, BriefMode_IsAFlagThatDoesNotSilenceTheStream) {
  KyrOrxOutput out;
  EXPECT_FALSE(out.IsBrief());
  out.SetBrief(true);
  EXPECT_TRUE(out.IsBrief());
  out << "still written";
  EXPECT_EQ(out.GetText(), "still written");
  out.SetBrief(false);
  EXPECT_FALSE(out.IsBrief());
}

class KyrOrxOutputStandard : public ::testing::Test {
 protected:
  // The redirection is static state and would otherwise carry over into later tests, including
  // after a failed check.
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

TEST_F(KyrOrxOutputStandard, Redirected_WritesEachStandardStreamToItsOwnString) {
  EXPECT_FALSE(KyrOrxOutput::GetOut().IsWritingToString());
  EXPECT_FALSE(KyrOrxOutput::GetErr().IsWritingToString());
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut() << "to out" << KyrOrxEndl;
  KyrOrxOutput::GetErr() << "to err";
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "to out\n");
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "to err");
  // Every call gives the same object, so a setting or text left through one reference is seen
  // through the next.
  EXPECT_EQ(&KyrOrxOutput::GetOut(), &KyrOrxOutput::GetOut());
  EXPECT_NE(&KyrOrxOutput::GetOut(), &KyrOrxOutput::GetErr());

  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_FALSE(KyrOrxOutput::GetOut().IsWritingToString());
  EXPECT_FALSE(KyrOrxOutput::GetErr().IsWritingToString());
}

TEST_F(KyrOrxOutputStandard, RedirectedAgain_StartsFromEmptyStrings) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut() << "first";
  // Switching back gives up the collected strings, so "first" must not show up when redirection
  // starts again.
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
}

}  // namespace
