// An edge curve of a cube face laid flat onto an intersection edge of its class: it takes the
// intersection edge's pairing (and, in mode FALSE, its support), its ends lie on the boundary of
// the 2D disconnection and the face counts one flattening less; an edge curve that gives up its
// multi-confusion is laid onto its partner when the partner's limits allow it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr uint32_t kBoundary = 3;

class KyrSubdEdgeCurveFlattenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
    curve_ = loop->GetFirstEdge()->CastToEdgeCurve();
    ASSERT_NE(curve_, nullptr);
    model_ = curve_->GetVqEdge();
    ASSERT_NE(model_, nullptr);
  }
  void TearDown() override { SetFactory(nullptr); }

  // An intersection edge of the curve's class lying in the bottom face on a p-line of its own
  // along the same edge, with a linked edge on the other side.
  KyrSubdIntersectionEdge* Inter() {
    auto* inter = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(inter, model_);
    inter->SetOriVsClass(curve_->GetOriVsClass());
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    KyrMathPoint a = start->GetPoint()->GetMathPoint(), b = end->GetPoint()->GetMathPoint();
    pline_ = factory_.CreatePLine(KyrTestBrep::PlaneOf(cube_.faces[0]),
                                  KyrSurParam(a.GetX(), a.GetY()), KyrSurParam(b.GetX(), b.GetY()));
    model_->GetCurve()->AddCurve(pline_);
    inter->SetSupportCurve(pline_);
    // Both sides definite: a side at a confusion limit may not stay unknown.
    inter->SetSidePositions(0, 0, 1, 1);
    linked_ = partners_.PairWith(inter);
    face_->LinkLowerDimContent(inter, 0);
    return inter;
  }

  // Runs `body` in a union session; answers the marker or error met, "" when none.
  std::string InSession(const std::function<void()>& body) {
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_GarbageCollector = &garbage_;
      stop = KyrSubdTest::NotYetBuiltMember(body);
      parameters->_GarbageCollector = nullptr;
    });
    garbage_.Flush();
    return stop;
  }

  KyrTestLonePartners partners_;
  KyrGeoFactory factory_;
  KyrSubdGarbageCollector garbage_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdFace* face_ = nullptr;
  KyrSubdEdgeCurve* curve_ = nullptr;
  KyrVqEdge* model_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrSubdIntersectionEdge* linked_ = nullptr;
};

