#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "KyrString.h"
#include "KyrUnicodeString.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Behaviour both string classes share. The texts here are ASCII, where bytes and characters are
// the same units.

template <class S>
class KyrStringCommon : public ::testing::Test {};

class StringNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, KyrString> ? "Bytes" : "Unicode";
  }
};
using StringTypes = ::testing::Types<KyrString, KyrUnicodeString>;
TYPED_TEST_SUITE(KyrStringCommon, StringTypes, StringNames);

TYPED_TEST(KyrStringCommon, NullAndDefault_AreTheEmptyString) {
  const TypeParam fromNull(nullptr);
  const TypeParam byDefault;
  for (const TypeParam* s : {&fromNull, &byDefault}) {
    EXPECT_TRUE(s->IsNull());
    ASSERT_NE(s->CastToCharPtr(), nullptr);
    EXPECT_STREQ(s->CastToCharPtr(), "");
    EXPECT_EQ(s->GetLengthInChar(), 0);
    EXPECT_EQ(*s, TypeParam(""));
  }
  EXPECT_FALSE(TypeParam("x").IsNull());
}

TYPED_TEST(KyrStringCommon, Comparison_IsBytewiseWithUnsignedBytes) {
  struct Row {
    const char* a;
    const char* b;
    int order;  // sign of a compared with b
  };
  const Row rows[] = {
      {"abc", "abc", 0},    {"abc", "abd", -1},    {"ab", "abc", -1}, {"", "a", -1},
      {"B", "a", -1},       {"z", "\xC3\xA9", -1},  // bytes above 0x7F sort after ASCII
      {"\x7F", "\x80", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.a << "\" vs \"" << row.b << '"');
    const TypeParam a(row.a), b(row.b);
    EXPECT_EQ(a == b, row.order == 0);
    EXPECT_EQ(a != b, row.order != 0);
    EXPECT_EQ(a < b, row.order < 0);
    EXPECT_EQ(a > b, row.order > 0);
  }
}

TYPED_TEST(KyrStringCommon, AppendAndPlus_Concatenate) {
  TypeParam s("ab");
  EXPECT_EQ(&s.Append("cd"), &s);
  EXPECT_EQ(s, TypeParam("abcd"));
  s.Append(s);
  EXPECT_EQ(s, TypeParam("abcdabcd"));
  EXPECT_EQ(TypeParam("x") + "y" + TypeParam(), TypeParam("xy"));
  const TypeParam left("l");
  EXPECT_EQ(left + left, TypeParam("ll"));
  EXPECT_EQ(left, TypeParam("l"));
}

TYPED_TEST(KyrStringCommon, Search_AnswersFirstPositionOrMinusOne) {
  struct Row {
    const char* text;
    const char* pattern;
    int expected;
  };
  const Row rows[] = {
      {"hello world", "world", 6},
      {"hello", "xyz", -1},
      {"hello", "", 0},
      {"", "", 0},
      {"", "a", -1},
      {"ab", "abc", -1},
      {"aaab", "ab", 2},
      {"abab", "ab", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.pattern << "\" in \"" << row.text << '"');
    EXPECT_EQ(TypeParam(row.text).Search(row.pattern), row.expected);
  }
}

TYPED_TEST(KyrStringCommon, SubString_ClipsTheRangeToTheString) {
  struct Row {
    int start, length;
    const char* expected;
  };
  const Row rows[] = {
      {1, 3, "ell"}, {0, 5, "hello"}, {0, 0, ""},  {3, 10, "lo"}, {-2, 4, "he"},
      {5, 1, ""},    {2, -1, ""},     {-5, 2, ""}, {9, 2, ""},    {INT_MAX, INT_MAX, ""},
  };
  const TypeParam text("hello");
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "start " << row.start << " length " << row.length);
    EXPECT_EQ(text.SubString(row.start, row.length), TypeParam(row.expected));
  }
  EXPECT_EQ(text.SubString(1, INT_MAX), TypeParam("ello"));
}

TYPED_TEST(KyrStringCommon, BuildFromNum_WritesPrintfText) {
  struct IntRow {
    int value;
    const char* expected;
  };
  for (const IntRow& row : {IntRow{0, "0"}, IntRow{-42, "-42"}, IntRow{INT_MIN, "-2147483648"},
                            IntRow{INT_MAX, "2147483647"}}) {
    TypeParam s("previous text");
    EXPECT_EQ(&s.BuildFromNum(row.value), &s);
    EXPECT_STREQ(s.CastToCharPtr(), row.expected);
  }
  struct DoubleRow {
    double value;
    const char* expected;
  };
  for (const DoubleRow& row :
       {DoubleRow{0.5, "0.5"}, DoubleRow{1.0 / 3.0, "0.333333"}, DoubleRow{1e20, "1e+20"},
        DoubleRow{-0.0, "-0"}, DoubleRow{123456789.0, "1.23457e+08"}, DoubleRow{100000.0, "100000"},
        DoubleRow{1e-5, "1e-05"}}) {
    TypeParam s;
    s.BuildFromNum(row.value);
    EXPECT_STREQ(s.CastToCharPtr(), row.expected);
  }
}

