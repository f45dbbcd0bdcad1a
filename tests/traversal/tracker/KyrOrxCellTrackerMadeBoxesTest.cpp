// The cell tracker on the journal of booleans of boxes that the library makes: for union,
// intersection and difference of A = [0, 2]^3 with boxes placed across it, every cell of the
// result is traced back to its sources in both operands and forward again. A true source holds
// the cell: the box of its vertices holds the cell's box (an axis-aligned face also on the same
// plane), and the cell is among the images of each of its sources of its own dimension; every
// face of the result lies on a face of an operand, so it has a source; the images of a face of an
// operand are faces on its plane inside it, which name it among their sources; and the output
// check of a strict tracker passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTestCheckedBoolean.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

struct Extent {
  double lo[3] = {1e9, 1e9, 1e9};
  double hi[3] = {-1e9, -1e9, -1e9};
  // Whether this extent holds `inner` (the coordinates here are exact binary fractions).
  bool Holds(const Extent& inner) const {
    for (int a = 0; a < 3; ++a)
      if (inner.lo[a] < lo[a] || inner.hi[a] > hi[a]) return false;
    return true;
  }
  // The axis on which the extent is flat, -1 when none or several.
  int FlatAxis() const {
    int flat = -1;
    for (int a = 0; a < 3; ++a) {
      if (lo[a] != hi[a]) continue;
      if (flat >= 0) return -1;
      flat = a;
    }
    return flat;
  }
};

std::ostream& operator<<(std::ostream& os, const Extent& e) {
  return os << "[(" << e.lo[0] << ", " << e.lo[1] << ", " << e.lo[2] << "), (" << e.hi[0] << ", "
            << e.hi[1] << ", " << e.hi[2] << ")]";
}

Extent ExtentOf(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  Cells vertices;
  if (vq->GetDimension() == 0)
    vertices.Append(cell);
  else
    vq->GetAllCells(vertices, 0);
  Extent extent;
  for (KyrCell* v : vertices) {
    auto* vertex = static_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(v));
    const P p = vertex->GetPoint()->GetMathPoint();
    const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
    for (int a = 0; a < 3; ++a) {
      extent.lo[a] = std::min(extent.lo[a], c[a]);
      extent.hi[a] = std::max(extent.hi[a], c[a]);
    }
  }
  return extent;
}

short Dimension(KyrCell* cell) {
  return KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension();
}

struct MadeBoxRow {
  const char* name;
  KyrTestBooleanEntry entry;
  P lo, hi;  // the second box
};
void PrintTo(const MadeBoxRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxCellTrackerMadeBoxesTest : public ::testing::TestWithParam<MadeBoxRow> {
 protected:
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }
};

