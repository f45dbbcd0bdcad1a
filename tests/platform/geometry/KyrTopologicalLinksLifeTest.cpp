// The tables of strong and weak topological links across the life of the objects they name: a
// destroyed object leaves no link behind, neither as the geometry nor as the linked object, so
// that a new object made at its address starts without links.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxWeakTopologicalLinks.h"

namespace {

enum class Table { kStrong, kWeak };

// One table seen through one set of calls.
void AddLink(Table table, const KyrOrxObject* geometry, const KyrOrxObject* linked) {
  if (table == Table::kStrong) {
    KyrOrxStrongTopologicalLinks::Add(geometry, linked);
  } else {
    KyrOrxWeakTopologicalLinks::Add(geometry, linked);
  }
}

int CountLinks(Table table, const KyrOrxObject* geometry, const KyrOrxObject* linked = nullptr) {
  return table == Table::kStrong ? KyrOrxStrongTopologicalLinks::Count(geometry, linked)
                                 : KyrOrxWeakTopologicalLinks::Count(geometry, linked);
}

void ForgetLinks(Table table, const KyrOrxObject* geometry) {
  if (table == Table::kStrong) {
    KyrOrxStrongTopologicalLinks::Forget(geometry);
  } else {
    KyrOrxWeakTopologicalLinks::Forget(geometry);
  }
}

// Which of the two linked objects dies, and how.
enum class Death {
  kGeometryRemoved,   // the geometry is removed from its factory, which held its last reference
  kLinkedRemoved,     // the linked object is removed from its factory
  kGeometryReleased,  // the geometry, out of its factory, loses its last outside reference
  kFactoryClosed,     // the factory holding both goes away
};

struct LifeCase {
  const char* name;
  Table table;
  Death death;
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class KyrTopologicalLinksLifeTest : public ::testing::TestWithParam<LifeCase> {};

// A point linked twice to a line (the stand-in for a topology) in a factory of its own, with a
// survivor on each side: a second point of a long-lived factory linked to the same line, and the
// same point linked to a long-lived line. Once one side of the link dies, the dead object has no
// link left on either side, and the survivors keep the links that do not name it.
TEST_P(KyrTopologicalLinksLifeTest, DeadObject_LeavesNoLinkOnEitherSide) {
  const LifeCase& c = GetParam();
  KyrGeoFactory survivors;
  KyrCartesianPoint* otherPoint = survivors.CreateCartesianPoint(KyrMathPoint(5, 0, 0));
  KyrLine* otherLine = survivors.CreateLine(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));

  auto factory = std::make_unique<KyrGeoFactory>();
  KyrCartesianPoint* point = factory->CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrLine* line = factory->CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  AddLink(c.table, point, line);
  AddLink(c.table, point, line);
  AddLink(c.table, point, otherLine);
  AddLink(c.table, otherPoint, line);
  AddLink(c.table, otherPoint, otherLine);
  ASSERT_EQ(CountLinks(c.table, point), 3);
  ASSERT_EQ(CountLinks(c.table, otherPoint), 2);

  const KyrOrxObject* deadPoint = nullptr;
  const KyrOrxObject* deadLine = nullptr;
  switch (c.death) {
    case Death::kGeometryRemoved:
      factory->Remove(point);
      deadPoint = point;
      break;
    case Death::kLinkedRemoved:
      factory->Remove(line);
      deadLine = line;
      break;
    case Death::kGeometryReleased:
      point->AddRef();
      factory->Remove(point);
      EXPECT_EQ(CountLinks(c.table, point), 3) << "a removed object still alive keeps its links";
      point->Release();
      deadPoint = point;
      break;
    case Death::kFactoryClosed:
      factory.reset();
      deadPoint = point;
      deadLine = line;
      break;
  }

  // The dead objects are only named by address here: the tables are asked about the dead keys.
  if (deadPoint) {
    EXPECT_EQ(CountLinks(c.table, deadPoint), 0);
    EXPECT_EQ(CountLinks(c.table, otherPoint, otherLine), 1);
  }
  if (deadLine) {
    EXPECT_EQ(CountLinks(c.table, otherPoint, deadLine), 0);
    EXPECT_EQ(CountLinks(c.table, otherPoint), 1);
  }
  if (!deadPoint) {
    EXPECT_EQ(CountLinks(c.table, point, deadLine), 0);
    EXPECT_EQ(CountLinks(c.table, point, otherLine), 1);
    EXPECT_EQ(CountLinks(c.table, point), 1);
  }
  if (!deadLine) {
    EXPECT_EQ(CountLinks(c.table, otherPoint, line), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, KyrTopologicalLinksLifeTest,
    ::testing::Values(LifeCase{"StrongGeometryRemoved", Table::kStrong, Death::kGeometryRemoved},
                      LifeCase{"StrongLinkedRemoved", Table::kStrong, Death::kLinkedRemoved},
                      LifeCase{"StrongGeometryReleased", Table::kStrong, Death::kGeometryReleased},
                      LifeCase{"StrongFactoryClosed", Table::kStrong, Death::kFactoryClosed},
                      LifeCase{"WeakGeometryRemoved", Table::kWeak, Death::kGeometryRemoved},
                      LifeCase{"WeakLinkedRemoved", Table::kWeak, Death::kLinkedRemoved},
                      LifeCase{"WeakGeometryReleased", Table::kWeak, Death::kGeometryReleased},
                      LifeCase{"WeakFactoryClosed", Table::kWeak, Death::kFactoryClosed}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return info.param.name; });

// A point linked in both tables dies; new points are made until one takes its address (the
// allocator gives freed blocks back soon): that point answers no link in either table.
TEST(KyrTopologicalLinksReuseTest, NewPointAtDeadAddress_HasNoLink) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrOrxStrongTopologicalLinks::Add(point, line);
  KyrOrxWeakTopologicalLinks::Add(point, line);
  const KyrOrxObject* deadAddress = point;
  factory.Remove(point);

  KyrCartesianPoint* reborn = nullptr;
  std::vector<KyrCartesianPoint*> made;
  for (int i = 0; i < 1000 && !reborn; ++i) {
    KyrCartesianPoint* candidate = factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0));
    made.push_back(candidate);
    if (candidate == deadAddress) reborn = candidate;
  }
  if (!reborn) GTEST_SKIP() << "the allocator gave no new point the dead point's address";
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(reborn), 0);
  EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(reborn), 0);
  EXPECT_FALSE(KyrOrxStrongTopologicalLinks::Remove(reborn, line));
  EXPECT_FALSE(KyrOrxWeakTopologicalLinks::Remove(reborn, line));
  for (KyrCartesianPoint* p : made) factory.Remove(p);
}

// Forgetting a geometry by hand and then linking it again leaves the new links whole when the
// former linked object dies later.
TEST(KyrTopologicalLinksReuseTest, ForgetThenRelink_NewLinksGoOnlyWithTheirObjects) {
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrLine* first = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* second = factory.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  for (Table table : {Table::kStrong, Table::kWeak}) {
    AddLink(table, point, first);
    ForgetLinks(table, point);
    AddLink(table, point, second);
  }
  factory.Remove(first);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point, second), 1);
  EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point, second), 1);
  factory.Remove(second);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point), 0);
  EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point), 0);
}

}  // namespace
