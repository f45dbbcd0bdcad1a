// The ribbon sorter's chamfer parameter groups on the strip: the other solution of the pairwise
// way, and the chains of the chain way (the strip made one shell so that its faces form one
// smooth skin): the reference of a chain and the dissolving of a chain that driving cannot mend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrDomain.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "TopologicalBasic.h"

namespace {

class KyrGMLiveRibbonSorterChamferGroupsTest : public KyrTestRibbonSorterStrip {
 protected:
  KyrGMLiveChamferRibbonPiece* On(KyrFace* face, short kind, double first, double second,
                                  KyrListPtrKyrFace supports1, KyrListPtrKyrFace supports2,
                                  bool untwist = false, int signature = 0) {
    auto* piece =
        new KyrGMLiveChamferRibbonPiece(configuration_, Faces({face}), kind, first, second,
                                        supports1, supports2, 0, nullptr, untwist, signature);
    owned_.push_back(piece);
    return piece;
  }
  void MakeShell() {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  // Groups `seeds`; the grouping meets no owed member.
  void Group(KyrListPtrKyrDRepSeed& seeds) {
    KyrListPtrKyrDRepSeed created;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(
                    seeds, 0.01, groups_, configuration_, brep_.BodyItf(), nullptr, created);
              }),
              "");
    EXPECT_EQ(created.Size(), 0);
  }
  // The faces B and C in the order of their chain when the seeds hold B before C: their smooth
  // skin, sorted.
  std::vector<KyrFace*> ChainOfBC() {
    KyrListPtrKyrFace faces = Faces({B(), C()});
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(configuration_, &factory_, faces, brep_.BodyItf(), skins);
    std::vector<KyrFace*> chain;
    if (skins.Size() == 1) {
      int closed = 0;
      KyrGMTessformUtilities::SortFaces(*skins[1], closed, configuration_);
      for (KyrFace* face : *skins[1]) chain.push_back(face);
    }
    for (KyrListPtrKyrFace* skin : skins) delete skin;
    return chain;
  }
  // The two pieces, the one on B first.
  KyrListPtrKyrDRepSeed SeedsOnBThenC(KyrDRepSeed* one, KyrDRepSeed* other) {
    KyrListPtrKyrFace faces;
    one->GetRep(faces);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(faces[1] == B() ? one : other);
    seeds.Append(faces[1] == B() ? other : one);
    return seeds;
  }
  void TearDown() override {
    for (KyrListPtrKyrDRepSeed* group : groups_) delete group;
    KyrTestRibbonSorterStrip::TearDown();
  }
  // The name (by face) of each member of each group, groups separated by " | ".
  std::string GroupNames() const {
    std::string text;
    for (KyrListPtrKyrDRepSeed* group : groups_) {
      if (!text.empty()) text += " | ";
      for (KyrDRepSeed* seed : *group) {
        KyrListPtrKyrFace faces;
        seed->GetRep(faces);
        for (size_t i = 0; i < faces_.size(); ++i)
          if (faces.Size() > 0 && faces[1] == faces_[i]) text += static_cast<char>('A' + i);
      }
    }
    return text;
  }

  KyrListPtrListPOfKyrDRepSeed groups_;
};

