// The order of the faces of a fillet bone laid out flat in a sheet (faces of one shell, no
// volume): a chain of unit squares F1 [0, 1] x [0, 1], F2 [1, 2] x [0, 1], F3 [2, 3] x [0, 1] of
// the plane z = 0 between support faces below (y < 0) and above (y > 1), whole or interrupted
// over F2; and a chain that branches.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

// The faces of one sheet by name, each a loop of the plane z = 0 (counter-clockwise, with the
// corners of its neighbours on its sides so that the edges are shared), all in one shell.
class KyrGMLiveFilletOrderSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrListPtrListPOfKyrEdge* lists : {&starts_, &finishes_})
      for (KyrListPtrKyrEdge* list : *lists) delete list;
    for (KyrSoftwareConfiguration* configuration : configurations_) configuration->Release();
  }

  // A new sheet of the faces `names` of `loops`.
  void Make(const std::map<std::string, Loop>& loops, const std::vector<const char*>& names) {
    faces_.clear();
    brep_ = std::make_unique<KyrTestBrep>(factory_);
    KyrVqShell* shell = brep_->Body()->CreateShellInContainer(3);
    for (const char* name : names) {
      KyrVqFace* face = brep_->MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {loops.at(name)});
      shell->AddCellImpl(face, 1);
      faces_[name] = static_cast<KyrFace*>(face->GetInterface());
    }
    brep_->Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  KyrListPtrKyrFace Faces(std::initializer_list<const char*> names) {
    KyrListPtrKyrFace list;
    for (const char* name : names) list.Append(faces_.at(name));
    return list;
  }
  // The edge x = `x` of the strip, from y = 0 to y = 1.
  KyrEdge* Across(double x) {
    return static_cast<KyrEdge*>(
        brep_->Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x, 1, 0))->GetInterface());
  }
  static KyrListPtrKyrEdge One(KyrEdge* edge) {
    KyrListPtrKyrEdge list;
    list.Append(edge);
    return list;
  }
  // The order from the edge x = 0 to the edge x = 3 with the configuration at `level` for
  // "AdvancedFilletRecognizerFix" (the newest behaviour when negative).
  long Order(const KyrListPtrKyrFace& bone, const KyrListPtrKyrFace& supports1,
             const KyrListPtrKyrFace& supports2, int level = -1) {
    auto* configuration = new KyrSoftwareConfiguration();
    configurations_.push_back(configuration);
    if (level >= 0) configuration->SetOrxLevel("AdvancedFilletRecognizerFix", level);
    KyrGMLiveFilletUtilities utilities(configuration);
    return utilities.OrderBoneCells(brep_->BodyItf(), bone, supports1, supports2, One(Across(0)),
                                    nullptr, One(Across(3)), nullptr, ordered_, starts_, finishes_,
                                    startVertices_, finishVertices_, side_);
  }
  // Whether face i (from 1) is entered through the single edge `in` and left through `out`.
  bool Crossing(int i, KyrEdge* in, KyrEdge* out) {
    const KyrListPtrKyrEdge* a = starts_[i];
    const KyrListPtrKyrEdge* b = finishes_[i];
    return a && b && a->Size() == 1 && b->Size() == 1 && (*a)[1] == in && (*b)[1] == out &&
           startVertices_[i] == nullptr && finishVertices_[i] == nullptr;
  }

  KyrGeoFactory factory_;
  std::unique_ptr<KyrTestBrep> brep_;
  std::map<std::string, KyrFace*> faces_;
  std::vector<KyrSoftwareConfiguration*> configurations_;
  KyrListPtrKyrFace ordered_;
  KyrListPtrListPOfKyrEdge starts_, finishes_;
  KyrListPtrKyrVertex startVertices_, finishVertices_;
  int side_ = -1;
};

