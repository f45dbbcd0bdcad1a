// Untwist pieces and average chords of chamfers. Untwist pieces: on the box [0, 1]^3 the face y = 0 (face 2) lies between the faces x = 0 and
// x = 1 (faces 4 and 5), both chamfer pieces; it becomes a logical untwist piece when the two
// pieces have the same values and share a support on one side (after swapping the supports of a
// reversible piece when they only meet crosswise), and its free neighbours (faces 0 and 1) join
// the support lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeed.h"

namespace {

struct UntwistRow {
  std::string name;
  std::vector<int> a1, a2;  // supports of the piece on face 4
  std::vector<int> b1, b2;  // supports of the piece on face 5
  double bSecondValue;
  bool aReversible;
  bool made;
  std::vector<int> made1, made2;  // supports of the untwist piece
  /// Names the row in the test output.
  friend void PrintTo(const UntwistRow& row, std::ostream* os) { *os << row.name; }
};

class KyrGMLiveChamferUntwistTest : public ::testing::TestWithParam<UntwistRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : seeds_) delete seed;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(const std::vector<int>& indices) {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(Face(i));
    return list;
  }
  std::vector<int> Indices(const KyrListPtrKyrFace& faces) {
    std::vector<int> indices;
    for (KyrFace* face : faces)
      for (int i = 0; i < 6; ++i)
        if (Face(i) == face) indices.push_back(i);
    std::sort(indices.begin(), indices.end());
    return indices;
  }
  KyrGMLiveChamferRibbonPiece* Piece(int face, const std::vector<int>& s1,
                                     const std::vector<int>& s2, double second) {
    return new KyrGMLiveChamferRibbonPiece(configuration_, Faces({face}), 0, 0.2, second,
                                           Faces(s1), Faces(s2), 0, nullptr, false, 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrListPtrKyrDRepSeed seeds_;
};

TEST_P(KyrGMLiveChamferUntwistTest, FaceBetweenTwoEqualPieces) {
  const UntwistRow& row = GetParam();
  KyrGMLiveChamferRibbonPiece* a = Piece(4, row.a1, row.a2, 0.3);
  if (row.aReversible) a->SetReversible();
  seeds_.Append(a);
  seeds_.Append(Piece(5, row.b1, row.b2, row.bSecondValue));
  KyrGMLiveChamferUtilities::AddUntwistPieces(configuration_, brep_.BodyItf(),
                                              factory_.GetTolerance(), Faces({4, 5}),
                                              Faces({2}), seeds_);
  ASSERT_EQ(seeds_.Size(), row.made ? 3 : 2);
  if (!row.made) return;
  KyrGMLiveChamferRibbonPiece* made = seeds_[3]->GetAsChamferRibbonPiece();
  ASSERT_NE(made, nullptr);
  KyrListPtrKyrFace rep, s1, s2;
  made->GetRep(rep);
  EXPECT_EQ(rep, Faces({2}));
  EXPECT_TRUE(made->IsUnTwistGeom());
  EXPECT_TRUE(made->IsLogical());
  short type = -1;
  double first = 0, second = 0;
  made->GetParameters(type, first, second);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(first, 0.2);
  EXPECT_EQ(second, 0.3);
  // The first piece met along the border leads: compare the supports as sorted face indices.
  made->GetSupports(s1, s2);
  EXPECT_EQ(Indices(s1), row.made1);
  EXPECT_EQ(Indices(s2), row.made2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveChamferUntwistTest,
    ::testing::Values(
        // SA1 + SB1 = {0, 0}, SA2 + SB2 = {3, 1}; face 0 is in side 1 only and comes again,
        // face 1 in side 2 only likewise.
        UntwistRow{"SharedFirstSupport", {0}, {3}, {0}, {1}, 0.3, false, true, {0, 0, 0}, {1, 1, 3}},
        UntwistRow{"OtherValues", {0}, {3}, {0}, {1}, 0.4, false, false, {}, {}},
        // The supports meet only crosswise: the reversible piece's are swapped first.
        UntwistRow{"CrosswiseReversible", {0}, {3}, {1}, {0}, 0.3, true, true, {1, 1, 3}, {0, 0, 0}},
        UntwistRow{"CrosswiseNotReversible", {0}, {3}, {1}, {0}, 0.3, false, false, {}, {}},
        // A piece that already has the face as a support does not count around it.
        UntwistRow{"AlreadyASupport", {0}, {2}, {0}, {1}, 0.3, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<UntwistRow>& info) { return info.param.name; });

}  // namespace

// The average chord of a chamfer: the distances from the end vertices of each side's edges to
// the p-curves of the other track of that side (p-lines on the plane z = 0), averaged; a vertex
// on its p-curve does not count.

namespace {

struct ChordRow {
  std::string name;
  double offset0;  // the side-0 p-line runs along y = offset0 under the edge y = 0
  bool withSecondSide;
  double offset1;  // the side-1 p-line runs along y = 2 + offset1 under the edge y = 2
  double chord;
  /// Names the row in the test output.
  friend void PrintTo(const ChordRow& row, std::ostream* os) { *os << row.name; }
};

class KyrGMLiveChamferChordTest : public ::testing::TestWithParam<ChordRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration configuration_;
};

TEST_P(KyrGMLiveChamferChordTest, MeanDistanceOfTheEdgeEndsToTheCurves) {
  const ChordRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrSurface* plane = static_cast<KyrFace*>(face->GetInterface())->GetSurface();
  ASSERT_NE(plane, nullptr);
  KyrListPtrKyrPCurve pcurves[2];
  KyrListPtrKyrCrvLimits limits[2];
  KyrListPtrKyrEdge edges[2];
  std::vector<KyrCrvLimits> kept(2);
  auto side = [&](int s, double y, double offset) {
    KyrPLine* line = factory_.CreatePLine(plane, KyrSurParam(0, y + offset), KyrSurParam(2, y + offset));
    line->GetLimits(kept[static_cast<size_t>(s)]);
    pcurves[s].Append(line);
    limits[s].Append(&kept[static_cast<size_t>(s)]);
    edges[s].Append(static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(2, y, 0))->GetInterface()));
  };
  side(0, 0.0, row.offset0);
  if (row.withSecondSide) side(1, 2.0, row.offset1);
  EXPECT_NEAR(KyrGMLiveChamferUtilities::ComputeAvgChord(brep_.BodyItf(), &configuration_,
                                                         pcurves, limits, edges),
              row.chord, 1e-9);
  EXPECT_EQ(KyrGMLiveChamferUtilities::ComputeAvgChord(nullptr, &configuration_, pcurves, limits,
                                                       edges),
            -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveChamferChordTest,
    ::testing::Values(ChordRow{"OneSideAtHalf", 0.5, false, 0.0, 0.5},
                      ChordRow{"TwoSidesAveraged", 0.5, true, -1.0, 0.75},
                      ChordRow{"VerticesOnTheCurve", 0.0, false, 0.0, -1.0},
                      ChordRow{"OneSideOnItsCurve", 0.0, true, 0.5, 0.5}),
    [](const ::testing::TestParamInfo<ChordRow>& info) { return info.param.name; });

}  // namespace
