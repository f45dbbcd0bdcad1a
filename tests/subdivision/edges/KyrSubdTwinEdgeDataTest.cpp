// The twin record of edge curves: its defaults and the scar mark of the class, the edge curve's
// members that forward to it, the twin link both ways, the release of its links by Unlink and
// by the cleaner, the neighbours with their orientations, the move onto the pairing of an
// intersection edge and the position against the 3D disconnector.

#include <gtest/gtest.h>

#include <functional>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrossingAndSignature.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdVolume.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kOrientation = 0x20006;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// An edge curve whose face's shells are given by the test.
class ShellEdge : public KyrSubdEdgeCurve {
 public:
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override {
    first = first_;
    second = second_;
  }
  KyrVqShell* first_ = nullptr;
  KyrVqShell* second_ = nullptr;
};

class KyrSubdTwinEdgeDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrSubdEdgeCurve* e : {&a_, &b_, &c_, &d_}) {
      delete e->GetTwinData();
      e->SetTwinData(nullptr);
      if (KyrVqEdge* cell = e->GetVqEdge()) cell->RemoveOccurence(e, 0);
    }
  }
  KyrVqShell* NewShell(KyrSubdUpperDimContainer* federator) {
    KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    shell->SetFederator(federator);
    return shell;
  }
  KyrVqEdge* NewModelEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  // Gives each edge twin data and the orientation 1 against its class.
  void Twins(std::initializer_list<KyrSubdEdgeCurve*> edges) {
    for (KyrSubdEdgeCurve* e : edges) {
      e->BecomeTwin(1);
      e->SetOriVsClass(T);
    }
  }
  KyrGeoFactory factory_;
  KyrSubdEdgeCurve a_, b_, c_, d_;
};

}  // namespace

TEST_F(KyrSubdTwinEdgeDataTest, NewRecord_HasItsDefaultsAndMarksTheClassAsScar) {
  KyrVqEdge* cell = NewModelEdge();
  cell->LinkOccurence(&a_);
  a_.BecomeTwin(-1);
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOwner(), &a_);
  EXPECT_EQ(data->GetInter(), nullptr);
  EXPECT_EQ(data->GetLeft(), nullptr);
  EXPECT_EQ(data->GetRight(), nullptr);
  EXPECT_EQ(data->GetTwin(), nullptr);
  EXPECT_EQ(data->Get3DConnector(), nullptr);
  EXPECT_EQ(data->GetShared(), nullptr);
  EXPECT_EQ(data->GetPositionVs3DDisconnector(), KyrSubdPositionUnset);
  EXPECT_EQ(a_.IsToSimplify(), T);
  EXPECT_EQ(a_.RetrieveNonManifold(), F);
  EXPECT_EQ(a_.HasARealTwinEdge(), -1);
  EXPECT_EQ(cell->GetIsScar(), 1);
  // A second BecomeTwin keeps the record.
  a_.BecomeTwin(1);
  EXPECT_EQ(a_.GetTwinData(), data);
}

// The Delivers line: a record without carrier and neighbours finds no disconnector, so its
// position is unknown whatever it stores.
TEST_F(KyrSubdTwinEdgeDataTest, WithoutNeighbours_PositionVs3DDisconnectorIsUnknown) {
  a_.BecomeTwin(1);
  a_.GetTwinData()->SetPositionVs3DDisconnector(KyrSubdPositionIn);
  EXPECT_EQ(a_.GetTwinData()->Retrieve3DDisconnector(), nullptr);
  EXPECT_EQ(a_.GetTwinData()->RetrievePositionVs3DDisconnector(), KyrSubdPositionUnknown);
  EXPECT_EQ(a_.RetrievePositionVs3DDisconnector(), KyrSubdPositionUnknown);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without twin data the position comes from the class's scar state.
TEST_F(KyrSubdTwinEdgeDataTest, WithoutRecord_PositionComesFromTheScarStateOfTheClass) {
  EXPECT_EQ(CodeOf([&] { a_.RetrievePositionVs3DDisconnector(); }), kBrokenLink);
  KyrVqEdge* cell = NewModelEdge();
  cell->LinkOccurence(&a_);
  const struct {
    short scar;
    int expected;  // a position, or an error code
  } rows[] = {{1, KyrSubdPositionUnknown}, {-1, KyrSubdPositionUnset}, {0, kOrientation}};
  for (const auto& row : rows) {
    cell->SetIsScar(row.scar);
    if (row.expected == static_cast<int>(kOrientation))
      EXPECT_EQ(CodeOf([&] { a_.RetrievePositionVs3DDisconnector(); }), kOrientation);
    else
      EXPECT_EQ(a_.RetrievePositionVs3DDisconnector(), row.expected) << row.scar;
  }
}

TEST_F(KyrSubdTwinEdgeDataTest, EdgeCurveMembers_ForwardToTheRecord) {
  Twins({&a_});
  KyrSubdIntersectionEdge carrier;
  a_.SetTwin(&b_);
  a_.SetLeft(&c_);
  a_.SetRight(&d_);
  a_.SetInter(&carrier);
  a_.SetToSimplify(F);
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  EXPECT_EQ(data->GetTwin(), &b_);
  EXPECT_EQ(data->GetLeft(), &c_);
  EXPECT_EQ(data->GetRight(), &d_);
  EXPECT_EQ(data->GetInter(), &carrier);
  EXPECT_EQ(a_.GetTwin(F), &b_);
  EXPECT_EQ(a_.GetTwin(T), &b_);
  EXPECT_EQ(a_.GetLeft(), &c_);
  EXPECT_EQ(a_.GetRight(), &d_);
  EXPECT_EQ(a_.GetInter(), &carrier);
  EXPECT_EQ(a_.IsToSimplify(), F);
  // Without record the answers that need one are a broken link; the others are neutral.
  EXPECT_EQ(CodeOf([&] { b_.SetToSimplify(T); }), kBrokenLink);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBoolean side;
              b_.RetrieveLeft(side);
            }),
            kBrokenLink);
  EXPECT_EQ(b_.IsToSimplify(), F);
  EXPECT_EQ(b_.HasARealTwinEdge(), 0);
  data->SetInter(nullptr);
}

