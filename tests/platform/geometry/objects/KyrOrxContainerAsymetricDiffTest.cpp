/*
 * Fills two factories side by side and checks how many objects of the first lack a match under the
 * same tag in the second. A match needs the same class, and at depth 1 equal fields too. The call
 * returns the count and fills a dictionary with the classes of the differing objects, each named
 * once. Creation order matters, since it alone decides which objects are paired.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxNameDictionary.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"

namespace {

using Build = std::function<void(KyrGeoFactory& mine, KyrGeoFactory& theirs)>;

void Point(KyrGeoFactory& f, double x) { f.CreateCartesianPoint(KyrMathPoint(x, 0, 0)); }
void Line(KyrGeoFactory& f, double x) {
  f.CreateLine(KyrMathPoint(x, 0, 0), KyrMathPoint(x, 1, 0));
}

// Two factories filled in step, so that their objects share tags 1, 2...; what differs, at which
// depth, and the differences and class names expected.
struct DiffRow {
  const char* name;
  Build build;
  // 0 compares only the classes found at a tag; 1 compares the fields as well.
  int depth;
  int differences;
  std::vector<int> namedTags;  // tags in `mine` whose class names are expected, in order
};

void PrintTo(const DiffRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxContainerAsymetricDiff : public ::testing::TestWithParam<DiffRow> {
 protected:
  // A new fixture is built for each row, so both factories start empty and their tags restart at
  // 1.
  KyrGeoFactory mine_;
  KyrGeoFactory theirs_;
};

TEST_P(KyrOrxContainerAsymetricDiff, CompareByTag_CountsAndNamesTheObjectsThatDiffer) {
  const DiffRow& row = GetParam();
  row.build(mine_, theirs_);
  KyrOrxNameDictionary names(10);
  EXPECT_EQ(
      mine_.AsymetricDiffByTag(&theirs_, KyrOrxStreamVersionOfKyrPartSaved(), names, row.depth),
      row.differences);
  std::vector<std::string> expected;
  for (int tag : row.namedTags) {
    // Each named tag must exist in `mine_`, as the result is used without a null check.
    const char* name = mine_.FindObjectFromTag(tag)->IsA();
    bool seen = false;
    for (const std::string& e : expected) seen = seen || e == name;
    // Tags 1 and 3 of the last row are both points, so two differences leave one expected name.
    if (!seen) expected.emplace_back(name);
  }
  std::vector<std::string> got;
  // The dictionary numbers its names from 1, hence the inclusive upper bound.
  for (int i = 1; i <= names.Size(); ++i) got.emplace_back(names.GetName(i));
  EXPECT_EQ(got, expected);
}

const DiffRow kDiffRows[] = {
    {"SameObjects",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       for (KyrGeoFactory* f : {&m, &t}) {
         Point(*f, 0);
         Line(*f, 2);
       }
     },
     1,
     0,
     {}},
    {"TagMissingInOther",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       Point(m, 0);
       Line(m, 2);
       Point(t, 0);
     },
     1,
     1,
     {2}},
    {"OtherClassAtTag",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       Point(m, 0);
       Point(m, 1);
       Point(t, 0);
       Line(t, 1);
     },
     0,
     1,
     {2}},
    {"FieldDiffers",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       Point(m, 0);
       Line(m, 2);
       Point(t, 0);
       Line(t, 3);
     },
     1,
     1,
     {2}},
    {"FieldDiffersTypesOnly",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       // Tag 1 is a point on both sides, so at depth 0 the differing x of 0 and 4 goes unnoticed.
       Point(m, 0);
       Point(t, 4);
     },
     0,
     0,
     {}},
    {"ObjectsOfOtherOnly_NotLookedAt",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       Point(m, 0);
       Point(t, 0);
       Line(t, 1);
     },
     1,
     0,
     {}},
    {"SeveralDiffer_EachCountedClassNamedOnce",
     [](KyrGeoFactory& m, KyrGeoFactory& t) {
       Point(m, 0);
       Line(m, 1);
       Point(m, 2);
       Point(t, 5);
       Line(t, 1);
       Point(t, 6);
     },
     1,
     2,
     {1, 3}},
};

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KyrOrxContainerAsymetricDiff, ::testing::ValuesIn(kDiffRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrOrxContainerAsymetricDiffNull, NullOther_NullReportAndNoDifference) {
  KyrGeoFactory mine;
  Point(mine, 0);
  KyrOrxNameDictionary names(10);
  // Taken before the call, so that reports counted earlier do not affect the check.
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(mine.AsymetricDiffByTag(nullptr, KyrOrxStreamVersionOfKyrPartSaved(), names, 1), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_EQ(names.Size(), 0);
}

}  // namespace
