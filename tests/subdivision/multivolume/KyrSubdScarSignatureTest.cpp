// The analysis of a scar's signature on the skins of two boxes in general position, as the
// disconnection leaves them: a closed scar passes; with one of its edges taken out, its two ends
// are open and the analysis tries to close them.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarAnalysis.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// What the test runs once the shells are disconnected (the hook takes a plain function).
std::function<void()> afterDisconnection;
void Hook(int point) {
  if (point == 3 && afterDisconnection) afterDisconnection();
}

// One analysis: its answers, whether it threw, and the owed members it met.
struct Outcome {
  int status = 1;
  int confirmed = 0;
  bool threw = false;
  bool notYetBuilt = false;
  std::string met;
};

class ScarSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solids_[0] = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solids_[1] = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdSetPipelineHook(&Hook);
  }
  void TearDown() override {
    KyrSubdSetPipelineHook(nullptr);
    afterDisconnection = nullptr;
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // The union of the two boxes with `check` run after the disconnection; the result's cell
  // counts (vertices, edges, faces, volumes) come back.
  std::vector<int> RunUnion(std::function<void()> check) {
    afterDisconnection = std::move(check);
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    KyrBody* result = t.Union(a_.BodyItf(), b_.BodyItf(), nullptr);
    std::vector<int> counts;
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    for (short d = 0; body && d <= 3; ++d) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, d);
      counts.push_back(cells.Size());
    }
    return counts;
  }

  // The skins of solid `owner` that have a scar: those of its whole faces and, across their scar
  // edges, those of its cut pieces.
  std::vector<KyrSubdIntersectionSkin*> SkinsOf(int owner) const {
    std::vector<KyrSubdIntersectionSkin*> skins;
    std::set<KyrSubdIntersectionSkin*> seen;
    auto add = [&](KyrSubdIntersectionSkin* skin) {
      if (skin && seen.insert(skin).second && skin->GetScar().GetCount() > 0)
        skins.push_back(skin);
    };
    for (KyrVqFace* face : solids_[owner].faces) {
      KyrSubdFaceSurface* occurrence = face->GetSubdFace();
      if (occurrence) add(occurrence->GetShared());
    }
    for (size_t k = 0; k < skins.size(); ++k) {
      KyrSubdArrayEdgeCurveP& scar = skins[k]->GetScar();
      for (int e = 0; e < scar.GetCount(); ++e) {
        KyrSubdEdgeCurve* twin = scar[e] ? scar[e]->GetTwin(KyrSubdBooleanFalse) : nullptr;
        if (twin) add(twin->RetrieveShared());
      }
    }
    return skins;
  }

  // Whether a model edge or vertex of the scar of `skin` holds a graph object.
  static bool ScarHoldsGraphObjects(KyrSubdIntersectionSkin* skin) {
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int e = 0; e < scar.GetCount(); ++e) {
      KyrSubdEdgeCurve* edge = scar[e];
      if (edge->GetVqEdge()->GetGraphObject()) return true;
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
        if (end && end->GetVqVertex()->GetGraphObject()) return true;
    }
    return false;
  }

  static Outcome Analyse(KyrSubdIntersectionSkin* skin, KyrVqShell* shell, int mode) {
    Outcome outcome;
    ForgetOwedMembersMet();
    const long bars = KyrSubdBar::LiveCount(), connectors = KyrSubdConnector::LiveCount();
    try {
      skin->AnalyseScarSignature(KyrSubdSession::GetParameters(), shell, mode, outcome.status,
                                 outcome.confirmed);
    } catch (KyrError& error) {
      outcome.threw = true;
      outcome.notYetBuilt = KyrTopObjInternalError::IsNotYetBuilt(error);
      error.Flush();
    }
    outcome.met = KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(KyrSubdBar::LiveCount(), bars) << "the analysis's bars are gone";
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors) << "the analysis's connectors are gone";
    EXPECT_FALSE(ScarHoldsGraphObjects(skin)) << "no cell of the scar keeps a graph object";
    return outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep::Solid solids_[2];
};

