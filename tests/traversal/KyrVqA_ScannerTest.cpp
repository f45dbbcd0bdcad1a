// The scan step of the orientation propagation on real cells: which uses of lower cells it
// records, with which orientation, and how it rings the links.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrTestBrep.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqA_Scanner.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

class KyrVqA_ScannerTest : public ::testing::Test {
 protected:
  ~KyrVqA_ScannerTest() override {
    for (KyrVqA_Link* link : links_) delete link;
  }
  // Scans each cell for the cells one dimension below, as the partition does.
  void Scan(const std::vector<KyrVqCell*>& cells) {
    records_.resize(cells.size());
    KyrVqA_Scanner scanner(records_, lowers_, links_);
    for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
      records_[k].cell = cells[k];
      scanner.SetCurrentCell(k);
      cells[k]->Down(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, 0,
                     static_cast<short>(cells[k]->GetDimension() - 1), 0, nullptr);
    }
  }
  // The links of the cell at `k`, around its ring.
  std::vector<KyrVqA_Link*> RingOf(int k) const {
    std::vector<KyrVqA_Link*> ring;
    const KyrVqA_Link* first = records_[k].firstLink;
    for (KyrVqA_Link* link = records_[k].firstLink; link; link = link->nextOfCell) {
      ring.push_back(link);
      if (link->nextOfCell == first || ring.size() > links_.size()) break;
    }
    return ring;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqA_Cell> records_;
  KyrVqA_LowerTable lowers_;
  std::vector<KyrVqA_Link*> links_;
};

// The cube's faces use each edge once each way: every edge has two links of opposite signs.
TEST_F(KyrVqA_ScannerTest, CubeFaces_EachEdgeUsedOnceEachWay) {
  std::vector<KyrVqCell*> faces;
  for (KyrVqFace* face : brep_.MakeUnitCube()) faces.push_back(face);
  Scan(faces);
  EXPECT_EQ(links_.size(), 24u);
  ASSERT_EQ(lowers_.Size(), 12);
  for (int i = 0; i < lowers_.Size(); ++i) {
    const KyrVqA_Lower* lower = lowers_.At(i);
    ASSERT_NE(lower->lowerCell, nullptr);
    EXPECT_NE(lower->lowerCell->CastToEdge(), nullptr);
    ASSERT_EQ(lower->useCount, 2u);
    const KyrVqA_Link* a = lower->firstLink;
    const KyrVqA_Link* b = a->nextOnLower;
    EXPECT_EQ(b->nextOnLower, a);
    EXPECT_NE(a->cellIndex, b->cellIndex);
    EXPECT_EQ(a->orientation + b->orientation, 0);
    EXPECT_EQ(a->lowerTag, lower->lowerCell->GetTag());
    EXPECT_EQ(lowers_.Find(a->lowerTag), lower);
  }
  for (int k = 0; k < 6; ++k) {
    const std::vector<KyrVqA_Link*> ring = RingOf(k);
    ASSERT_EQ(ring.size(), 4u);
    for (const KyrVqA_Link* link : ring) EXPECT_EQ(link->cellIndex, k);
    EXPECT_EQ(ring.back()->nextOfCell, ring.front());
  }
}

// An edge uses its start vertex with +1 and its end vertex with -1.
TEST_F(KyrVqA_ScannerTest, Edge_StartPlusEndMinus) {
  const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
  KyrVqEdge* edge = brep_.Edge(from, to);
  Scan({edge});
  const std::vector<KyrVqA_Link*> ring = RingOf(0);
  ASSERT_EQ(ring.size(), 2u);
  for (const KyrVqA_Link* link : ring) {
    const KyrVqTopology* vertex = lowers_.Find(link->lowerTag)->lowerCell;
    EXPECT_EQ(vertex, link->orientation == 1 ? brep_.Vertex(from) : brep_.Vertex(to));
  }
  EXPECT_NE(ring[0]->orientation, ring[1]->orientation);
}

// A seam is used twice by its face, once each way, on one lower record.
TEST_F(KyrVqA_ScannerTest, SeamFace_SeamUsedTwiceOppositeWays) {
  KyrVqFace* face = brep_.MakeSeamFace();
  Scan({face});
  EXPECT_EQ(RingOf(0).size(), 6u);
  int seamLinks = 0;
  int sum = 0;
  for (const KyrVqA_Link* link : links_)
    if (lowers_.Find(link->lowerTag)->lowerCell == brep_.SeamEdge()) {
      ++seamLinks;
      sum += link->orientation;
    }
  EXPECT_EQ(seamLinks, 2);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(lowers_.Size(), 5);
}

// A volume uses the faces of its shell at their orientation in it.
TEST_F(KyrVqA_ScannerTest, CubeVolume_FacesOutwards) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  Scan({solid.volumes[0]});
  const std::vector<KyrVqA_Link*> ring = RingOf(0);
  ASSERT_EQ(ring.size(), 6u);
  for (const KyrVqA_Link* link : ring) EXPECT_EQ(link->orientation, 1);
}

TEST(KyrVqA_Records, PoolsAndName_TempFamilyWithTheirBlocks) {
  KyrVqA_LowerTable lowers;
  lowers.FindOrInsert(7, nullptr);
  std::unique_ptr<KyrVqA_Link> link(new KyrVqA_Link(0, 7, 1));
  std::vector<KyrVqA_Cell> cells;
  std::vector<KyrVqA_Link*> links;
  std::unique_ptr<KyrVqA_Scanner> scanner(new KyrVqA_Scanner(cells, lowers, links));
  EXPECT_STREQ(scanner->IsA(), "KyrVqA_Scanner");
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrVqA_Lower"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrVqA_Lower"), 50);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrVqA_Link"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrVqA_Link"), 100);
  EXPECT_EQ(lowers.FindOrInsert(7, nullptr), lowers.At(0));
  EXPECT_EQ(lowers.Size(), 1);
  EXPECT_EQ(lowers.At(1), nullptr);
}

}  // namespace
