// The bone chamfer on the live body of a box: Init and its check, its two sides of contexts, the
// distance by kind, the specification test, the colour by sides, the dump, the parameters it
// refuses, copies and moves with the scaling of the distance values, and the recognition entry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrBoneChamferOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCloneManager.h"
#include "KyrEnvironment.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModelDump.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"

namespace {
using namespace kyr_canonical_test;

class KyrBoneChamferTest : public LiveCubeTest {
 protected:
  KyrBoneChamfer* Chamfer(KyrLiveTypeChamfer type, double left, double right,
                          std::initializer_list<KyrCellManifold*> cells,
                          std::initializer_list<KyrCellManifold*> leftContexts,
                          std::initializer_list<KyrCellManifold*> rightContexts) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    EXPECT_NE(chamfer, nullptr);
    KyrListPtrKyrCellManifold rep = List(cells), l = List(leftContexts), r = List(rightContexts);
    if (chamfer) chamfer->Init(rep, l, r, type, left, right);
    return chamfer;
  }
  static KyrBoneChamferOrx* Impl(KyrBoneChamfer* chamfer) {
    return dynamic_cast<KyrBoneChamferOrx*>(chamfer->GetImpl());
  }
};

TEST_F(KyrBoneChamferTest, Init_KeepsTheFacesTheTwoSidesAndTheValues) {
  KyrBoneChamfer* chamfer =
      Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0, {cms_[0]}, {cms_[1], cms_[2]}, {cms_[3]});
  ASSERT_NE(chamfer, nullptr);
  EXPECT_EQ(chamfer->GetImpl()->GetVolatileType(), 0x1613306u);
  EXPECT_EQ(chamfer->GetImpl()->GetType(), 552);
  EXPECT_EQ(chamfer->GetAsBoneChamfer(), chamfer);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(chamfer->GetAsBoneManifold()),
            static_cast<KyrDeclarativeManifold*>(chamfer));
  EXPECT_EQ(chamfer->GetAsJointManifold(), nullptr);
  KyrListPtrKyrCellManifold sides[2];
  chamfer->GetContexts(sides);
  EXPECT_EQ(Values(sides[0]), std::vector<KyrCellManifold*>({cms_[1], cms_[2]}));
  EXPECT_EQ(Values(sides[1]), std::vector<KyrCellManifold*>({cms_[3]}));
  KyrListPtrKyrCellManifold left, right;
  chamfer->GetContexts(left, right);
  EXPECT_EQ(Values(right), std::vector<KyrCellManifold*>({cms_[3]}));
  double l = 0, r = 0;
  chamfer->GetValues(l, r);
  EXPECT_EQ(l, 2.0);
  EXPECT_EQ(r, 3.0);
  EXPECT_EQ(chamfer->GetChamferType(), KyrLiveTypeChamferd1d2);
  int red = -1, green = -1, blue = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(red, green, blue));
  EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({9, 15, 15}));

  KyrOrxOutput out, base;
  chamfer->GetImpl()->Dump(out);
  Impl(chamfer)->KyrContextualManifoldOrx::Dump(base);
  EXPECT_EQ(out.GetText(), base.GetText() +
                               "      LiveChamferType  = 0:KyrLiveTypeChamferd1d2\n"
                               "      LeftValue  = 2\n      RightValue  = 3\n");

  // Init through the interface needs cell manifolds.
  KyrListPtrKyrCellManifold none;
  try {
    chamfer->Init(none, none, none, KyrLiveTypeChamferd1d2, 1, 1);
    ADD_FAILURE() << "accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009);
  }
}

