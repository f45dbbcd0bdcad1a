// The fusion of boundary skins across the scar edges of a model edge that exactly two skins of
// the set share: scar model edges met once or three times leave the skins as they are, a pair
// that fails the check loses its examined edges, and a pair that passes it goes to the fusion.
// The compatible treatment of an operand's skins gathers the boundary skins by their propagated
// position and hands them to the fusion.

#include <gtest/gtest.h>

#include <ostream>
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
#include "KyrSubdOccurence.h"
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
  // A's scar runs along the first edge of face 0, B's along the same model edge in the face
  // across and along the second edge of face 0; both faces lie on face 2 (their confused face),
  // so the pair passes the check. C's scar is empty.
  void MeetingScars() {
    skins_[0]->GetScar().Add(edge_);
    skins_[1]->GetScar().Add(across_);
    skins_[1]->GetScar().Add(other_);
    faces_[0]->SetConfusedFace(faces_[2]);
    faces_[1]->SetConfusedFace(faces_[2]);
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

namespace {

// Which of the two position fields of A and B say BOUNDARY; C is positioned OUT in both.
struct TreatmentCase {
  const char* name;
  KyrSubdPosition propagatedA, propagatedB;
  KyrSubdPosition positionA, positionB;
  bool fused;
};
void PrintTo(const TreatmentCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdTreatBoundarySkinsTest : public KyrSubdIntersectionSkinFuseTest,
                                      public ::testing::WithParamInterface<TreatmentCase> {};

}  // namespace

// The compatible treatment of an operand's skins takes the skins whose propagated position is
// BOUNDARY, two or more, to the fusion: a pair that meets becomes one skin, which leaves the
// caller's array as well, and the paired scar edges come after the edges the caller already had.
// The last classified position does not count: a skin only classified BOUNDARY is no boundary
// skin of the treatment, and a lone boundary skin is not treated.
TEST_P(KyrSubdTreatBoundarySkinsTest, FusesTheSkinsPropagatedOnTheBoundary) {
  const TreatmentCase& row = GetParam();
  MeetingScars();
  KyrSubdIntersectionSkin* first = skins_[0];
  KyrSubdIntersectionSkin* second = skins_[1];
  first->SetPropagPosiVs3DDisco(row.propagatedA);
  second->SetPropagPosiVs3DDisco(row.propagatedB);
  first->SetPosition(row.positionA);
  second->SetPosition(row.positionB);
  skins_[2]->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
  skins_[2]->SetPosition(KyrSubdPositionOut);
  // An edge the caller already holds: the first of C's face.
  KyrSubdEdgeCurve* given = nullptr;
  for (KyrVqFace* face : cube_.faces)
    if (face->GetSubdFace() == faces_[2])
      given = KyrTestBrep::Loops(face).at(0)->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(given, nullptr);
  KyrSubdArrayIntersectionSkinP skins;
  for (KyrSubdIntersectionSkin* skin : {skins_[2], first, second}) skins.Add(skin);
  KyrSubdArrayEdgeP edges;
  edges.Add(given);
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    KyrSubdTreatBoundarySkins(&skins, &edges);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<KyrSubdEdge*> handed;
  for (int i = 0; i < edges.GetCount(); ++i) handed.push_back(edges[i]);
  if (!row.fused) {
    EXPECT_EQ(skins.GetCount(), 3);
    EXPECT_EQ(handed, std::vector<KyrSubdEdge*>({given}));
    EXPECT_EQ(first->GetSharedFaces().GetCount(), 1);
    EXPECT_EQ(second->GetScar().GetCount(), 2);
    return;
  }
  skins_[1] = nullptr;  // fused into A, and deleted
  ASSERT_EQ(skins.GetCount(), 2);
  EXPECT_EQ(skins[0], skins_[2]);
  EXPECT_EQ(skins[1], first);
  EXPECT_EQ(handed, std::vector<KyrSubdEdge*>({given, across_, edge_}));
  ASSERT_EQ(first->GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(first->GetSharedFaces()[1], faces_[1]);
  EXPECT_EQ(faces_[1]->GetShared(), first);
  ASSERT_EQ(first->GetScar().GetCount(), 1);
  EXPECT_EQ(first->GetScar()[0], other_);
  EXPECT_EQ(first->GetPropagPosiVs3DDisco(), row.propagatedA);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KyrSubdTreatBoundarySkinsTest,
    ::testing::Values(
        TreatmentCase{"BothPropagatedBoundary", KyrSubdPositionBoundary, KyrSubdPositionBoundary,
                      KyrSubdPositionBoundary, KyrSubdPositionBoundary, true},
        TreatmentCase{"PropagatedBoundaryOnly", KyrSubdPositionBoundary, KyrSubdPositionBoundary,
                      KyrSubdPositionUnset, KyrSubdPositionUnset, true},
        TreatmentCase{"ClassifiedBoundaryOnly", KyrSubdPositionKeep, KyrSubdPositionRemove,
                      KyrSubdPositionBoundary, KyrSubdPositionBoundary, false},
        TreatmentCase{"OneBoundarySkin", KyrSubdPositionBoundary, KyrSubdPositionOut,
                      KyrSubdPositionBoundary, KyrSubdPositionOut, false}),
    [](const ::testing::TestParamInfo<TreatmentCase>& info) { return info.param.name; });

// The fusion of an operand's boundary skins takes two of them or more, each with the propagated
// position BOUNDARY; missing arrays and empty slots are refused.
TEST_F(KyrSubdIntersectionSkinFuseTest, TreatBoundaryIntersectionSkins_RefusesWhatIsNoBoundarySet) {
  Boundary(true);
  skins_[1]->SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
  skins_[1]->SetPosition(KyrSubdPositionBoundary);
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionSkinP lone, classified, holed;
  lone.Add(skins_[0]);
  classified.Add(skins_[0]);
  classified.Add(skins_[1]);
  holed.Add(skins_[0]);
  holed.Add(nullptr);
  for (KyrSubdArrayIntersectionSkinP* skins : {&lone, &classified, &holed})
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdTreatBoundaryIntersectionSkins(skins, &edges); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdTreatBoundaryIntersectionSkins(nullptr, &edges); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdTreatBoundaryIntersectionSkins(&lone, nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdTreatBoundarySkins(&holed, &edges); }), 0x2000du);
  EXPECT_EQ(edges.GetCount(), 0);
}

namespace {

// The walk's current index J goes down by one for every paired edge of the receiving skin that
// stood at or before it in the receiving skin's work list, or that was not in that list.
struct IndexRow {
  const char* name;
  int place;  // index of the paired edge in the receiving list, -1 for none
  int index;  // J before
  int after;  // J after
};
void PrintTo(const IndexRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIntersectionSkinFuseIndexTest : public KyrSubdIntersectionSkinFuseTest,
                                             public ::testing::WithParamInterface<IndexRow> {};

TEST_P(KyrSubdIntersectionSkinFuseIndexTest, Fuse_LowersTheIndexForAnEdgeAtOrBeforeIt) {
  const IndexRow& row = GetParam();
  KyrSubdIntersectionSkin* receiving = skins_[0];
  KyrSubdIntersectionSkin* absorbed = skins_[1];
  receiving->GetScar().Add(edge_);
  absorbed->GetScar().Add(across_);
  absorbed->GetScar().Add(other_);
  // Filler entries of the receiving list: edges of face 2, which the fusion does not touch.
  std::vector<KyrSubdEdgeCurve*> fillers;
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[2]->GetVqFace()).at(0);
  for (KyrSubdBoundingEdge* e = loop->GetFirstEdge(); e && fillers.size() < 3;
       e = loop->GetNextEdgeInDomain(e))
    fillers.push_back(e->CastToEdgeCurve());
  KyrSubdArrayEdgeCurveP mineList, theirList, mine, theirs;
  for (int i = 0; i < 3; ++i) mineList.Add(i == row.place ? edge_ : fillers[i]);
  theirList.Add(across_);
  theirList.Add(other_);
  mine.Add(edge_);
  theirs.Add(across_);
  KyrSubdArrayEdgeP handed;
  int index = row.index;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    answer = receiving->Fuse(absorbed, &mineList, &theirList, &mine, &theirs, &handed, index);
  });
  skins_[1] = nullptr;  // deleted by the fusion
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(index, row.after);
  EXPECT_LT(mineList.Find(edge_), 0);
  // The rest of the absorbed skin's list joins the receiving one.
  EXPECT_EQ(mineList.GetCount(), (row.place < 0 ? 3 : 2) + 1);
  EXPECT_EQ(mineList[mineList.GetCount() - 1], other_);
  EXPECT_EQ(theirList.GetCount(), 0);
  ASSERT_EQ(receiving->GetScar().GetCount(), 1);
  EXPECT_EQ(receiving->GetScar()[0], other_);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdIntersectionSkinFuseIndexTest,
                         ::testing::Values(IndexRow{"Before", 0, 1, 0}, IndexRow{"At", 1, 1, 0},
                                           IndexRow{"After", 2, 1, 1},
                                           IndexRow{"NotListed", -1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
