// An intersection edge positioned again by a face, as the second relimitation of a pair asks once
// the edge of the other face was cut: what it refuses, an edge the face does not cut, and an
// edge the face's boundary crosses twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "subdivision/interfaceface/KyrSubdPlanarPairTest.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrSubdIntersectionEdgeRepositionTest : public KyrSubdPlanarPairTest {
 protected:
  // The y of the model vertex of `vertex`; -1 without a point.
  static double YOf(KyrSubdBoundingVertex* vertex) {
    KyrVqVertex* model = vertex ? vertex->GetVqVertex() : nullptr;
    return model && model->GetPoint() ? model->GetPoint()->GetMathPoint().GetY() : -1;
  }
};

// The floor z = 0 spans y in [0, 1.5] along x = 0.5, the wall x = 0.5 spans y in [0.1, 0.85]
// along z = 0: the pair's edge runs over the floor's span. The floor leaves it as it is; the
// wall cuts it at its boundary and keeps the piece inside; each dropped piece gives way to the
// wall's vertex where it was cut off, which the cut left without partner (the relimitation
// passes over it); the edge itself stays for the caller. Anything but a live face is refused.
TEST_F(KyrSubdIntersectionEdgeRepositionTest, TheFaceCutsTheEdgeAgainAndKeepsWhatLiesInside) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  InSession([&](KyrSubdParameters* parameters) {
    // The relimitations that ask for it run with a collector: what they dissolve stays readable
    // until they are done.
    KyrSubdGarbageCollector collector;
    struct Installed {
      KyrSubdParameters* parameters;
      ~Installed() { parameters->_GarbageCollector = nullptr; }
    } installed{parameters};
    parameters->_GarbageCollector = &collector;
    driver->Compute();
    ASSERT_EQ(driver->GetResults()->GetCount(), 1);
    auto* edge = static_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[0]);
    ASSERT_NE(edge->GetInter(), nullptr);

    KyrSubdArrayOccurenceP pieces;
    EXPECT_EQ(SubdCodeOf([&] { edge->IsRepositionnedBy(nullptr, pieces); }), 0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { edge->IsRepositionnedBy(edge->GetInter(), pieces); }), 0x2000du);
    EXPECT_EQ(pieces.GetCount(), 0);

    EXPECT_EQ(edge->IsRepositionnedBy(floor, pieces), KyrSubdStatusKept);
    EXPECT_EQ(pieces.GetCount(), 0);
    EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);

    EXPECT_EQ(edge->IsRepositionnedBy(wall, pieces), KyrSubdStatusReplaced);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(edge)) << "the caller dissolves the edge";
    std::vector<std::pair<double, double>> kept;
    int vertices = 0;
    for (int i = 0; i < pieces.GetCount(); ++i) {
      ASSERT_TRUE(KyrSubdOccurence::IsLive(pieces[i]));
      if (KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge()) {
        const double a = YOf(piece->GetStart()), b = YOf(piece->GetEnd());
        kept.emplace_back(std::min(a, b), std::max(a, b));
      } else {
        EXPECT_EQ(pieces[i]->IsIV(), KyrSubdBooleanTrue);
        EXPECT_EQ(pieces[i]->RetrieveIntersector(), nullptr);
        ++vertices;
      }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NEAR(kept[0].first, 0.1, 1e-9);
    EXPECT_NEAR(kept[0].second, 0.85, 1e-9);
    EXPECT_EQ(vertices, 2) << "the wall's vertices at the two cuts, left without partner";
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
