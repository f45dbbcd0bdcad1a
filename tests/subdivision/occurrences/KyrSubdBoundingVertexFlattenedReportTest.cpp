// The report of a bounding vertex onto a flattened curve: a coupling's merged curve whose
// confusion lies along an edge of a closed cube's face; the vertex is deposited on that edge and
// reported onto the same edge of the cube's other face.

#include <gtest/gtest.h>

#include <functional>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestReportRing.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// The intersection vertices among the lower-dimension contents of `edge`.
std::vector<KyrSubdIntersectionVertex*> CuttingsOf(KyrSubdEdge* edge) {
  std::vector<KyrSubdIntersectionVertex*> found;
  KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i)
    if (KyrSubdIntersectionVertex* v = (*contents)[i]->CastToIntersectionVertex())
      found.push_back(v);
  return found;
}

class KyrSubdBoundingVertexFlattenedReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }

  // A closed cube; the first edge of its first face's loop holds a confused edge, the confusion
  // of a merged curve; the vertex stands at the middle of that edge, on a model vertex of its
  // own (a new one each time: a model vertex whose last occurrence goes leaves the model).
  void Lay() {
    solid_ = brep_.MakeClosedCube();
    KyrVqLoop* loop = (*solid_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    loop->ExpandDefinition();
    container_ = loop->GetFirstEdgeNoExpand();
    partner_ = dynamic_cast<KyrSubdBoundingEdge*>(container_->GetAdjacentEdge(solid_.shells[0], 1));
    ASSERT_NE(partner_, nullptr);
    confused_ = new KyrSubdConfusedEdge;
    container_->LinkIsoDimContent(confused_, 0);
    curve_ = new KyrSubdIntersectionEdge;
    curve_->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    curve_->SetConfusedEdge(confused_);
    confused_->SetConfusedEdge(curve_);
    KyrMathPoint from, to;
    ASSERT_EQ(container_->GetStart()->GetMathPoint(from), nullptr);
    ASSERT_EQ(container_->GetEnd()->GetMathPoint(to), nullptr);
    const KyrMathPoint middle((from.GetX() + to.GetX()) / 2, (from.GetY() + to.GetY()) / 2,
                              (from.GetZ() + to.GetZ()) / 2);
    model_ = brep_.Vertex(KyrMathPoint(100 + laid_++, 0, 0));
    vertex_ = new KyrSubdBoundingVertex;
    vertex_->SetSupportPoint(factory_.CreateCartesianPoint(middle));
    model_->LinkOccurence(vertex_);
  }

  // Runs `work` in a subdivision session with a garbage collector, then lets go of what the row
  // made before the session's end.
  void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration =
          new KyrSoftwareConfiguration(KyrOrxVersionLevel_Posage_HomogenizeCuttings);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      work(parameters);
      curve_->SetConfusedEdge(nullptr);
      confused_->SetConfusedEdge(nullptr);
      std::vector<KyrSubdOccurence*> made;
      for (KyrSubdEdge* edge :
           {static_cast<KyrSubdEdge*>(container_), static_cast<KyrSubdEdge*>(partner_)})
        for (KyrSubdIntersectionVertex* v : CuttingsOf(edge)) made.push_back(v);
      made.push_back(confused_);
      made.push_back(curve_);
      made.push_back(vertex_);
      for (KyrSubdOccurence* one : made) {
        if (one->GetCollectorMark() == 1) one->SetCollectorMark(0);
        one->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
      }
      parameters->_GarbageCollector = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSubdBoundingEdge* container_ = nullptr;
  KyrSubdBoundingEdge* partner_ = nullptr;
  KyrSubdConfusedEdge* confused_ = nullptr;
  KyrSubdIntersectionEdge* curve_ = nullptr;
  KyrVqVertex* model_ = nullptr;
  int laid_ = 0;
  KyrSubdBoundingVertex* vertex_ = nullptr;
};

}  // namespace