TEST_F(KyrSubdTwinEdgeDataTest, LinkTwin_LinksBothWaysAndFormerTwinsLetGo) {
  Twins({&a_, &b_, &c_});
  KyrVqEdge* cell = NewModelEdge();
  cell->LinkOccurence(&a_);
  a_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(a_.GetTwin(T), &b_);
  EXPECT_EQ(b_.GetTwin(T), &a_);
  EXPECT_EQ(b_.GetVqEdge(), cell);  // joined the class of its twin
  // Relinking c to b: a forgets b.
  c_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(b_.GetTwin(T), &c_);
  EXPECT_EQ(a_.GetTwin(T), nullptr);
  // Two different model edges cannot be twins.
  NewModelEdge()->LinkOccurence(&d_);
  Twins({&d_});
  EXPECT_EQ(CodeOf([&] { d_.GetTwinData()->LinkTwin(&a_); }), kAbort);
  // A twin without record is a broken link.
  KyrSubdEdgeCurve bare;
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->LinkTwin(&bare); }), kBrokenLink);
}

TEST_F(KyrSubdTwinEdgeDataTest, LinkTwin_WithAnUnsetOrientation_FailsAfterTheLinksAreMade) {
  Twins({&a_, &b_});
  b_.SetOriVsClass(U);
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->LinkTwin(&b_); }), kOrientation);
  EXPECT_EQ(a_.GetTwin(T), &b_);
  EXPECT_EQ(b_.GetTwin(T), &a_);
}

TEST_F(KyrSubdTwinEdgeDataTest, Unlink_ReleasesEveryLinkAndRefusesAOneWayTwin) {
  Twins({&a_, &b_, &c_, &d_});
  KyrVqEdge* cell = NewModelEdge();
  cell->LinkOccurence(&a_);
  KyrSubdIntersectionEdge carrier;
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  a_.GetTwinData()->LinkTwin(&b_);
  a_.SetLeft(&c_);
  c_.SetRight(&a_);
  a_.SetRight(&d_);
  d_.SetLeft(&a_);
  a_.SetInter(&carrier);
  carrier.SetRight(&a_);
  KyrSubdIntersectionSkin skin;
  skin.SetScarEdgeCurve(&a_, 1);
  ASSERT_EQ(a_.GetScarCount(), 1);
  data->Unlink();
  EXPECT_EQ(a_.GetTwinData(), nullptr);
  // No scar edge any more: FALSE, as on a new edge, so that a later run on the same operands
  // reads a plain edge; and the owner left the scar of its skin.
  EXPECT_EQ(cell->GetIsScar(), F);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(a_.GetScarCount(), 0);
  EXPECT_EQ(b_.GetTwin(T), nullptr);
  EXPECT_EQ(c_.GetRight(), nullptr);
  EXPECT_EQ(d_.GetLeft(), nullptr);
  EXPECT_EQ(carrier.GetRight(), nullptr);
  EXPECT_EQ(data->GetTwin(), nullptr);
  delete data;
  // A twin that names another edge curve back.
  b_.SetTwin(&c_);
  c_.SetTwin(&b_);
  d_.SetTwin(&b_);
  KyrSubdTwinEdgeData* oneWay = d_.GetTwinData();
  EXPECT_EQ(CodeOf([&] { oneWay->Unlink(); }), kBrokenLink);
  EXPECT_EQ(d_.GetTwinData(), nullptr);  // the owner let go of the record first
  delete oneWay;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdTwinEdgeDataTest, SubdCleaner_NeverFailsOnBrokenBackLinks) {
  Twins({&a_, &b_, &c_});
  KyrSubdIntersectionEdge carrier;
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  a_.SetTwin(&b_);
  b_.SetTwin(&c_);  // names someone else
  a_.SetLeft(&c_);  // c does not name a back
  a_.SetInter(&carrier);
  carrier.SetLeft(&a_);
  KyrSubdArrayOccurenceP carriers;
  EXPECT_EQ(data->SubdCleaner(&carriers), 1);
  ASSERT_EQ(carriers.GetCount(), 1);
  EXPECT_EQ(carriers[0], &carrier);
  EXPECT_EQ(carrier.GetLeft(), nullptr);
  EXPECT_EQ(b_.GetTwin(T), &c_);  // untouched: it did not name a
  EXPECT_EQ(data->GetTwin(), nullptr);
  EXPECT_EQ(data->GetLeft(), nullptr);
  EXPECT_EQ(data->GetInter(), nullptr);
  // A record that is not (or no longer) the owner's answers -1.
  KyrSubdTwinEdgeData stray(&a_, 1);
  EXPECT_EQ(stray.SubdCleaner(nullptr), -1);
}

