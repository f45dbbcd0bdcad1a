// Whether a constraint may rest on an edge or a vertex of a box's live body: plain faces, a
// fillet among the faces around the cell, a draft with or without its context among them, a
// body without live body; the answer kept on the cell.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMCellSupportOfConstraintService.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// A closed cube; faces 0 (z low), 2 (y low) and 4 (x low) meet at one corner.
struct Box {
  // The order of these members is a rule: the brep is built on the factory, and the solid is made
  // by the brep in its own initializer.
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrLiveBodyOrx* live = nullptr;
  std::vector<KyrCellManifold*> cms;

  KyrFace* Face(int i) {
    // The index counts from 0, unlike the lists of the library used below, which count from 1. The
    // cast gives null when the interface of the face is not a KyrFace.
    return dynamic_cast<KyrFace*>(solid.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Takes the first border of one face that is also a border of the other, compared as the same
  // edge object. Neighbouring faces of a cube share a single edge, so first means unique; faces
  // without a common edge give null.
  KyrEdge* CommonEdge(int a, int b) {
    KyrListPtrKyrEdge first;
    KyrListPtrKyrEdge second;
    KyrGMTessformUtilities::GetBorders(Face(a), first);
    KyrGMTessformUtilities::GetBorders(Face(b), second);
    for (int i = 1; i <= first.Size(); ++i)
      if (second.Locate(first[i]) != 0) return first[i];
    return nullptr;
  }
  // Gives each of the six faces a cell manifold of its own, in order, so that cms[i] belongs to
  // Face(i). Datum, Fillet and Draft rely on the live body and on this numbering, so this must run
  // before them.
  void MakeLive() {
    live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms.push_back(live->CreateCellManifold(cells));
    }
  }
  KyrListPtrKyrCellManifold One(int i) {
    KyrListPtrKyrCellManifold list;
    list.Append(cms[static_cast<size_t>(i)]);
    return list;
  }
  void Datum(int i) {
    KyrListPtrKyrCellManifold rep = One(i);
    live->CreateDatumManifold()->Init(rep);
  }
  void Fillet(int i) {
    KyrBoneFillet* fillet = live->CreateBoneFillet();
    // The cell manifolds are set on the implementation behind the fillet, without computing any
    // fillet geometry: the box keeps its plain faces and only what is declared on them changes.
    dynamic_cast<KyrDeclarativeManifoldOrx*>(fillet->GetImplementation())->SetCellManifolds(One(i));
  }
  // Declares a draft on face i whose context is the manifold of another face. Whether that other
  // face borders the edge in question is what decides the answer.
  void Draft(int i, int context) {
    KyrDraftManifold* draft = live->CreateDraftManifold();
    auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(draft->GetImplementation());
    impl->SetCellManifolds(One(i));
    KyrRawCollint sides;
    sides.Append(0);
    // One side for the one context manifold.
    impl->SetContextManifolds(sides, One(context));
  }
};

TEST(KyrGMCellSupportOfConstraintService, Edge_ByTheManifoldsOfItsFaces) {
  ForgetOwedMembersMet();
  struct Row {
    const char* name;
    std::function<void(Box&)> setUp;
    bool allowed;
  };
  // The edge asked about lies between faces 0 and 2. A draft on 0 with 2 as its context rests on
  // the other face of that edge and is allowed; with 4 as its context, a face that does not border
  // the edge, it is refused.
  const Row rows[] = {
      {"faces without declarative manifold", [](Box&) {}, true},
      {"datum faces", [](Box& b) { b.Datum(0); b.Datum(2); }, true},
      {"a bone fillet on one side", [](Box& b) { b.Fillet(0); b.Datum(2); }, false},
      {"a draft resting on the other face", [](Box& b) { b.Draft(0, 2); }, true},
      {"a draft foreign to the other face", [](Box& b) { b.Draft(0, 4); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new box for each row, because the answer is kept on the edge and would otherwise be read
    // back in the next row.
    Box box;
    box.MakeLive();
    ASSERT_NE(box.live, nullptr);
    row.setUp(box);
    KyrGMCellSupportOfConstraintService service(nullptr);
    KyrSoftwareConfiguration configuration;
    KyrGMCellSupportOfConstraintService configured(&configuration);
    KyrEdge* edge = box.CommonEdge(0, 2);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(configured.IsEdgeSupportOfConstraint(box.brep.BodyItf(), edge), row.allowed);
    // The answer now comes from the cell: a service without configuration reads it.
    EXPECT_EQ(service.IsEdgeSupportOfConstraint(box.brep.BodyItf(), edge), row.allowed);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMCellSupportOfConstraintService, VertexAndBodyWithoutLiveBody) {
  ForgetOwedMembersMet();
  Box box;
  KyrSoftwareConfiguration configuration;
  // Made through the creating function and held by its interface; the caller owns the service, and
  // unique_ptr deletes it.
  std::unique_ptr<KyrPGMCellSupportOfConstraintService> service(
      KyrCreateCellSupportOfConstraintService(&configuration));
  ASSERT_NE(service, nullptr);
  KyrEdge* edge = box.CommonEdge(0, 2);
  EXPECT_FALSE(service->IsEdgeSupportOfConstraint(box.brep.BodyItf(), edge)) << "no live body";
  EXPECT_FALSE(service->IsEdgeSupportOfConstraint(nullptr, edge));
  EXPECT_FALSE(service->IsVertexSupportOfConstraint(box.brep.BodyItf(), nullptr));
  box.MakeLive();
  // With a live body and nothing declared on its faces, a first question would be answered true,
  // as in the table above. The refusal given before the live body existed is kept on the edge and
  // wins.
  EXPECT_FALSE(service->IsEdgeSupportOfConstraint(box.brep.BodyItf(), edge)) << "remembered";
  KyrGMCellSupportOfConstraintAttribute* kept =
      KyrGMCellSupportOfConstraintAttribute::FindOn(edge->GetImpl());
  ASSERT_NE(kept, nullptr);
  KyrOrxOutput out;
  kept->Dump(out);
  EXPECT_EQ(out.GetText(),
            "=======================================\n|   CellSupportOfConstraintAttribute  |\n"
            "=======================================\nConstraint forbidden\n");

  // The corner of faces 0, 2 and 4: a fillet on face 4 forbids it, not the far end.
  auto ends = [](KyrEdge* of, KyrVertex* out[2]) {
    // Both ends are cleared first, so an edge without an implementation leaves nulls, which the
    // assertion further down catches.
    out[0] = out[1] = nullptr;
    if (KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(of)) vq->GetVertices(&out[0], &out[1]);
  };
  KyrVertex* first[2];
  KyrVertex* second[2];
  ends(edge, first);
  ends(box.CommonEdge(0, 4), second);
  // Edges 0/2 and 0/4 meet in one vertex, the corner. If the start of the first edge is also an
  // end of the second, it is that corner; otherwise the corner is its other end.
  const bool startIsCorner = first[0] == second[0] || first[0] == second[1];
  KyrVertex* corner = startIsCorner ? first[0] : first[1];
  KyrVertex* far = startIsCorner ? first[1] : first[0];
  ASSERT_TRUE(corner != nullptr && far != nullptr);
  // Neither vertex has been asked about yet, so no kept answer hides the fillet. The far end
  // touches faces 0 and 2 but not 4 and stays allowed, which also shows that the refusal kept on
  // the edge does not spread to its vertices.
  box.Fillet(4);
  EXPECT_FALSE(service->IsVertexSupportOfConstraint(box.brep.BodyItf(), corner));
  EXPECT_TRUE(service->IsVertexSupportOfConstraint(box.brep.BodyItf(), far));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An attribute that cannot be made (its allocation fails) is the invalid-internal-data error,
// for an edge and for a vertex, and nothing is left on the cell; the next question computes it.
TEST(KyrGMCellSupportOfConstraintService, AttributeNotMade_InvalidInternalData) {
  Box box;
  box.MakeLive();
  KyrSoftwareConfiguration configuration;
  KyrGMCellSupportOfConstraintService service(&configuration);
  KyrEdge* edge = box.CommonEdge(0, 2);
  ASSERT_NE(edge, nullptr);
  KyrVertex* ends[2] = {nullptr, nullptr};
  KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVertices(&ends[0], &ends[1]);
  ASSERT_NE(ends[0], nullptr);
  struct Row {
    const char* name;
    std::function<bool()> ask;
    KyrCell* cell;
  };
  // The edge and its vertex each keep an attribute of their own, so the answer stored in the first
  // row does not spare the second row its allocation. The cell named in a row must be the one its
  // question is about, since the attribute is looked up there.
  const Row rows[] = {
      {"Edge", [&] { return service.IsEdgeSupportOfConstraint(box.brep.BodyItf(), edge); }, edge},
      {"Vertex", [&] { return service.IsVertexSupportOfConstraint(box.brep.BodyItf(), ends[0]); },
       ends[0]},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrOrxPoolStats::FailNextAllocationsOf("KyrGMCellSupportOfConstraintAttribute", 1);
    // Stays empty when nothing is thrown, so the comparison below fails in that case as well.
    std::string raised;
    try {
      row.ask();
    } catch (const KyrError& error) {
      raised = error.GetMessageId();
    }
    // Withdraws the request before the question is asked again, so that the second attempt can
    // allocate even if the first one never reached the allocation.
    KyrOrxPoolStats::FailNextAllocationsOf("KyrGMCellSupportOfConstraintAttribute", 0);
    EXPECT_EQ(raised, "TopOpInAllTopo_ERR_7505");
    EXPECT_EQ(KyrGMCellSupportOfConstraintAttribute::FindOn(row.cell->GetImpl()), nullptr);
    // No refusal was remembered from the failed attempt: the answer is computed anew, is true
    // because nothing is declared on the faces, and this time is kept.
    EXPECT_TRUE(row.ask());
    EXPECT_NE(KyrGMCellSupportOfConstraintAttribute::FindOn(row.cell->GetImpl()), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
