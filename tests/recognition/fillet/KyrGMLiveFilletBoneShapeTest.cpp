// Whether a fillet bone closes on itself and how, whether its faces form a patchwork, the cells
// and faces that end it, on the closed unit cube: its four side faces y = 0, x = 1, y = 1,
// x = 0 make a ring around the supports z = 0 and z = 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1.
class KyrGMLiveFilletBoneShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrFace* F(char letter) {
    const char* order = "btfklr";
    for (int i = 0; i < 6; ++i)
      if (order[i] == letter) return static_cast<KyrFace*>(solid_.faces[i]->GetInterface());
    return nullptr;  // '0' names a null face
  }
  KyrListPtrKyrFace Faces(const char* letters) {
    KyrListPtrKyrFace faces;
    for (const char* c = letters; *c; ++c) faces.Append(F(*c));
    return faces;
  }
  // The vertical edge at (x, y) from z = 0 to z = 1.
  KyrEdge* Vertical(double x, double y) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1))->GetInterface());
  }
  KyrListPtrKyrEdge One(KyrEdge* edge) {
    KyrListPtrKyrEdge edges;
    edges.Append(edge);
    return edges;
  }
  KyrVertex* V(double x, double y, double z) {
    return static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, z))->GetInterface());
  }
  KyrBody* Body() { return brep_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

struct ClosedRow {
  const char* name;
  const char* bone;
  const char* support1;
  const char* support2;
  bool closed;
};
void PrintTo(const ClosedRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletBoneClosedTest : public KyrGMLiveFilletBoneShapeTest,
                                      public ::testing::WithParamInterface<ClosedRow> {};

TEST_P(KyrGMLiveFilletBoneClosedTest, ContactChainsThatCloseOnThemselves) {
  const ClosedRow& row = GetParam();
  EXPECT_EQ(KyrGMLiveFilletUtilities::IsBoneClosed(configuration_, Body(), Faces(row.bone),
                                                   Faces(row.support1), Faces(row.support2)),
            row.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Bones, KyrGMLiveFilletBoneClosedTest,
    ::testing::Values(ClosedRow{"RingAroundBothSupports", "fkrl", "b", "t", true},
                      ClosedRow{"RingWithOneSupportOnly", "fkrl", "", "t", true},
                      ClosedRow{"RingWithoutSupports", "fkrl", "", "", false},
                      ClosedRow{"OneFace", "f", "b", "t", false},
                      ClosedRow{"ThreeFacesOfTheRing", "frk", "b", "t", false},
                      ClosedRow{"SupportNotTouched", "f", "k", "k", false}),
    [](const ::testing::TestParamInfo<ClosedRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveFilletBoneShapeTest, IsBoneClosed_BelowItsLevelOnlyVolumesClose) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone - 1);
  // The cube is a volume: its ring still closes.
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsBoneClosed(configuration_, Body(), Faces("fkrl"),
                                                     Faces("b"), Faces("t")));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsBoneClosed(configuration_, nullptr, Faces("fkrl"),
                                                      Faces("b"), Faces("t")));
}

TEST_F(KyrGMLiveFilletBoneShapeTest, IsBoneClosed_Advanced_SharpSeamIsBothEnds) {
  int closure = -1;
  KyrListPtrKyrEdge ends1, ends2;
  ends1.Append(Vertical(0, 0));
  ASSERT_TRUE(KyrGMLiveFilletUtilities::IsBoneClosed_Advanced(configuration_, Body(), &factory_,
                                                              Faces("fkrl"), Faces("b"), Faces("t"),
                                                              closure, ends1, ends2));
  // The four vertical edges all cross the ring from z = 0 to z = 1 and are sharp: the first one
  // found is the seam, each later one a null report.
  EXPECT_EQ(closure, 2);
  ASSERT_EQ(ends1.Size(), 1);
  ASSERT_EQ(ends2.Size(), 1);
  EXPECT_EQ(ends1[1], ends2[1]);
  const std::vector<KyrEdge*> verticals = {Vertical(0, 0), Vertical(1, 0), Vertical(1, 1),
                                           Vertical(0, 1)};
  EXPECT_NE(std::find(verticals.begin(), verticals.end(), ends1[1]), verticals.end());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);

  // An open bone: no kind and the end lists emptied.
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsBoneClosed_Advanced(configuration_, Body(), &factory_,
                                                               Faces("frk"), Faces("b"), Faces("t"),
                                                               closure, ends1, ends2));
  EXPECT_EQ(closure, 0);
  EXPECT_EQ(ends1.Size() + ends2.Size(), 0);
}