// The distance by kind, the colour by the number of sides, and the kinds without parameters.
TEST_F(KyrBoneChamferTest, Kinds_GiveTheirDistanceColourAndParameters) {
  struct Row {
    int type;
    double distance;
    bool noParameters;
  };
  const Row rows[] = {{0, 3.0, false}, {1, -1.0, true}, {2, 2.0, false}, {3, 2.0, true},
                      {4, 3.0, false}, {5, 2.0, false}, {6, 2.0, false}, {7, 2.0, true},
                      {8, 2.0, false}, {9, -1.0, true}};
  for (const Row& row : rows) {
    KyrBoneChamfer* chamfer =
        Chamfer(static_cast<KyrLiveTypeChamfer>(row.type), 2.0, 3.0, {cms_[5]}, {}, {});
    EXPECT_EQ(chamfer->GetChamferDistance(), row.distance) << row.type;
    if (row.noParameters) {
      KyrListPtrKyrManifoldParameter parameters;
      EXPECT_EQ(chamfer->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL) << row.type;
      EXPECT_EQ(parameters.Size(), 0);
    }
  }
  KyrBoneChamfer* oneSide = Chamfer(KyrLiveTypeChamferd1d2, 1, 1, {cms_[0]}, {cms_[1]}, {});
  KyrBoneChamfer* noSide = Chamfer(KyrLiveTypeChamferd1d2, 1, 1, {cms_[2]}, {}, {});
  int r = -1, g = -1, b = -1;
  Impl(oneSide)->GetDebugColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({15, 5, 5}));
  Impl(noSide)->GetDebugColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({15, 0, 0}));
  KyrOrxOutput out;
  Chamfer(static_cast<KyrLiveTypeChamfer>(12), 1, 1, {cms_[5]}, {}, {})->GetImpl()->Dump(out);
  EXPECT_NE(out.GetText().find("= 12:Some problem: Need to fix\n"), std::string::npos);
}

TEST_F(KyrBoneChamferTest, HasSameSpecification_WithinTheToleranceAndOfOneKind) {
  KyrBoneChamfer* a = Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0, {cms_[0]}, {}, {});
  KyrBoneChamfer* near = Chamfer(KyrLiveTypeChamferd1d2, 2.5, 3.5, {cms_[1]}, {}, {});
  KyrBoneChamfer* otherKind = Chamfer(KyrLiveTypeChamferd1a1, 2.0, 3.0, {cms_[2]}, {}, {});
  EXPECT_TRUE(a->HasSameSpecification(near->GetAsContextualManifold(), 0.5));
  EXPECT_FALSE(a->HasSameSpecification(near->GetAsContextualManifold(), 0.4));
  EXPECT_FALSE(a->HasSameSpecification(otherKind->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(a->HasSameSpecification(nullptr, 1.0));
  KyrListPtrKyrDeclarativeManifold list;
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
  list.Append(a);
  list.Append(near);
  EXPECT_FALSE(Impl(a)->ContainsOtherKinds(list));
  list.Append(nullptr);
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
}

// A move by a scaling of ratio 2 scales the distances of the kind and leaves its angles alone; a
// copy keeps the kind and the values and carries the contexts of both sides.
TEST_F(KyrBoneChamferTest, CopiesAndMoves_ScaleTheDistancesOfTheKind) {
  KyrBoneChamfer* distances =
      Chamfer(KyrLiveTypeChamferd1d2, 2.0, 3.0, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneChamfer* angles = Chamfer(KyrLiveTypeChamfera1a2, 0.5, 0.7, {cms_[3]}, {}, {});
  KyrBoneChamfer* mixed = Chamfer(KyrLiveTypeChamfera1d2, 0.5, 3.0, {cms_[4]}, {}, {});
  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector());
  KyrTransfoManager move(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  for (KyrBoneChamfer* c : {distances, angles, mixed})
    EXPECT_EQ(move.ComputeImage(static_cast<KyrIOrxObject*>(c)), static_cast<KyrIOrxObject*>(c));
  double l = 0, r = 0;
  distances->GetValues(l, r);
  EXPECT_EQ(std::pair(l, r), std::pair(4.0, 6.0));
  angles->GetValues(l, r);
  EXPECT_EQ(std::pair(l, r), std::pair(0.5, 0.7));
  mixed->GetValues(l, r);
  EXPECT_EQ(std::pair(l, r), std::pair(0.5, 6.0));

  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrBoneChamfer*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(distances)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, distances);
    copy->GetValues(l, r);
    EXPECT_EQ(std::pair(l, r), std::pair(4.0, 6.0));
    KyrListPtrKyrCellManifold sides[2];
    copy->GetContexts(sides);
    ASSERT_EQ(sides[1].Size(), 1);
    EXPECT_EQ(sides[1][1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[2])));
  }
  configuration->Release();
}