const std::map<std::string, Loop> kStrip = {
    {"F1", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"F2", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}},
    {"F3", {{2, 0}, {3, 0}, {3, 1}, {2, 1}}},
    // Below: whole, or over F1 and F3 only.
    {"G", {{0, 0}, {0, -1}, {3, -1}, {3, 0}, {2, 0}, {1, 0}}},
    {"Ga", {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
    {"Gb", {{2, 0}, {2, -1}, {3, -1}, {3, 0}}},
    {"G12", {{0, 0}, {0, -1}, {2, -1}, {2, 0}, {1, 0}}},  // over F1 and F2
    // Above: whole, or over F1 and F3 only.
    {"T", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {0, 2}}},
    {"Ta", {{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
    {"Tb", {{2, 1}, {3, 1}, {3, 2}, {2, 2}}},
    // A branch standing on F2, and a support beside it that also lies above F3.
    {"F4", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
    {"H", {{2, 1}, {3, 1}, {3, 2}, {2, 2}}},
};

}  // namespace

// A support whose contact with the chain stops over F2 makes two groups of faces that share no
// vertex: that side is broken and the chain runs along the other support, whose side it gives,
// whether the other side holds fewer faces, as many or more; both supports interrupted give no
// order, with a null report below the fix's level only.
TEST_F(KyrGMLiveFilletOrderSheetTest, InterruptedContact_TheOtherSideOrders) {
  struct Row {
    const char* name;
    std::vector<const char*> supports1, supports2;
    int levelShift;  // from KyrOrxVersionLevel_AdvancedFilletRecognizerFix, or 1 for the newest
    int side;        // 0: no order
    int chain;       // the faces ordered: F1 to F<chain>
    int nulls;
  };
  const std::vector<Row> rows = {
      {"Support1Interrupted_OtherSideLarger", {"Ta", "Tb"}, {"G"}, 1, 2, 3, 0},
      {"Support1Interrupted_SidesAsLarge", {"Ta", "Tb"}, {"G12"}, 1, 2, 2, 0},
      {"Support2Interrupted_OtherSideSmaller", {"Ta"}, {"Ga", "Gb"}, 1, 1, 1, 0},
      {"BothInterrupted", {"Ta", "Tb"}, {"Ga", "Gb"}, 1, 0, 0, 0},
      {"BothInterruptedBelowTheFix", {"Ta", "Tb"}, {"Ga", "Gb"}, -1, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<const char*> names = {"F1", "F2", "F3"};
    names.insert(names.end(), row.supports1.begin(), row.supports1.end());
    names.insert(names.end(), row.supports2.begin(), row.supports2.end());
    Make(kStrip, names);
    KyrListPtrKyrFace supports[2];
    for (const char* name : row.supports1) supports[0].Append(faces_.at(name));
    for (const char* name : row.supports2) supports[1].Append(faces_.at(name));
    KyrOrxnullHooks::Reset();
    const int level =
        row.levelShift > 0 ? -1 : KyrOrxVersionLevel_AdvancedFilletRecognizerFix + row.levelShift;
    const long status = Order(Faces({"F3", "F1", "F2"}), supports[0], supports[1], level);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nulls);
    if (row.side == 0) {
      EXPECT_NE(status, 0);
      EXPECT_EQ(starts_.Size() + finishes_.Size(), 0);
      continue;
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(side_, row.side);
    const char* chain[] = {"F1", "F2", "F3"};
    ASSERT_EQ(ordered_.Size(), row.chain);
    ASSERT_EQ(starts_.Size(), row.chain);
    ASSERT_EQ(finishes_.Size(), row.chain);
    for (int i = 1; i <= row.chain; ++i) {
      EXPECT_EQ(ordered_[i], faces_.at(chain[i - 1])) << i;
      EXPECT_TRUE(Crossing(i, Across(i - 1), Across(i))) << i;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// F4 stands on F2 and touches the support H, which also lies above F3: every face of the T
// touches support 1, so all four are to be ordered. From F1 the chain reaches F2, which has two
// neighbours left, F3 and F4: no round can choose, and after four rounds the chain is short.
TEST_F(KyrGMLiveFilletOrderSheetTest, BranchingFaces_NoOrderAfterAsManyRoundsAsFaces) {
  Make(kStrip, {"F1", "F2", "F3", "F4", "G", "H"});
  EXPECT_NE(Order(Faces({"F1", "F2", "F3", "F4"}), Faces({"G", "H"}), KyrListPtrKyrFace()), 0);
  EXPECT_EQ(side_, 1);
  ASSERT_EQ(ordered_.Size(), 2);
  EXPECT_EQ(ordered_[2], faces_.at("F2"));
  EXPECT_EQ(starts_.Size() + finishes_.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Without the branch the same supports order the strip.
  Make(kStrip, {"F1", "F2", "F3", "G", "H"});
  ASSERT_EQ(Order(Faces({"F1", "F2", "F3"}), Faces({"G", "H"}), KyrListPtrKyrFace()), 0);
  ASSERT_EQ(ordered_.Size(), 3);
  EXPECT_EQ(ordered_[3], faces_.at("F3"));
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// A chain that turns back: F1 [0, 1] x [0, 1], between G below and T above, ends on its right in
// the three edges x (y from 0 to 0.3), z and y (from 0.7 to 1) of the line x = 1. F2 beside it is
// the square [1, 2] x [0, 1] less the notch [1, 1.5] x [0.3, 0.7]; the support U runs around its
// bottom, right and top, the support N stands in the notch (touching F2 only). F2's ends lie
// between U and N: one holds y, the other x.
const std::map<std::string, Loop> kUTurn = {
    {"F1", {{0, 0}, {1, 0}, {1, 0.3}, {1, 0.7}, {1, 1}, {0, 1}}},
    {"F2",
     {{1, 0},
      {2, 0},
      {2, 1},
      {1, 1},
      {1, 0.7},
      {1.2, 0.7},
      {1.5, 0.7},
      {1.5, 0.3},
      {1.2, 0.3},
      {1, 0.3}}},
    {"G", {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
    {"T", {{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
    {"U", {{2, 0}, {1, 0}, {1.5, -1}, {3, -1}, {3, 2}, {1.5, 2}, {1, 1}, {2, 1}}},
    {"N", {{1.2, 0.3}, {1.5, 0.3}, {1.5, 0.7}, {1.2, 0.7}}},
};

}  // namespace

// F1, entered through x = 0, is left through x, z and y; both ends of F2 touch them, so F2 has
// no start and the order fails after the chain F1, F2 was made, giving back no lists.
TEST_F(KyrGMLiveFilletOrderSheetTest, BothEndsTouchingThePreviousFinish_NoOrder) {
  Make(kUTurn, {"F1", "F2", "G", "T", "U", "N"});
  const KyrListPtrKyrFace bone = Faces({"F1", "F2"});
  auto* configuration = new KyrSoftwareConfiguration();
  configurations_.push_back(configuration);
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrEdge* x = static_cast<KyrEdge*>(
      brep_->Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.3, 0))->GetInterface());
  EXPECT_NE(utilities.OrderBoneCells(brep_->BodyItf(), bone, Faces({"G", "U"}), Faces({"T", "N"}),
                                     One(Across(0)), nullptr, One(x), nullptr, ordered_, starts_,
                                     finishes_, startVertices_, finishVertices_, side_),
            0);
  EXPECT_EQ(side_, 1);
  ASSERT_EQ(ordered_.Size(), 2);
  EXPECT_EQ(ordered_[1], faces_.at("F1"));
  EXPECT_EQ(ordered_[2], faces_.at("F2"));
  EXPECT_EQ(starts_.Size() + finishes_.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
