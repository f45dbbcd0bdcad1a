// The copy of a lying intersection edge in the operations that cut the edge curves at the new
// model vertices (kinds 9 and 11): an edge curve that starts at the lying edge's model vertex is
// cut at the copied vertex; in the other operations it is not.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingPairTest.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

struct CuttingRow {
  const char* name;
  int operation;
  bool cut;
};

void PrintTo(const CuttingRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdLyingCuttingsTest : public KyrSubdLyingPairTest,
                                 public ::testing::WithParamInterface<CuttingRow> {
 protected:
  void SetUp() override {
    KyrSubdPlanarPairTest::SetUp();
    floor_ = Floor();
    wall_ = Wall();
  }
};

}  // namespace

// An edge curve of a model edge of its own runs on the floor from the lying edge's start along
// the intersection; its start rests on the lying edge's start model vertex. Copied in a
// disconnection (9) or a compatible operation (11), the copy's new start vertex cuts that edge
// curve: its start holds an intersection vertex of the new model vertex. In a union nothing of the
// edge curve changes.
TEST_P(KyrSubdLyingCuttingsTest, CreateLyingOn_CutsTheIncidentEdgeCurvesOnlyInKinds9And11) {
  const CuttingRow& row = GetParam();
  KyrSubdEdgeCurve* incident = nullptr;
  KyrVqEdge* model = nullptr;
  KyrVqVertex* copiedStart = nullptr;
  KyrSubdArrayOccurenceP contents;
  InSession([&](KyrSubdParameters* parameters) {
    Drive();
    KyrSubdIntersectionEdge* lying = LyingPair();
    KyrEdgeCurve* curve = driver_->GetEdgeCurves()[1];
    KyrPCurve* onFloor = nullptr;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
      if (pcurve && pcurve->GetSurface() == floor_->GetSupportSurface()) onFloor = pcurve;
    }
    ASSERT_NE(onFloor, nullptr);
    incident =
        new KyrSubdEdgeCurve(onFloor, lying->GetStart()->GetPOEC(), lying->GetEnd()->GetPOEC());
    incident->SetIsModifiable(KyrSubdBooleanTrue);
    model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    model->AddRef();
    model->LinkOccurence(incident);
    incident->SetOriVsClass(KyrSubdBooleanTrue);
    incident->SetEdgeDomain(KyrTestBrep::Loops(floor_->GetVqFace())[0]);
    KyrVqVertex* start = lying->GetStart()->GetVqVertex();
    ASSERT_NE(start, nullptr);
    start->LinkOccurence(incident->GetStart());
    parameters->_OperationType = static_cast<KyrSubdOperation>(row.operation);
    KyrSubdArrayVqVertexP pairs;
    KyrSubdArrayIntersectionVertexP inters;
    KyrSubdIntersectionEdge* copy = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                copy = KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
              }),
              "");
    ASSERT_NE(copy, nullptr);
    copiedStart = copy->GetStart()->GetVqVertex();
    if (const KyrSubdArrayOccurenceP* held = incident->GetStart()->GetIsoDimContents())
      for (int i = 0; i < held->GetCount(); ++i) contents.Add((*held)[i]);
  });
  ASSERT_NE(copiedStart, nullptr);
  if (row.cut) {
    ASSERT_EQ(contents.GetCount(), 1);
    KyrSubdIntersectionVertex* cut = contents[0]->CastToIntersectionVertex();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetVqVertex(), copiedStart);
  } else {
    EXPECT_EQ(contents.GetCount(), 0);
  }
  incident->SetEdgeDomain(nullptr);  // the floor's loop never listed it
  incident->IsolateAndDelete();
  model->Release();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdLyingCuttingsTest,
                         ::testing::Values(CuttingRow{"disconnection", 9, true},
                                           CuttingRow{"compatible", 11, true},
                                           CuttingRow{"union", 1, false}));