// Pairwise: the piece on C carries (3, 4) and, as its other solution, the parameters (1, 2) of
// the piece on A. From the plane management on it switches to that solution and joins A's group.
TEST_F(KyrGMLiveRibbonSorterChamferGroupsTest, Pairwise_OtherSolutionJoinsFromThePlaneManagement) {
  ASSERT_LT(KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement,
            KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation);
  for (bool planes : {true, false}) {
    SCOPED_TRACE(planes ? "PlaneManagement" : "BelowPlaneManagement");
    configuration_->SetOrxLevel("GroupChamferPiecesByParameters",
                                planes ? KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement
                                       : KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
    KyrGMLiveChamferRibbonPiece* first = On(A(), KyrLiveTypeChamferd1d2, 1.0, 2.0, none_, none_);
    KyrGMLiveChamferRibbonPiece* other = On(C(), KyrLiveTypeChamferd1d2, 3.0, 4.0, none_, none_);
    other->SetOtherSolutionData(KyrLiveTypeChamferd1d2, 1.0, 2.0);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(first);
    seeds.Append(other);
    Group(seeds);
    EXPECT_EQ(GroupNames(), planes ? "AC" : "A | C");
    short kind = -1;
    double v1 = 0.0, v2 = 0.0;
    other->GetParameters(kind, v1, v2);
    EXPECT_DOUBLE_EQ(v1, planes ? 1.0 : 3.0);
    EXPECT_DOUBLE_EQ(v2, planes ? 2.0 : 4.0);
    for (KyrListPtrKyrDRepSeed* group : groups_) delete group;
    groups_.RemoveAll();
  }
}

// Chains: the two pieces of the chain over B and C, P1 then P2 in chain order, distance-angle
// chamfers (valid by their kind) of equal parameters, both untwisted, P2's sides crossed with
// respect to P1's. The reference is the first piece of the greatest signature: the other one is
// taken with its sides swapped, after it forwards and still at the end backwards.
struct ReferenceRow {
  const char* name;
  int signature1, signature2;
  const char* groups;
  bool firstSwapped, secondSwapped;
};
void PrintTo(const ReferenceRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterChainReferenceTest : public KyrGMLiveRibbonSorterChamferGroupsTest,
                                                public ::testing::WithParamInterface<ReferenceRow> {
};

TEST_P(KyrGMLiveRibbonSorterChainReferenceTest, ReferenceOfAChain) {
  const ReferenceRow& row = GetParam();
  MakeShell();
  const std::vector<KyrFace*> chain = ChainOfBC();
  ASSERT_EQ(chain.size(), 2u);
  KyrGMLiveChamferRibbonPiece* first = On(chain[0], KyrLiveTypeChamferd1a1, 1.0, 45.0, Faces({A()}),
                                          Faces({D()}), true, row.signature1);
  KyrGMLiveChamferRibbonPiece* second = On(chain[1], KyrLiveTypeChamferd1a1, 1.0, 45.0,
                                           Faces({D()}), Faces({A()}), true, row.signature2);
  KyrListPtrKyrDRepSeed seeds = SeedsOnBThenC(first, second);
  Group(seeds);
  ASSERT_EQ(groups_.Size(), 1);
  ASSERT_EQ(groups_[1]->Size(), 2);
  EXPECT_EQ(std::string((*groups_[1])[1] == first ? "P1 P2" : "P2 P1"), row.groups);
  KyrListPtrKyrFace side1, side2;
  first->GetSupports(side1, side2);
  EXPECT_EQ(side1[1] == D(), row.firstSwapped);
  second->GetSupports(side1, side2);
  EXPECT_EQ(side1[1] == A(), row.secondSwapped);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterChainReferenceTest,
    ::testing::Values(ReferenceRow{"EqualSignaturesTheFirstLeads", 1, 1, "P1 P2", false, true},
                      ReferenceRow{"GreaterSignatureLeads", 1, 2, "P2 P1", true, false}),
    [](const ::testing::TestParamInfo<ReferenceRow>& info) { return info.param.name; });

// Chains: the reference R (1, 2) first in chain order, then Q (1.5, 2), two-distance chamfers
// touching on the same sides. Driving Q with R's parameters on the flat strip gives no piece: the
// growth stops and the grown group, R alone, is dissolved (R deactivated and taken out of the
// input); Q, never admitted, is left as it was and in no group.
TEST_F(KyrGMLiveRibbonSorterChamferGroupsTest, Chains_FailedDrivingDissolvesTheGrownGroup) {
  MakeShell();
  const std::vector<KyrFace*> chain = ChainOfBC();
  ASSERT_EQ(chain.size(), 2u);
  KyrGMLiveChamferRibbonPiece* reference =
      On(chain[0], KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({A()}), Faces({D()}));
  KyrGMLiveChamferRibbonPiece* odd =
      On(chain[1], KyrLiveTypeChamferd1d2, 1.5, 2.0, Faces({A()}), Faces({D()}));
  KyrListPtrKyrDRepSeed seeds = SeedsOnBThenC(reference, odd);
  Group(seeds);
  EXPECT_EQ(groups_.Size(), 0);
  EXPECT_FALSE(seeds.Locate(reference));
  EXPECT_FALSE(reference->IsActive());
  EXPECT_TRUE(seeds.Locate(odd));
  EXPECT_TRUE(odd->IsActive());
}

}  // namespace
