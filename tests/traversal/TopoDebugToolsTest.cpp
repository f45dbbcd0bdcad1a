// The debug tools of the topology: journals, texts, model files, curve blocks, cells, colours
// and the call stack.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectsLoad.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

// Checks the removal of deletions and keepings at both levels of a nested journal, while
// modifications and creations stay in place.
TEST(TopoDebugTools, RemoveDeleteAndKeepItems_OthersStayInOrder) {
  KyrGeoFactory factory;
  KyrListPtrKyrIOrxObject objects;
  for (int i = 0; i < 3; ++i)
    objects.Append(factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  KyrListPtrKyrIOrxObject first;
  // The list is numbered from 1, so the three points are objects[1] to objects[3].
  first.Append(objects[1]);
  KyrListPtrKyrIOrxObject second;
  second.Append(objects[2]);
  KyrOrxJournalList journal;
  journal.ReportDeletion(first);
  journal.ReportUnspecModify(first, second);
  journal.ReportKeeping(objects[3]);
  // Handed over to the outer journal by InsertJournal; the test does not delete it and keeps the
  // pointer to look inside afterwards.
  auto* nested = new KyrOrxJournalList();
  nested->ReportKeeping(objects[2]);
  nested->ReportCreation(first, objects[3]);
  nested->ReportDeletion(second);
  journal.InsertJournal(nested);
  journal.ReportCreation(second, objects[1]);

  TopoDebugTools::RemoveDeleteAndKeepItems(&journal);

  std::vector<int> types;
  // Next without argument gives the first entry and Next(e) the one after e; null ends the walk.
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) types.push_back(e->GetType());
  // Five entries become three: the deletion and the keeping go, leaving the modification (23), the
  // nested journal and the creation (21).
  EXPECT_EQ(types, (std::vector<int>{23, KyrOrxJournal::List, 21}));
  // The nested journal is treated too: of its keeping, creation and deletion just the creation
  // remains.
  ASSERT_EQ(nested->GetNumberOfChildren(), 1);
  EXPECT_EQ(nested->Next()->GetType(), 21);

  KyrOrxnullHooks::Reset();
  // A null journal is reported once and otherwise ignored.
  TopoDebugTools::RemoveDeleteAndKeepItems(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Padding with zeros: to n digits, never cutting a longer value, the zeros of a negative value
// before its sign.
TEST(TopoDebugTools, ConvertToStringNCharacters_PadsToNDigits) {
  // The width counts digits and not the sign: -5 on 3 gets two zeros and becomes the four
  // characters "00-5", while -1 on 1 gets none.
  const struct {
    int value, n;
    const char* expected;
  } rows[] = {
      {5, 3, "005"}, {1234, 3, "1234"}, {0, 1, "0"},     {0, 3, "000"},
      {42, 0, "42"}, {-5, 3, "00-5"},   {100, 3, "100"}, {7, 25, "0000000000000000000000007"},
      {-1, 1, "-1"}};
  for (const auto& row : rows)
    EXPECT_STREQ(TopoDebugTools::ConvertToStringNCharacters(row.value, row.n).CastToCharPtr(),
                 row.expected)
        << row.value << " on " << row.n;
}

// Fields between separators: empty ones in the middle count, a final separator adds none; the
// field search reads each field's beginning and hands back the rest of the first that matches.
TEST(TopoDebugTools, Fields_SplitMergeAndSearch) {
  // A separator closes a field, so ";" holds one empty field, while the empty text holds none at
  // all.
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
  // Merging writes the empty middle field as well, so splitting and merging keep the number of
  // fields.
  EXPECT_STREQ(TopoDebugTools::MergeStrings(parts, ',').CastToCharPtr(), "a,,b");

  // The value is what follows the name in the matching field. In "BB=3;B=2" the name "B=" fits
  // only at the start of the second field, giving "2", and "TRUE" fills its field entirely,
  // leaving an empty value.
  const struct {
    const char* text;
    const char* name;
    bool found;
    const char* value;
  } searches[] = {{"A=1;B=2", "B=", true, "2"},  {"A=1;B=2", "A=", true, "1"},
                  {"A=1;B=2", "C=", false, ""},  {"", "B=", false, ""},
                  {"BB=3;B=2", "B=", true, "2"}, {"TRUE,x", "TRUE", true, ""}};
  for (const auto& row : searches) {
    KyrUnicodeString value;
    // The separator is taken from the row's own text: a comma if there is one, else a semicolon.
    const char separator = std::string(row.text).find(',') != std::string::npos ? ',' : ';';
    EXPECT_EQ(TopoDebugTools::StringContainsField(row.text, row.name, &value, separator), row.found)
        << row.text << " " << row.name;
    EXPECT_STREQ(value.CastToCharPtr(), row.value) << row.text << " " << row.name;
  }
  // The position is a zero-based index that the call moves on: from 2 it reads "bc" up to the
  // separator at 4 and leaves 5, the start of "d".
  int position = 2;
  EXPECT_STREQ(TopoDebugTools::StringGetNextField("a;bc;d", position, ';').CastToCharPtr(), "bc");
  EXPECT_EQ(position, 5);
  KyrUnicodeString rest;
  EXPECT_TRUE(TopoDebugTools::StringContainsPrefix("prefix-rest", "prefix-", &rest));
  EXPECT_STREQ(rest.CastToCharPtr(), "rest");
  // A text shorter than the prefix does not match, and the rest may be null when it is not wanted.
  EXPECT_FALSE(TopoDebugTools::StringContainsPrefix("pre", "prefix", nullptr));
}

TEST(TopoDebugTools, IntegerGetEnv_ZeroWhenUnset) {
  ::unsetenv("TopoDebugToolsTest_Value");
  EXPECT_EQ(TopoDebugTools::IntegerGetEnv("TopoDebugToolsTest_Value"), 0);
  ::setenv("TopoDebugToolsTest_Value", "17", 1);
  // The new value is seen at once, without KyrReadOnceHooks::ForgetAll, so this function does not
  // keep the 0 it answered before.
  EXPECT_EQ(TopoDebugTools::IntegerGetEnv("TopoDebugToolsTest_Value"), 17);
  ::unsetenv("TopoDebugToolsTest_Value");
}

TEST(TopoDebugTools, SafeIsAAndTag_NullSafe) {
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  EXPECT_STREQ(TopoDebugTools::SafeIsA(point), point->IsA());
  EXPECT_STRNE(TopoDebugTools::SafeIsA(point), "NULL");
  // The cast picks the overload, since a bare null would not say which pointer type is meant.
  EXPECT_STREQ(TopoDebugTools::SafeIsA(static_cast<const KyrOrxObject*>(nullptr)), "NULL");
  EXPECT_EQ(TopoDebugTools::SafeGetPersistentTag(point), point->GetPersistentTag());
  EXPECT_EQ(TopoDebugTools::SafeGetPersistentTag(nullptr), 0);
}

}  // namespace

// Journals, files, curve blocks and cells of the debug tools.
namespace {

// A factory with a closed cube, its points tagged as the journals below name them.
class TopoDebugToolsModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both records are emptied before the model is built, so the later checks on owed members and
    // null reports concern this test alone.
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    // Point i lies at (i, 0, 0), and the journals of the rows refer to the points by this index.
    for (int i = 0; i < 4; ++i)
      points_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0)));
  }
  void TearDown() override {
    // The name stays empty unless a test asked for the directory, and then there is nothing to
    // remove.
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }
  KyrIOrxObject* Point(int i) const { return points_[static_cast<size_t>(i)]->GetInterface(); }
  // The tag belongs to the implementation, so it is read through GetImpl.
  static unsigned Tag(const KyrIOrxObject* object) {
    return static_cast<unsigned>(object->GetImpl()->GetTag());
  }
  // Gives null if the interface of the topology is not a cell.
  KyrCell* Cell(KyrVqTopology* topology) const {
    return dynamic_cast<KyrCell*>(topology->GetInterface());
  }
  // A fresh temporary directory, removed at the end of the test.
  const std::string& Directory() {
    // Made on the first request and remembered, so later calls in the same test name the same
    // directory.
    if (directory_.empty()) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "TopoDebugToolsXXXXXX").string();
      // mkdtemp replaces the final X characters in the string it is given, so the pattern has to
      // be writable. A failure leaves the name empty, which the model file test checks before it
      // writes.
      directory_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    return directory_;
  }

  KyrGeoFactory factory_;
  // Takes factory_, so it has to be declared after it.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrCartesianPoint*> points_;
  std::string directory_;
};