// The vertex lands once on the edge holding the merged curve's confusion, on its own model
// vertex, and once on the same edge of the cube's other face, the two in one report ring; the
// session's current shell is put back. A vertex already deposited there (by this report or by
// the vertex's plain deposit) is not deposited again, and a report already made is not made
// again. Without confusion nothing happens; a confusion that no live edge holds, a dead
// confusion or merged curve, or a vertex without model vertex is an engine error before anything
// is made.
TEST_F(KyrSubdBoundingVertexFlattenedReportTest, ReportOnFlattenedCurve_DepositsAndReportsOnce) {
  enum class Before { Nothing, Reported, Deposited };
  enum class Break { None, NoConfusion, NoEdgeCurve, DeadConfusion, DeadCurve, NoModelVertex };
  struct Row {
    const char* name;
    Before before;
    Break broken;
    unsigned code;
    int onEdge, onPartner;  // intersection vertices made by the call on the two edges
  };
  const Row rows[] = {
      {"a confusion on an edge curve", Before::Nothing, Break::None, 0, 1, 1},
      {"already reported", Before::Reported, Break::None, 0, 0, 0},
      {"deposited, not reported", Before::Deposited, Break::None, 0, 0, 1},
      {"no confusion", Before::Nothing, Break::NoConfusion, 0, 0, 0},
      {"a confusion on no edge curve", Before::Nothing, Break::NoEdgeCurve, kAbort, 0, 0},
      {"a dead confusion", Before::Nothing, Break::DeadConfusion, kAbort, 0, 0},
      {"a dead merged curve", Before::Nothing, Break::DeadCurve, kAbort, 0, 0},
      {"a vertex without model vertex", Before::Nothing, Break::NoModelVertex, kAbort, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay();
    KyrVqShell* elsewhere = brep_.MakeClosedCube().shells[0];
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = elsewhere;
      if (row.before == Before::Reported) {
        vertex_->ReportOnFlattenedCurve(curve_);
      } else if (row.before == Before::Deposited) {
        KyrSubdIntersectionVertex* made = nullptr;
        ASSERT_EQ(vertex_->DepositOnEdge(container_, made), 1);
        ASSERT_NE(made, nullptr);
      }
      switch (row.broken) {
        case Break::None:
          break;
        case Break::NoConfusion:
          curve_->SetConfusedEdge(nullptr);
          break;
        case Break::NoEdgeCurve:
          container_->UnlinkIsoDimContent(confused_, 0);
          break;
        case Break::DeadConfusion:
          confused_->SetCollectorMark(1);
          break;
        case Break::DeadCurve:
          curve_->SetCollectorMark(1);
          break;
        case Break::NoModelVertex:
          vertex_->SetClass(nullptr);
          break;
      }
      const std::vector<KyrSubdIntersectionVertex*> edgeBefore = CuttingsOf(container_);
      const std::vector<KyrSubdIntersectionVertex*> partnerBefore = CuttingsOf(partner_);
      const unsigned code = CodeOf([&] { vertex_->ReportOnFlattenedCurve(curve_); });
      EXPECT_EQ(code, row.code);
      EXPECT_EQ(parameters->_CurrentShell, elsewhere);
      const std::vector<KyrSubdIntersectionVertex*> onEdge = CuttingsOf(container_);
      const std::vector<KyrSubdIntersectionVertex*> onPartner = CuttingsOf(partner_);
      EXPECT_EQ(static_cast<int>(onEdge.size() - edgeBefore.size()), row.onEdge);
      EXPECT_EQ(static_cast<int>(onPartner.size() - partnerBefore.size()), row.onPartner);
      if (row.broken == Break::None) {
        // One vertex on each edge, on the vertex's model vertex, the two in one ring.
        ASSERT_EQ(onEdge.size(), 1u);
        ASSERT_EQ(onPartner.size(), 1u);
        EXPECT_EQ(onEdge[0]->GetClass(), model_);
        EXPECT_EQ(onPartner[0]->GetClass(), model_);
        const std::vector<KyrSubdIntersectionVertex*> ring = KyrSubdTestReportRing(onEdge[0]);
        ASSERT_EQ(ring.size(), 2u);
        EXPECT_EQ(ring[1], onPartner[0]);
        KyrMathPoint at;
        ASSERT_EQ(onEdge[0]->ComputePoint(at), nullptr);
        KyrMathPoint wanted;
        ASSERT_EQ(vertex_->GetMathPoint(wanted), nullptr);
        EXPECT_LT(at.DistanceTo(wanted), 1e-9);
      }
      if (row.broken == Break::NoModelVertex) vertex_->SetClass(model_);
      if (row.broken == Break::NoEdgeCurve) container_->LinkIsoDimContent(confused_, 0);
      parameters->_CurrentShell = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}