// Mode FALSE takes the intersection edge's support, TRUE keeps the curve's own; both move the
// curve onto the intersection edge's pairing on its side; any other mode is refused before the
// pairing or the face's count change.
TEST_F(KyrSubdEdgeCurveFlattenTest, Flatten_TakesThePairingAndTheSupportByMode) {
  struct Row {
    const char* name;
    KyrSubdBoolean mode;
    bool takesSupport;
    unsigned code;
  };
  const Row rows[] = {
      {"mode FALSE", KyrSubdBooleanFalse, true, 0},
      {"mode TRUE", KyrSubdBooleanTrue, false, 0},
      {"mode UNSET", KyrSubdBooleanUnset, false, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    KyrSubdIntersectionEdge* inter = Inter();
    KyrCurve* own = curve_->GetSupportCurve();
    if (!curve_->GetStart()->GetTwinData()) curve_->GetStart()->CreateTwinData();
    if (!curve_->GetEnd()->GetTwinData()) curve_->GetEnd()->CreateTwinData();
    face_->SetFlattened(1);
    unsigned code = 0;
    KyrSubdBoolean side = KyrSubdBooleanUnset;
    ASSERT_EQ(InSession([&] {
                code = CodeOf([&] { curve_->Flatten(inter, row.mode); });
                side = curve_->IsLeft();
              }),
              "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, row.code);
    ASSERT_NE(curve_->GetTwinData(), nullptr) << "twin data are made first";
    if (row.code != 0) {
      EXPECT_EQ(face_->GetFlattened(), 1);
      EXPECT_EQ(curve_->GetTwinData()->GetInter(), nullptr);
      continue;
    }
    EXPECT_EQ(curve_->GetSupportCurve(), row.takesSupport ? static_cast<KyrCurve*>(pline_) : own);
    EXPECT_EQ(curve_->GetStart()->GetTwinData()->GetPositionCode(), kBoundary);
    EXPECT_EQ(curve_->GetEnd()->GetTwinData()->GetPositionCode(), kBoundary);
    EXPECT_EQ(face_->GetFlattened(), 0) << "one flattening less in the intersection's face";
    EXPECT_EQ(curve_->GetTwinData()->GetInter(), linked_) << "the pairing's carrier";
    ASSERT_TRUE(side == KyrSubdBooleanTrue || side == KyrSubdBooleanFalse);
    EXPECT_EQ(side == KyrSubdBooleanTrue ? linked_->GetLeft() : linked_->GetRight(), curve_);
  }
}

TEST_F(KyrSubdEdgeCurveFlattenTest, Flatten_RefusesADeadOrMissingIntersectionEdge) {
  EXPECT_EQ(CodeOf([&] { curve_->Flatten(nullptr, KyrSubdBooleanFalse); }), kAbort);
  auto* classless = new KyrSubdIntersectionEdge();
  EXPECT_EQ(CodeOf([&] { curve_->Flatten(classless, KyrSubdBooleanTrue); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdOccurence* made = classless;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

// An intersection edge partner goes when each of its confusion limits is multi-confused (none
// at all counts as such); the curve is then laid onto it with its support. A limit that is not
// multi-confused keeps the confusion as it is. Without partner the call is refused.
TEST_F(KyrSubdEdgeCurveFlattenTest, DestroyMultiConfused_LaysTheCurveOntoAnIntersectionPartner) {
  struct Row {
    const char* name;
    bool partner;
    int limit;  // 0 none, 1 multi-confused, -1 not multi-confused
    bool partnerGoes;
    unsigned code;
  };
  const Row rows[] = {
      {"partner without limits", true, 0, true, 0},
      {"partner with a multi-confused limit", true, 1, true, 0},
      {"partner with a limit still confused", true, -1, false, 0},
      {"no partner", false, 0, false, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    KyrSubdIntersectionEdge* inter = Inter();
    if (row.partner) {
      curve_->SetConfusedEdge(inter);
      inter->SetConfusedEdge(curve_);
    }
    KyrSubdConfusionLimitEdge* limit = nullptr;
    if (row.limit != 0) {
      limit = new KyrSubdConfusionLimitEdge();
      KyrSubdFaceTest::LinkEndsAt(brep_, limit, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      inter->LinkConfusionLimit(1, limit);
      limit->SetMultiConfused(row.limit == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    }
    face_->SetFlattened(1);
    unsigned code = 0;
    bool partnerLive = true;
    ASSERT_EQ(InSession([&] {
                code = CodeOf([&] { curve_->DestroyMultiConfused(); });
                KyrSubdOccurence* checked = inter;
                partnerLive = KyrSubdOccurence::IsLive(checked);
                if (limit && partnerLive) {
                  // The limit the confusion kept goes with the run.
                  inter->DetachConfusionLimit(1);
                  KyrSubdOccurence* kept = limit;
                  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(kept);
                }
              }),
              "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(partnerLive, !row.partnerGoes);
    if (row.partnerGoes) {
      EXPECT_EQ(curve_->GetConfusedEdge(), nullptr);
      EXPECT_EQ(curve_->GetSupportCurve(), static_cast<KyrCurve*>(pline_));
      ASSERT_NE(curve_->GetTwinData(), nullptr);
      EXPECT_EQ(curve_->GetTwinData()->GetInter(), linked_);
    } else if (row.partner) {
      EXPECT_EQ(curve_->GetConfusedEdge(), inter);
      EXPECT_EQ(curve_->GetTwinData(), nullptr) << "nothing changed";
      EXPECT_EQ(face_->GetFlattened(), 1);
    }
  }
}

// The edge curve's destruction is its isolation: a free modifiable edge curve, as the twins of
// a cutting are, goes without refusal.
TEST_F(KyrSubdEdgeCurveFlattenTest, Destroy_IsolatesTheCurve) {
  auto* free = new KyrSubdEdgeCurve();
  free->SetIsModifiable(KyrSubdBooleanTrue);
  model_->LinkOccurence(free);
  free->BecomeTwin(1);
  ASSERT_EQ(InSession([&] {
              free->Destroy(nullptr);
              EXPECT_EQ(free->GetTwinData(), nullptr);
              EXPECT_EQ(free->GetVqEdge(), nullptr) << "the class let it go";
              KyrSubdOccurence* dead = free;
              KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
            }),
            "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// Smartification between an edge curve and a face surface or another edge curve hands back the
// two occurrences themselves, each output in the order of the call; a dead or missing partner is
// refused.
TEST_F(KyrSubdEdgeCurveFlattenTest, Smartify_AnswersWithTheTwoOccurrencesThemselves) {
  auto* surface = static_cast<KyrSubdFaceSurface*>(face_);
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  KyrSubdEdgeCurve* next = loop->GetFirstEdge()->GetNextLink()->CastToEdgeCurve();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, curve_);
  struct Case {
    const char* what;
    KyrSubdOccurence* asker;
    KyrSubdOccurence* other;
  };
  const Case cases[] = {
      {"edge curve with a face surface", curve_, surface},
      {"face surface with an edge curve", surface, curve_},
      {"edge curve with an edge curve", curve_, next},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdOccurence* first = nullptr;
    KyrSubdOccurence* second = nullptr;
    EXPECT_EQ(CodeOf([&] { c.asker->Smartify(c.other, first, second); }), 0u);
    EXPECT_EQ(first, c.asker);
    EXPECT_EQ(second, c.other);
  }
  KyrSubdOccurence* first = nullptr;
  KyrSubdOccurence* second = nullptr;
  EXPECT_EQ(CodeOf([&] { curve_->Smartify(nullptr, first, second); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The orientation of the curve's class against the intersection skin follows the face's
// orientation in its skin, not the face's orientation against its model face (unset outside a
// confusion); an unset skin orientation leaves it unset.
TEST_F(KyrSubdEdgeCurveFlattenTest, RetrieveOriClassVsIS_FollowsTheFaceInItsSkin) {
  auto* surface = static_cast<KyrSubdFaceSurface*>(face_);
  ASSERT_EQ(surface->GetOriVsClass(), KyrSubdBooleanUnset);
  surface->SetOriVsShared(KyrSubdBooleanTrue);
  const KyrSubdBoolean direct = curve_->RetrieveOriClassVsIS();
  ASSERT_TRUE(direct == KyrSubdBooleanTrue || direct == KyrSubdBooleanFalse);
  surface->SetOriVsShared(KyrSubdBooleanFalse);
  EXPECT_EQ(curve_->RetrieveOriClassVsIS(), -direct);
  surface->SetOriVsShared(KyrSubdBooleanUnset);
  EXPECT_EQ(curve_->RetrieveOriClassVsIS(), KyrSubdBooleanUnset);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The simplification of the curve's confusion hands its partner to the collector when the
// partner stands in a multiple confusion; a partner in a simple confusion, or none, is refused
// and stays.
TEST_F(KyrSubdEdgeCurveFlattenTest, SimplifyConfusion_CollectsAMultiConfusedPartner) {
  struct Row {
    const char* name;
    bool partner;
    KyrSubdBoolean multi;
    unsigned code;
  };
  const Row rows[] = {
      {"multi-confused partner", true, KyrSubdBooleanTrue, 0},
      {"partner in a simple confusion", true, KyrSubdBooleanFalse, kAbort},
      {"no partner", false, KyrSubdBooleanFalse, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    auto* inter = new KyrSubdConfusionLimitEdge();
    KyrSubdFaceTest::LinkEndsAt(brep_, inter, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    inter->SetMultiConfused(row.multi);
    if (row.partner) {
      curve_->SetConfusedEdge(inter);
      inter->SetConfusedEdge(curve_);
    }
    unsigned code = 0;
    bool partnerLive = true;
    ASSERT_EQ(InSession([&] {
                code = CodeOf([&] { curve_->SimplifyConfusion(); });
                KyrSubdOccurence* checked = inter;
                partnerLive = KyrSubdOccurence::IsLive(checked);
                if (!partnerLive) curve_->SetConfusedEdge(nullptr);
              }),
              "");
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(partnerLive, row.code != 0);
    EXPECT_TRUE(NoOwedMemberMet());
    if (partnerLive) {
      // The refused partner goes with its bounding vertices, which no model vertex deletes.
      curve_->SetConfusedEdge(nullptr);
      inter->SetConfusedEdge(nullptr);
      KyrSubdFaceTest::CollectLive(std::vector<KyrSubdConfusionLimitEdge*>{inter});
    }
  }
}

}  // namespace
