// The repair of a missed confusion between two skins of several faces each, both with inner
// edges: only skins of as many faces go on to the flattening of one against the other.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdMissedConfusionFaceCountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  // The edge curves of the loops of the cube's faces `faces`, in face and loop order.
  std::vector<KyrSubdEdgeCurve*> EdgesOf(const std::vector<int>& faces) {
    std::vector<KyrSubdEdgeCurve*> edges;
    for (int index : faces)
      for (KyrVqLoop* loop : KyrTestBrep::Loops(cube_.faces[index])) {
        KyrSubdBoundingEdge* first = loop->GetFirstEdge();
        for (KyrSubdBoundingEdge* e = first; e;) {
          edges.push_back(e->CastToEdgeCurve());
          e = loop->GetNextEdgeInDomain(e);
          if (e == first) break;
        }
      }
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// Face order of the cube: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1. The other skin holds the
// three faces around the corner (1, 1, 1); both scars run along the three edges between those
// faces (one skin holding one edge curve of each, the other the other). The other skin's inner
// edges are then the six edges around its faces; this skin's faces hold them too.
TEST_F(KyrSubdMissedConfusionFaceCountsTest, SeveralFacesEach_FlattenedOnlyForEqualCounts) {
  struct Row {
    const char* name;
    std::vector<int> own;  // this skin's faces
    bool flattened;        // handed to the flattening: the common inner edges become twins
  };
  const Row rows[] = {
      {"TwoAgainstThree", {0, 2}, false},
      {"ThreeAgainstThree", {0, 2, 4}, true},
  };
  const std::vector<int> otherFaces = {1, 3, 5};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The scar: the model edges met twice on the other skin's faces.
    std::vector<KyrSubdEdgeCurve*> otherEdges = EdgesOf(otherFaces);
    std::vector<KyrSubdEdgeCurve*> ownScar;
    std::vector<KyrSubdEdgeCurve*> otherScar;
    std::set<KyrVqEdge*> scarModels;
    for (size_t i = 0; i < otherEdges.size(); ++i)
      for (size_t j = i + 1; j < otherEdges.size(); ++j)
        if (otherEdges[i]->GetVqEdge() == otherEdges[j]->GetVqEdge()) {
          ownScar.push_back(otherEdges[i]);
          otherScar.push_back(otherEdges[j]);
          scarModels.insert(otherEdges[i]->GetVqEdge());
        }
    ASSERT_EQ(ownScar.size(), 3u);
    std::vector<KyrSubdEdgeCurve*> ownEdges = EdgesOf(row.own);
    std::set<KyrVqEdge*> common;
    for (KyrSubdEdgeCurve* edge : ownEdges)
      for (KyrSubdEdgeCurve* other : otherEdges)
        if (edge->GetVqEdge() == other->GetVqEdge()) common.insert(edge->GetVqEdge());
    ASSERT_FALSE(common.empty());

    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdBoolean cut = KyrSubdBooleanUnset;
    {
      std::vector<KyrVqFace*> own;
      for (int index : row.own) own.push_back(cube_.faces[index]);
      std::vector<KyrVqFace*> others;
      for (int index : otherFaces) others.push_back(cube_.faces[index]);
      KyrTestComposedSkin a(cube_.shells[0], own);
      KyrTestComposedSkin b(a, others);
      for (KyrSubdEdgeCurve* edge : ownScar) {
        edge->BecomeTwin(1);
        a.skin.SetScarEdgeCurve(edge, 1);
      }
      for (KyrSubdEdgeCurve* edge : otherScar) {
        edge->BecomeTwin(1);
        b.skin.SetScarEdgeCurve(edge, 1);
      }
      KyrTestInOperationSession(brep_.Body(),
                                [&] { answer = a.skin.TreatMissedConfusion(&b.skin, cut); });
      // Either way nothing is repaired: an edge of this skin is left without partner.
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
      EXPECT_EQ(cut, KyrSubdBooleanFalse);
      EXPECT_EQ(a.skin.GetSharedFaces().GetCount(), static_cast<int>(row.own.size()));
      EXPECT_EQ(b.skin.GetSharedFaces().GetCount(), 3);
      EXPECT_EQ(a.skin.GetScar().GetCount(), 3);
      EXPECT_EQ(b.skin.GetScar().GetCount(), 3);
    }
    // The inner edges the two skins share were paired by the flattening, and only by it.
    for (KyrSubdEdgeCurve* edge : EdgesOf({0, 1, 2, 3, 4, 5})) {
      if (scarModels.count(edge->GetVqEdge())) continue;
      const bool paired = common.count(edge->GetVqEdge()) > 0 && row.flattened;
      EXPECT_EQ(edge->GetTwinData() != nullptr, paired) << edge->GetVqEdge();
    }
    for (KyrSubdEdgeCurve* edge : EdgesOf({0, 1, 2, 3, 4, 5}))
      if (edge->GetTwinData()) edge->CleanTwin(KyrSubdBooleanFalse);
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
