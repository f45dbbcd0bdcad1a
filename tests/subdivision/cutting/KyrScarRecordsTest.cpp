// The missing-to-track records that the closing of a scar compares at one intersection vertex:
// both lists merged in comparison order, each record knowing the list it came from after the
// filters have deleted records of either list (a record of the second list that fails its
// comparison must not be taken for one of the first, whose failures are handed to the caller).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCloseScarFromIntersect.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

// A record between the occurrences `cell` and `other` at `distance`, neither owned.
KyrSubdMissingTrack* Record(Occurrence& cell, Occurrence& other, double distance) {
  auto* record = new KyrSubdMissingTrack;
  record->SetCell(&cell);
  record->otherCell = &other;
  record->distance = distance;
  return record;
}

struct MergeRow {
  const char* name;
  // Per record of each list: its distance and whether its two occurrences stand for one model
  // vertex (the filter drops those).
  std::vector<std::pair<double, bool>> first, second;
  // The records left after the filter, in order, as "1:<distance>" or "2:<distance>".
  std::vector<std::string> left;
};

void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }

// Stand-ins for two model vertices: the filter only compares the classes.
KyrVqCell* const kA = reinterpret_cast<KyrVqCell*>(0x1000);
KyrVqCell* const kB = reinterpret_cast<KyrVqCell*>(0x2000);

class KyrScarRecordsTest : public ::testing::TestWithParam<MergeRow> {};

TEST_P(KyrScarRecordsTest, Filtered_EachRecordKeepsItsList) {
  const MergeRow& row = GetParam();
  std::vector<std::unique_ptr<Occurrence>> occurrences;
  const auto make = [&](bool oneClass, double distance) {
    occurrences.push_back(std::make_unique<Occurrence>("F", 0));
    occurrences.push_back(std::make_unique<Occurrence>("T", 0));
    Occurrence& f = *occurrences[occurrences.size() - 2];
    Occurrence& t = *occurrences.back();
    f.SetClass(kA);
    t.SetClass(oneClass ? kA : kB);
    return Record(f, t, distance);
  };
  KyrSubdArrayMissingToTrackDataP first(4), second(4);
  for (const auto& [distance, oneClass] : row.first) first.Add(make(oneClass, distance));
  for (const auto& [distance, oneClass] : row.second) second.Add(make(oneClass, distance));

  KyrSubdScarRecords records(first, second);
  EXPECT_EQ(first.GetCount(), 0);
  EXPECT_EQ(second.GetCount(), 0);
  EXPECT_EQ(records.FirstCount(), static_cast<int>(row.first.size()));
  records.DropOneClassRecords();
  std::vector<std::string> left;
  for (int r = 0; r < records.Count(); ++r) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%g", records.FromSecond(r) ? 2 : 1,
                  records.At(r)->distance);
    left.push_back(text);
  }
  EXPECT_EQ(left, row.left);
  EXPECT_EQ(records.FirstCount(), static_cast<int>(row.first.size()))
      << "the size of the first list is the one before the filters";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KyrScarRecordsTest,
    ::testing::Values(
        MergeRow{"FirstListLosesARecord",
                 {{1, false}, {2, true}},
                 {{0.5, false}, {3, false}},
                 {"1:1", "2:0.5", "2:3"}},
        MergeRow{"FirstListEmptied", {{1, true}, {2, true}}, {{4, false}}, {"2:4"}},
        MergeRow{"SecondListLosesARecord", {{2, false}}, {{1, true}, {3, false}}, {"1:2", "2:3"}},
        MergeRow{"EachListSortedByDistance",
                 {{3, false}, {1, false}},
                 {{5, false}, {4, false}},
                 {"1:1", "1:3", "2:4", "2:5"}},
        MergeRow{"NothingDropped", {{1, false}}, {}, {"1:1"}}),
    [](const ::testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

// A record whose occurrences have no class cannot be compared: the filter stops on it.
TEST(KyrScarRecordsFilterTest, RecordWithoutClass_IsAnInternalError) {
  Occurrence f("F", 0), t("T", 0);
  f.SetClass(kA);
  KyrSubdArrayMissingToTrackDataP first(4), second(4);
  first.Add(Record(f, t, 1));
  KyrSubdScarRecords records(first, second);
  EXPECT_EQ(CodeOf([&] { records.DropOneClassRecords(); }), 0x2000du);
}

}  // namespace
