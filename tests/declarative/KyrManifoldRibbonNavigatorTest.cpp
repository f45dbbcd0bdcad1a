// The ribbon navigator on hand-made ribbons of a box's live body: a bone fillet on the bottom
// face between two side faces, a joint fillet, a bone chamfer and a draft, each over one face's
// cell manifold; their kinds, parameters, cells and contexts, the record and its errors.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "KyrBaseUnknown.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepNavigator.h"
#include "KyrDistanceHVertex.h"
#include "KyrDraftManifold.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldValue.h"

namespace {

KyrCell* Of(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

class KyrManifoldRibbonNavigatorTest : public KyrBoxLabelFixture {
 protected:
  KyrCellManifold* Manifold(size_t i) const {
    return live_->GetCellManifoldFromCell(Of(solid_.faces[i]));
  }
  KyrListPtrKyrCellManifold One(size_t i) const {
    KyrListPtrKyrCellManifold list;
    list.Append(Manifold(i));
    return list;
  }
  // A bone fillet over face 0 between faces 2 (side 0) and 4 (side 1).
  KyrBoneFillet* MakeFillet(double radius) {
    KyrListPtrKyrCellManifold cells = One(0);
    KyrListPtrKyrCellManifold contexts[2] = {One(2), One(4)};
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    fillet->Init(cells, contexts, radius);
    return fillet;
  }
  KyrBoneChamfer* MakeChamfer(KyrLiveTypeChamfer type) {
    KyrListPtrKyrCellManifold cells = One(1);
    KyrListPtrKyrCellManifold left = One(3);
    KyrListPtrKyrCellManifold right = One(5);
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    chamfer->Init(cells, left, right, type, 0.25, 0.5);
    return chamfer;
  }
  KyrDraftManifold* MakeDraft() {
    const double direction[3] = {0, 0, 1};
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    draft->SetDraftData(One(2), One(0), One(1), 0, 0, direction, 0.1, 0);
    return draft;
  }
};

TEST_F(KyrManifoldRibbonNavigatorTest, Creation_OnlyForTheFourRibbonKinds) {
  EXPECT_EQ(KyrCreateManifoldRibbonNavigator(live_, nullptr), nullptr);
  EXPECT_EQ(KyrCreateManifoldRibbonNavigator(live_, Datum(0)), nullptr);
  std::unique_ptr<KyrManifoldRibbonNavigator> fillet(
      KyrCreateManifoldRibbonNavigator(live_, MakeFillet(2.0)));
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->GetLiveBody(), live_);
  EXPECT_EQ(fillet->GetAsRibbonNavigator(), fillet.get());
  EXPECT_EQ(fillet->GetEditionMode(), 0);
  // The identifier of the class, under the manifold navigators.
  EXPECT_EQ(&fillet->GetOrxAttrId(), &KyrManifoldRibbonNavigator::GetId());
  ASSERT_NE(KyrManifoldRibbonNavigator::GetAttributeDef(), nullptr);
}

struct KindCase {
  const char* name;
  int kind;  // 1 fillet, 2 joint, 3 chamfer, 4 draft
  long declarativeStatus;
  int declarativeType;
  long supportsStatus;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class KyrManifoldRibbonNavigatorKinds : public KyrManifoldRibbonNavigatorTest,
                                        public ::testing::WithParamInterface<KindCase> {
 protected:
  KyrDeclarativeManifold* Make(int kind) {
    switch (kind) {
      case 1:
        return MakeFillet(2.0);
      case 2: {
        KyrListPtrKyrCellManifold cells = One(3);
        KyrListPtrKyrCellManifold contexts = One(5);
        KyrRawCollint sides;
        sides.Append(0);
        KyrJointFillet* joint = live_->CreateJointFillet();
        joint->Init(cells, contexts, sides);
        return joint;
      }
      case 3:
        return MakeChamfer(KyrLiveTypeChamferd1d2);
      default:
        return MakeDraft();
    }
  }
};

TEST_P(KyrManifoldRibbonNavigatorKinds, KindAndContent) {
  const KindCase& c = GetParam();
  KyrDeclarativeManifold* ribbon = Make(c.kind);
  KyrManifoldRibbonNavigator navigator(live_, ribbon);
  KyrManifoldRibbonNavigator::KyrRibbonType type = KyrManifoldRibbonNavigator::kNone;
  ASSERT_EQ(navigator.GetRibbonType(type), KYR_S_OK);
  EXPECT_EQ(static_cast<int>(type), c.kind);
  int declarative = -1;
  EXPECT_EQ(navigator.GetDeclarativeType(declarative), c.declarativeStatus);
  EXPECT_EQ(declarative, c.declarativeType);
  KyrListPtrKyrCellManifold supports[2];
  EXPECT_EQ(navigator.GetSupports(supports), c.supportsStatus);
  // Its cells: the cells of its one cell manifold, appended to what the list held.
  KyrListPtrKyrCellManifold manifolds;
  ASSERT_EQ(navigator.GetAllCellManifolds(manifolds), KYR_S_OK);
  ASSERT_EQ(manifolds.Size(), 1);
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  ASSERT_EQ(navigator.GetCells(cells), KYR_S_OK);
  EXPECT_EQ(cells.Size(), 2);
  // Every kind here is contextual; the bones and the draft were given their contexts.
  KyrListPtrKyrCellManifold contexts;
  EXPECT_EQ(navigator.GetContexts(contexts), KYR_S_OK);
  if (c.kind != 2) {
    EXPECT_GE(contexts.Size(), 1);
  }
  // Fillet parameters answer for a bone fillet only.
  double radius = -1.0;
  const long filletStatus = c.kind == 1 ? KYR_S_OK : KYR_E_FAIL;
  EXPECT_EQ(navigator.GetFilletRadius(radius), filletStatus);
  KyrFilletRadiusType radiusType{};
  EXPECT_EQ(navigator.GetFilletRadiusType(radiusType), filletStatus);
  unsigned char variable = 9;
  EXPECT_EQ(navigator.IsBoneFilletVariable(variable), filletStatus);
  double first = 0, second = 0;
  KyrManifoldRibbonNavigator::KyrChamferType chamferType =
      KyrManifoldRibbonNavigator::kChamferChordLength;
  EXPECT_EQ(navigator.GetChamferParameters(first, second, chamferType),
            c.kind == 3 ? KYR_S_OK : KYR_E_FAIL);
  if (c.kind != 3) {
    EXPECT_EQ(chamferType, KyrManifoldRibbonNavigator::kChamferUnknown);
  }
  double angle = 0;
  EXPECT_EQ(navigator.GetDraftAngle(angle), c.kind == 4 ? KYR_S_OK : KYR_E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Box, KyrManifoldRibbonNavigatorKinds,
                         ::testing::Values(KindCase{"BoneFillet", 1, KYR_S_OK, 2, KYR_S_OK},
                                           KindCase{"JointFillet", 2, KYR_E_FAIL, -1, KYR_E_FAIL},
                                           KindCase{"BoneChamfer", 3, KYR_S_OK, 3, KYR_S_OK},
                                           KindCase{"Draft", 4, KYR_E_FAIL, -1, KYR_E_FAIL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrManifoldRibbonNavigatorTest, BoneFillet_ParametersAndSupports) {
  KyrManifoldRibbonNavigator navigator(live_, MakeFillet(2.5));
  double radius = 0;
  ASSERT_EQ(navigator.GetFilletRadius(radius), KYR_S_OK);
  EXPECT_EQ(radius, 2.5);
  KyrFilletType type{};
  ASSERT_EQ(navigator.GetFilletRadius(radius, type), KYR_S_OK);
  EXPECT_EQ(type, KyrFilletTypeBitangent);
  unsigned char constant = 0;
  ASSERT_EQ(navigator.IsBoneFilletConstant(constant), KYR_S_OK);
  EXPECT_EQ(constant, 1);
  double minimum = -7, maximum = -7;
  EXPECT_EQ(navigator.GetFilletMinMaxRadius(minimum, maximum), 1);  // no local radius
  EXPECT_EQ(minimum, -7);
  KyrListPtrKyrCellManifold supports[2];
  ASSERT_EQ(navigator.GetSupports(supports), KYR_S_OK);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(supports[1].Size(), 1);
  EXPECT_EQ(supports[0][1], Manifold(2));
  EXPECT_EQ(supports[1][1], Manifold(4));
}

// A bone with one local radius has no single radius nor a range of radii and is variable; a
// tritangent bone without local radii has no radius, and its two-output form answers 0 and the
// tritangent kind.
TEST_F(KyrManifoldRibbonNavigatorTest, BoneFillet_OneLocalRadiusOrTritangent) {
  KyrBoneFillet* variable = MakeFillet(2.5);
  ASSERT_NE(variable->CreateLocalRadius(live_->CreateDistanceHVertex(), 3.0, nullptr, 1), nullptr);
  KyrManifoldRibbonNavigator onVariable(live_, variable);
  double radius = -7;
  EXPECT_EQ(onVariable.GetFilletRadius(radius), 1);
  EXPECT_EQ(radius, -7);
  double minimum = -7, maximum = -7;
  EXPECT_EQ(onVariable.GetFilletMinMaxRadius(minimum, maximum), KYR_E_FAIL);
  unsigned char isVariable = 0;
  ASSERT_EQ(onVariable.IsBoneFilletVariable(isVariable), KYR_S_OK);
  EXPECT_EQ(isVariable, 1);

  KyrBoneFillet* tritangent = MakeFillet(2.5);
  auto* impl = dynamic_cast<KyrBoneFilletOrx*>(tritangent->GetImpl());
  ASSERT_NE(impl, nullptr);
  impl->SetFilletType(KyrFilletTypeTritangent);
  KyrManifoldRibbonNavigator onTritangent(live_, tritangent);
  radius = -7;
  EXPECT_EQ(onTritangent.GetFilletRadius(radius), 1);
  EXPECT_EQ(radius, -7);
  KyrFilletType type = KyrFilletTypeBitangent;
  ASSERT_EQ(onTritangent.GetFilletRadius(radius, type), KYR_S_OK);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(type, KyrFilletTypeTritangent);
}

struct ChamferCase {
  const char* name;
  KyrLiveTypeChamfer own;
  KyrManifoldRibbonNavigator::KyrChamferType mapped;
};
void PrintTo(const ChamferCase& c, std::ostream* os) { *os << c.name; }

class KyrManifoldRibbonNavigatorChamfers : public KyrManifoldRibbonNavigatorTest,
                                           public ::testing::WithParamInterface<ChamferCase> {};

TEST_P(KyrManifoldRibbonNavigatorChamfers, KindMapping) {
  const ChamferCase& c = GetParam();
  KyrManifoldRibbonNavigator navigator(live_, MakeChamfer(c.own));
  double first = 0, second = 0;
  KyrManifoldRibbonNavigator::KyrChamferType type = KyrManifoldRibbonNavigator::kChamferChordLength;
  ASSERT_EQ(navigator.GetChamferParameters(first, second, type), KYR_S_OK);
  EXPECT_EQ(type, c.mapped);
  EXPECT_EQ(first, 0.25);
  EXPECT_EQ(second, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Box, KyrManifoldRibbonNavigatorChamfers,
    ::testing::Values(ChamferCase{"TwoDistances", KyrLiveTypeChamferd1d2,
                                  KyrManifoldRibbonNavigator::kChamferTwoDistances},
                      ChamferCase{"DistanceAngle", KyrLiveTypeChamferd1a1,
                                  KyrManifoldRibbonNavigator::kChamferDistanceAngle},
                      ChamferCase{"OneSide", KyrLiveTypeChamferda1,
                                  KyrManifoldRibbonNavigator::kChamferDistanceAngleOneSide},
                      ChamferCase{"Approx", KyrLiveTypeChamferApproxd1d2,
                                  KyrManifoldRibbonNavigator::kChamferApproxTwoDistances},
                      ChamferCase{"UnmappedKind", KyrLiveTypeChamfera1d2,
                                  KyrManifoldRibbonNavigator::kChamferUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrManifoldRibbonNavigatorTest, Draft_AngleDirectionAndDump) {
  KyrManifoldRibbonNavigator navigator(live_, MakeDraft());
  double angle = 0;
  ASSERT_EQ(navigator.GetDraftAngle(angle), KYR_S_OK);
  EXPECT_EQ(angle, 0.1);
  KyrMathDirection direction(1, 0, 0);
  ASSERT_EQ(navigator.GetDraftPullingDirection(direction), KYR_S_OK);
  EXPECT_EQ(direction.GetZ(), 1.0);
  KyrOrxOutput out;
  navigator.Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("Private information: \n"), std::string::npos);
  EXPECT_NE(text.find("DraftManifold information: \n"), std::string::npos);
  EXPECT_NE(text.find("Neutral Element = Context 0"), std::string::npos);
}

TEST_F(KyrManifoldRibbonNavigatorTest, WithoutRibbon_QueriesFail) {
  KyrManifoldRibbonNavigator navigator;
  KyrManifoldRibbonNavigator::KyrRibbonType type = KyrManifoldRibbonNavigator::kDraft;
  EXPECT_EQ(navigator.GetRibbonType(type), KYR_E_FAIL);
  EXPECT_EQ(type, KyrManifoldRibbonNavigator::kNone);
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(Manifold(0));
  EXPECT_EQ(navigator.GetAllCellManifolds(manifolds), KYR_S_OK);
  EXPECT_EQ(manifolds.Size(), 1);  // untouched
  KyrListPtrKyrCell cells;
  EXPECT_EQ(navigator.GetCells(cells), KYR_E_FAIL);
  KyrListPtrKyrCellManifold contexts;
  EXPECT_EQ(navigator.GetContexts(contexts), KYR_E_FAIL);
  short convexity = 0;
  EXPECT_EQ(navigator.GetFilletConvexity(convexity), KYR_E_FAIL);
  // Copies carry the live body and the ribbon; a null source gives neither.
  KyrManifoldRibbonNavigator fromNull(static_cast<const KyrManifoldRibbonNavigator*>(nullptr));
  EXPECT_EQ(fromNull.GetLiveBody(), nullptr);
  KyrDRepNavigator drep(KyrTopData(), live_);
  KyrManifoldRibbonNavigator onDRep(&drep, Datum(0));
  EXPECT_EQ(onDRep.GetLiveBody(), live_);
  KyrManifoldRibbonNavigator copy(&onDRep);
  EXPECT_EQ(copy.GetDeclarativeManifoldRibbon(), Datum(0));
}

// ---- The record.

TEST_F(KyrManifoldRibbonNavigatorTest, Record_RoundTrip) {
  KyrBoneFillet* fillet = MakeFillet(2.0);
  KyrManifoldRibbonNavigator navigator(live_, fillet);
  navigator.SetEditionMode(1);
  KyrOrxStream out;
  StartWriting(out, 0);
  navigator.Stream(&factory_, out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrManifoldRibbonNavigator read;
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  read.UnStream(&factory_, in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetLiveBody(), live_);
  EXPECT_EQ(read.GetDeclarativeManifoldRibbon(), fillet);
  EXPECT_EQ(read.GetEditionMode(), 1);
}

TEST_F(KyrManifoldRibbonNavigatorTest, Record_WithoutLiveBody_HasNoTag) {
  KyrManifoldRibbonNavigator navigator;
  KyrOrxStream out;
  StartWriting(out, 0);
  navigator.Stream(nullptr, out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  short version = 0;
  in.ReadShort(version, "Version");
  EXPECT_EQ(version, 1);
  bool linked = true;
  in.ReadBoolean(linked, "");
  EXPECT_FALSE(linked);
  uint32_t ribbon = 7;
  in.ReadULong(ribbon, "");  // the ribbon's tag follows at once
  EXPECT_EQ(ribbon, 0u);
  bool edition = true;
  in.ReadBoolean(edition, "EditionMode");
  EXPECT_FALSE(edition);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  // Read back: no live body, no ribbon.
  KyrManifoldRibbonNavigator read(live_, Datum(0));
  KyrOrxStream again;
  StartReading(again, bytes, 0);
  read.UnStream(nullptr, again, &factory_);
  EXPECT_EQ(read.GetLiveBody(), nullptr);
  EXPECT_EQ(read.GetDeclarativeManifoldRibbon(), nullptr);
}

TEST_F(KyrManifoldRibbonNavigatorTest, Record_OfAnotherVersion_IsRefused) {
  KyrOrxStream out;
  StartWriting(out, 0);
  out.WriteShort(2, "Version");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrManifoldRibbonNavigator read;
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  EXPECT_THROW(read.UnStream(nullptr, in, nullptr), KyrTopOpInError);
}

// ---- Halos: the entry checks of each form.

// The trace of `work`, written to the standard output.
std::string TraceOf(const std::function<void()>& work) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  work();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

TEST_F(KyrManifoldRibbonNavigatorTest, Halo_RefusedForAnotherRibbonThanABoneFillet) {
  KyrManifoldRibbonNavigator chamfer(live_, MakeChamfer(KyrLiveTypeChamferd1d2));
  KyrCurve* halo = reinterpret_cast<KyrCurve*>(this);
  double radius = 7, ratio = 7, length = 7;
  long status = 0;
  EXPECT_EQ(TraceOf([&] {
              status = chamfer.EstimateHalo(&factory_, nullptr, KyrMathPoint(0.5, 0.5, 1), halo,
                                            radius, ratio, length, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateHalo: Ribbon type not supported yet.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(halo, nullptr);
  EXPECT_EQ(ratio, 0.5);
  EXPECT_EQ(radius, 0.0);
  const double half = 0.5;
  EXPECT_EQ(TraceOf([&] {
              status = chamfer.EstimateRHalo(&factory_, nullptr, &half, length, halo, radius,
                                             nullptr, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is not a BoneFillet.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(TraceOf([&] {
              status = chamfer.EstimateDHalo(&factory_, nullptr, &half, ratio, halo, radius,
                                             nullptr, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateDHalo => Ribbon is not a BoneFillet.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
}

TEST_F(KyrManifoldRibbonNavigatorTest, Halo_InvalidPositionsAreRefusedFirst) {
  KyrManifoldRibbonNavigator fillet(live_, MakeFillet(2.0));
  KyrCurve* halo = nullptr;
  double radius = 0, other = 0;
  for (double ratio : {0.0, 1.0, 1e-12, 1.0 - 1e-12, -0.5}) {
    long status = 0;
    EXPECT_EQ(TraceOf([&] {
                status = fillet.EstimateRHalo(&factory_, nullptr, &ratio, other, halo, radius,
                                              nullptr, nullptr);
              }),
              "KyrManifoldRibbonNavigator::EstimateRHalo => Ratio value is invalid\n")
        << ratio;
    EXPECT_EQ(status, KYR_E_FAIL);
  }
  const double none = 0.0;
  EXPECT_EQ(TraceOf([&] {
              fillet.EstimateDHalo(&factory_, nullptr, &none, other, halo, radius, nullptr,
                                   nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateDHalo => Distance value is invalid\n");
  EXPECT_EQ(
      fillet.EstimateRHalo(&factory_, nullptr, nullptr, other, halo, radius, nullptr, nullptr),
      KYR_E_FAIL);
  // No H-vertex, a parameter of another key: refused with their messages.
  long status = 0;
  EXPECT_EQ(TraceOf([&] {
              status = fillet.EstimateHalo(&factory_, nullptr, static_cast<KyrHVertex*>(nullptr),
                                           halo, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateHalo. HVertex location unknown.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(TraceOf([&] {
              status = fillet.EstimateHalo(
                  &factory_, nullptr, static_cast<KyrManifoldParameter*>(nullptr), halo, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  // An active parameter of the keys 0 and 22 only goes on.
  KyrDeclarativeManifold* ribbon = fillet.GetDeclarativeManifoldRibbon();
  auto* offset = new KyrManifoldValue(ribbon, 5, 1.0, 1, false, false);
  auto* target = new KyrManifoldValue(ribbon, 0, 3.0, 1, false, false);
  EXPECT_EQ(
      TraceOf([&] { status = fillet.EstimateHalo(&factory_, nullptr, offset, halo, nullptr); }),
      "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  // The radius (key 0) is sought through the centre of the first ribbon face, by the closest
  // point of the ribbon.
  EXPECT_EQ(
      OwedMemberMetBy([&] { fillet.EstimateHalo(&factory_, nullptr, target, halo, nullptr); }), "");
  ASSERT_NE(halo, nullptr) << "the radius is not rounded without configuration; the halo stays";
  factory_.Remove(halo);
  ForgetOwedMembersMet();
  // A local radius (key 22) needs its H-vertex: a plain value, or an H-value without H-vertex,
  // is refused; so is an inactive radius.
  auto* local = new KyrManifoldValue(ribbon, 22, 3.0, 1, false, false);
  const double angle = 0.25;
  auto* unplaced = new KyrManifoldHValue(ribbon, 22, 3.0, &angle, nullptr, nullptr, 1, true, false);
  auto* inactive = new KyrManifoldValue(ribbon, 0, 3.0, 1, false, false);
  inactive->SetActive(false, 1);
  for (KyrManifoldParameter* refused :
       {static_cast<KyrManifoldParameter*>(local), static_cast<KyrManifoldParameter*>(unplaced),
        static_cast<KyrManifoldParameter*>(inactive)}) {
    halo = reinterpret_cast<KyrCurve*>(this);
    EXPECT_EQ(
        TraceOf([&] { status = fillet.EstimateHalo(&factory_, nullptr, refused, halo, nullptr); }),
        "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter.\n")
        << refused->GetKey();
    EXPECT_EQ(status, KYR_E_FAIL);
    EXPECT_EQ(halo, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrManifoldParameter* made :
       {static_cast<KyrManifoldParameter*>(offset), static_cast<KyrManifoldParameter*>(target),
        static_cast<KyrManifoldParameter*>(local), static_cast<KyrManifoldParameter*>(unplaced),
        static_cast<KyrManifoldParameter*>(inactive)})
    made->Release();
  // A bone fillet goes on to its bone tracks.
  const double half = 0.5;
  // The shape of the ribbon is told, then a bone with fewer than two local radii is refused.
  std::string stop;
  EXPECT_EQ(TraceOf([&] {
              stop = OwedMemberMetBy([&] {
                fillet.EstimateRHalo(&factory_, nullptr, &half, other, halo, radius, nullptr,
                                     nullptr);
              });
            }),
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is OPEN and has Free border.\n"
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon has less than 2 Specs.\n")
      << "the two ends of the bottom face meet: one group";
  EXPECT_EQ(stop, "");
  EXPECT_EQ(TraceOf([&] {
              stop = OwedMemberMetBy([&] {
                fillet.EstimateDHalo(&factory_, nullptr, &half, other, halo, radius, nullptr,
                                     nullptr);
              });
            }),
            "KyrManifoldRibbonNavigator::EstimateDHalo => Ribbon is OPEN and has Free border.\n"
            "KyrManifoldRibbonNavigator::EstimateDHalo => Ribbon has less than 2 Specs.\n");
  EXPECT_EQ(stop, "");
  ForgetOwedMembersMet();
  // At a point: the line across the track of side 0 is the halo, kept when the rounding fails
  // for want of a configuration.
  double ratio = 0, length = 0;
  EXPECT_EQ(OwedMemberMetBy([&] {
              status = fillet.EstimateHalo(&factory_, nullptr, KyrMathPoint(0.5, 0.5, 0.2), halo,
                                           radius, ratio, length, nullptr);
            }),
            "");
  EXPECT_EQ(status, KYR_E_FAIL);
  ASSERT_NE(halo, nullptr);
  EXPECT_EQ(radius, 2.0);
  factory_.Remove(halo);
  ForgetOwedMembersMet();
}

// A ribbon over a plane face is no variable fillet: no section at a radius, the caller's curve
// untouched, and no owed road on the way.
TEST_F(KyrManifoldRibbonNavigatorTest, Halo_ReconvergenceOnAPlaneFindsNoSection) {
  KyrManifoldRibbonNavigator fillet(live_, MakeFillet(2.0));
  KyrSoftwareConfiguration configuration;
  double radius = 2.0;
  KyrCurve* halo = nullptr;
  long status = 0;
  EXPECT_EQ(TraceOf([&] {
              status = fillet.ReconvergeHaloOnRadius(&factory_, &configuration, radius,
                                                     KyrMathPoint(0.5, 0.5, 0.5), halo);
            }),
            "KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius -> Halo reconvergence failed for "
            "this radius.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(halo, nullptr);
  EXPECT_EQ(radius, 2.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A ribbon between two opposite supports has two apart ends; a ribbon without bone track gives
// no halo at a point.
TEST_F(KyrManifoldRibbonNavigatorTest, Halo_RibbonShapeAndTracks) {
  // The bottom face between two opposite sides: the two ends are apart, two groups, an open
  // ribbon.
  KyrListPtrKyrCellManifold cells = One(0);
  KyrListPtrKyrCellManifold opposite[2] = {One(2), One(3)};
  KyrBoneFillet* between = live_->CreateBoneFillet();
  between->Init(cells, opposite, 2.0);
  KyrManifoldRibbonNavigator navigator(live_, between);
  KyrCurve* halo = nullptr;
  double radius = 0, other = 0;
  const double half = 0.5;
  std::string stop;
  EXPECT_EQ(TraceOf([&] {
              stop = OwedMemberMetBy([&] {
                navigator.EstimateRHalo(&factory_, nullptr, &half, other, halo, radius, nullptr,
                                        nullptr);
              });
            }),
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is OPEN.\n"
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon has less than 2 Specs.\n");
  EXPECT_EQ(stop, "");
  ForgetOwedMembersMet();

  // Without supports there is no track: no halo at a point.
  KyrListPtrKyrCellManifold none[2];
  KyrListPtrKyrCellManifold alone = One(1);
  KyrBoneFillet* bare = live_->CreateBoneFillet();
  bare->Init(alone, none, 2.0);
  KyrManifoldRibbonNavigator bareNavigator(live_, bare);
  double ratio = 0, length = 0;
  EXPECT_EQ(bareNavigator.EstimateHalo(&factory_, nullptr, KyrMathPoint(0.5, 0.5, 1), halo, radius,
                                       ratio, length, nullptr),
            KYR_E_FAIL);
  EXPECT_EQ(halo, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A ribbon between two opposite supports: the halo through a point is the line of the face's
// parameter plane across both tracks; its position is the length from the ribbon's end, and the
// ratio is rounded to hundredths within 0.01 ... 0.99.
class KyrManifoldRibbonHaloTest : public KyrManifoldRibbonNavigatorTest {
 protected:
  void SetUp() override {
    KyrManifoldRibbonNavigatorTest::SetUp();
    KyrListPtrKyrCellManifold cells = One(0);
    KyrListPtrKyrCellManifold opposite[2] = {One(2), One(3)};
    between_ = live_->CreateBoneFillet();
    between_->Init(cells, opposite, 2.0);
  }
  int Count(int dimension) {
    KyrListPtrKyrCell cells;
    live_->GetBody()->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrBoneFillet* between_ = nullptr;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrManifoldRibbonHaloTest, AtAPoint_TheLineAcrossTheTracks) {
  KyrManifoldRibbonNavigator navigator(live_, between_);
  struct Row {
    double x, ratio, length;
  };
  // The length is rounded as the radii are, to the behaviour's fillet rounding (hundredths).
  for (const Row& row :
       {Row{0.3, 0.3, 0.3}, Row{0.5, 0.5, 0.5}, Row{0.004, 0.01, 0.0}, Row{0.999, 0.99, 1.0}}) {
    KyrCurve* halo = nullptr;
    double radius = 0, ratio = 0, length = 0;
    long status = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                status = navigator.EstimateHalo(&factory_, &configuration_,
                                                KyrMathPoint(row.x, 0.6, 0.5), halo, radius, ratio,
                                                length, nullptr);
              }),
              "")
        << row.x;
    EXPECT_EQ(status, KYR_S_OK) << row.x;
    auto* line = dynamic_cast<KyrPLine*>(halo);
    ASSERT_NE(line, nullptr) << row.x;
    // Across the face, from the track y = 0 to the track y = 1.
    EXPECT_NEAR(line->EvalPoint(KyrCrvParam(0)).DistanceTo(KyrMathPoint(row.x, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(line->EvalPoint(KyrCrvParam(1)).DistanceTo(KyrMathPoint(row.x, 1, 0)), 0, 1e-9);
    EXPECT_NEAR(radius, 2.0, 1e-9);
    EXPECT_NEAR(ratio, row.ratio, 1e-9) << row.x;
    EXPECT_NEAR(length, row.length, 1e-9) << row.x;
    factory_.Remove(halo);
  }
}

TEST_F(KyrManifoldRibbonHaloTest, WithABody_TheSegmentBetweenTheTracksIsAdded) {
  KyrManifoldRibbonNavigator navigator(live_, between_);
  const int edges = Count(1), vertices = Count(0);
  KyrCurve* halo = nullptr;
  double ratio = 0, length = 0;
  ASSERT_EQ(navigator.EstimateHalo(&factory_, &configuration_, KyrMathPoint(0.25, 0.5, 1.0), halo,
                                   ratio, length, live_->GetBody()),
            KYR_S_OK);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NEAR(ratio, 0.25, 1e-9);
  EXPECT_EQ(Count(1), edges + 1);
  EXPECT_EQ(Count(0), vertices + 2);
  // The ribbon's radius through the centre of its face, from the parameter of key 0.
  auto* target = new KyrManifoldValue(between_, 0, 2.0, 1, false, false);
  KyrCurve* centre = nullptr;
  ASSERT_EQ(navigator.EstimateHalo(&factory_, &configuration_, target, centre, nullptr), KYR_S_OK);
  auto* line = dynamic_cast<KyrPLine*>(centre);
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->EvalPoint(KyrCrvParam(0.5)).DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 0, 1e-9);
  target->Release();
  factory_.Remove(centre);
}

// Placed along the ribbon: the ribbon's ends give the starts, the length propagated from them
// gives the other measure of the position, and the line through the section point across the
// tracks is the halo, with its middle point on request.
TEST_F(KyrManifoldRibbonHaloTest, AlongTheRibbon_ByRatioAndByDistance) {
  between_->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, 1);
  between_->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, 2);
  KyrManifoldRibbonNavigator navigator(live_, between_);
  struct Row {
    const char* name;
    bool byRatio;
    const char* trace;
  };
  for (const Row& row :
       {Row{"ratio", true, "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is OPEN.\n"},
        Row{"distance", false,
            "KyrManifoldRibbonNavigator::EstimateDHalo => Ribbon is OPEN.\n"
            "KyrManifoldRibbonNavigator::EstimateDHalo => Only IHVs!\n"}}) {
    KyrCurve* halo = nullptr;
    double radius = 7, other = 0;
    const double value = 0.3;
    KyrMathPoint middle(9, 9, 9);
    long status = KYR_E_FAIL;
    std::string stop;
    EXPECT_EQ(TraceOf([&] {
                stop = OwedMemberMetBy([&] {
                  status = row.byRatio
                               ? navigator.EstimateRHalo(&factory_, &configuration_, &value, other,
                                                         halo, radius, &middle, nullptr)
                               : navigator.EstimateDHalo(&factory_, &configuration_, &value, other,
                                                         halo, radius, &middle, nullptr);
                });
              }),
              row.trace)
        << row.name;
    EXPECT_EQ(stop, "") << row.name;
    EXPECT_EQ(status, KYR_S_OK) << row.name;
    auto* line = dynamic_cast<KyrPLine*>(halo);
    ASSERT_NE(line, nullptr) << row.name;
    // The ribbon is one unit long: the length and the ratio of the position are both 0.3.
    EXPECT_NEAR(other, 0.3, 1e-9) << row.name;
    EXPECT_NEAR(middle.DistanceTo(line->EvalPoint(KyrCrvParam(0.5))), 0.0, 1e-9) << row.name;
    // From one track to the other.
    EXPECT_NEAR(line->EvalPoint(KyrCrvParam(0)).GetY(), 0.0, 1e-9) << row.name;
    EXPECT_NEAR(line->EvalPoint(KyrCrvParam(1)).GetY(), 1.0, 1e-9) << row.name;
    factory_.Remove(halo);
  }
  // A distance not shorter than the ribbon gives no halo and status 0; the ratio found along the
  // ribbon before the distance was judged is still reported.
  KyrCurve* halo = nullptr;
  double radius = 0, ratio = 0;
  const double beyond = 1.5;
  long status = KYR_E_FAIL;
  EXPECT_EQ(TraceOf([&] {
              status = navigator.EstimateDHalo(&factory_, &configuration_, &beyond, ratio, halo,
                                               radius, nullptr, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateDHalo => Ribbon is OPEN.\n"
            "KyrManifoldRibbonNavigator::EstimateDHalo => Only IHVs!\n"
            "KyrManifoldRibbonNavigator::EstimateDHalo => Distance value is invalid\n");
  EXPECT_EQ(status, KYR_S_OK);
  EXPECT_EQ(halo, nullptr);
  EXPECT_NEAR(ratio, 1.5, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The limiting H-vertices say from which end the position is measured: created in reverse order
// (the second's id smaller than the first's) the propagation runs the other way, and the halo at
// a ratio of 0.3 is the mirror image, across the ribbon's middle, of the one measured the usual
// way.
TEST_F(KyrManifoldRibbonHaloTest, AlongTheRibbon_ReverseIdsMeasureFromTheOtherEnd) {
  double at[2] = {-1, -1};
  for (int reversed = 0; reversed < 2; ++reversed) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    KyrBoneFillet* ribbon = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = One(0);
    KyrListPtrKyrCellManifold opposite[2] = {One(2), One(3)};
    ribbon->Init(cells, opposite, 2.0);
    ribbon->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, reversed ? 2 : 1);
    ribbon->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, reversed ? 1 : 2);
    KyrManifoldRibbonNavigator navigator(live_, ribbon);
    KyrCurve* halo = nullptr;
    double radius = 0, other = 0;
    const double value = 0.3;
    ASSERT_EQ(navigator.EstimateRHalo(&factory_, &configuration_, &value, other, halo, radius,
                                      nullptr, nullptr),
              KYR_S_OK);
    auto* line = dynamic_cast<KyrPLine*>(halo);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(other, 0.3, 1e-9);
    // The halo runs from one track to the other at one place along the ribbon (x).
    const double x = line->EvalPoint(KyrCrvParam(0)).GetX();
    EXPECT_NEAR(line->EvalPoint(KyrCrvParam(1)).GetX(), x, 1e-9);
    at[reversed] = x;
    factory_.Remove(halo);
  }
  EXPECT_GT(std::fabs(at[0] - at[1]), 0.5);
  EXPECT_NEAR(at[0] + at[1], 1.0, 1e-9) << "mirror images across the middle x = 0.5";
}

// The dump of a variable fillet lists the local radii the ribbon owns, one a line, in the order
// they were made, after the private heading.
using KyrManifoldRibbonDumpTest = KyrManifoldRibbonHaloTest;

TEST_F(KyrManifoldRibbonDumpTest, VariableFillet_ListsItsLocalRadii) {
  between_->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, 1);
  between_->CreateLocalRadius(live_->CreateRatioHVertex(), 3.0, nullptr, 2);
  KyrManifoldRibbonNavigator navigator(live_, between_);
  KyrOrxOutput out;
  navigator.Dump(out);
  const std::string text = out.GetText();
  const size_t heading = text.find("Private information: \n");
  ASSERT_NE(heading, std::string::npos) << text;
  const size_t first = text.find("KyrManifoldLocalRadius#1 ", heading);
  const size_t second = text.find("KyrManifoldLocalRadius#2 ", heading);
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_NE(text.find('\n', first), std::string::npos);
  EXPECT_LT(text.find('\n', first), second);
  EXPECT_EQ(text.find("DraftManifold information"), std::string::npos);
}

TEST_F(KyrManifoldRibbonHaloTest, AlongTheRibbon_NeedsTwoIntersectionHVerticesAtOlderLevels) {
  between_->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, 1);
  between_->CreateLocalRadius(live_->CreateRatioHVertex(), 3.0, nullptr, 2);
  KyrManifoldRibbonNavigator navigator(live_, between_);
  KyrCurve* halo = nullptr;
  double radius = 0, other = 0;
  const double value = 0.3;
  long status = 0;
  KyrSoftwareConfiguration older(KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks - 1);
  EXPECT_EQ(TraceOf([&] {
              status = navigator.EstimateRHalo(&factory_, &older, &value, other, halo, radius,
                                               nullptr, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is OPEN.\n"
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon has less than 2 IHVs.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(halo, nullptr);
  // From that level on the placement goes on; the ratio H-vertex without reference is told.
  EXPECT_EQ(TraceOf([&] {
              status = navigator.EstimateRHalo(&factory_, &configuration_, &value, other, halo,
                                               radius, nullptr, nullptr);
            }),
            "KyrManifoldRibbonNavigator::EstimateRHalo => Ribbon is OPEN.\n"
            "KyrManifoldRibbonNavigator::EstimateRHalo => RHV has NO Reference\n");
  EXPECT_EQ(status, KYR_S_OK);
  ASSERT_NE(halo, nullptr);
  EXPECT_NEAR(other, 0.3, 1e-9);
  factory_.Remove(halo);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
