// Untwist pieces: on the box [0, 1]^3 the face y = 0 (face 2) lies between the faces x = 0 and
// x = 1 (faces 4 and 5), both chamfer pieces; it becomes a logical untwist piece when the two
// pieces have the same values and share a support on one side (after swapping the supports of a
// reversible piece when they only meet crosswise), and its free neighbours (faces 0 and 1) join
// the support lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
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