TEST_F(KyrSubdTwinEdgeDataTest, Neighbours_ComeWithTheProductOfTheOrientations) {
  Twins({&a_, &b_, &c_});
  KyrSubdBoolean side = T;
  EXPECT_EQ(a_.GetTwinData()->RetrieveLeft(side), nullptr);
  EXPECT_EQ(side, U);
  a_.SetLeft(&b_);
  a_.SetRight(&c_);
  c_.SetOriVsClass(F);
  EXPECT_EQ(a_.RetrieveLeft(side), &b_);
  EXPECT_EQ(side, T);
  EXPECT_EQ(a_.RetrieveRight(side), &c_);
  EXPECT_EQ(side, F);
  c_.SetOriVsClass(U);
  EXPECT_EQ(CodeOf([&] { a_.RetrieveRight(side); }), kOrientation);
  EXPECT_EQ(side, U);
  // Without carrier the left and right are the record's.
  KyrSubdArrayOccurenceP faces;
  KyrSubdBoundingEdge* left = nullptr;
  KyrSubdBoundingEdge* right = nullptr;
  a_.RetrieveLeftRight(faces, left, right);
  EXPECT_EQ(left, &b_);
  EXPECT_EQ(right, &c_);
}

// Without carrier the neighbours of the intersection edge name the owner on the side's link,
// and the position is the after (side 1) or before (side -1) position of the intersection edge.
TEST_F(KyrSubdTwinEdgeDataTest, CopyIntersectionLinks_WithoutCarrier_TheNeighboursNameTheOwner) {
  Twins({&a_, &b_, &c_});
  KyrVqEdge* cell = NewModelEdge();
  KyrSubdIntersectionEdge edge;
  cell->LinkOccurence(&edge);
  cell->LinkOccurence(&a_);
  edge.SetLeft(&b_);
  edge.SetRight(&c_);
  edge.SetSidePositions(0, 1, 2, 3);
  edge.SetNonManifold(T);
  KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  for (int side : {1, -1}) {
    a_.GetTwinData()->CopyIntersectionLinks(&edge, side);
    EXPECT_EQ(a_.GetLeft(), &b_);
    EXPECT_EQ(a_.GetRight(), &c_);
    if (side == 1) {
      EXPECT_EQ(b_.GetLeft(), &a_);
      EXPECT_EQ(c_.GetLeft(), &a_);
      EXPECT_EQ(a_.GetTwinData()->GetPositionVs3DDisconnector(), table->GetRawPosition(2, 3));
    } else {
      EXPECT_EQ(b_.GetRight(), &a_);
      EXPECT_EQ(c_.GetRight(), &a_);
      EXPECT_EQ(a_.GetTwinData()->GetPositionVs3DDisconnector(), table->GetRawPosition(0, 1));
    }
    EXPECT_EQ(a_.RetrieveNonManifold(), T);
    EXPECT_EQ(cell->GetIsScar(), 1);
  }
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->CopyIntersectionLinks(&edge, 2); }), kOrientation);
  // A neighbour already naming another edge curve: the links are cleared and the error passes.
  d_.BecomeTwin(1);
  b_.SetLeft(&d_);
  a_.GetTwinData()->SetLeft(nullptr);
  a_.GetTwinData()->SetRight(nullptr);
  c_.SetLeft(nullptr);
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->CopyIntersectionLinks(&edge, 1); }), kAbort);
  EXPECT_EQ(a_.GetLeft(), nullptr);
  EXPECT_EQ(a_.GetRight(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  edge.SetLeft(nullptr);
  edge.SetRight(nullptr);
  cell->RemoveOccurence(&edge, 0);
}

TEST_F(KyrSubdTwinEdgeDataTest, ScarSkin_WithoutEdgeDomainIsABrokenLink) {
  Twins({&a_});
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->RetrieveScarSkin(); }), kBrokenLink);
  EXPECT_EQ(CodeOf([&] { a_.RetrieveShared(); }), kBrokenLink);
  // Without record and without domain nothing shares the edge curve.
  EXPECT_EQ(b_.RetrieveShared(), nullptr);
}