TYPED_TEST(KyrStringCommon, Hash_LetsEqualStringsKeyOneEntry) {
  std::unordered_map<TypeParam, int> counts;
  TypeParam built("face");
  built.Append("1");
  ++counts[TypeParam("face1")];
  ++counts[built];
  ++counts[TypeParam("face").SubString(0, 4) + TypeParam().BuildFromNum(1)];
  ++counts[TypeParam("face2")];
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[TypeParam("face1")], 3);
  EXPECT_EQ(std::hash<TypeParam>{}(built), std::hash<TypeParam>{}(TypeParam("face1")));
}

// ---------------------------------------------------------------------------------------------
// UTF-8 text: KyrString counts bytes, KyrUnicodeString counts characters.

const char* const kHello = "h\xC3\xA9llo w\xC3\xB6rld";  // "héllo wörld"

TEST(KyrStringUnits, Length_CountsBytesOrCharacters) {
  struct Row {
    const char* name;
    const char* text;
    int bytes, chars;
  };
  const Row rows[] = {
      {"two-byte letters", kHello, 13, 11},
      {"three-byte ideographs", "\xE6\x97\xA5\xE6\x9C\xAC", 6, 2},
      {"four-byte emoji", "a\xF0\x9F\x98\x80z", 6, 3},
      // Malformed text: each byte belongs to exactly one character.
      {"stray continuation byte", "\xA9z", 2, 2},
      {"truncated sequence", "\xE6\x97x", 3, 2},
      {"lead byte at the end", "a\xC3", 2, 2},
      {"bytes that start nothing", "\xFF\xFE", 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrString(row.text).GetLengthInChar(), row.bytes);
    EXPECT_EQ(KyrUnicodeString(row.text).GetLengthInChar(), row.chars);
    EXPECT_EQ(KyrUnicodeString(row.text).GetLengthInByte(), row.bytes);
  }
}

TEST(KyrStringUnits, Search_CountsBytesOrCharacters) {
  struct Row {
    const char* name;
    const char* text;
    const char* pattern;
    int bytePos, charPos;
  };
  const Row rows[] = {
      {"after two-byte letters", kHello, "w\xC3\xB6", 7, 6},
      {"a two-byte letter", kHello, "\xC3\xB6", 8, 7},
      {"ASCII after ideographs", "\xE6\x97\xA5\xE6\x9C\xACxy", "y", 7, 3},
      // A pattern that is part of a character is not a match in characters.
      {"lead byte only", "\xC3\xA9", "\xC3", 0, -1},
      {"continuation byte only", "\xC3\xA9", "\xA9", 1, -1},
      {"later whole match", "\xC3\xA9\xC3", "\xC3", 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrString(row.text).Search(row.pattern), row.bytePos);
    EXPECT_EQ(KyrUnicodeString(row.text).Search(row.pattern), row.charPos);
  }
}

TEST(KyrStringUnits, SubString_CountsBytesOrCharacters) {
  struct Row {
    const char* text;
    int start, length;
    const char* bytes;
    const char* chars;
  };
  const Row rows[] = {
      {kHello, 1, 2, "\xC3\xA9", "\xC3\xA9l"},
      {kHello, 7, 3, "w\xC3\xB6", "\xC3\xB6rl"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 1, 5, "\x97\xA5\xE6\x9C\xAC", "\xE6\x9C\xAC"},
      {"\xA9z\xC3", 2, 1, "\xC3", "\xC3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "start " << row.start << " length " << row.length);
    EXPECT_STREQ(KyrString(row.text).SubString(row.start, row.length).CastToCharPtr(), row.bytes);
    EXPECT_STREQ(KyrUnicodeString(row.text).SubString(row.start, row.length).CastToCharPtr(),
                 row.chars);
  }
}

TEST(KyrUnicodeString, SubStringsAtEveryPosition_RebuildTheText) {
  const KyrUnicodeString text("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xA9z");
  const int length = text.GetLengthInChar();
  ASSERT_EQ(length, 6);
  for (int cut = 0; cut <= length; ++cut) {
    SCOPED_TRACE(cut);
    const KyrUnicodeString head = text.SubString(0, cut);
    const KyrUnicodeString tail = text.SubString(cut, length - cut);
    EXPECT_EQ(head.GetLengthInChar(), cut);
    EXPECT_EQ(head + tail, text);
    if (cut < length) {
      EXPECT_EQ(text.Search(tail), cut);
    }
  }
}

TEST(KyrUnicodeString, ConvertToChar_KeepsTheUtf8Bytes) {
  const KyrUnicodeString text(kHello);
  const KyrString bytes = text.ConvertToChar();
  EXPECT_EQ(bytes, KyrString(kHello));
  EXPECT_EQ(bytes.GetLengthInChar(), 13);
  EXPECT_EQ(KyrUnicodeString(bytes), text);
  EXPECT_TRUE(KyrUnicodeString().ConvertToChar().IsNull());
}

TEST(KyrUnicodeString, Order_FollowsCodePoints) {
  // U+007A < U+00E9 < U+65E5 < U+1F600.
  const KyrUnicodeString ordered[] = {"z", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"};
  for (int i = 0; i + 1 < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(ordered[i], ordered[i + 1]);
  }
}

TEST(KyrString, EmbeddedNullInView_EndsTheString) {
  const KyrString s(std::string_view("ab\0cd", 5));
  EXPECT_EQ(s.GetLengthInChar(), 2);
  EXPECT_EQ(s, KyrString("ab"));
}

}  // namespace