// Every skin of either box has a closed scar: nothing is open, so the analysis confirms the
// contradiction it was asked about (a boolean, not a sewing), leaves the status alone and meets
// no owed member, in both modes; under a sewing nothing is confirmed. The run then goes on to
// the union as if nothing had happened.
TEST_F(ScarSignatureTest, ClosedScar_Passes) {
  int analysed = 0;
  const std::vector<int> counts = RunUnion([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    ASSERT_NE(parameters, nullptr);
    for (int owner = 0; owner < 2; ++owner) {
      KyrVqShell* other = solids_[1 - owner].shells[0];
      for (KyrSubdIntersectionSkin* skin : SkinsOf(owner)) {
        ASSERT_FALSE(ScarHoldsGraphObjects(skin));
        for (int mode : {0, 1}) {
          SCOPED_TRACE("solid " + std::to_string(owner) + ", mode " + std::to_string(mode));
          const Outcome o = Analyse(skin, other, mode);
          EXPECT_FALSE(o.threw);
          EXPECT_EQ(o.met, "");
          EXPECT_EQ(o.status, 1);
          EXPECT_EQ(o.confirmed, KyrSubdBooleanTrue);
        }
        const KyrSubdOperation operation = parameters->_OperationType;
        parameters->_OperationType = KyrSubdOperationSewing;
        const Outcome sewing = Analyse(skin, other, 1);
        parameters->_OperationType = operation;
        EXPECT_FALSE(sewing.threw);
        EXPECT_EQ(sewing.confirmed, 0) << "a sewing confirms nothing without open end";
        EXPECT_EQ(sewing.status, 1);
        ++analysed;
      }
    }
  });
  EXPECT_EQ(analysed, 4) << "each box: the part inside the other and the part outside";
  EXPECT_EQ(counts, (std::vector<int>{20, 30, 12, 1}));
}

// With one scar edge taken out, the scar stops at two vertices. Once the shells are disconnected
// no operand shell cuts them any more and they are on no free edge, so both modes take them for
// open ends; the closing at the first one then decides: a closing that fails on a platform
// error (here: no current shell) is flushed and the scar stays open (confirmed, status
// unchanged). With the skin's own shell as the context's, the closing finds no candidate with
// a far end in the graph (the edge left out keeps its twin data, which no closing takes), and
// the projection of the others onto the cutting faces names no vertex: the internal error of
// the closing, flushed in the same way.
TEST_F(ScarSignatureTest, OpenScar_EndsGoToTheClosing) {
  bool ran = false;
  RunUnion([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    ASSERT_NE(parameters, nullptr);
    const std::vector<KyrSubdIntersectionSkin*> skins = SkinsOf(0);
    ASSERT_FALSE(skins.empty());
    KyrSubdIntersectionSkin* skin = skins[0];
    KyrVqShell* own = solids_[0].shells[0];
    KyrVqShell* other = solids_[1].shells[0];
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    KyrSubdEdgeCurve* taken = scar[0];
    scar.RemoveByIndex(0);
    KyrVqShell* current = parameters->_CurrentShell;

    const struct {
      const char* what;
      int mode;
      KyrVqShell* currentShell;
      bool threw;
      int confirmed;
    } cases[] = {
        {"mode 0, the closing fails", 0, nullptr, false, KyrSubdBooleanTrue},
        {"mode 1, the closing fails", 1, nullptr, false, KyrSubdBooleanTrue},
        {"mode 1, the projection names no vertex", 1, own, false, KyrSubdBooleanTrue},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      parameters->_CurrentShell = c.currentShell;
      const Outcome o = Analyse(skin, other, c.mode);
      EXPECT_EQ(parameters->_CurrentShell, c.currentShell) << "the context shell is put back";
      EXPECT_EQ(o.threw, c.threw);
      EXPECT_EQ(o.notYetBuilt, c.threw);
      EXPECT_EQ(o.confirmed, c.confirmed);
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.met, "");
    }
    // The edge left out keeps its twin data, so it is no candidate for the closing; with its
    // twin data put aside it is the one candidate at its start, towards its end.
    parameters->_CurrentShell = own;
    KyrVqVertex* start = taken->GetStart()->GetVqVertex();
    KyrVqVertex* end = taken->GetEnd()->GetVqVertex();
    {
      KyrSubdScarWork work;
      KyrSubdIntersectPrepareScar(KyrSubdBooleanTrue, &scar, work);
      KyrSubdArrayEdgeCurveP edges(2);
      KyrSubdArrayVqVertexP ends(2);
      start->FindPotentialClosingEdges(skin, &edges, &ends);
      EXPECT_EQ(edges.GetCount(), 0);
      KyrSubdTwinEdgeData* data = taken->GetTwinData();
      taken->SetTwinData(nullptr);
      start->FindPotentialClosingEdges(skin, &edges, &ends);
      taken->SetTwinData(data);
      ASSERT_EQ(edges.GetCount(), 1);
      EXPECT_EQ(edges[0], taken);
      EXPECT_EQ(ends[0], end);
      KyrSubdIntersectUnlinkGraphObjects(&work._Connectors, &work._Bars);
    }
    parameters->_CurrentShell = current;
    scar.InsertByIndex(0, taken);
    ran = true;
  });
  EXPECT_TRUE(ran);
}