TEST_F(KyrGMLiveFilletBoneShapeTest, IsBonePatchwork_FourFacesOnOneEdge) {
  // Only a face repeated shares an edge with itself on the cube: four in a row are a
  // patchwork, three are not, and null faces do not break the row.
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsBonePatchwork(Faces("ffff")));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsBonePatchwork(Faces("rf0ff0f")));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsBonePatchwork(Faces("fff")));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsBonePatchwork(Faces("frkl")));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsBonePatchwork(Faces("")));
}

TEST_F(KyrGMLiveFilletBoneShapeTest, GetEndFace_TheBoneFaceAtTheEnd) {
  KyrGMLiveFilletUtilities utilities(configuration_);
  const KyrListPtrKyrFace bone = Faces("frk");
  KyrFace* face = nullptr;
  // By edges and by vertex at the free end of the chain y = 0, x = 1, y = 1.
  EXPECT_EQ(utilities.GetEndFace(Body(), bone, One(Vertical(0, 0)), nullptr, KyrListPtrKyrEdge(),
                                 nullptr, face, false),
            0);
  EXPECT_EQ(face, F('f'));
  EXPECT_EQ(utilities.GetEndFace(Body(), bone, KyrListPtrKyrEdge(), V(0, 1, 1), KyrListPtrKyrEdge(),
                                 nullptr, face, false),
            0);
  EXPECT_EQ(face, F('k'));
  // An end between two bone faces: the one inside the chain (x = 1) is struck out.
  EXPECT_EQ(utilities.GetEndFace(Body(), bone, One(Vertical(1, 0)), nullptr, KyrListPtrKyrEdge(),
                                 nullptr, face, false),
            0);
  EXPECT_EQ(face, F('f'));
  // An end off the bone, or no end at all (a null report), gives no face.
  EXPECT_NE(utilities.GetEndFace(Body(), Faces("f"), One(Vertical(1, 1)), nullptr,
                                 KyrListPtrKyrEdge(), nullptr, face, false),
            0);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_NE(utilities.GetEndFace(Body(), bone, KyrListPtrKyrEdge(), nullptr, KyrListPtrKyrEdge(),
                                 nullptr, face, false),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrGMLiveFilletBoneShapeTest, GetEndFace_TwoFaceBoneAsksTheOtherEnd) {
  KyrGMLiveFilletUtilities utilities(configuration_);
  const KyrListPtrKyrFace bone = Faces("fr");
  KyrFace* face = nullptr;
  // Both faces touch the corner (1, 0, 0); the other end (x = 1 against y = 1) is on x = 1.
  EXPECT_EQ(utilities.GetEndFace(Body(), bone, KyrListPtrKyrEdge(), V(1, 0, 0), One(Vertical(1, 1)),
                                 nullptr, face, true),
            0);
  EXPECT_EQ(face, F('f'));
  EXPECT_NE(utilities.GetEndFace(Body(), bone, KyrListPtrKyrEdge(), V(1, 0, 0), One(Vertical(1, 1)),
                                 nullptr, face, false),
            0);
  EXPECT_EQ(face, nullptr);
}

TEST_F(KyrGMLiveFilletBoneShapeTest, GetEndFaces_ClosedBoneCutAtOneSeam) {
  KyrGMLiveFilletUtilities utilities(configuration_);
  const KyrListPtrKyrFace ring = Faces("frkl");
  const KyrListPtrKyrEdge seam = One(Vertical(0, 0));
  KyrFace *face1 = nullptr, *face2 = nullptr;
  ASSERT_EQ(utilities.GetEndFaces(Body(), ring, seam, nullptr, seam, nullptr, face1, face2, true),
            0);
  EXPECT_NE(face1, face2);
  EXPECT_TRUE((face1 == F('f') && face2 == F('l')) || (face1 == F('l') && face2 == F('f')));
  // Below the closed-bone level each end is asked alone: both faces at the seam lie inside the
  // ring, so no end face is found.
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone - 1);
  EXPECT_NE(utilities.GetEndFaces(Body(), ring, seam, nullptr, seam, nullptr, face1, face2, true),
            0);
  // An open chain: each end its own face.
  EXPECT_EQ(utilities.GetEndFaces(Body(), Faces("frk"), One(Vertical(0, 0)), nullptr,
                                  KyrListPtrKyrEdge(), V(0, 1, 0), face1, face2, true),
            0);
  EXPECT_EQ(face1, F('f'));
  EXPECT_EQ(face2, F('k'));
}