// The scaling of the chamfer values by kind.
TEST(KyrGMLiveChamferUtilitiesTest, ScalingOnChamferValues_ScalesTheDistancesOfEachKind) {
  const std::pair<double, double> expected[] = {{2, 2}, {1, 1}, {2, 1}, {2, 1}, {1, 2},
                                                {2, 1}, {2, 1}, {2, 1}, {1, 2}, {1, 1}};
  for (int type = 0; type <= 9; ++type) {
    double left = 1, right = 1;
    KyrGMLiveChamferUtilities::ScalingOnChamferValues(left, right,
                                                      static_cast<KyrLiveTypeChamfer>(type), 2);
    EXPECT_EQ(std::pair(left, right), expected[type]) << type;
  }
}

// Recognition needs cell manifolds; the image of a chamfer on its own supports keeps its values
// and is made, through the convexity check of the new chamfer.
TEST_F(KyrBoneChamferTest, RecognitionWithoutDataFails_ImageKeepsTheOldValues) {
  KyrListPtrKyrCellManifold none;
  int type = -7;
  double d1 = -7, d2 = -7;
  EXPECT_EQ(KyrBoneChamferOrx::ComputeChamferParameters(none, type, d1, d2, nullptr), KYR_E_FAIL);
  EXPECT_EQ(type, -7);
  KyrBoneChamfer* chamfer = Chamfer(KyrLiveTypeChamferd1d2, 2, 3, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrListPtrKyrCellManifold images = List({cms_[0]}), contexts = List({cms_[1], cms_[2]});
  KyrRawCollint sides;
  sides.Append(0);
  sides.Append(1);
  KyrListPtrKyrFace faces;
  ForgetOwedMembersMet();
  KyrDeclarativeManifold* image =
      Impl(chamfer)->CreateContextualImage(live_, images, sides, contexts, nullptr, faces);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NE(image, nullptr) << "the image chamfer is made with the old values";
}
}  // namespace

namespace {
// With the switch "CheckBoneChamferValidity" on (read once, with debugging available: each row
// runs in a child process), an image whose contexts all lie on one side is not made; contexts on
// both sides still give it.
TEST_F(KyrBoneChamferTest, ValiditySwitch_ContextsOfOneSideOnlyGiveNoImage) {
  struct Row {
    const char* name;
    bool switchOn;
    std::vector<int> sides;
    bool made;
  };
  const Row rows[] = {{"all on side 0", true, {0, 0}, false},
                      {"both sides", true, {0, 1}, true},
                      {"all on side 0, switch off", false, {0, 0}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto child = [&] {
      ::setenv("CheckBoneChamferValidity", row.switchOn ? "1" : "0", 1);
      KyrOrxDebugAvailableHooks::Force(1);
      KyrBoneChamfer* chamfer =
          Chamfer(KyrLiveTypeChamferd1d2, 2, 3, {cms_[0]}, {cms_[1]}, {cms_[2]});
      KyrListPtrKyrCellManifold images = List({cms_[0]}), contexts = List({cms_[1], cms_[2]});
      KyrRawCollint sides;
      for (int side : row.sides) sides.Append(side);
      KyrListPtrKyrFace faces;
      KyrDeclarativeManifold* image =
          Impl(chamfer)->CreateContextualImage(live_, images, sides, contexts, nullptr, faces);
      std::exit((image != nullptr) == row.made ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  }
}
}  // namespace

namespace {
// A chamfer face without supports meets no sharp edge of one convexity: the check fails, and
// with its debug switch on the body goes to a model dump named after the switch.
TEST_F(KyrBoneChamferTest, CheckValidity_Failing_DumpsTheBodyUnderItsSwitch) {
  KyrBoneChamfer* chamfer = Chamfer(KyrLiveTypeChamferd1d2, 1, 1, {cms_[0]}, {}, {});
  ASSERT_NE(chamfer, nullptr);
  KyrSoftwareConfiguration configuration;
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  {
    KyrTestModelDump::ScopedSetting off(nullptr);
    EXPECT_EQ(Impl(chamfer)->CheckValidity(live_, Impl(chamfer), &configuration), KYR_E_FAIL);
  }
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
  {
    KyrTestModelDump::ScopedSetting on(
        KyrTestModelDump::SettingFor(directory.Path(), {"KyrBoneChamferOrx_CheckValidity"})
            .c_str());
    EXPECT_EQ(Impl(chamfer)->CheckValidity(live_, Impl(chamfer), &configuration), KYR_E_FAIL);
  }
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"KyrBoneChamferOrx_CheckValidity.NOrx"});
}
}  // namespace