// The closing at a vertex of a closed scar, the two scar edges there with their twin data put
// aside: they are two candidates, so the closing answers FALSE and changes nothing. It needs
// its skin, its graph and the context's shell.
TEST_F(ScarSignatureTest, CloseScar_TwoCandidatesCloseNothing) {
  bool ran = false;
  RunUnion([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    ASSERT_NE(parameters, nullptr);
    KyrSubdIntersectionSkin* skin = SkinsOf(0).at(0);
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    KyrSubdEdgeCurve* first = scar[0];
    KyrVqVertex* vertex = first->GetStart()->GetVqVertex();
    KyrSubdEdgeCurve* second = nullptr;
    for (int e = 1; e < scar.GetCount(); ++e)
      if (scar[e]->GetStart()->GetVqVertex() == vertex || scar[e]->GetEnd()->GetVqVertex() == vertex)
        second = scar[e];
    ASSERT_NE(second, nullptr);
    KyrVqShell* current = parameters->_CurrentShell;
    parameters->_CurrentShell = solids_[0].shells[0];
    KyrSubdScarWork work;
    KyrSubdIntersectPrepareScar(KyrSubdBooleanTrue, &scar, work);
    const int connectors = work._Connectors.GetCount();
    KyrVqVertex* other = nullptr;
    KyrSubdTwinEdgeData* data[2] = {first->GetTwinData(), second->GetTwinData()};
    first->SetTwinData(nullptr);
    second->SetTwinData(nullptr);
    KyrSubdArrayEdgeCurveP edges(2);
    KyrSubdArrayVqVertexP ends(2);
    vertex->FindPotentialClosingEdges(skin, &edges, &ends);
    EXPECT_EQ(edges.GetCount(), 2);
    EXPECT_EQ(vertex->CloseScar(skin, &work._Connectors, other), KyrSubdBooleanFalse);
    EXPECT_EQ(other, nullptr) << "no candidate was taken";
    first->SetTwinData(data[0]);
    second->SetTwinData(data[1]);
    EXPECT_EQ(work._Connectors.GetCount(), connectors);
    EXPECT_EQ(scar.GetCount(), 6);
    const struct {
      const char* what;
      bool skin, graph, shell;
    } refusals[] = {
        {"no skin", false, true, true},
        {"no graph", true, false, true},
        {"no shell in the context", true, true, false},
    };
    for (const auto& r : refusals) {
      SCOPED_TRACE(r.what);
      parameters->_CurrentShell = r.shell ? solids_[0].shells[0] : nullptr;
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                  vertex->CloseScar(r.skin ? skin : nullptr, r.graph ? &work._Connectors : nullptr,
                                    other);
                }),
                0x2000du);
    }
    KyrSubdIntersectUnlinkGraphObjects(&work._Connectors, &work._Bars);
    parameters->_CurrentShell = current;
    ran = true;
  });
  EXPECT_TRUE(ran);
}

// The closing at the start of a scar edge with its twin data put aside: that edge is the one
// candidate, towards the scar's next vertex, which the graph holds. Its two ends lie on the
// face of the other box that the edge was cut along, apart by the edge's length, so the ends
// are compared on that common cutting face and the edge must stand for the occurrence it
// projects onto there: the closing answers TRUE, hands back the far vertex, and keeps the edge,
// now in the scar again. (Comparing the start's cutting faces with themselves would take every
// candidate for a degenerate edge, merge the far vertex away and destroy the edge.)
TEST_F(ScarSignatureTest, CloseScar_OneCandidateApartOnTheCuttingFace_EntersTheScar) {
  bool ran = false;
  // The closing took the edge's faces into the skin as the skin's closing does: the union
  // cannot go on from there, which is no matter here.
  try {
    RunUnion([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      ASSERT_NE(parameters, nullptr);
      KyrSubdIntersectionSkin* skin = SkinsOf(0).at(0);
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      KyrSubdEdgeCurve* taken = scar[0];
      KyrVqVertex* start = taken->GetStart()->GetVqVertex();
      KyrVqVertex* end = taken->GetEnd()->GetVqVertex();
      KyrVqShell* current = parameters->_CurrentShell;
      parameters->_CurrentShell = solids_[0].shells[0];
      KyrSubdScarWork work;
      KyrSubdIntersectPrepareScar(KyrSubdBooleanTrue, &scar, work);
      KyrSubdTwinEdgeData* data = taken->GetTwinData();
      taken->SetTwinData(nullptr);
      scar.RemoveByIndex(0);
      KyrSubdArrayEdgeCurveP edges(2);
      KyrSubdArrayVqVertexP ends(2);
      start->FindPotentialClosingEdges(skin, &edges, &ends);
      ASSERT_EQ(edges.GetCount(), 1);
      ASSERT_EQ(ends[0], end);
      KyrVqVertex* other = nullptr;
      EXPECT_EQ(start->CloseScar(skin, &work._Connectors, other), KyrSubdBooleanTrue);
      EXPECT_EQ(other, end) << "the far vertex is handed back, not merged away";
      EXPECT_TRUE(KyrSubdOccurence::IsLive(taken)) << "the edge stays";
      EXPECT_GE(scar.Find(taken), 0) << "the edge is in the scar again";
      EXPECT_NE(taken->GetTwinData(), nullptr);
      if (scar.Find(taken) < 0) scar.InsertByIndex(0, taken);
      if (!taken->GetTwinData()) taken->SetTwinData(data);
      KyrSubdIntersectUnlinkGraphObjects(&work._Connectors, &work._Bars);
      parameters->_CurrentShell = current;
      ran = true;
    });
  } catch (KyrError& error) {
    error.Flush();
  }
  EXPECT_TRUE(ran);
}

