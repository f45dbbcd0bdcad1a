// The fusion of boundary skins across the scar edges of a model edge that exactly two skins of
// the set share: scar model edges met once or three times leave the skins as they are, a pair
// that fails the check loses its examined edges, and a pair that passes it goes to the fusion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Three skins of one face each on the closed cube: A on face 0, B on the face across the first
// edge of face 0's loop, C on another face.
class KyrSubdIntersectionSkinFuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0]).at(0);
    edge_ = loop->GetFirstEdge()->CastToEdgeCurve();
    other_ = loop->GetNextEdgeInDomain(loop->GetFirstEdge())->CastToEdgeCurve();
    KyrVqEdge* model = edge_->GetVqEdge();
    for (int i = 0; i < model->GetSubdEdgesCount(); ++i)
      if (model->GetSubdEdges()[i] != edge_) across_ = model->GetSubdEdges()[i]->CastToEdgeCurve();
    faces_[0] = cube_.faces[0]->GetSubdFace();
    faces_[1] = across_->RetrieveFace();
    for (KyrVqFace* face : cube_.faces)
      if (face->GetSubdFace() != faces_[0] && face->GetSubdFace() != faces_[1])
        faces_[2] = face->GetSubdFace();
    for (int i = 0; i < 3; ++i) {
      skins_[i] = new KyrSubdIntersectionSkin();
      skins_[i]->AddBoundingFace(faces_[i], KyrSubdBooleanTrue);
    }
  }
  // The skins left (a skin fused into another is gone) lose their scars and faces and go.
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : skins_) {
      if (!skin) continue;
      skin->GetScar().RemoveAllFrom(0);
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
      skin->GetSharedFaces().RemoveAllFrom(0);
      delete skin;
    }
    for (KyrSubdBoundingFace* face : faces_) face->SetConfusedFace(nullptr);
    ForgetOwedMembersMet();
  }
  void Boundary(bool on) {
    for (KyrSubdIntersectionSkin* skin : skins_)
      skin->SetPropagPosiVs3DDisco(on ? KyrSubdPositionBoundary : KyrSubdPositionOut);
  }
  // The skins in the array, then FuseBoundarySkins on them in a session; the skins no longer in
  // the array are forgotten (they were deleted by their fusion).
  void Fuse(KyrSubdArrayIntersectionSkinP& skins, KyrSubdArrayEdgeP& handed) {
    for (KyrSubdIntersectionSkin* skin : skins_) skins.Add(skin);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      KyrSubdIntersectionSkin::FuseBoundarySkins(&skins, &handed);
    });
    for (KyrSubdIntersectionSkin*& skin : skins_)
      if (skins.Find(skin) < 0) skin = nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdEdgeCurve* edge_ = nullptr;    // first edge of face 0
  KyrSubdEdgeCurve* across_ = nullptr;  // the same model edge in the face across
  KyrSubdEdgeCurve* other_ = nullptr;   // second edge of face 0
  KyrSubdBoundingFace* faces_[3] = {};
  KyrSubdIntersectionSkin* skins_[3] = {};
};

}  // namespace

// Without a model edge met exactly twice, or without a pair that passes the check, every skin
// stays in the array and nothing is handed over.
TEST_F(KyrSubdIntersectionSkinFuseTest, SkinsStayWithoutAPassingPairOfScarEdges) {
  struct Row {
    const char* name;
    std::vector<std::vector<KyrSubdEdgeCurve*>> scars;  // of A, B, C
    bool boundary;
  } rows[] = {
      {"each scar model edge met once", {{edge_}, {other_}, {}}, true},
      {"a model edge met three times", {{edge_}, {across_}, {edge_}}, true},
      {"met twice, faces without confused faces", {{edge_}, {across_}, {}}, true},
      {"met twice, no skin on the boundary", {{edge_}, {across_}, {}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int i = 0; i < 3; ++i) {
      skins_[i]->GetScar().RemoveAllFrom(0);
      for (KyrSubdEdgeCurve* e : row.scars[i]) skins_[i]->GetScar().Add(e);
    }
    Boundary(row.boundary);
    KyrSubdArrayIntersectionSkinP skins;
    KyrSubdArrayEdgeP handed;
    Fuse(skins, handed);
    EXPECT_EQ(skins.GetCount(), 3);
    EXPECT_EQ(handed.GetCount(), 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(skins_[i]->GetScar().GetCount(), static_cast<int>(row.scars[i].size()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two skins whose faces both have a confused face, on one pair of shells, pass the check of the
// pair across their common scar model edge: the first takes over the second (its face and the
// rest of its scar), the paired edges leave both scars and are handed over, and the second
// skin leaves the array.
TEST_F(KyrSubdIntersectionSkinFuseTest, APassingPairIsFusedIntoOneSkin) {
  KyrSubdIntersectionSkin* first = skins_[0];
  first->GetScar().Add(edge_);
  skins_[1]->GetScar().Add(across_);
  skins_[1]->GetScar().Add(other_);
  Boundary(true);
  faces_[0]->SetConfusedFace(faces_[2]);
  faces_[1]->SetConfusedFace(faces_[2]);
  KyrSubdArrayIntersectionSkinP skins;
  KyrSubdArrayEdgeP handed;
  Fuse(skins, handed);
  ASSERT_EQ(skins.GetCount(), 2);
  EXPECT_EQ(skins[0], first);
  EXPECT_EQ(skins[1], skins_[2]);
  EXPECT_EQ(skins_[1], nullptr);
  ASSERT_EQ(first->GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(first->GetSharedFaces()[1], faces_[1]);
  EXPECT_EQ(faces_[1]->GetShared(), first);
  ASSERT_EQ(first->GetScar().GetCount(), 1);
  EXPECT_EQ(first->GetScar()[0], other_);
  ASSERT_EQ(handed.GetCount(), 2);
  EXPECT_EQ(handed[0], across_);
  EXPECT_EQ(handed[1], edge_);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The pairing keeps the pairs of edges of one class at equal indexes; missing arguments are
// refused.
TEST_F(KyrSubdIntersectionSkinFuseTest, PairingAndRefusals) {
  KyrSubdArrayEdgeCurveP first, second, pairedFirst, pairedSecond;
  first.Add(other_);
  first.Add(edge_);
  second.Add(across_);
  skins_[0]->PairEdgesByClass(skins_[1], &second, &first, &pairedSecond, &pairedFirst);
  ASSERT_EQ(pairedFirst.GetCount(), 1);
  ASSERT_EQ(pairedSecond.GetCount(), 1);
  EXPECT_EQ(pairedFirst[0], edge_);
  EXPECT_EQ(pairedSecond[0], across_);
  KyrSubdArrayIntersectionSkinP skins;
  KyrSubdArrayEdgeP handed;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionSkin::FuseBoundarySkins(nullptr, &handed); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionSkin::FuseBoundarySkins(&skins, nullptr); }),
            0x2000du);
  skins.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionSkin::FuseBoundarySkins(&skins, &handed); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              skins_[0]->PairEdgesByClass(nullptr, &second, &first, &pairedSecond, &pairedFirst);
            }),
            0x2000du);
}