// The end cells, at the newest levels (the default configuration).
class KyrGMLiveFilletEndCellsOfBoneTest : public KyrGMLiveFilletBoneShapeTest {
 protected:
  void SetUp() override {
    KyrGMLiveFilletBoneShapeTest::SetUp();
    newest_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    newest_->Release();
    KyrGMLiveFilletBoneShapeTest::TearDown();
  }
  long Ends(const char* bone, const char* support1, const char* support2, int isopar) {
    KyrGMLiveFilletUtilities utilities(newest_);
    KyrRawCollint isopars;
    for (const char* c = bone; *c; ++c) isopars.Append(isopar);
    return utilities.GetEndCells(Body(), Faces(bone), isopars, Faces(support1), Faces(support2),
                                 ends_[0], ends_[1], vertices_[0], vertices_[1], false);
  }
  // Whether the two ends are the single edges `a` and `b`, in either order, without vertices.
  bool EndsAre(KyrEdge* a, KyrEdge* b) {
    if (vertices_[0] || vertices_[1] || ends_[0].Size() != 1 || ends_[1].Size() != 1) return false;
    return (ends_[0][1] == a && ends_[1][1] == b) || (ends_[0][1] == b && ends_[1][1] == a);
  }
  KyrEdge* Bottom(double x0, double y0, double x1, double y1) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0))->GetInterface());
  }

  KyrSoftwareConfiguration* newest_ = nullptr;
  KyrListPtrKyrEdge ends_[2];
  KyrVertex* vertices_[2] = {nullptr, nullptr};
};