struct JrefRow {
  const char* name;
  int type;
  // Indexes of the fixture's points: firsts are the inputs of the item, lasts its outputs.
  std::vector<int> firsts, lasts;
  int info;              // -1 for none
  const char* expected;  // with %0 .. %3 for the tags of the points
  // How many reports the dump must raise: 1 for a type without word, 0 for the others.
  int nullReports;
};

void PrintTo(const JrefRow& row, std::ostream* os) { *os << row.name; }

class TopoDebugToolsJref : public TopoDebugToolsModel,
                           public ::testing::WithParamInterface<JrefRow> {};

// One line per item: the word, the outputs, " <" and the inputs when there are some, " Info "
// and the number when the item has one; a type without word is reported and has none.
TEST_P(TopoDebugToolsJref, DumpInJREFStyle_OneLinePerItem) {
  const JrefRow& row = GetParam();
  KyrListPtrKyrIOrxObject firsts, lasts;
  for (int i : row.firsts) firsts.Append(Point(i));
  for (int i : row.lasts) lasts.Append(Point(i));
  KyrOrxJournalList journal;
  auto* info = row.info >= 0 ? new KyrOrxJournalInfo(row.info) : nullptr;
  journal.Report(row.type, firsts, lasts, info);
  // Drops the test's own reference right after reporting; the dump still prints the number, so the
  // journal has to hold one of its own.
  if (info) info->Release();
  std::string expected = row.expected;
  for (int i = 0; i < 4; ++i) {
    const std::string key = "%" + std::to_string(i);
    // Tags are known only at run time, so the placeholders are filled in here. The search is
    // repeated because a row such as NoCopy holds %0 twice, and it ends because a tag brings no
    // new percent sign.
    for (size_t at; (at = expected.find(key)) != std::string::npos;)
      expected.replace(at, key.size(), std::to_string(Tag(Point(i))));
  }
  KyrOrxOutput out;
  TopoDebugTools::DumpInJREFStyle(&journal, out);
  EXPECT_EQ(out.GetText(), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

// Outputs come before inputs: the creation from points 0 and 1 to point 2 reads "Creation %2 < %0
// %1". The unknown type keeps the blank where the word would stand.
INSTANTIATE_TEST_SUITE_P(
    Items, TopoDebugToolsJref,
    ::testing::Values(
        JrefRow{"Creation", 21, {0, 1}, {2}, -1, "Creation %2 < %0 %1\n", 0},
        JrefRow{"ModificationWithInfo", 23, {0}, {1, 2}, 7, "Modification %1 %2 < %0 Info 7\n", 0},
        JrefRow{"Deletion", 26, {3}, {}, -1, "Deletion < %3\n", 0},
        JrefRow{"KeepWithoutInputs", 27, {}, {1}, -1, "Keep %1\n", 0},
        JrefRow{"Copy", 40, {0}, {1}, -1, "Copy %1 < %0\n", 0},
        JrefRow{"NoCopy", 41, {0}, {0}, -1, "NoCopy %0 < %0\n", 0},
        JrefRow{"UnknownType", 99, {0}, {1}, -1, " %1 < %0\n", 1}),
    [](const ::testing::TestParamInfo<JrefRow>& info) { return std::string(info.param.name); });

// The copies are flattened and dumped; the journal given keeps its nested journal, inactive
// items are left out, and a null journal writes nothing.
TEST_F(TopoDebugToolsModel, DuplicateTassAndDump_CopiesFlattenedOriginalUntouched) {
  KyrListPtrKyrIOrxObject first, second;
  first.Append(Point(0));
  second.Append(Point(1));
  KyrOrxJournalList journal;
  journal.ReportCreation(first, Point(1));
  auto* nested = new KyrOrxJournalList();
  nested->ReportDeletion(second);
  // The keeping is switched off, so the expected dump has two lines although the journals hold
  // three items.
  nested->ReportKeeping(Point(2))->SetActiveMode(0);
  journal.InsertJournal(nested);

  KyrOrxOutput jref;
  TopoDebugTools::DuplicateTassAndDumpJournal_jref(&journal, jref);
  EXPECT_EQ(jref.GetText(), "Creation " + std::to_string(Tag(Point(1))) + " < " +
                                std::to_string(Tag(Point(0))) + "\nDeletion < " +
                                std::to_string(Tag(Point(1))) + "\n");
  // The two children are the creation and the nested journal; flattening the given journal itself
  // would have changed this.
  EXPECT_EQ(journal.GetNumberOfChildren(), 2) << "the journal given stays as it was";
  EXPECT_FALSE(journal.IsTassed());

  KyrOrxOutput own, reference;
  TopoDebugTools::DuplicateTassAndDumpJournal(&journal, own);
  // The reference text is made by the same steps by hand: duplicate, flatten, dump. The duplicate
  // belongs to the test.
  std::unique_ptr<KyrOrxJournalList> flat(journal.Duplicate());
  flat->Tass();
  flat->Dump(reference);
  EXPECT_EQ(own.GetText(), reference.GetText());

  KyrOrxOutput none;
  // The three calls share one output, so the empty text at the end speaks for them all.
  TopoDebugTools::DuplicateTassAndDumpJournal(nullptr, none);
  TopoDebugTools::DuplicateTassAndDumpJournal_jref(nullptr, none);
  TopoDebugTools::DumpInJREFStyle(nullptr, none);
  EXPECT_EQ(none.GetText(), "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A journal written through topological data reads back with the same items on the same cells;
// a null journal or factory is reported and writes nothing.
TEST_F(TopoDebugToolsModel, StreamJournal_RoundTrip) {
  // Cube faces are used because they already live in factory_, where the reading finds them again.
  KyrListPtrKyrIOrxObject faces, edges;
  faces.Append(solid_.faces[0]->GetInterface());
  edges.Append(solid_.faces[1]->GetInterface());
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  // The journal has to hold its own reference to the configuration from here on, as it is still
  // written to the stream below.
  configuration->Release();
  journal.ReportUnspecModify(faces, edges);
  journal.ReportDeletion(edges);

  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  TopoDebugTools::StreamJournal(out, &journal, &factory_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Each refused call raises one report. They come after the good journal in the same stream, so a
  // stray byte from them would show in the count of bytes left to read.
  TopoDebugTools::StreamJournal(out, nullptr, &factory_);
  TopoDebugTools::StreamJournal(out, &journal, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  // Read into the same factory, so the items refer to the very faces that were written and can be
  // compared by pointer.
  std::unique_ptr<KyrOrxJournalList> read(TopoDebugTools::UnStreamJournal(in, &factory_));
  ASSERT_NE(read, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  read->CollectItems(items);
  ASSERT_EQ(items.size(), 2u);
  // The items keep their order: the modification first, then the deletion of the same face.
  EXPECT_EQ(items[0]->GetType(), 23);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], faces[1]);
  EXPECT_EQ(items[0]->GetLastObjs()[1], edges[1]);
  EXPECT_TRUE(read->IsDeleted(edges[1]));
  EXPECT_NE(read->GetConfiguration(), nullptr);
  // The reader must use up exactly what the writer produced.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  // Without a factory there is nothing to find the objects in: null comes back and the report
  // count goes from 2 to 3.
  EXPECT_EQ(TopoDebugTools::UnStreamJournal(in, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Journals of different item counts do not map, and the verdict is followed by both journals and
// the mapping table; so it is with the fast-run traces on too (the switch is read once per
// process, so in a process of its own).
TEST_F(TopoDebugToolsModel, SimpleJournalMapping_DifferentCountsFailWithTheThreeDumps) {
  KyrListPtrKyrIOrxObject faces, edges;
  faces.Append(solid_.faces[0]->GetInterface());
  edges.Append(solid_.faces[1]->GetInterface());
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList result(configuration);
  // Both journals share one configuration, so the difference under test is the number of items,
  // two against one.
  KyrOrxJournalList reference(configuration);
  configuration->Release();
  result.ReportUnspecModify(faces, edges);
  result.ReportDeletion(edges);
  reference.ReportUnspecModify(faces, edges);
  KyrOrxHashTableWithAssoc table;
  // The child process answers through its exit code: the number of expected lines it did not find,
  // or 10 if the journals were wrongly mapped, so 0 means that they failed to map and that the
  // verdict and three headings were written.
  EXPECT_EXIT(
      {
        ::setenv("FastRun_Topo_Traces", "TRUE", 1);
        KyrOrxOutput::RedirectStandardToStrings(true);
        const bool mapped = TopoDebugTools::SimpleJournalMapping(&table, &result, &reference);
        const std::string text = KyrOrxOutput::GetOut().GetText();
        KyrOrxOutput::RedirectStandardToStrings(false);
        int missing = 0;
        for (const char* line : {"*** TopoDebugTools::SimpleJournalMapping *** >>KO<<",
                                 "RESULT JOURNAL follows", "REFERENCE JOURNAL follows",
                                 "BodiesMapping table follows"})
          if (text.find(line) == std::string::npos) ++missing;
        std::exit(mapped ? 10 : missing);
      },
      ::testing::ExitedWithCode(0), "");
  // Run in the parent process, which the environment change and the redirection in the child do
  // not reach.
  EXPECT_FALSE(TopoDebugTools::SimpleJournalMapping(&table, &result, &reference));
}

// Journal mapping rows. Objects: 0 to 5 the faces of the fixture's cube, 10 to 15 the faces of a
// second cube, 20 to 23 the fixture's points; the bodies mapping sends faces 0 and 1 to faces 10
// and 11, and point 20 to point 21 (a point is no cell, so its association is not used).
struct MappingItem {
  int type;
  std::vector<int> firsts, lasts;
  // A negative value makes Fill report the item without information, so 0 would count as real
  // information.
  int info = -1;  // none
};

// Two journals to compare and the verdict expected for them.
struct MappingRow {
  const char* name;
  std::vector<MappingItem> result, reference;
  bool mapped;
};

void PrintTo(const MappingRow& row, std::ostream* os) { *os << row.name; }

class TopoDebugToolsMapping : public TopoDebugToolsModel,
                              public ::testing::WithParamInterface<MappingRow> {
 protected:
  // Turns a row's index into an object: 20 and above are points, 10 to 15 faces of the second
  // cube, 0 to 5 faces of the first. For example, 12 gives face 2 of the second cube.
  KyrIOrxObject* Object(int i) {
    if (i >= 20) return Point(i - 20);
    const KyrTestBrep::Solid& solid = i >= 10 ? other_ : solid_;
    return solid.faces[static_cast<size_t>(i % 10)]->GetInterface();
  }
  void Fill(KyrOrxJournalList& journal, const std::vector<MappingItem>& items) {
    for (const MappingItem& item : items) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      for (int i : item.firsts) firsts.Append(Object(i));
      for (int i : item.lasts) lasts.Append(Object(i));
      auto* info = item.info >= 0 ? new KyrOrxJournalInfo(item.info) : nullptr;
      journal.Report(item.type, firsts, lasts, info);
      // The journal keeps its own reference, so the one from new is given back here.
      if (info) info->Release();
    }
  }

  // A second cube in the same factory. It has to be declared before other_, whose initializer
  // builds the cube with it.
  KyrTestBrep otherBrep_{factory_};
  KyrTestBrep::Solid other_ = otherBrep_.MakeClosedCube();
};

// Each result item finds its own reference item in any order; the verdict is written whatever
// the fast-run traces say.
TEST_P(TopoDebugToolsMapping, SimpleJournalMapping_MatchesEachItemOnceInAnyOrder) {
  const MappingRow& row = GetParam();
  KyrOrxHashTableWithAssoc table;
  // Associations go from an object of the result to its counterpart in the reference, so the
  // second cube's faces belong in the reference lists.
  table.Insert(Object(0), Object(10));
  table.Insert(Object(1), Object(11));
  table.Insert(Object(20), Object(21));
  KyrOrxJournalList result, reference;
  Fill(result, row.result);
  Fill(reference, row.reference);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The redirected output may still hold text from an earlier test, which would spoil the exact
  // comparison below.
  KyrOrxOutput::GetOut().ClearText();
  const bool mapped = TopoDebugTools::SimpleJournalMapping(&table, &result, &reference);
  // Read while the redirection is still on and before any expectation can leave the test.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(mapped, row.mapped);
  if (row.mapped) {
    // A match writes the verdict and nothing else, hence full equality.
    EXPECT_EQ(text, "\n*** TopoDebugTools::SimpleJournalMapping *** <<OK>>\n\n");
  } else {
    // A failure writes more after the verdict, so just the beginning is compared: rfind with
    // position 0 answers 0 when the text starts with it.
    EXPECT_EQ(text.rfind("\n*** TopoDebugTools::SimpleJournalMapping *** >>KO<<\n", 0), 0u)
        << text;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Objects without association stand for themselves: {0, 2} becomes {10, 2} and matches {2, 10},
// whereas 2 does not match 12. In ReferenceItemServesOnce both result items fit the first
// reference item, but once it is taken the second finds only the deletion of face 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, TopoDebugToolsMapping,
    ::testing::Values(
        MappingRow{"OutOfOrder", {{23, {2}, {3}}, {26, {4}, {}}}, {{26, {4}, {}}, {23, {2}, {3}}},
                   true},
        MappingRow{"CellsThroughTheMapping", {{23, {0}, {1}}}, {{23, {10}, {11}}}, true},
        MappingRow{"ObjectsInAnyOrderInTheList", {{23, {0, 2}, {3}}}, {{23, {2, 10}, {3}}}, true},
        MappingRow{"EqualInformation", {{23, {2}, {3}, 7}}, {{23, {2}, {3}, 7}}, true},
        MappingRow{"OtherType", {{23, {2}, {3}}}, {{24, {2}, {3}}}, false},
        MappingRow{"OtherInformation", {{23, {2}, {3}, 7}}, {{23, {2}, {3}, 8}}, false},
        MappingRow{"InformationOnOneSide", {{23, {2}, {3}, 7}}, {{23, {2}, {3}}}, false},
        MappingRow{"ReferenceItemServesOnce", {{26, {2}, {}}, {26, {2}, {}}},
                   {{26, {2}, {}}, {26, {3}, {}}}, false},
        MappingRow{"ListsOfOtherLengths", {{23, {2}, {3}}}, {{23, {2, 4}, {3}}}, false},
        MappingRow{"CellWithoutAssociation", {{23, {2}, {3}}}, {{23, {12}, {3}}}, false},
        MappingRow{"PointIsNotMapped", {{23, {20}, {3}}}, {{23, {21}, {3}}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Model files: refused without object, without path or with a null object (nothing written);
// a saved body loads back from the file; a file that cannot be made is a failure.
TEST_F(TopoDebugToolsModel, SaveObjToNOrx_WritesAModelFileThatLoadsBack) {
  const std::string file = Directory() + "/saved.NOrx";
  ASSERT_FALSE(Directory().empty());
  KyrListPtrKyrOrxObject none;
  // An empty list, a null object and a null path must all give this same code.
  EXPECT_EQ(TopoDebugTools::SaveObjToNOrx(none, file.c_str()), 0x80070057L);
  EXPECT_EQ(TopoDebugTools::SaveObjToNOrx(static_cast<KyrOrxObject*>(nullptr), file.c_str()),
            0x80070057L);
  EXPECT_EQ(TopoDebugTools::SaveObjToNOrx(brep_.Body(), static_cast<const char*>(nullptr)),
            0x80070057L);
  // The refusals must come before the file is opened, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_EQ(TopoDebugTools::SaveObjToNOrx(brep_.Body(), KyrUnicodeString(file.c_str())), 0L);
  ASSERT_TRUE(std::filesystem::exists(file));
  // A separate factory, so the loaded body has to come from the file and cannot be found among the
  // existing objects.
  KyrGeoFactory target;
  KyrOrxMemoryStream memory;
  const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(file.c_str());
  KyrOrxMemoryStream loaded(bytes.data(), bytes.size());
  KyrListPtrKyrIOrxObject roots;
  ASSERT_EQ(KyrIOrxObjectsLoad::Load(loaded, target, roots), KyrIOrxObjectsLoad::kLoaded);
  // One object was saved, so one root must come back; its type is then tested.
  ASSERT_EQ(roots.Size(), 1);
  EXPECT_TRUE(roots[1]->IsImplementationOfType(0x8000004u));

  // The parent directories do not exist, so the file cannot be created; the code differs from the
  // one for bad arguments.
  const std::string missing = Directory() + "/no/such/dir/saved.NOrx";
  EXPECT_EQ(TopoDebugTools::SaveObjToNOrx(brep_.Body(), missing.c_str()), 0x80004005L);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The one body of a factory block comes back; an object that is not a body is reported and
// answers null.
TEST_F(TopoDebugToolsModel, ReadBody_TheBodyOfABlock) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // Writes two blocks, one with the body and one with a point, so the same stream serves the good
  // reading and the refused one.
  for (KyrIOrxObject* object : {static_cast<KyrIOrxObject*>(brep_.BodyItf()), Point(0)}) {
    KyrListPtrKyrIOrxObject one;
    one.Append(object);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 1);
    out.GetImpl()->WriteListOfLinkedObjects(one, "", 0);
    out.GetImpl()->CloseFactoryForWrite();
  }
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  // ReadBody works inside an open factory block, so the test opens the block before the call and
  // closes it afterwards.
  in.GetImpl()->OpenFactoryForRead(&target, 1);
  KyrBody* body = TopoDebugTools::ReadBody(in);
  in.GetImpl()->CloseFactoryForRead();
  ASSERT_NE(body, nullptr);
  // The body must be a new one in the target factory, not the one it was written from.
  EXPECT_EQ(body->GetBoundImplementation()->GetFactory(), &target);
  EXPECT_EQ(body->GetNbDomains(), brep_.BodyItf()->GetNbDomains());
  in.GetImpl()->OpenFactoryForRead(&target, 1);
  // The second block holds the point: null comes back, with a single report for the whole test.
  EXPECT_EQ(TopoDebugTools::ReadBody(in), nullptr);
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A curve block reads back what was written: curves found by tag, limits and orientations, an
// absent array staying absent.
TEST_F(TopoDebugToolsModel, CurveBlock_RoundTripWithAbsentArrays) {
  KyrCurve* lines[2] = {factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
                        factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))};
  KyrCrvLimits first(KyrCrvParam(0.25), KyrCrvParam(0.5)), second(KyrCrvParam(1), KyrCrvParam(2));
  KyrCrvLimits* limits[2] = {&first, &second};
  short orientations[2] = {1, -1};
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // The first block has its three arrays, the second lacks curves and orientations; both go into
  // one stream to show that a reading stops exactly at the end of its block.
  TopoDebugTools::WriteCurvesToStream(out, 2, lines, limits, orientations);
  TopoDebugTools::WriteCurvesToStream(out, 2, nullptr, limits, nullptr);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());

  int count = 0;
  // The arrays must be null on entry, since a reading with one already set is refused.
  KyrCurve** curves = nullptr;
  KyrCrvLimits** readLimits = nullptr;
  short* readOrientations = nullptr;
  TopoDebugTools::ReadCurvesFromStream(in, &factory_, count, curves, readLimits, readOrientations);
  ASSERT_EQ(count, 2);
  ASSERT_NE(curves, nullptr);
  ASSERT_NE(readLimits, nullptr);
  ASSERT_NE(readOrientations, nullptr);
  for (int i = 0; i < 2; ++i) {
    // Curves are the existing objects of the factory, compared by pointer, while limits are new
    // objects, compared by value.
    EXPECT_EQ(curves[i], lines[i]);
    EXPECT_EQ(*readLimits[i], *limits[i]);
    EXPECT_EQ(readOrientations[i], orientations[i]);
    // Each limit belongs to the caller, in addition to the three arrays deleted below.
    delete readLimits[i];
  }
  delete[] curves;
  delete[] readLimits;
  delete[] readOrientations;
  // Put back to null, or the second reading would be refused because of the pointers just deleted.
  curves = nullptr;
  readLimits = nullptr;
  readOrientations = nullptr;
  TopoDebugTools::ReadCurvesFromStream(in, &factory_, count, curves, readLimits, readOrientations);
  // The count is 2 although two of the arrays are absent.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(curves, nullptr);
  EXPECT_EQ(readOrientations, nullptr);
  ASSERT_NE(readLimits, nullptr);
  // The limits of the second block, from 1 to 2, must follow the missing curves correctly.
  EXPECT_EQ(*readLimits[1], second);
  for (int i = 0; i < 2; ++i) delete readLimits[i];
  delete[] readLimits;
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Damaged or misused curve blocks: no factory, out arrays already set, a negative count, a
// count the stream cannot hold; each is reported and gives a count of 0 and no array.
TEST_F(TopoDebugToolsModel, CurveBlock_RefusedReadsAllocateNothing) {
  // Each row spoils one thing, so the single report expected has one cause.
  struct Row {
    const char* name;
    int writtenCount;
    bool factory;
    bool arraysSet;
  } rows[] = {{"NoFactory", 1, false, false},
              {"ArraysSet", 1, true, true},
              {"NegativeCount", -3, true, false},
              {"HugeCount", 1 << 28, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    // The block is written by hand so that its count can be wrong. The huge count is 268435456
    // entries, which the few bytes that follow cannot hold.
    out.WriteLong(row.writtenCount, "");
    out.WriteShort(1, "");
    out.WriteLong(0, "");
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    // Reset after the writing, so that the report counted below comes from the reading.
    KyrOrxnullHooks::Reset();
    short given = 0;
    // Starts at 5 to show that a refused reading sets the count to 0.
    int count = 5;
    KyrCurve** curves = nullptr;
    KyrCrvLimits** limits = nullptr;
    // Points to a local variable, which is enough to make one array look already set.
    short* orientations = row.arraysSet ? &given : nullptr;
    TopoDebugTools::ReadCurvesFromStream(in, row.factory ? &factory_ : nullptr, count, curves,
                                         limits, orientations);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(curves, nullptr);
    EXPECT_EQ(limits, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}

// Cells in common: cells below volumes of the first topology found among the cells of the
// others; two faces of the cube share an edge and its two vertices.
TEST_F(TopoDebugToolsModel, ComputeNumberOfCellsInCommon_CountsSharedCells) {
  auto* face0 = static_cast<KyrTopology*>(solid_.faces[0]->GetInterface());
  auto* body = static_cast<KyrTopology*>(brep_.BodyItf());
  KyrVqFace* adjacent = nullptr;
  KyrVqFace* opposite = nullptr;
  // Starts at 1, since face 0 is the one being compared.
  for (size_t i = 1; i < solid_.faces.size(); ++i) {
    KyrListPtrKyrTopology one;
    one.Append(static_cast<KyrTopology*>(solid_.faces[i]->GetInterface()));
    const int shared = TopoDebugTools::ComputeNumberOfCellsInCommon(face0, one);
    // Sharing one edge and its two vertices gives 3; the face opposite shares nothing and gives 0.
    if (shared == 3 && !adjacent) adjacent = solid_.faces[i];
    if (shared == 0) opposite = solid_.faces[i];
  }
  EXPECT_NE(adjacent, nullptr);
  EXPECT_NE(opposite, nullptr);
  // The face, its four edges and four vertices are all cells of the body.
  EXPECT_EQ(TopoDebugTools::ComputeNumberOfCellsInCommon(face0, body), 9);
  // A list adds up what its members share with the first topology: 3 from the neighbour and 0 from
  // the opposite face.
  KyrListPtrKyrTopology both;
  both.Append(static_cast<KyrTopology*>(adjacent->GetInterface()));
  both.Append(static_cast<KyrTopology*>(opposite->GetInterface()));
  EXPECT_EQ(TopoDebugTools::ComputeNumberOfCellsInCommon(face0, both), 3 + 0);
  EXPECT_EQ(TopoDebugTools::ComputeNumberOfCellsInCommon(nullptr, body), 0);
  EXPECT_EQ(TopoDebugTools::ComputeNumberOfCellsInCommon(face0, KyrListPtrKyrTopology()), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Labels: "V_", "E_", "F_" and the tag, appended to a text or written after a blank; nothing
// for a null cell. Class names of public objects, "NULL" for none.
TEST_F(TopoDebugToolsModel, CellLabelsAndClassNames) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqFace* face = solid_.faces[0];
  KyrUnicodeString text("x:");
  // Labels are appended without separator, so the vertex and the edge follow "x:" directly, and
  // the null cell adds nothing.
  TopoDebugTools::DumpCell_TypeAndTag(Cell(vertex), text);
  TopoDebugTools::DumpCell_TypeAndTag(Cell(edge), text);
  TopoDebugTools::DumpCell_TypeAndTag(nullptr, text);
  EXPECT_EQ(std::string(text.CastToCharPtr()),
            "x:V_" + std::to_string(vertex->GetTag()) + "E_" + std::to_string(edge->GetTag()));
  KyrOrxOutput out;
  TopoDebugTools::DumpCell_TypeAndTag(Cell(face), out);
  TopoDebugTools::DumpCell_TypeAndTag(nullptr, out);
  // On an output the label comes after a blank, and the null cell leaves no second one.
  EXPECT_EQ(out.GetText(), " F_" + std::to_string(face->GetTag()));

  EXPECT_STREQ(TopoDebugTools::SafeIsA(face->GetInterface()), face->IsA());
  EXPECT_STREQ(TopoDebugTools::SafeIsA(static_cast<const KyrIOrxObject*>(nullptr)), "NULL");
}

// Vertices with useless points: counted (but those skipped), each point associated with its
// vertex, a line per vertex and the call stack on the output; the unlinking of every vertex
// then leaves none.
TEST_F(TopoDebugToolsModel, UselessPointsOfVertices_CountedThenUnlinked) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  auto* macro = static_cast<KyrMacroPoint*>(corner->GetPoint());
  // Two points are added to the corner's macro point, but the message expected below names just
  // the second, stray.
  macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  KyrCartesianPoint* stray = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  macro->AddPoint(stray);
  auto* body = static_cast<KyrTopology*>(brep_.BodyItf());

  KyrOrxHashTableWithAssoc associations;
  KyrOrxOutput out;
  ::unsetenv("ReplayPurify");
  // The environment setting is read once and remembered, so it must be forgotten for the change
  // above to count; otherwise the call stack might be left out.
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(TopoDebugTools::CountVerticesWithUselessPoints(body, 2, nullptr, &associations, &out),
            1);
  // The association goes from the useless point to its vertex, both seen as KyrOrxObject.
  EXPECT_EQ(associations.LocateAssoc(static_cast<KyrOrxObject*>(stray)),
            static_cast<KyrOrxObject*>(corner));
  const std::string text = out.GetText();
  // The vertex line must open the text, before the summary and the call stack.
  EXPECT_EQ(text.rfind(std::string(corner->IsA()) + " " + std::to_string(corner->GetTag()) +
                           " contains useless points: " + stray->IsA() + " " +
                           std::to_string(stray->GetTag()) + " \n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("Useless points have been found in vertices of "), std::string::npos);
  EXPECT_NE(text.find(". Dumping the call stack:\n  "), std::string::npos);

  KyrOrxHashTableWithAssoc skipped;
  // The corner serves as a key only; a null value is enough to have it skipped. Since it is the
  // one vertex with a useless point, the count falls to 0.
  skipped.Insert(static_cast<KyrOrxObject*>(corner), nullptr);
  EXPECT_EQ(TopoDebugTools::CountVerticesWithUselessPoints(body, 2, &skipped, nullptr, nullptr), 0);

  // Taken before the unlinking, which removes the point from the factory; afterwards the tag is
  // the way to ask for it without touching the pointer.
  const int strayTag = stray->GetTag();
  TopoDebugTools::UnlinkUselessPointsOfVertices(body, 2);
  EXPECT_EQ(TopoDebugTools::CountVerticesWithUselessPoints(body, 2, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(factory_.FindObjectFromTag(strayTag), nullptr);
  EXPECT_EQ(TopoDebugTools::CountVerticesWithUselessPoints(nullptr, 2, nullptr, nullptr, nullptr),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct HueRow {
  const char* name;
  double ratio;
  int red, green, blue;
};

void PrintTo(const HueRow& row, std::ostream* os) { *os << row.name; }

class TopoDebugToolsHue : public ::testing::TestWithParam<HueRow> {};

// The hue ramp: six ranges, the first that holds the value wins, black outside.
TEST_P(TopoDebugToolsHue, GradualPutColor_FollowsTheRamp) {
  const HueRow& row = GetParam();
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  TopoDebugTools::GradualPutColor(point, row.ratio);
  // No colour component is -1, so a component that was not read back shows up.
  int red = -1, green = -1, blue = -1;
  ASSERT_TRUE(point->GetColor(red, green, blue));
  EXPECT_EQ(red, row.red);
  EXPECT_EQ(green, row.green);
  EXPECT_EQ(blue, row.blue);
}

// The ranges are a sixth wide, so 1/12 is the middle of the first and 7/12 the middle of the
// fourth. Half of 15 comes out as 8 whether the component rises or falls, and 1.0 returns to the
// red of 0.0.
INSTANTIATE_TEST_SUITE_P(
    Ratios, TopoDebugToolsHue,
    ::testing::Values(HueRow{"Start", 0.0, 15, 0, 0}, HueRow{"HalfFirst", 1.0 / 12, 15, 8, 0},
                      HueRow{"HalfSecond", 0.25, 8, 15, 0},
                      HueRow{"BoundaryTwoThree", 0.5, 0, 15, 15},
                      HueRow{"Fourth", 7.0 / 12, 0, 8, 15}, HueRow{"Fifth", 0.75, 8, 0, 15},
                      HueRow{"End", 1.0, 15, 0, 0}, HueRow{"Below", -0.1, 0, 0, 0},
                      HueRow{"Above", 1.5, 0, 0, 0}),
    [](const ::testing::TestParamInfo<HueRow>& info) { return std::string(info.param.name); });

// The call stack comes as indented lines, and not at all under "ReplayPurify".
TEST(TopoDebugTools, PrintCallStack_IndentedLinesUnlessPurify) {
  ::unsetenv("ReplayPurify");
  // An earlier test may have had the setting read already, so the remembered value is dropped
  // before the call stack is asked for.
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput out;
  TopoDebugTools::PrintCallStackToOrxOutput(out);
  const std::string text = out.GetText();
  ASSERT_FALSE(text.empty());
  // The text starts with the indentation, and a line break followed by the same indentation shows
  // that there is more than one frame.
  EXPECT_EQ(text.rfind("  ", 0), 0u);
  EXPECT_NE(text.find("\n  "), std::string::npos) << "several frames";

  ::setenv("ReplayPurify", "1", 1);
  // Needed after each change of the environment; without it the first reading would still hold and
  // the stack would be printed.
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput purified;
  TopoDebugTools::PrintCallStackToOrxOutput(purified);
  EXPECT_EQ(purified.GetText(), "");
  ::unsetenv("ReplayPurify");
  // Leaves no remembered value behind that could silence the call stack in a later test.
  KyrReadOnceHooks::ForgetAll();
}

// The getter that the test registers. The tool is static, so each call gives the same address and
// GetInstance can be compared with it.
TopoDebugTools::DynTool* TestDynTool() {
  static TopoDebugTools::DynTool tool;
  return &tool;
}

// The optional tool: only with the setting on and the function registered.
TEST(TopoDebugTools, DynTool_OnlyWithSettingAndFunction) {
  // This pair is the key under which the getter is registered and withdrawn; with another name the
  // last row would find no tool.
  const char* library = "OrxTestTools";
  const char* function = "TopoDebugTools_DynTool_GetterFunction_Impl";
  // The first two rows register the function without the setting on, the third has the setting
  // without the function; just the last has both.
  struct Row {
    const char* name;
    const char* setting;  // null: unset
    bool registered;
    bool found;
  } rows[] = {{"Unset", nullptr, true, false},
              {"Zero", "0", true, false},
              {"NoFunction", "1", false, false},
              {"Active", "1", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.setting)
      ::setenv("TopoDebugTools_DynTool_Active", row.setting, 1);
    else
      ::unsetenv("TopoDebugTools_DynTool_Active");
    // A null pointer stands for no function, which also clears what the previous row registered.
    KyrOrxFunctionRegistry::Register(
        library, function, row.registered ? reinterpret_cast<void*>(&TestDynTool) : nullptr);
    // Both the setting and the function have just changed, so what was read for the previous row
    // must be forgotten first.
    KyrReadOnceHooks::ForgetAll();
    EXPECT_EQ(TopoDebugTools::DynTool::GetInstance(), row.found ? TestDynTool() : nullptr);
  }
  ::unsetenv("TopoDebugTools_DynTool_Active");
  // The registry outlives the test, so the getter is withdrawn along with the setting.
  KyrOrxFunctionRegistry::Register(library, function, nullptr);
  KyrReadOnceHooks::ForgetAll();
}

}  // namespace