TEST_F(KyrSubdTwinEdgeDataTest, CloneSelf_TakesTheOwnersSupportOrientationsAndPosition) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  a_.SetSupportCurve(pline);
  Twins({&a_});
  a_.SetOriVsClass(F);
  a_.SetOriVsEdgeDomain(T);
  a_.GetTwinData()->SetPositionVs3DDisconnector(KyrSubdPositionOut);
  KyrSubdEdgeCurve* clone = a_.GetTwinData()->CloneSelf();
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->GetTwinData(), nullptr);
  EXPECT_EQ(clone->GetTwinData()->GetOwner(), clone);
  EXPECT_EQ(clone->GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionOut);
  EXPECT_EQ(clone->GetSupportCurve(), pline);
  EXPECT_EQ(clone->GetOriVsClass(), F);
  EXPECT_EQ(clone->GetOriVsEdgeDomain(), T);
  EXPECT_EQ(clone->IsModifiable(), T);
  EXPECT_EQ(clone->GetTwinData()->GetTwin(), nullptr);
  delete clone->GetTwinData();
  clone->SetTwinData(nullptr);
  clone->SetSupportCurve(nullptr);
  delete clone;
  a_.SetSupportCurve(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Cleaning the twin of an edge curve frees its record, lets its twin go and marks the class as
// no longer a scar edge; an edge curve without record only marks its class.
TEST_F(KyrSubdTwinEdgeDataTest, CleanTwin_FreesTheRecordAndLetsTheTwinGo) {
  Twins({&a_, &b_});
  KyrVqEdge* cell = NewModelEdge();
  cell->LinkOccurence(&a_);
  a_.GetTwinData()->LinkTwin(&b_);
  a_.CleanTwin(T);  // outside a session there is no shell to go across
  EXPECT_EQ(a_.GetTwinData(), nullptr);
  EXPECT_EQ(b_.GetTwin(T), nullptr);
  EXPECT_EQ(cell->GetIsScar(), F);
  cell->SetIsScar(1);
  c_.SetClass(cell);
  c_.CleanTwin(F);
  EXPECT_EQ(cell->GetIsScar(), F);
  c_.SetClass(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdTwinEdgeDataTest, Isolate_UnlinksTheRecordFirst) {
  auto* e = new KyrSubdEdgeCurve();
  e->BecomeTwin(1);
  e->SetOriVsClass(T);
  Twins({&a_});
  e->GetTwinData()->LinkTwin(&a_);
  a_.SetLeft(e);
  e->GetTwinData()->SetRight(&a_);
  e->IsolateAndDelete();
  EXPECT_EQ(a_.GetTwin(T), nullptr);
  EXPECT_EQ(a_.GetLeft(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The disconnector is the federator that the shells around the owner give alone: the left's,
// else the right's; a neighbour whose two shells both have one gives none.
TEST_F(KyrSubdTwinEdgeDataTest, Disconnector_IsTheSingleFederatorOfTheNeighboursShells) {
  KyrSubdVolume volume, other;
  ShellEdge left, right;
  Twins({&a_});
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  data->SetLeft(&left);
  data->SetRight(&right);
  data->SetPositionVs3DDisconnector(KyrSubdPositionOut);
  EXPECT_EQ(data->Retrieve3DDisconnector(), nullptr);  // no shells at all
  right.second_ = NewShell(&other);
  EXPECT_EQ(data->Retrieve3DDisconnector(), &other);
  left.first_ = NewShell(&volume);
  left.second_ = NewShell(nullptr);
  EXPECT_EQ(data->Retrieve3DDisconnector(), &volume);
  EXPECT_EQ(data->RetrievePositionVs3DDisconnector(), KyrSubdPositionOut);
  left.second_->SetFederator(&other);  // both shells of the left: the right decides
  EXPECT_EQ(data->Retrieve3DDisconnector(), &other);
  right.first_ = NewShell(&volume);
  EXPECT_EQ(data->Retrieve3DDisconnector(), nullptr);
  EXPECT_EQ(data->RetrievePositionVs3DDisconnector(), KyrSubdPositionUnknown);
  for (KyrVqShell* shell : {left.first_, left.second_, right.first_, right.second_})
    shell->SetFederator(nullptr);
  data->SetLeft(nullptr);
  data->SetRight(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a carrier the record's own neighbours must be gone; a carrier without linked edge gives
// neither side.
TEST_F(KyrSubdTwinEdgeDataTest, LeftRight_WithACarrierWithoutLinkedEdge_AreNone) {
  Twins({&a_, &b_});
  KyrSubdIntersectionEdge carrier;
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  data->SetInter(&carrier);
  KyrSubdEdgeCurve* first = &b_;
  KyrSubdEdgeCurve* second = &b_;
  data->RetrieveLeftRight(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  data->SetLeft(&b_);
  EXPECT_EQ(CodeOf([&] { data->RetrieveLeftRight(first, second); }), kAbort);
  data->SetLeft(nullptr);
  data->SetInter(nullptr);
}

// With a carrier, the carrier's link on the side takes the owner, which must be free or the
// owner already; the neighbours of the intersection edge must be gone.
// An owner bound to another model edge: the intersection edge's model edge absorbs that one,
// owner included, and the other leaves its factory.
TEST_F(KyrSubdTwinEdgeDataTest, CopyIntersectionLinks_AnOwnerOfAnotherEdgeMergesTheEdges) {
  Twins({&a_, &b_, &c_});
  KyrVqEdge* cell = NewModelEdge();
  KyrVqEdge* other = NewModelEdge();
  other->GetInterface()->AddRef();  // keeps it for the check once it has left its factory
  KyrSubdIntersectionEdge edge;
  cell->LinkOccurence(&edge);
  a_.SetIsModifiable(T);
  other->LinkOccurence(&a_);
  edge.SetLeft(&b_);
  edge.SetRight(&c_);
  edge.SetSidePositions(0, 1, 2, 3);
  edge.SetNonManifold(T);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    a_.GetTwinData()->CopyIntersectionLinks(&edge, 1);
  });
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(a_.GetVqEdge(), cell);
  EXPECT_EQ(other->GetOccurences().GetCount(), 0);
  EXPECT_TRUE(other->IsBeingRemoved());
  EXPECT_EQ(a_.GetLeft(), &b_);
  edge.SetLeft(nullptr);
  edge.SetRight(nullptr);
  cell->RemoveOccurence(&edge, 0);
  other->GetInterface()->Release();
}

TEST_F(KyrSubdTwinEdgeDataTest, CopyIntersectionLinks_WithACarrier_TheCarrierNamesTheOwner) {
  Twins({&a_, &b_});
  KyrVqEdge* cell = NewModelEdge();
  KyrSubdIntersectionEdge edge, linked;
  cell->LinkOccurence(&edge);
  edge.SetInter(&linked);
  edge.SetSidePositions(1, 0, 4, 4);
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  data->CopyIntersectionLinks(&edge, -1);
  EXPECT_EQ(data->GetInter(), &linked);
  EXPECT_EQ(linked.GetRight(), &a_);
  EXPECT_EQ(linked.GetLeft(), nullptr);
  EXPECT_EQ(data->GetPositionVs3DDisconnector(),
            KyrSubdSession::GetPositionTable()->GetRawPosition(1, 0));
  EXPECT_EQ(a_.GetVqEdge(), cell);
  // Moving to side 1: the old carrier lets go first; a carrier side held by another refuses.
  data->CopyIntersectionLinks(&edge, 1);
  EXPECT_EQ(linked.GetRight(), nullptr);
  EXPECT_EQ(linked.GetLeft(), &a_);
  linked.SetLeft(&b_);
  data->SetInter(nullptr);
  EXPECT_EQ(CodeOf([&] { data->CopyIntersectionLinks(&edge, 1); }), kAbort);
  EXPECT_EQ(data->GetInter(), nullptr);
  linked.SetLeft(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  edge.SetInter(nullptr);
  cell->RemoveOccurence(&edge, 0);
}

// The scar skin of an edge curve of a loop is its face's shared skin (none here); an edge curve
// of a wire has none only in the compatible operation, since this configuration never reaches
// the full-loop level.
TEST_F(KyrSubdTwinEdgeDataTest, ScarSkin_OfALoopEdgeIsItsFacesSkin_OfAWireEdgeByOperation) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdEdgeCurve* inLoop = KyrTestBrep::Loops(face)[0]->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(inLoop, nullptr);
  inLoop->BecomeTwin(1);
  EXPECT_EQ(inLoop->RetrieveShared(), nullptr);
  inLoop->CleanTwin(F);

  KyrSubdEdgeCurve* inWire = brep.MakeWire()->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(inWire, nullptr);
  inWire->BecomeTwin(1);
  EXPECT_EQ(CodeOf([&] { inWire->RetrieveShared(); }), kBrokenLink);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = static_cast<KyrSubdOperation>(11);
    EXPECT_EQ(inWire->RetrieveShared(), nullptr);
    parameters->_OperationType = static_cast<KyrSubdOperation>(1);
    EXPECT_EQ(CodeOf([&] { inWire->RetrieveShared(); }), kBrokenLink);
  });
  inWire->CleanTwin(F);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A use of a completed wire is duplicated into a new edge curve: its twin record goes with it,
// and the twin, the neighbour and the carrier that named the source name the copy.
TEST_F(KyrSubdTwinEdgeDataTest, DuplicateOfAFrozenUse_HandsTheRecordToTheCopy) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx)->CastToWire();
  wire->AddCellImpl(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 1);
  brep.Body()->AddDomainImpl(wire, 3);
  KyrSubdEdgeCurve* source = wire->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(source, nullptr);
  source->BecomeTwin(1);
  Twins({&b_, &c_});
  KyrSubdTwinEdgeData* data = source->GetTwinData();
  data->SetTwin(&b_);
  b_.SetTwin(source);
  data->SetLeft(&c_);
  c_.SetRight(source);
  KyrSubdIntersectionEdge carrier;
  data->SetInter(&carrier);
  carrier.SetLeft(source);
  wire->SetCleanerReplaceModeDefinition(0);
  wire->SetTouched(true);
  wire->SetStateBits(KyrOrxObject::kFrozen1);

  KyrVqduplicateManager manager(brep.Body(), nullptr, 1, wire, 2, 0);
  KyrVqTopology* result = wire->duplicate(brep.Body(), nullptr, &manager);
  ASSERT_NE(result, nullptr);
  KyrSubdEdgeCurve* copy = result->CastToEdgeDomain()->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  EXPECT_EQ(source->GetTwinData(), nullptr);
  EXPECT_EQ(copy->GetTwinData(), data);
  EXPECT_EQ(data->GetOwner(), copy);
  EXPECT_EQ(b_.GetTwin(T), copy);
  EXPECT_EQ(c_.GetRight(), copy);
  EXPECT_EQ(carrier.GetLeft(), copy);
  EXPECT_TRUE(NoOwedMemberMet());
  data->SetTwin(nullptr);
  data->SetLeft(nullptr);
  data->SetInter(nullptr);
  carrier.SetLeft(nullptr);
  b_.SetTwin(nullptr);
  c_.SetRight(nullptr);
}

namespace {

class FaceSurface : public KyrSubdFaceSurface {
 public:
  ~FaceSurface() override { PreDeleteClean(); }
};

}  // namespace

TEST_F(KyrSubdTwinEdgeDataTest, AskedForPositionByFaceSurface_WhenTheCarrierLiesInIt) {
  Twins({&a_});
  FaceSurface face, other;
  KyrSubdIntersectionEdge carrier;
  KyrSubdTwinEdgeData* data = a_.GetTwinData();
  EXPECT_EQ(CodeOf([&] { data->IsAskedForPositionByFaceSurface(&face); }), kBrokenLink);
  data->SetInter(&carrier);
  carrier.SetContainerAndDimension(&face, 1);
  EXPECT_EQ(data->IsAskedForPositionByFaceSurface(&face), KyrSubdPositionIn);
  EXPECT_EQ(CodeOf([&] { data->IsAskedForPositionByFaceSurface(&other); }), kBrokenLink);
  EXPECT_TRUE(NoOwedMemberMet());
  carrier.SetContainerAndDimension(nullptr, -1);
  data->SetInter(nullptr);
}

// The accessors of the connector, the scar and the position through the edge curve: the record's
// fields with one; without, the setters of the connector and the scar do nothing, their
// queries answer none, and the others are a broken link.
TEST_F(KyrSubdTwinEdgeDataTest, ConnectorScarAndPosition_ThroughTheEdgeCurve) {
  const std::function<void()> broken[] = {
      [&] { b_.GetShared(); },
      [&] { b_.Get3DConnector(); },
      [&] { b_.SetPositionVs3DDisconnector(KyrSubdPositionIn); },
      [&] { b_.Retrieve3DDisconnector(); },
      [&] { b_.LinkTwin(&a_); },
  };
  for (const auto& call : broken) EXPECT_EQ(CodeOf(call), kBrokenLink);
  b_.Set3DConnector(nullptr);
  b_.SetShared(nullptr);
  EXPECT_EQ(b_.Return3DConnector(), nullptr);
  EXPECT_EQ(b_.Retrieve3DBar(), nullptr);

  Twins({&a_, &c_});
  // Only stored, never followed, here.
  auto* connector = reinterpret_cast<KyrSubd3DConnector*>(&d_);
  a_.Set3DConnector(connector);
  EXPECT_EQ(a_.Get3DConnector(), connector);
  EXPECT_EQ(a_.Return3DConnector(), connector);
  a_.SetPositionVs3DDisconnector(KyrSubdPositionBoundary);
  EXPECT_EQ(a_.GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionBoundary);
  EXPECT_EQ(a_.GetShared(), nullptr);
  EXPECT_EQ(a_.Retrieve3DDisconnector(), nullptr);
  a_.LinkTwin(&c_);
  EXPECT_EQ(c_.GetTwin(T), &a_);
  a_.Set3DConnector(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// In a wire's context the model vertices at an edge's ends drop the twin data of the engine
// vertices on that wire's edges only (the wire here is not full), and keep their twin-cleaned
// mark, which other contexts rely on.
TEST_F(KyrSubdTwinEdgeDataTest, CleanBoundaryClassTwinInWire_DropsOnlyTheTwinsOfThatWire) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrVqWire* other = brep.MakeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingEdge* second = first->GetNextInEdgeDomain();
  ASSERT_NE(second, nullptr);
  KyrVqVertex* middle = first->GetEndClass()->CastToVertex();
  ASSERT_EQ(second->GetStartClass(), first->GetEndClass());
  middle->BecomeTwin();
  ASSERT_NE(first->GetEnd()->GetTwinData(), nullptr);
  ASSERT_NE(second->GetStart()->GetTwinData(), nullptr);
  ForgetOwedMembersMet();

  first->CleanBoundaryClassTwinInWire(other);
  EXPECT_NE(first->GetEnd()->GetTwinData(), nullptr);
  EXPECT_NE(second->GetStart()->GetTwinData(), nullptr);

  first->CleanBoundaryClassTwinInWire(wire);
  EXPECT_EQ(first->GetEnd()->GetTwinData(), nullptr);
  EXPECT_EQ(second->GetStart()->GetTwinData(), nullptr);
  EXPECT_EQ(middle->GetCleanedTwin(), -1);
  EXPECT_EQ(CodeOf([&] { first->CleanBoundaryClassTwinInWire(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// An edge curve whose container face and adjacent edge are given by the test.
class PlacedEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face_; }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology*, int) override { return adjacent_; }
  KyrSubdFace* face_ = nullptr;
  KyrSubdEdge* adjacent_ = nullptr;
};

// A confusion limit edge whose face and orientation against its limit are given by the test.
class PlacedLimit : public KyrSubdConfusionLimitEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face_; }
  KyrSubdBoolean RetrieveOriVsLimit() override { return sign_; }
  KyrVqLoop* ReturnLoop() override { return loop_; }
  KyrSubdBoundingFace* RetrieveFace() override { return nullptr; }
  KyrSubdFace* face_ = nullptr;
  KyrSubdBoolean sign_ = KyrSubdBooleanTrue;
  KyrVqLoop* loop_ = nullptr;  // a loop that answers no bounding face (a confused face's)
};

// A face held by the container the test gives, as a confused face is by its bounding face.
class HeldFace : public KyrSubdBoundingFace {
 public:
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrSubdOccurence* container_ = nullptr;
};

}  // namespace

// An unknown side position on an intersection edge that holds a confusion limit is read from
// the limit's orientation against its intersection edge (`sign`, 1 along it) and from the
// intersection edge's tangency. With the confused faces opposite, the owner whose edge across
// the operand shell lies in the face that holds the limit's face is outside when the limit runs
// along the edge, inside when it runs against; with the confused faces running the same way, the
// reverse. The owner in that face itself bounds the confused zone and stays unknown (given a
// side, a box standing inside another's top face came out inside it). Unknown otherwise, whenever
// the edge is no tangency, and whenever another intersection edge of the class is not on the
// boundary in all four positions.
TEST_F(KyrSubdTwinEdgeDataTest, CopyIntersectionLinks_AtAConfusionLimit_TakesTheLimitsSide) {
  ASSERT_EQ(KyrSubdSession::GetPositionTable()->GetRawPosition(4, 4), KyrSubdPositionUnknown);
  KyrVqShell* shell = NewShell(nullptr);
  KyrSubdBoundingFace container;   // holds the confused face of the limit
  KyrSubdBoundingFace elsewhere;   // another face of the operand shell
  elsewhere.SetLeftShell(shell);
  HeldFace limitFace;
  limitFace.container_ = &container;
  PlacedEdge adjacent;

  enum Where { kInContainer, kAcrossToContainer, kAcrossElsewhere };
  struct Case {
    const char* what;
    Where where;
    KyrSubdBoolean sign;
    int32_t otherPositions;  // side positions of another intersection edge of the class
    KyrSubdPosition expected;
    int32_t tangency = kKyrSignTangentOppositeDirection;  // the intersection edge's sign
  };
  const KyrSubdPosition kUnknown = KyrSubdPositionUnknown;
  const int32_t kSame = kKyrSignTangentSameDirection;
  const Case cases[] = {
      {"in the container, limit along", kInContainer, T, 3, kUnknown},
      {"in the container, limit against", kInContainer, F, 3, kUnknown},
      {"across to the container, limit along", kAcrossToContainer, T, 3, KyrSubdPositionOut},
      {"across to the container, limit against", kAcrossToContainer, F, 3, KyrSubdPositionIn},
      {"across to another face", kAcrossElsewhere, T, 3, kUnknown},
      {"unset sign", kInContainer, U, 3, kUnknown},
      {"another edge off the boundary", kInContainer, T, 4, kUnknown},
      {"same way, in the container, limit along", kInContainer, T, 3, kUnknown, kSame},
      {"same way, in the container, limit against", kInContainer, F, 3, kUnknown, kSame},
      {"same way, across, limit along", kAcrossToContainer, T, 3, KyrSubdPositionIn, kSame},
      {"same way, across, limit against", kAcrossToContainer, F, 3, KyrSubdPositionOut, kSame},
      {"same way, across to another face", kAcrossElsewhere, T, 3, kUnknown, kSame},
      {"a crossing, no tangency", kInContainer, T, 3, kUnknown, kKyrSignPositive},
      {"no intersection sign", kAcrossToContainer, T, 3, kUnknown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetOwedMembersMet();
    PlacedEdge owner;
    owner.BecomeTwin(1);
    owner.SetOriVsClass(T);
    owner.face_ = c.where == kInContainer ? static_cast<KyrSubdFace*>(&container) : &elsewhere;
    owner.adjacent_ = &adjacent;
    adjacent.face_ = c.where == kAcrossToContainer ? static_cast<KyrSubdFace*>(&container)
                                                   : &elsewhere;
    KyrVqEdge* cell = NewModelEdge();
    KyrSubdIntersectionEdge edge, other;
    edge.SetSidePositions(4, 4, 4, 4);
    edge.SetIntersectionSign(c.tangency);
    other.SetSidePositions(c.otherPositions, c.otherPositions, c.otherPositions,
                           c.otherPositions);
    cell->LinkOccurence(&edge);
    cell->LinkOccurence(&other);
    PlacedLimit limit;
    limit.face_ = &limitFace;
    limit.sign_ = c.sign;
    edge.LinkConfusionLimit(KyrSubdConfLimRightLeft, &limit);
    for (int side : {1, -1}) {
      owner.GetTwinData()->CopyIntersectionLinks(&edge, side);
      EXPECT_EQ(owner.GetTwinData()->GetPositionVs3DDisconnector(), c.expected) << side;
    }
    EXPECT_TRUE(NoOwedMemberMet());
    // A limit without a face to read is a broken confusion.
    const bool tangent = c.tangency == kSame || c.tangency == kKyrSignTangentOppositeDirection;
    limit.face_ = nullptr;
    EXPECT_EQ(CodeOf([&] { owner.GetTwinData()->CopyIntersectionLinks(&edge, 1); }),
              c.sign == U || c.otherPositions != 3 || !tangent ? 0u : kAbort);
    // A limit in a loop that answers no bounding face (the loop of a confused face) is read
    // all the same, through its container face.
    limit.face_ = &limitFace;
    limit.loop_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    ForgetOwedMembersMet();
    owner.GetTwinData()->CopyIntersectionLinks(&edge, 1);
    EXPECT_EQ(owner.GetTwinData()->GetPositionVs3DDisconnector(), c.expected);
    EXPECT_TRUE(NoOwedMemberMet());
    limit.loop_ = nullptr;
    edge.DetachConfusionLimit(KyrSubdConfLimRightLeft);
    delete owner.GetTwinData();
    owner.SetTwinData(nullptr);
    for (KyrSubdEdge* e : std::initializer_list<KyrSubdEdge*>{&owner, &edge, &other})
      cell->RemoveOccurence(e, 0);
  }
}