TEST_F(KyrGMLiveFilletEndCellsOfBoneTest, BetweenTwoSupports_TheTransversalBorders) {
  // One face between z = 0 and z = 1: its vertical borders run from one contact to the other.
  ASSERT_EQ(Ends("f", "b", "t", 0), 0);
  EXPECT_TRUE(EndsAre(Vertical(0, 0), Vertical(1, 0)));
  // Two faces: the edge between them is no border of the bone.
  ASSERT_EQ(Ends("fr", "b", "t", 0), 0);
  EXPECT_TRUE(EndsAre(Vertical(0, 0), Vertical(1, 1)));
  // The short form finds the circular direction from the contact edges and ends the same way.
  KyrGMLiveFilletUtilities utilities(newest_);
  ASSERT_EQ(utilities.GetEndCells(Body(), Faces("fr"), Faces("b"), Faces("t"), ends_[0], ends_[1],
                                  vertices_[0], vertices_[1], true),
            0);
  EXPECT_TRUE(EndsAre(Vertical(0, 0), Vertical(1, 1)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMLiveFilletEndCellsOfBoneTest, OneSupport_TheBordersTouchingItsChain) {
  // Only z = 0 supports the face: of its three other borders, the two touching the contact
  // chain end it.
  ASSERT_EQ(Ends("f", "b", "", 0), 0);
  EXPECT_TRUE(EndsAre(Vertical(0, 0), Vertical(1, 0)));
  ASSERT_EQ(Ends("f", "", "b", 0), 0);
  EXPECT_TRUE(EndsAre(Vertical(0, 0), Vertical(1, 0)));
}

TEST_F(KyrGMLiveFilletEndCellsOfBoneTest, SingleFace_TheCrossSectionsOfItsCircularDirection) {
  // Without supports, a face whose circular direction is given ends in its two borders of that
  // kind: the two directions give the two opposite pairs of borders.
  KyrListPtrKyrEdge found[2];
  for (int isopar = 1; isopar <= 2; ++isopar) {
    ASSERT_EQ(Ends("f", "", "", isopar), 0) << isopar;
    ASSERT_EQ(ends_[0].Size(), 1);
    ASSERT_EQ(ends_[1].Size(), 1);
    EXPECT_EQ(vertices_[0], nullptr);
    EXPECT_EQ(vertices_[1], nullptr);
    found[isopar - 1].Append(ends_[0][1]);
    found[isopar - 1].Append(ends_[1][1]);
  }
  const bool verticalFirst = found[0].Locate(Vertical(0, 0)) != 0;
  const KyrListPtrKyrEdge& vertical = verticalFirst ? found[0] : found[1];
  const KyrListPtrKyrEdge& horizontal = verticalFirst ? found[1] : found[0];
  EXPECT_NE(vertical.Locate(Vertical(0, 0)), 0);
  EXPECT_NE(vertical.Locate(Vertical(1, 0)), 0);
  EXPECT_NE(horizontal.Locate(Bottom(0, 0, 1, 0)), 0);
}

TEST_F(KyrGMLiveFilletEndCellsOfBoneTest, Failures) {
  // No faces, or a circular direction missing for a face.
  EXPECT_NE(Ends("", "b", "t", 0), 0);
  KyrGMLiveFilletUtilities utilities(newest_);
  KyrRawCollint one;
  one.Append(0);
  EXPECT_NE(utilities.GetEndCells(Body(), Faces("fr"), one, Faces("b"), Faces("t"), ends_[0],
                                  ends_[1], vertices_[0], vertices_[1], false),
            0);
  EXPECT_EQ(ends_[0].Size() + ends_[1].Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A null face is a null report.
  EXPECT_NE(Ends("f0", "b", "t", 0), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_NE(utilities.GetEndCells(Body(), Faces("0"), Faces("b"), Faces("t"), ends_[0], ends_[1],
                                  vertices_[0], vertices_[1], false),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // A ring closed on a sharp seam has no ends.
  EXPECT_NE(Ends("fkrl", "b", "t", 0), 0);
}

// The order of a bone's faces from its start end, on the chain y = 0, x = 1, y = 1.
class KyrGMLiveFilletOrderTest : public KyrGMLiveFilletEndCellsOfBoneTest {
 protected:
  void TearDown() override {
    for (KyrListPtrListPOfKyrEdge* lists : {&starts_, &finishes_})
      for (KyrListPtrKyrEdge* list : *lists) delete list;
    KyrGMLiveFilletEndCellsOfBoneTest::TearDown();
  }
  long Order(const char* bone, const KyrListPtrKyrEdge& start, KyrVertex* startVertex,
             const KyrListPtrKyrEdge& far, KyrVertex* farVertex) {
    KyrGMLiveFilletUtilities utilities(newest_);
    return utilities.OrderBoneCells(Body(), Faces(bone), Faces("b"), Faces("t"), start, startVertex,
                                    far, farVertex, ordered_, starts_, finishes_, startVertices_,
                                    finishVertices_, side_);
  }
  // Whether face i (from 1) is entered through the single edge `in` and left through `out`.
  bool Crossing(int i, KyrEdge* in, KyrEdge* out) {
    const KyrListPtrKyrEdge* a = starts_[i];
    const KyrListPtrKyrEdge* b = finishes_[i];
    return a && b && a->Size() == 1 && b->Size() == 1 && (*a)[1] == in && (*b)[1] == out &&
           startVertices_[i] == nullptr && finishVertices_[i] == nullptr;
  }

  KyrListPtrKyrFace ordered_;
  KyrListPtrListPOfKyrEdge starts_, finishes_;
  KyrListPtrKyrVertex startVertices_, finishVertices_;
  int side_ = -1;
};

TEST_F(KyrGMLiveFilletOrderTest, ChainFromEitherEnd) {
  ASSERT_EQ(Order("krf", One(Vertical(0, 0)), nullptr, One(Vertical(0, 1)), nullptr), 0);
  ASSERT_EQ(ordered_.Size(), 3);
  EXPECT_EQ(ordered_[1], F('f'));
  EXPECT_EQ(ordered_[2], F('r'));
  EXPECT_EQ(ordered_[3], F('k'));
  ASSERT_EQ(starts_.Size(), 3);
  ASSERT_EQ(finishes_.Size(), 3);
  EXPECT_TRUE(Crossing(1, Vertical(0, 0), Vertical(1, 0)));
  EXPECT_TRUE(Crossing(2, Vertical(1, 0), Vertical(1, 1)));
  EXPECT_TRUE(Crossing(3, Vertical(1, 1), Vertical(0, 1)));
  EXPECT_EQ(side_, 1) << "both sides hold the three faces: side 1";

  ASSERT_EQ(Order("frk", One(Vertical(0, 1)), nullptr, One(Vertical(0, 0)), nullptr), 0);
  ASSERT_EQ(ordered_.Size(), 3);
  EXPECT_EQ(ordered_[1], F('k'));
  EXPECT_EQ(ordered_[3], F('f'));
  ASSERT_EQ(starts_.Size(), 3) << "the lists of an earlier call are replaced";
  EXPECT_TRUE(Crossing(1, Vertical(0, 1), Vertical(1, 1)));
  EXPECT_TRUE(Crossing(3, Vertical(1, 0), Vertical(0, 0)));

  // One face: entered at the start end, left at its other end.
  ASSERT_EQ(Order("f", One(Vertical(1, 0)), nullptr, One(Vertical(0, 0)), nullptr), 0);
  ASSERT_EQ(ordered_.Size(), 1);
  EXPECT_TRUE(Crossing(1, Vertical(1, 0), Vertical(0, 0)));
}

TEST_F(KyrGMLiveFilletOrderTest, Failures) {
  // Started inside the chain: the second face does not continue where the first one stops,
  // and the lists made so far are destroyed.
  EXPECT_NE(Order("frk", One(Vertical(1, 1)), nullptr, One(Vertical(0, 0)), nullptr), 0);
  EXPECT_EQ(starts_.Size() + finishes_.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A patchwork is refused with a null report.
  EXPECT_NE(Order("ffff", One(Vertical(0, 0)), nullptr, One(Vertical(1, 0)), nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(ordered_.Size(), 0);
  // Faces that touch neither support.
  KyrGMLiveFilletUtilities utilities(newest_);
  EXPECT_NE(
      utilities.OrderBoneCells(Body(), Faces("f"), Faces("k"), Faces("k"), One(Vertical(0, 0)),
                               nullptr, One(Vertical(1, 0)), nullptr, ordered_, starts_, finishes_,
                               startVertices_, finishVertices_, side_),
      0);
}

// The ring y = 0, x = 1, y = 1, x = 0 cut at its seam x = y = 0: the chain leaves the first face
// away from the seam, so the face across the seam comes last, not second.
TEST_F(KyrGMLiveFilletOrderTest, ClosedRingCutAtOneSeam_GoesAwayFromTheSeam) {
  const KyrListPtrKyrEdge seam = One(Vertical(0, 0));
  ASSERT_EQ(Order("frkl", seam, nullptr, seam, nullptr), 0);
  ASSERT_EQ(ordered_.Size(), 4);
  const bool fromFront = ordered_[1] == F('f');
  EXPECT_EQ(ordered_[1], fromFront ? F('f') : F('l'));
  EXPECT_EQ(ordered_[2], fromFront ? F('r') : F('k'));
  EXPECT_EQ(ordered_[4], fromFront ? F('l') : F('f'));
  ASSERT_EQ(starts_.Size(), 4);
  ASSERT_NE(starts_[1], nullptr);
  ASSERT_EQ(starts_[1]->Size(), 1);
  EXPECT_EQ((*starts_[1])[1], Vertical(0, 0));
}

// The circular direction of a face whose sections are its vertical edges: 1 when the p-line of
// such an edge keeps its first parameter, else 2.
int VerticalSections(KyrTestBrep& brep, KyrVqFace* face, double x, double y) {
  KyrPLine* line =
      KyrTestBrep::PLineOf(brep.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1)), face);
  return line && line->GetStartParam().GetU() == line->GetEndParam().GetU() ? 1 : 2;
}

TEST_F(KyrGMLiveFilletOrderTest, ExtremeIsoParametersAndLengthsOfTheOrderedFaces) {
  ASSERT_EQ(Order("frk", One(Vertical(0, 0)), nullptr, One(Vertical(0, 1)), nullptr), 0);
  // Each face runs along the parameter other than that of its circular sections.
  KyrRawCollint isopars;
  isopars.Append(3 - VerticalSections(brep_, solid_.faces[2], 0, 0));
  isopars.Append(3 - VerticalSections(brep_, solid_.faces[5], 1, 0));
  isopars.Append(3 - VerticalSections(brep_, solid_.faces[3], 1, 1));
  KyrGMLiveFilletUtilities utilities(newest_);

  // The two ends of the face y = 0 lie one unit apart along the fillet, whichever form asks.
  const int along = isopars[1];
  double s0 = 0.0, s1 = 0.0, atVertex = 0.0, second = -7.0;
  ASSERT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
                newest_, F('f'), along, *starts_[1], *finishes_[1], nullptr, nullptr, s0, s1),
            0);
  EXPECT_NEAR(std::fabs(s1 - s0), 1.0, 1e-9);
  ASSERT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, F('f'), V(0, 0, 0), along,
                                                             atVertex),
            0);
  EXPECT_NEAR(atVertex, s0, 1e-9);
  double single = 0.0;
  ASSERT_EQ(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, F('f'), *starts_[1],
                                                             *finishes_[1], along, single, &second),
            0);
  EXPECT_NEAR(single, s0, 1e-9);
  EXPECT_NEAR(second, s0, 1e-9) << "a single straight edge spans no width along the fillet";

  KyrRawColldouble lengths;
  ASSERT_EQ(utilities.ComputeFilletLengths(ordered_, starts_, finishes_, startVertices_,
                                           finishVertices_, isopars, lengths),
            0);
  ASSERT_EQ(lengths.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(lengths[i], 1.0, 1e-9) << i;
  KyrListPtrKyrSurface surfaces;
  KyrListPtrOf<KyrSurParam> from, to;
  ASSERT_EQ(utilities.ComputeFilletLengthsAndParams(ordered_, starts_, finishes_, startVertices_,
                                                    finishVertices_, isopars, lengths, surfaces,
                                                    from, to),
            0);
  ASSERT_EQ(from.Size(), 3);
  ASSERT_EQ(surfaces.Size(), 3);
  EXPECT_EQ(surfaces[2], F('r')->GetSurface());
  EXPECT_NEAR(along == 2 ? from[1]->GetU() : from[1]->GetV(), s0, 1e-9);
  EXPECT_NEAR(along == 2 ? to[1]->GetU() : to[1]->GetV(), s1, 1e-9);
  // The parameter of the sections is kept at the middle of the face's limits at both ends.
  for (int i = 1; i <= 3; ++i) {
    const KyrSurLimits* limits = ordered_[i]->Get2DBoundingBox();
    ASSERT_NE(limits, nullptr) << i;
    const KyrSurParam middle = limits->GetParamAt(0.5, 0.5);
    const bool alongU = isopars[i] == 2;
    EXPECT_NEAR(alongU ? from[i]->GetV() : from[i]->GetU(), alongU ? middle.GetV() : middle.GetU(),
                1e-9)
        << i;
    EXPECT_NEAR(alongU ? to[i]->GetV() : to[i]->GetU(), alongU ? middle.GetV() : middle.GetU(),
                1e-9)
        << i;
  }
  for (KyrSurParam* parameter : from) delete parameter;
  for (KyrSurParam* parameter : to) delete parameter;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMLiveFilletOrderTest, ExtremeIsoParameterFailures) {
  double value = 5.0, other = 6.0;
  // An iso-parameter that is neither 1 nor 2 is a null report.
  EXPECT_NE(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, F('f'), V(0, 0, 0), 3, value),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // A vertex off the face.
  EXPECT_NE(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(newest_, F('f'), V(0, 1, 1), 1, value),
            0);
  // An end with neither edges nor vertex leaves the outputs of the two-ends form unchanged.
  value = 5.0;
  EXPECT_NE(KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
                newest_, F('f'), 1, KyrListPtrKyrEdge(), One(Vertical(1, 0)), nullptr, nullptr,
                value, other),
            0);
  EXPECT_EQ(value, 5.0);
  EXPECT_EQ(other, 6.0);
  // No ordered face: nothing to measure.
  KyrGMLiveFilletUtilities utilities(newest_);
  KyrRawColldouble lengths;
  lengths.Append(3.0);
  EXPECT_EQ(utilities.ComputeFilletLengths(KyrListPtrKyrFace(), starts_, finishes_, startVertices_,
                                           finishVertices_, KyrRawCollint(), lengths),
            0);
  EXPECT_EQ(lengths.Size(), 0);
}

TEST_F(KyrGMLiveFilletBoneShapeTest, ComputeCenterPointAtParam_OffsetFromTheSectionMiddle) {
  // On the plane y = 0 the two normal lines are parallel: the centre is the middle of the
  // section, moved by the radius along the normal.
  for (int isopar = 1; isopar <= 2; ++isopar) {
    int kind = isopar;
    KyrMathPoint centre(9, 9, 9);
    const KyrSurLimits* limits = F('f')->Get2DBoundingBox();
    ASSERT_NE(limits, nullptr);
    KyrGMLiveFilletUtilities::ComputeCenterPointAtParam(
        configuration_, F('f'), kind, limits->GetParamAt(0.25, 0.25), 0.5, centre);
    EXPECT_NEAR(std::fabs(centre.GetY()), 0.5, 1e-9) << isopar;
    // One coordinate is the section's middle, the other the quarter it was asked at.
    const double x = centre.GetX(), z = centre.GetZ();
    EXPECT_TRUE(
        (std::fabs(x - 0.5) < 1e-9 && (std::fabs(z - 0.25) < 1e-9 || std::fabs(z - 0.75) < 1e-9)) ||
        (std::fabs(z - 0.5) < 1e-9 && (std::fabs(x - 0.25) < 1e-9 || std::fabs(x - 0.75) < 1e-9)))
        << isopar << ": " << x << " " << z;
  }
  // No face, or an iso-parameter that is neither 1 nor 2: a null report and no point.
  KyrMathPoint untouched(9, 9, 9);
  int three = 3;
  KyrGMLiveFilletUtilities::ComputeCenterPointAtParam(configuration_, F('f'), three,
                                                      KyrSurParam(0.5, 0.5), 0.5, untouched);
  int one = 1;
  KyrGMLiveFilletUtilities::ComputeCenterPointAtParam(configuration_, nullptr, one,
                                                      KyrSurParam(0.5, 0.5), 0.5, untouched);
  EXPECT_EQ(untouched.GetX(), 9.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