TEST_P(KyrOrxCellTrackerMadeBoxesTest, EverySourceHoldsItsCellAndImagesItBack) {
  const MadeBoxRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* operands[2] = {KyrMakeBox(factory, P(0, 0, 0), P(2, 2, 2)),
                          KyrMakeBox(factory, row.lo, row.hi)};
  ASSERT_NE(operands[0], nullptr);
  ASSERT_NE(operands[1], nullptr);
  for (KyrBody* operand : operands) KyrOrxTopologyImpl::GetImplementVqBody(operand)->Freeze();
  KyrTestCheckedBoolean boolean(factory);
  KyrVqBody* made = boolean.Run(row.entry, operands[0], operands[1], row.name);
  ASSERT_NE(made, nullptr);
  auto* result = static_cast<KyrBody*>(made->GetInterface());
  ForgetOwedMembersMet();
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  {
    KyrOrxCellTrackerImp tracker(configuration, KyrOrxJournalMode_Reported, nullptr);
    tracker.AddOutputBody(result, &boolean.Journal());
    Cells cells;
    made->GetAllCells(cells, -1);
    int faces = 0;
    for (KyrCell* cell : cells) {
      const short dimension = Dimension(cell);
      if (dimension > 2) continue;
      const Extent extent = ExtentOf(cell);
      SCOPED_TRACE(testing::Message() << "dimension " << dimension << " at " << extent);
      int sourcesInAll = 0;
      for (KyrBody* operand : operands) {
        Cells sources;
        ASSERT_EQ(tracker.GetSource(cell, operand, result, sources), 0);
        EXPECT_EQ(tracker.GetEquivalenceDepth(), 0);
        for (KyrCell* source : sources) {
          ASSERT_NE(source, nullptr);
          ++sourcesInAll;
          const Extent held = ExtentOf(source);
          EXPECT_TRUE(held.Holds(extent)) << "source " << held;
          if (dimension == 2) {
            EXPECT_EQ(held.FlatAxis(), extent.FlatAxis()) << "source " << held;
          }
          // A cell that the boolean made between faces (a cut edge, a vertex where cuts meet)
          // comes from those faces; the faces' images are faces.
          EXPECT_GE(Dimension(source), dimension) << "source " << held;
          if (Dimension(source) != dimension) continue;
          Cells images;
          ASSERT_EQ(tracker.GetImage(source, operand, result, images), 0);
          // Forward, an edge or a vertex next to a face that went (the face of B lying on A in
          // a union) has no image, while backward the geometry it keeps names its source; an
          // image found is the cell.
          if (dimension < 2 && images.Size() == 0) continue;
          EXPECT_GT(images.Locate(cell), 0) << "source " << held;
        }
      }
      if (dimension == 2) {
        ++faces;
        EXPECT_GE(sourcesInAll, 1);
      }
    }
    EXPECT_GT(faces, 0);
    // The output check of a tracker that asks strict correspondence, on the same journal:
    // the information and the correspondence of every cell of the result agree.
    {
      setenv("KyrOrxCellTrackerCheckOutput", "1", 1);
      KyrOrxDebugAvailableHooks::Force(1);
      KyrReadOnceHooks::ForgetAll();
      const KyrString name("DynSolidBoolean");
      KyrOrxCellTrackerImp strict(configuration, KyrOrxJournalMode_Reported, &name);
      strict.AddOutputBody(result, &boolean.Journal());
      KyrListPtrKyrBody inputs;
      inputs.Append(operands[0]);
      inputs.Append(operands[1]);
      KyrOrxOutput out;
      EXPECT_EQ(strict.CheckOutput(inputs, out), 1);
      EXPECT_EQ(out.GetText(), "\n\n");
      unsetenv("KyrOrxCellTrackerCheckOutput");
      KyrOrxDebugAvailableHooks::Force(-1);
      KyrReadOnceHooks::ForgetAll();
    }
    // Forward: the images of a face of an operand are faces on its plane inside it, each of
    // which names it among its sources.
    for (KyrBody* operand : operands) {
      Cells inputFaces;
      KyrOrxTopologyImpl::GetImplementVqBody(operand)->GetAllCells(inputFaces, 2);
      for (KyrCell* face : inputFaces) {
        const Extent extent = ExtentOf(face);
        SCOPED_TRACE(testing::Message() << "operand face at " << extent);
        Cells images;
        ASSERT_EQ(tracker.GetImage(face, operand, result, images), 0);
        for (KyrCell* image : images) {
          ASSERT_NE(image, nullptr);
          const Extent inside = ExtentOf(image);
          EXPECT_EQ(Dimension(image), 2) << "image " << inside;
          EXPECT_TRUE(extent.Holds(inside)) << "image " << inside;
          EXPECT_EQ(inside.FlatAxis(), extent.FlatAxis()) << "image " << inside;
          Cells sources;
          ASSERT_EQ(tracker.GetSource(image, operand, result, sources), 0);
          EXPECT_GT(sources.Locate(face), 0) << "image " << inside;
        }
      }
    }
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Booleans, KyrOrxCellTrackerMadeBoxesTest,
    ::testing::Values(
        MadeBoxRow{"UnionCorner", &KyrTopologicalOperator::Union, P(1, 1, 1), P(3, 3, 3)},
        MadeBoxRow{"UnionSlab", &KyrTopologicalOperator::Union, P(1, -1, 0.5), P(3, 3, 1.5)},
        MadeBoxRow{"UnionOnTop", &KyrTopologicalOperator::Union, P(0.5, 0.5, 2), P(1.5, 1.5, 3)},
        MadeBoxRow{"InterCorner", &KyrTopologicalOperator::Inter, P(1, 1, 1), P(3, 3, 3)},
        MadeBoxRow{"InterSlab", &KyrTopologicalOperator::Inter, P(1, -1, 0.5), P(3, 3, 1.5)},
        MadeBoxRow{"DiffCorner", &KyrTopologicalOperator::Diff, P(1, 1, 1), P(3, 3, 3)},
        MadeBoxRow{"DiffSlab", &KyrTopologicalOperator::Diff, P(1, -1, 0.5), P(3, 3, 1.5)},
        MadeBoxRow{"DiffPocket", &KyrTopologicalOperator::Diff, P(0.5, 0.5, 1), P(1.5, 1.5, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