// Without parameters the analysis only reports the null object; without a shell it is the
// internal error.
TEST_F(ScarSignatureTest, MissingParametersOrShell) {
  bool ran = false;
  RunUnion([&] {
    const std::vector<KyrSubdIntersectionSkin*> skins = SkinsOf(0);
    ASSERT_FALSE(skins.empty());
    Outcome none;
    skins[0]->AnalyseScarSignature(nullptr, solids_[1].shells[0], 1, none.status, none.confirmed);
    EXPECT_EQ(none.confirmed, 0);
    EXPECT_EQ(none.status, 1);
    const Outcome noShell = Analyse(skins[0], nullptr, 1);
    EXPECT_TRUE(noShell.threw);
    EXPECT_FALSE(noShell.notYetBuilt);
    ran = true;
  });
  EXPECT_TRUE(ran);
}

// The redemption's two questions on the real skins: every scar edge of each skin has an edge
// curve on the other box's shell and no class comes twice; the twin of a scar edge added to the
// scar repeats a class; an edge of a face the other box does not reach lies against the skin's
// own volume only; a skin without scar answers neither.
TEST_F(ScarSignatureTest, ScarAgainstOtherVolume_AndRepeatedClass) {
  int asked = 0;
  RunUnion([&] {
    for (int owner = 0; owner < 2; ++owner) {
      for (KyrSubdIntersectionSkin* skin : SkinsOf(owner)) {
        SCOPED_TRACE("solid " + std::to_string(owner));
        ForgetOwedMembersMet();
        EXPECT_EQ(skin->HasRepeatedScarClass(), 0);
        EXPECT_EQ(skin->IsScarAgainstOtherVolume(), KyrSubdBooleanTrue);
        KyrSubdEdgeCurve* edge = skin->GetScar()[0];
        KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanFalse);
        ASSERT_NE(twin, nullptr);
        KyrSubdIntersectionSkin* twinSkin = twin->GetShared();
        skin->SetScarEdgeCurve(twin, 1);
        EXPECT_EQ(skin->HasRepeatedScarClass(), 1);
        skin->SetScarEdgeCurve(twin, -1);
        twin->TakeOffScarIS(skin);
        twin->SetShared(twinSkin);
        EXPECT_EQ(skin->HasRepeatedScarClass(), 0);
        // An edge of the box's face that the other box does not reach (x = lo of A, x = hi of
        // B) lies on the skin's own volume only.
        KyrVqLoop* loop = KyrTestBrep::Loops(solids_[owner].faces[owner == 0 ? 4 : 5])[0];
        KyrSubdEdgeCurve* own = KyrTestModel::ChainOf(loop)[0]->CastToEdgeCurve();
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->GetTwinData(), nullptr);
        own->BecomeTwin(1);
        skin->SetScarEdgeCurve(own, 1);
        EXPECT_EQ(skin->IsScarAgainstOtherVolume(), KyrSubdBooleanFalse);
        skin->SetScarEdgeCurve(own, -1);
        own->TakeOffScarIS(skin);
        own->CleanTwin(KyrSubdBooleanFalse);
        EXPECT_EQ(skin->IsScarAgainstOtherVolume(), KyrSubdBooleanTrue);
        EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
        ++asked;
      }
    }
    KyrSubdIntersectionSkin bare;
    EXPECT_EQ(bare.HasRepeatedScarClass(), 0);
    EXPECT_EQ(bare.IsScarAgainstOtherVolume(), KyrSubdBooleanFalse);
  });
  EXPECT_EQ(asked, 4);
}

}  // namespace
