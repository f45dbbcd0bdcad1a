// Booleans whose operands are read back from the object stream: the loops of their faces keep
// their edges as compact blocks until first walked, and the first walk resets the boxes of the
// loop and of what is above it. The face/face intersections take their parameter limits from
// those boxes when their status is computed, during the scan of the candidate pairs, and read
// them when the pair is intersected, after other pairs; where the limits are not restricted to
// the common box they are the loop's own. The boolean expands the loops when it activates its
// operands, before any face box is taken, and nothing between the scan and the intersections
// edits a loop: each operation gives the result it gives on the same operands built in memory
// (the address sanitizer build reports any read of a freed box).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct BooleanOperator {
  BooleanOperator(KyrGeoFactory& factory, int searchInBox) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    journal = std::make_unique<KyrOrxJournalList>(configuration);
    data = std::make_unique<KyrTopData>(configuration, journal.get());
    if (searchInBox >= 0)
      configuration->SetOrxLevel("Orx_Versionning_Boolean_SearchInBox", searchInBox);
    configuration->Release();
    op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  }
  std::unique_ptr<KyrOrxJournalList> journal;
  std::unique_ptr<KyrTopData> data;
  std::unique_ptr<KyrTopBooleanOperator> op;
};

enum class Second { AtACorner, OffTheGrid };

// The corners of the box off the grid: [0, 2]^3 holds its part with x < 2 and z < 2.
constexpr double kLow[3] = {1.2345678912345, 0.3141592653589, 1.1111111111111};
constexpr double kHigh[3] = {2.7182818284590, 1.4142135623731, 2.9876543210987};

// The box [0, 2]^3 and the second operand, each in the factory of its brep.
void MakeOperands(Second second, KyrTestBrep& box, KyrTestBrep& other) {
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  switch (second) {
    case Second::AtACorner:
      other.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
      break;
    case Second::OffTheGrid:
      other.MakeClosedBox(KyrMathPoint(kLow[0], kLow[1], kLow[2]),
                          KyrMathPoint(kHigh[0], kHigh[1], kHigh[2]));
      break;
  }
}

// What a run gives: its stop ("" when it runs through), the faces of its result and their area.
struct Outcome {
  std::string stop;
  int faces = -1;
  double area = 0.0;
};

Outcome Union(KyrGeoFactory& factory, int level, KyrBody* first, KyrBody* second) {
  Outcome outcome;
  BooleanOperator t(factory, level);
  KyrBody* result = nullptr;
  try {
    result = t.op->Union(first, second, nullptr);
  } catch (const KyrError& error) {
    outcome.stop = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
  }
  if (!result) return outcome;
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  outcome.faces = static_cast<int>(faces.Size());
  for (KyrCell* face : faces)
    outcome.area += KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(face))->CalcArea();
  return outcome;
}

// The faces of `body` whose first outer loop is still a compact block, out of `total`.
int CompactFaces(KyrVqBody* body, int& total) {
  KyrListPtrKyrCell cells;
  static_cast<KyrBody*>(body->GetInterface())->GetAllCells(cells, 2);
  int compact = 0;
  total = static_cast<int>(cells.Size());
  for (KyrCell* cell : cells) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(cell));
    if (face && face->GetSubdFace()->GetFirstOuterLoop()->IsCompactFirstEdge()) ++compact;
  }
  return compact;
}

TEST(KyrSubdStreamedOperandsBoolean, UnionOfOperandsReadFromAStream_GivesTheResultInMemory) {
  // Each face of the first box meets two or three faces of the second: several candidate pairs
  // per face, all scanned before any is intersected. Off the grid, the limits of the faces are
  // not on the rounding grid of the discretisation of the parameter boxes.
  const double dx = kHigh[0] - kLow[0], dy = kHigh[1] - kLow[1], dz = kHigh[2] - kLow[2];
  const double inX = 2.0 - kLow[0], inY = dy, inZ = 2.0 - kLow[2];
  const struct {
    const char* name;
    Second second;
    int faces;
    double area;
  } shapes[] = {
      {"a box at a corner", Second::AtACorner, 12, 42.0},
      {"a box off the grid", Second::OffTheGrid, 12,
       24.0 + 2 * (dx * dy + dy * dz + dz * dx) - 2 * (inX * inY + inY * inZ + inZ * inX)}};
  // The search in the common box kept below its level (the pairs then read the loops' own
  // limits), and at the build's level (-1: no level of its own).
  const int levels[] = {KyrOrxVersionLevel_Boolean_SearchInBox - 10, -1};
  ForgetOwedMembersMet();
  for (const auto& shape : shapes) {
    for (const int level : levels) {
      SCOPED_TRACE(std::string(shape.name) + " with the search in box at " + std::to_string(level));
      Outcome inMemory;
      {
        KyrGeoFactory factory;
        KyrTestBrep box{factory};
        KyrTestBrep other{factory};
        MakeOperands(shape.second, box, other);
        box.Body()->Freeze();
        other.Body()->Freeze();
        inMemory = Union(factory, level, box.BodyItf(), other.BodyItf());
        ::SetFactory(nullptr);
      }

      KyrGeoFactory source;
      KyrTestBrep box{source};
      KyrTestBrep other{source};
      MakeOperands(shape.second, box, other);
      std::vector<KyrOrxObject*> roots{box.Body(), other.Body()};
      KyrOrxStream out;
      out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
      out.WriteObjects(roots);
      const std::vector<uint8_t> bytes = out.EndWrite();
      ::SetFactory(nullptr);

      KyrGeoFactory target;
      KyrOrxStream in;
      in.BeginRead(bytes);
      const std::vector<KyrOrxObject*> read = in.ReadObjects(target);
      ASSERT_EQ(read.size(), 2u);
      auto* first = dynamic_cast<KyrVqBody*>(read[0]);
      auto* second = dynamic_cast<KyrVqBody*>(read[1]);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      int total1 = 0, total2 = 0;
      EXPECT_EQ(CompactFaces(first, total1), 6);
      EXPECT_EQ(CompactFaces(second, total2), 6);
      EXPECT_EQ(total1, 6);
      EXPECT_EQ(total2, 6);
      first->Freeze();
      second->Freeze();
      const Outcome streamed = Union(target, level, static_cast<KyrBody*>(first->GetInterface()),
                                     static_cast<KyrBody*>(second->GetInterface()));
      EXPECT_EQ(streamed.stop, inMemory.stop);
      EXPECT_EQ(streamed.faces, inMemory.faces);
      EXPECT_NEAR(streamed.area, inMemory.area, 1e-6);
      EXPECT_EQ(inMemory.stop, "");
      EXPECT_EQ(inMemory.faces, shape.faces);
      EXPECT_NEAR(inMemory.area, shape.area, 1e-6);
      ::SetFactory(nullptr);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  ForgetOwedMembersMet();
}

}  // namespace
