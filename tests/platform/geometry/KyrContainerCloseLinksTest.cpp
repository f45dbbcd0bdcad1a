// The strong topological links across the close of the factory that holds both of their objects:
// the close lets the links go whole when no link reaches out of the factory, and the links whose
// two objects outlive the close (held from outside) stay, as they would if each object had let
// go of its links one by one.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxEventRemoveComponent.h"
#include "KyrOrxStrongTopologicalLinks.h"

namespace {

// Who holds the point and the line of the closed factory from outside, and how they left it.
enum class Hold {
  kNone,              // nobody: both die with the factory
  kPoint,             // the point only
  kLine,              // the line only
  kBoth,              // both, still in the factory when it closes
  kBothRemovedFirst,  // both, removed from the factory before it closes
};

struct CloseCase {
  const char* name;
  Hold hold;
  bool observed;  // an observer watches the factory's removals
  int linksLeft;  // links from the point to the line once the factory is gone
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class NoteRemovals : public KyrOrxEventRemoveComponent {
 public:
  explicit NoteRemovals(KyrOrxContainer* container) : KyrOrxEventRemoveComponent(container, 0) {}
  void RemovalNotification(KyrIOrxObject*) override {}
};

class KyrContainerCloseLinksTest : public ::testing::TestWithParam<CloseCase> {};

// A point linked twice to a line, beside a second pair linked once, all in one factory (no link
// leaves it), then the factory goes.
TEST_P(KyrContainerCloseLinksTest, LinksOfObjectsOutlivingTheClose_Stay) {
  const CloseCase& c = GetParam();
  auto factory = std::make_unique<KyrGeoFactory>();
  KyrCartesianPoint* point = factory->CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrLine* line = factory->CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* otherPoint = factory->CreateCartesianPoint(KyrMathPoint(4, 5, 6));
  KyrLine* otherLine = factory->CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrOrxStrongTopologicalLinks::Add(point, line);
  KyrOrxStrongTopologicalLinks::Add(point, line);
  KyrOrxStrongTopologicalLinks::Add(otherPoint, otherLine);
  const bool pointHeld = c.hold != Hold::kNone && c.hold != Hold::kLine;
  bool lineHeld = c.hold != Hold::kNone && c.hold != Hold::kPoint;
  if (pointHeld) point->AddRef();
  if (lineHeld) line->AddRef();
  if (c.hold == Hold::kBothRemovedFirst) {
    factory->Remove(point);
    factory->Remove(line);
  }
  {
    std::unique_ptr<NoteRemovals> observer;
    if (c.observed) observer = std::make_unique<NoteRemovals>(factory.get());
    factory.reset();
  }
  const KyrOrxObject* deadOther = otherPoint;
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(deadOther), 0);
  if (pointHeld) {
    EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point, lineHeld ? line : nullptr), c.linksLeft);
    EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point), c.linksLeft);
  }
  if (lineHeld && c.linksLeft > 0) {
    // The link is whole again: it goes with the first of its objects to die.
    line->Release();
    EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point), 0);
    lineHeld = false;
  }
  if (pointHeld) point->Release();
  if (lineHeld) line->Release();

  // The table works on for the next factory.
  KyrGeoFactory next;
  KyrCartesianPoint* nextPoint = next.CreateCartesianPoint(KyrMathPoint(7, 8, 9));
  KyrLine* nextLine = next.CreateLine(KyrMathPoint(0, 2, 0), KyrMathPoint(1, 2, 0));
  KyrOrxStrongTopologicalLinks::Add(nextPoint, nextLine);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(nextPoint, nextLine), 1);
  EXPECT_TRUE(KyrOrxStrongTopologicalLinks::Remove(nextPoint, nextLine));
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(nextPoint), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, KyrContainerCloseLinksTest,
    ::testing::Values(CloseCase{"NobodyHolds", Hold::kNone, false, 0},
                      CloseCase{"PointHeld", Hold::kPoint, false, 0},
                      CloseCase{"LineHeld", Hold::kLine, false, 0},
                      CloseCase{"BothHeld", Hold::kBoth, false, 2},
                      CloseCase{"BothHeldAndObserved", Hold::kBoth, true, 2},
                      CloseCase{"BothRemovedFirst", Hold::kBothRemovedFirst, false, 2}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// The table's own answers around a close: a factory whose links all stay inside it lets them go
// whole (the table is then empty of them), one with a link reaching another factory does not,
// and an object leaving its factory takes its links out of the factory's count.
TEST(KyrContainerCloseLinksAside, OnlyAFactoryHoldingEveryLinkPutsThemAside) {
  KyrGeoFactory outside;
  KyrLine* outsideLine = outside.CreateLine(KyrMathPoint(0, 3, 0), KyrMathPoint(1, 3, 0));
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* removed = factory.CreateCartesianPoint(KyrMathPoint(4, 5, 6));
  KyrOrxStrongTopologicalLinks::Add(point, line);
  KyrOrxStrongTopologicalLinks::Add(point, outsideLine);
  EXPECT_FALSE(KyrOrxStrongTopologicalLinks::SetAsideForClose(&factory));
  EXPECT_TRUE(KyrOrxStrongTopologicalLinks::Remove(point, outsideLine));
  // A link from an object removed from the factory (held from outside) reaches out of it too.
  removed->AddRef();
  KyrOrxStrongTopologicalLinks::Add(removed, line);
  factory.Remove(removed);
  EXPECT_FALSE(KyrOrxStrongTopologicalLinks::SetAsideForClose(&factory));
  removed->Release();  // its link goes with it

  ASSERT_TRUE(KyrOrxStrongTopologicalLinks::SetAsideForClose(&factory))
      << "every link left has both its objects in the factory";
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point), 0);
  EXPECT_FALSE(KyrOrxStrongTopologicalLinks::SetAsideForClose(&outside))
      << "one close at a time puts links aside";
  KyrOrxStrongTopologicalLinks::NoteSurvivor(point);
  KyrOrxStrongTopologicalLinks::NoteSurvivor(line);
  KyrOrxStrongTopologicalLinks::EndClose(&factory);
  EXPECT_EQ(KyrOrxStrongTopologicalLinks::Count(point, line), 1)
      << "both objects lived on: their link comes back";
  EXPECT_TRUE(KyrOrxStrongTopologicalLinks::Remove(point, line));
}

}  // namespace
