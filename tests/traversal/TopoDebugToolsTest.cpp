// Removal of the deletion and keep items of a journal, nested journals included.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "TopoDebugTools.h"

namespace {

TEST(TopoDebugTools, RemoveDeleteAndKeepItems_OthersStayInOrder) {
  KyrGeoFactory factory;
  KyrListPtrKyrIOrxObject objects;
  for (int i = 0; i < 3; ++i)
    objects.Append(factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  KyrListPtrKyrIOrxObject first;
  first.Append(objects[1]);
  KyrListPtrKyrIOrxObject second;
  second.Append(objects[2]);
  KyrOrxJournalList journal;
  journal.ReportDeletion(first);
  journal.ReportUnspecModify(first, second);
  journal.ReportKeeping(objects[3]);
  auto* nested = new KyrOrxJournalList();
  nested->ReportKeeping(objects[2]);
  nested->ReportCreation(first, objects[3]);
  nested->ReportDeletion(second);
  journal.InsertJournal(nested);
  journal.ReportCreation(second, objects[1]);

  TopoDebugTools::RemoveDeleteAndKeepItems(&journal);

  std::vector<int> types;
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) types.push_back(e->GetType());
  EXPECT_EQ(types, (std::vector<int>{23, KyrOrxJournal::List, 21}));
  ASSERT_EQ(nested->GetNumberOfChildren(), 1);
  EXPECT_EQ(nested->Next()->GetType(), 21);

  KyrOrxnullHooks::Reset();
  TopoDebugTools::RemoveDeleteAndKeepItems(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}


// Padding with zeros: to n digits, never cutting a longer value, the zeros of a negative value
// before its sign.
TEST(TopoDebugTools, ConvertToStringNCharacters_PadsToNDigits) {
  const struct {
    int value, n;
    const char* expected;
  } rows[] = {{5, 3, "005"}, {1234, 3, "1234"}, {0, 1, "0"}, {0, 3, "000"},
              {42, 0, "42"},  {-5, 3, "00-5"},  {100, 3, "100"}};
  for (const auto& row : rows)
    EXPECT_STREQ(TopoDebugTools::ConvertToStringNCharacters(row.value, row.n).CastToCharPtr(),
                 row.expected)
        << row.value << " on " << row.n;
}

// Fields between separators: empty ones in the middle count, a final separator adds none; the
// field search reads each field's beginning and hands back the rest of the first that matches.
TEST(TopoDebugTools, Fields_SplitMergeAndSearch) {
  const struct {
    const char* text;
    std::vector<const char*> fields;
  } splits[] = {{"a;;b;", {"a", "", "b"}}, {"", {}}, {";", {""}}, {"one", {"one"}}};
  for (const auto& row : splits) {
    KyrListValKyrUnicodeString fields;
    TopoDebugTools::SplitString(row.text, ';', fields);
    ASSERT_EQ(fields.Size(), static_cast<int>(row.fields.size())) << row.text;
    for (int i = 1; i <= fields.Size(); ++i)
      EXPECT_STREQ(fields[i].CastToCharPtr(), row.fields[i - 1]) << row.text << " " << i;
  }
  KyrListValKyrUnicodeString parts;
  TopoDebugTools::SplitString("a;;b", ';', parts);
  EXPECT_STREQ(TopoDebugTools::MergeStrings(parts, ',').CastToCharPtr(), "a,,b");

  const struct {
    const char* text;
    const char* name;
    bool found;
    const char* value;
  } searches[] = {{"A=1;B=2", "B=", true, "2"},   {"A=1;B=2", "A=", true, "1"},
                  {"A=1;B=2", "C=", false, ""},   {"", "B=", false, ""},
                  {"BB=3;B=2", "B=", true, "2"},  {"TRUE,x", "TRUE", true, ""}};
  for (const auto& row : searches) {
    KyrUnicodeString value;
    const char separator = std::string(row.text).find(',') != std::string::npos ? ',' : ';';
    EXPECT_EQ(TopoDebugTools::StringContainsField(row.text, row.name, &value, separator), row.found)
        << row.text << " " << row.name;
    EXPECT_STREQ(value.CastToCharPtr(), row.value) << row.text << " " << row.name;
  }
  int position = 2;
  EXPECT_STREQ(TopoDebugTools::StringGetNextField("a;bc;d", position, ';').CastToCharPtr(), "bc");
  EXPECT_EQ(position, 5);
  KyrUnicodeString rest;
  EXPECT_TRUE(TopoDebugTools::StringContainsPrefix("prefix-rest", "prefix-", &rest));
  EXPECT_STREQ(rest.CastToCharPtr(), "rest");
  EXPECT_FALSE(TopoDebugTools::StringContainsPrefix("pre", "prefix", nullptr));
}

TEST(TopoDebugTools, IntegerGetEnv_ZeroWhenUnset) {
  ::unsetenv("TopoDebugToolsTest_Value");
  EXPECT_EQ(TopoDebugTools::IntegerGetEnv("TopoDebugToolsTest_Value"), 0);
  ::setenv("TopoDebugToolsTest_Value", "17", 1);
  EXPECT_EQ(TopoDebugTools::IntegerGetEnv("TopoDebugToolsTest_Value"), 17);
  ::unsetenv("TopoDebugToolsTest_Value");
}

TEST(TopoDebugTools, SafeIsAAndTag_NullSafe) {
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  EXPECT_STREQ(TopoDebugTools::SafeIsA(point), point->IsA());
  EXPECT_STRNE(TopoDebugTools::SafeIsA(point), "NULL");
  EXPECT_STREQ(TopoDebugTools::SafeIsA(static_cast<const KyrOrxObject*>(nullptr)), "NULL");
  EXPECT_EQ(TopoDebugTools::SafeGetPersistentTag(point), point->GetPersistentTag());
  EXPECT_EQ(TopoDebugTools::SafeGetPersistentTag(nullptr), 0);
}

}  // namespace
