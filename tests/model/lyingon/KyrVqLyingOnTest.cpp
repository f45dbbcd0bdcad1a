// Lying-on links of edges and vertices: the collection of the valid links and the queries that
// answer from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "model/lyingon/KyrVqLyingOnFixture.h"

namespace {

// Faces hold no lying-on objects, and an edge or vertex without hidden occurrence answers at
// once: every query leaves its list as it was and answers null or 0.
TEST_F(KyrVqLyingOnTest, CellsWithoutHiddenOccurrencesAnswerNothing) {
  for (KyrVqCell* cell : std::vector<KyrVqCell*>{bottom_, solid_.volumes[0], edge_, vertex_}) {
    SCOPED_TRACE(cell->IsA());
    KyrListPtrKyrCell cells;
    cell->GetLyingOn(cells, brep_.BodyItf());
    cell->GetLyingOn(cells, nullptr);
    KyrListPtrKyrTopology federators;
    cell->GetFederatorsLyingOn(nullptr, federators);
    KyrListPtrKyrSubdOccurence occurrences;
    cell->GetSubdLyingOns(occurrences);
    KyrListPtrKyrGeometry geometries;
    cell->GetLyingGeometriesOn(nullptr, geometries);
    EXPECT_EQ(cells.Size() + federators.Size() + occurrences.Size() + geometries.Size(), 0);
    EXPECT_EQ(cell->GetLyingGeometryOn(CellOf(bottom_)), nullptr);
    EXPECT_EQ(cell->IsLyingOn(TopologyOf(bottom_), &cells, &geometries), 0);
    EXPECT_EQ(cells.Size() + geometries.Size(), 0);
  }
  KyrSubdArrayMemEdgeP collected;
  edge_->GetLyingOnIEandCE(collected, 0);
  EXPECT_EQ(collected.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge whose occurrence list is empty but whose flag says otherwise: the collection clears
// the flag.
TEST_F(KyrVqLyingOnTest, EmptyListClearsTheEdgeFlag) {
  KyrVqEdge* apart = brep_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1, true, apart);
  ASSERT_TRUE(apart->HasHiddenOccurrenceFlag());
  apart->RemoveUpwardLink(ie);
  ASSERT_EQ(apart->GetSubdEdgesCount(), 0);
  KyrSubdArrayMemEdgeP collected;
  apart->GetLyingOnIEandCE(collected, 0);
  EXPECT_EQ(collected.GetCount(), 0);
  EXPECT_FALSE(apart->HasHiddenOccurrenceFlag());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A lying-on intersection edge on the bottom face is collected, and every query answers the
// face, its curve and the object itself.
TEST_F(KyrVqLyingOnTest, IntersectionEdgeOnAFaceAnswersTheFace) {
  KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1);
  KyrSubdArrayMemEdgeP collected;
  KyrSubdArrayMemEdgeP bad;
  edge_->GetLyingOnIEandCE(collected, 0, &bad);
  ASSERT_EQ(collected.GetCount(), 1);
  EXPECT_EQ(collected[0], ie);
  EXPECT_EQ(bad.GetCount(), 0);

  KyrListPtrKyrCell cells;
  edge_->GetLyingOn(cells, nullptr);
  edge_->GetLyingOn(cells, nullptr);  // appends again; duplicates are removed each time
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellOf(bottom_));
  KyrListPtrKyrCell inBody;
  edge_->GetLyingOn(inBody, brep_.BodyItf());
  ASSERT_EQ(inBody.Size(), 1);
  EXPECT_EQ(inBody[1], CellOf(bottom_));

  KyrListPtrKyrTopology federators;
  edge_->GetFederatorsLyingOn(nullptr, federators);
  ASSERT_EQ(federators.Size(), 1);
  EXPECT_EQ(federators[1], TopologyOf(bottom_));

  KyrGeometry* curve = KyrTestBrep::PLineOf(edge_, bottom_);
  EXPECT_EQ(edge_->GetLyingGeometryOn(CellOf(bottom_)), curve);
  EXPECT_EQ(edge_->GetLyingGeometryOn(CellOf(top_)), nullptr);
  KyrListPtrKyrGeometry geometries;
  edge_->GetLyingGeometriesOn(nullptr, geometries);
  ASSERT_EQ(geometries.Size(), 1);
  EXPECT_EQ(geometries[1], curve);
  edge_->GetLyingGeometriesOn(CellOf(top_), geometries);
  EXPECT_EQ(geometries.Size(), 0) << "the list is emptied first";

  KyrListPtrKyrSubdOccurence occurrences;
  edge_->GetSubdLyingOns(occurrences);
  ASSERT_EQ(occurrences.Size(), 1);
  EXPECT_EQ(occurrences[1], ie);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersection edge confused with a confused edge of the same edge on the edge's own use in a
// loop: each waits for its partner, and both are collected after the objects accepted at once (an
// intersection edge in the bottom face), in the edge's list order; the queries see the pair once,
// through the confused edge.
TEST_F(KyrVqLyingOnTest, IntersectionEdgeConfusedWithAConfusedEdge_BothCollectedAfterTheOthers) {
  KyrSubdEdge* on = nullptr;
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  for (int i = 0; i < mine.GetCount() && !on; ++i)
    if (mine[i]->ReturnLoop()) on = mine[i];
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      nullptr, KyrTestBrep::PLineOf(edge_, bottom_), static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  ie->SetLyingOnFlag(KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* ce = edge_->CreateConfusedEdge(on, ie);
  ASSERT_NE(ce, nullptr);
  KyrSubdIntersectionEdge* inFace = LyingIE(bottom_->GetSubdFace(), 1);
  ASSERT_LT(mine.Find(ie), mine.Find(ce));
  ASSERT_LT(mine.Find(ce), mine.Find(inFace));
  KyrSubdArrayMemEdgeP collected;
  KyrSubdArrayMemEdgeP bad;
  edge_->GetLyingOnIEandCE(collected, 0, &bad);
  EXPECT_EQ(bad.GetCount(), 0);
  ASSERT_EQ(collected.GetCount(), 3);
  EXPECT_EQ(collected[0], inFace);
  EXPECT_EQ(collected[1], ie);
  EXPECT_EQ(collected[2], ce);
  KyrListPtrKyrSubdOccurence occurrences;
  edge_->GetSubdLyingOns(occurrences);
  ASSERT_EQ(occurrences.Size(), 2);
  EXPECT_EQ(occurrences[1], inFace);
  EXPECT_EQ(occurrences[2], ce);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The corner rule of a confused edge's end: with its loop use running along the edge domain, an
// end of a left side (0, 1) must hang at a left corner (0, 1) of its intersection vertex and an
// end of a right side at a right corner; against the edge domain the sides swap their corners.
// The limit keeps a side code that its own orientation on the edge refuses (the refusal is the
// engine's error, the code staying stored), so that the collection meets it.
void SetSideKept(KyrSubdConfusionLimitVertex* limit, int code) {
  try {
    limit->SetSide(code);
  } catch (const KyrSubdInternalError&) {
  }
  ASSERT_EQ(limit->GetSide(), code);
}

TEST_F(KyrVqLyingOnTest, ConfusedEdgeEnd_HangsAtACornerOfItsSide) {
  KyrSubdEdge* on = nullptr;
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  for (int i = 0; i < mine.GetCount() && !on; ++i)
    if (mine[i]->ReturnLoop()) on = mine[i];
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      nullptr, KyrTestBrep::PLineOf(edge_, bottom_), static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  KyrSubdConfusedEdge* ce = edge_->CreateConfusedEdge(on, ie);
  ASSERT_NE(ce, nullptr);
  KyrSubdConfusionLimitVertex* end = ce->GetEnd() ? ce->GetEnd()->CastToCLV() : nullptr;
  ASSERT_NE(end, nullptr);
  ASSERT_NE(end->GetLimit(), nullptr);
  const int corner = end->GetLimit()->FindConfusionLimitCorner(end);
  const bool leftCorner = corner == 0 || corner == 1;
  KyrSubdConfusionLimitVertex* start = ce->GetStart() ? ce->GetStart()->CastToCLV() : nullptr;
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->GetLimit(), nullptr);
  const int startCorner = start->GetLimit()->FindConfusionLimitCorner(start);
  const bool startLeftCorner = startCorner == 0 || startCorner == 1;
  const int side = end->GetSide();
  const int startSide = start->GetSide();
  const KyrSubdBoolean along = on->GetOriVsEdgeDomain();
  auto allowedFor = [](KyrSubdBoolean sense, int code, bool leftCorner) {
    const bool leftSide = code <= 1;
    return sense == KyrSubdBooleanTrue ? leftSide == leftCorner : leftSide != leftCorner;
  };
  for (KyrSubdBoolean sense : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    on->SetOriVsEdgeDomain(sense);
    // The start stays at a corner of its side, so that only the end decides.
    SetSideKept(start, allowedFor(sense, 0, startLeftCorner) ? 0 : 2);
    for (int code = 0; code <= 3; ++code) {
      SCOPED_TRACE(std::to_string(sense) + " side " + std::to_string(code) + " corner " +
                   std::to_string(corner));
      SetSideKept(end, code);
      const bool allowed = allowedFor(sense, code, leftCorner);
      KyrSubdArrayMemEdgeP collected;
      KyrSubdArrayMemEdgeP bad;
      edge_->GetLyingOnIEandCE(collected, 0, &bad);
      EXPECT_EQ(collected.Find(ce) >= 0, allowed);
      EXPECT_EQ(bad.Find(ce) >= 0, !allowed);
    }
  }
  SetSideKept(end, side);
  SetSideKept(start, startSide);
  on->SetOriVsEdgeDomain(along);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two lying-on objects on one support give it once among the geometries of every cell, and the
// geometry on a cell is the first object's.
TEST_F(KyrVqLyingOnTest, GeometriesOnAllCells_EachSupportOnce) {
  LyingIE(bottom_->GetSubdFace(), 1);
  LyingIE(bottom_->GetSubdFace(), 1);
  KyrListPtrKyrGeometry geometries;
  edge_->GetLyingGeometriesOn(nullptr, geometries);
  ASSERT_EQ(geometries.Size(), 1);
  EXPECT_EQ(geometries[1], KyrTestBrep::PLineOf(edge_, bottom_));
  EXPECT_EQ(edge_->GetLyingGeometryOn(CellOf(bottom_)), KyrTestBrep::PLineOf(edge_, bottom_));
  KyrListPtrKyrSubdOccurence occurrences;
  edge_->GetSubdLyingOns(occurrences);
  EXPECT_EQ(occurrences.Size(), 2) << "the objects themselves are not merged";
  EXPECT_TRUE(NoOwedMemberMet());
}

// IsLyingOn on a few topologies around the face lain on: the face itself and what contains it
// match, cells of the same or a lower dimension that are not the face do not.
TEST_F(KyrVqLyingOnTest, IsLyingOnFollowsTheDimensionRules) {
  LyingIE(bottom_->GetSubdFace(), 1);
  struct Row {
    const char* name;
    KyrVqTopology* topology;
    unsigned char expected;
  };
  const Row rows[] = {
      {"TheFace", bottom_, 1},
      {"AnotherFace", top_, 0},
      {"AnEdgeOfTheFace", edge_, 0},
      {"AVertexOfTheFace", vertex_, 0},
      {"TheVolume", solid_.volumes[0], 1},
      {"TheShell", solid_.shells[0], 1},
      {"TheBody", brep_.Body(), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(edge_->IsLyingOn(TopologyOf(row.topology), nullptr, nullptr), row.expected);
    KyrListPtrKyrCell cells;
    KyrListPtrKyrGeometry geometries;
    EXPECT_EQ(edge_->IsLyingOn(TopologyOf(row.topology), &cells, &geometries), row.expected);
    EXPECT_EQ(cells.Size(), row.expected);
    EXPECT_EQ(geometries.Size(), row.expected);
    if (row.expected) {
      EXPECT_EQ(cells[1], CellOf(bottom_));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Links that break a validity rule are rejected: in mode 0 they go to the bad list, in the
// other reporting modes one line each names the edge.
TEST_F(KyrVqLyingOnTest, RejectedLinksAreReportedByMode) {
  struct Row {
    const char* name;
    bool withCurve;
    bool inEdgeCurve;  // a subdivision edge container (dimension 1) instead of the face
  };
  const Row rows[] = {{"WithoutCurve", false, false}, {"InAnEdgeContainer", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdOccurence* container = bottom_->GetSubdFace();
    if (row.inEdgeCurve) {
      auto* curve = new KyrSubdEdgeCurve();
      made_.push_back(curve);
      container = curve;
    }
    KyrSubdIntersectionEdge* good = LyingIE(bottom_->GetSubdFace(), 1);
    KyrSubdIntersectionEdge* broken = LyingIE(container, row.inEdgeCurve ? 0 : 1, row.withCurve);

    KyrSubdArrayMemEdgeP collected;
    KyrSubdArrayMemEdgeP bad;
    edge_->GetLyingOnIEandCE(collected, 0, &bad);
    ASSERT_EQ(collected.GetCount(), 1);
    EXPECT_EQ(collected[0], good);
    ASSERT_EQ(bad.GetCount(), 1);
    EXPECT_EQ(bad[0], broken);

    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrSubdArrayMemEdgeP again;
    KyrSubdArrayMemEdgeP untouched;
    edge_->GetLyingOnIEandCE(again, 3, &untouched);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(again.GetCount(), 1);
    EXPECT_EQ(untouched.GetCount(), 0);
    EXPECT_EQ(text, " Bad LyingOn link on Edge_" + std::to_string(edge_->GetTag()) + "\n");

    // The queries use only the valid link.
    KyrListPtrKyrSubdOccurence occurrences;
    edge_->GetSubdLyingOns(occurrences);
    ASSERT_EQ(occurrences.Size(), 1);
    EXPECT_EQ(occurrences[1], good);
    for (KyrSubdIntersectionEdge* ie : {good, broken}) edge_->RemoveUpwardLink(ie);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A link whose lying-on topology was removed from the factory is rejected.
TEST_F(KyrVqLyingOnTest, RemovedTopologyIsRejected) {
  KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1);
  bottom_->SetStateBits(KyrOrxObject::kBeingRemoved);
  KyrSubdArrayMemEdgeP collected;
  KyrSubdArrayMemEdgeP bad;
  edge_->GetLyingOnIEandCE(collected, 0, &bad);
  bottom_->ClearStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(collected.GetCount(), 0);
  ASSERT_EQ(bad.GetCount(), 1);
  EXPECT_EQ(bad[0], ie);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The vertex form: an intersection vertex on a face is collected and answers the face; one
// without point is rejected into the bad list in mode 0.
TEST_F(KyrVqLyingOnTest, IntersectionVertexOnAFace) {
  KyrSubdIntersectionVertex* iv = LyingIV(bottom_);
  KyrSubdIntersectionVertex* broken = LyingIV(bottom_);
  broken->SetSupportPoint(nullptr);

  KyrSubdArrayIntersectionVertexP collected;
  KyrSubdArrayMemVertexP bad;
  vertex_->GetLyingOnIV(collected, 0, &bad);
  ASSERT_EQ(collected.GetCount(), 1);
  EXPECT_EQ(collected[0], iv);
  ASSERT_EQ(bad.GetCount(), 1);
  EXPECT_EQ(bad[0], broken);

  KyrSubdArrayMemVertexP plain;
  vertex_->GetLyingOnIV(&plain, 0, nullptr);
  ASSERT_EQ(plain.GetCount(), 1);
  EXPECT_EQ(plain[0], iv);

  KyrListPtrKyrCell cells;
  vertex_->GetLyingOn(cells, nullptr);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellOf(bottom_));
  KyrListPtrKyrTopology federators;
  vertex_->GetFederatorsLyingOn(nullptr, federators);
  ASSERT_EQ(federators.Size(), 1);
  EXPECT_EQ(federators[1], TopologyOf(bottom_));
  EXPECT_EQ(vertex_->GetLyingGeometryOn(CellOf(bottom_)), vertex_->GetPoint());
  EXPECT_EQ(vertex_->IsLyingOn(TopologyOf(bottom_), nullptr, nullptr), 1);
  EXPECT_EQ(vertex_->IsLyingOn(TopologyOf(top_), nullptr, nullptr), 0);
  EXPECT_EQ(vertex_->IsLyingOn(TopologyOf(brep_.Body()), nullptr, nullptr), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A hidden intersection edge or vertex that is not in lying-on state is left aside by the query
// collection and rejected by the strict one.
TEST_F(KyrVqLyingOnTest, StrictModeRejectsHiddenObjectsNotLyingOn) {
  KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1);
  ie->SetLyingOn(KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex* iv = LyingIV(bottom_);
  iv->SetLyingOn(KyrSubdBooleanFalse);
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    KyrSubdArrayMemEdgeP edges;
    KyrSubdArrayMemEdgeP badEdges;
    edge_->GetLyingOnIEandCE(edges, mode, &badEdges);
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdArrayMemVertexP badVertices;
    vertex_->GetLyingOnIV(vertices, mode, &badVertices);
    EXPECT_EQ(edges.GetCount() + vertices.GetCount(), 0);
    EXPECT_EQ(badEdges.GetCount(), mode == 2 ? 1 : 0);
    EXPECT_EQ(badVertices.GetCount(), mode == 2 ? 1 : 0);
    if (mode == 2) {
      EXPECT_EQ(badEdges[0], ie);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside modes 0 and 2 a bad intersection vertex is deleted from the vertex, the good one
// stays.
TEST_F(KyrVqLyingOnTest, ReportingModeDeletesBadIntersectionVertices) {
  KyrSubdIntersectionVertex* iv = LyingIV(bottom_);
  KyrSubdIntersectionVertex* broken = LyingIV(top_);
  broken->SetSupportPoint(nullptr);
  broken->SetContainerAndDimension(nullptr, -1);
  made_.pop_back();  // the collection deletes it
  const int before = vertex_->GetSubdVerticesCount();
  KyrSubdArrayIntersectionVertexP collected;
  vertex_->GetLyingOnIV(collected, 3);
  ASSERT_EQ(collected.GetCount(), 1);
  EXPECT_EQ(collected[0], iv);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), before - 1);
  EXPECT_EQ(vertex_->GetSubdVertices().Find(broken), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The intersection vertices dump themselves; a pair of twins both in the list writes one
// inter-link line.
TEST_F(KyrVqLyingOnTest, VertexDumpWritesTheInterLinks) {
  KyrSubdIntersectionVertex* first = LyingIV(bottom_);
  KyrSubdIntersectionVertex* second = LyingIV(top_);
  first->SetInterLink(second);
  second->SetInterLink(first);
  KyrSubdArrayIntersectionVertexP collected;
  vertex_->GetLyingOnIV(collected, 0);
  ASSERT_EQ(collected.GetCount(), 2);
  KyrOrxOutput out;
  vertex_->DumpLyingOn(collected, out);
  const std::string& text = out.GetText();
  EXPECT_NE(text.find(" InterLink(IV,IV) [0] between  IV[0] <-> IV[1] \n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("InterLink(IV,IV) [1]"), std::string::npos) << text;
  first->SetInterLink(nullptr);
  second->SetInterLink(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Deactivation takes a cutting intersection edge out of its face's contents, leaving it lying on
// the edge; activation puts it back and marks the face touched for the body.
TEST_F(KyrVqLyingOnTest, CuttingAndLyingOnRoundTrip) {
  KyrSubdFaceSurface* surface = bottom_->GetSubdFace();
  KyrSubdIntersectionEdge* ie = LyingIE(surface, 1);
  ie->SetLyingOn(KyrSubdBooleanFalse);
  surface->LinkLowerDimContent(ie, 0);
  ie->SetContainerAndDimension(surface, 1);

  edge_->FromCuttingToLyingOn(ie);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(ie->HasContainer(), surface);
  KyrListPtrKyrCell cells;
  edge_->GetLyingOn(cells, nullptr);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellOf(bottom_));

  bottom_->ClearStateBits(KyrOrxObject::kTouched);
  edge_->FromLyingOnToCutting(brep_.Body(), ie, 0);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_TRUE(bottom_->IsTouched());
  edge_->FromCuttingToLyingOn(ie);  // back to lying-on for the clean-up
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cutting work of a run on a body: the lying-on data of the body's own cells becomes
// cuttings and goes back (the edge's and its vertices', through the edge), a run on another body
// leaves it alone in mode 0 and drops it in mode 1, and destroying the cuttings of a body drops
// only that body's. Each row starts from one lying-on intersection edge of the edge in the
// bottom face and one lying-on intersection vertex of its start vertex.
TEST_F(KyrVqLyingOnTest, CuttingWorkOfARunOnABody) {
  KyrTestBrep elsewhere(factory_);
  elsewhere.MakeClosedCube();
  KyrVqBody* own = brep_.Body();
  KyrVqBody* other = elsewhere.Body();
  enum Work { kActivate, kActivateThenDesactivate, kDestroy };
  struct Row {
    const char* name;
    Work work;
    KyrVqBody* body;
    int mode;
    bool kept;      // the occurrences are still listed
    bool lyingOn;   // and still lying-on data (else active cuttings)
  } rows[] = {
      {"ActivateOwnBody", kActivate, own, 0, true, false},
      // Without a body nothing can be converted: the conversion needs the body it cuts for.
      {"ActivateNoBodyModeZero", kActivate, nullptr, 0, true, true},
      {"ActivateAndBack", kActivateThenDesactivate, own, 0, true, true},
      {"ActivateOtherBodyModeZero", kActivate, other, 0, true, true},
      {"ActivateOtherBodyModeOne", kActivate, other, 1, false, false},
      {"ActivateNoBodyModeOne", kActivate, nullptr, 1, false, false},
      {"DestroyOwnBody", kDestroy, own, 0, false, false},
      {"DestroyNoBody", kDestroy, nullptr, 0, false, false},
      {"DestroyOtherBody", kDestroy, other, 0, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1);
    KyrSubdIntersectionVertex* iv = LyingIV(bottom_);
    ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
    switch (row.work) {
      case kActivate:
        edge_->ActivateCutting(row.body, row.mode);
        break;
      case kActivateThenDesactivate:
        edge_->ActivateCutting(row.body, row.mode);
        EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
        EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanFalse);
        edge_->DesactivateCutting();
        break;
      case kDestroy:
        edge_->DestroyCutting(row.body);
        break;
    }
    const bool ieListed = edge_->GetOccurences().Find(ie) >= 0;
    const bool ivListed = vertex_->GetSubdVertices().Find(iv) >= 0;
    EXPECT_EQ(ieListed, row.kept);
    EXPECT_EQ(ivListed, row.kept);
    if (row.kept) {
      const KyrSubdBoolean expected = row.lyingOn ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      EXPECT_EQ(ie->IsLyingOn(), expected);
      EXPECT_EQ(iv->IsLyingOn(), expected);
      // Back to lying-on data, and discarded before the next row.
      edge_->DesactivateCutting();
    }
    // Dropped ones are the garbage collector's already.
    Forget(ie, ieListed);
    Forget(iv, ivListed);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge without hidden occurrence has nothing of its own to activate, but its vertices still
// turn their lying-on data into cuttings for the body, and back.
TEST_F(KyrVqLyingOnTest, ActivateCuttingOfAnEdgeWithoutHiddenOccurrences_ReachesItsVertices) {
  ASSERT_FALSE(edge_->HasHiddenOccurrenceFlag());
  KyrSubdIntersectionVertex* iv = LyingIV(bottom_);
  const int listed = edge_->GetSubdEdgesCount();
  edge_->ActivateCutting(brep_.Body(), 0);
  EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_GE(vertex_->GetSubdVertices().Find(iv), 0);
  EXPECT_EQ(edge_->GetSubdEdgesCount(), listed);
  EXPECT_FALSE(edge_->HasHiddenOccurrenceFlag());
  edge_->DesactivateCutting();
  EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A walk that meets no hidden occurrence clears the flag, which a hidden occurrence that leaves
// the list keeps; a frozen edge refuses to activate its cuttings before anything changes.
TEST_F(KyrVqLyingOnTest, CuttingWorkClearsTheFlagAndRefusesAFrozenEdge) {
  KyrSubdIntersectionEdge* gone = LyingIE(bottom_->GetSubdFace(), 1);
  edge_->RemoveUpwardLink(gone);
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
  edge_->DesactivateCutting();
  EXPECT_FALSE(edge_->HasHiddenOccurrenceFlag());

  KyrSubdIntersectionEdge* ie = LyingIE(bottom_->GetSubdFace(), 1);
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
  edge_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_ANY_THROW(edge_->ActivateCutting(brep_.Body(), 0));
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);
  edge_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells of a cube enter the set once each, lying-on links adding no repetition.
TEST_F(KyrVqLyingOnTest, CollectCellsOfTopologiesGivesEachCellOnce) {
  LyingIE(bottom_->GetSubdFace(), 1);
  LyingIV(top_);
  KyrAdaptiveHashTable set;
  KyrSubdBooleanOperators::CollectCellsOfTopologies(brep_.BodyItf(), set);
  EXPECT_EQ(set.Size(), 8 + 12 + 6 + 1);
  for (KyrVqTopology* cell : std::vector<KyrVqTopology*>{bottom_, top_, edge_, vertex_,
                                                          solid_.volumes[0]})
    EXPECT_TRUE(set.Locate(CellOf(cell)));

  // A cell alone: itself and the face it lies on.
  KyrAdaptiveHashTable single;
  KyrSubdBooleanOperators::CollectCellsOfTopologies(CellOf(vertex_), single);
  EXPECT_EQ(single.Size(), 2);
  EXPECT_TRUE(single.Locate(CellOf(top_)));
  KyrAdaptiveHashTable none;
  KyrSubdBooleanOperators::CollectCellsOfTopologies(nullptr, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// Before an incremental save, a vertex with intersection vertices lying on it lists the edges at
// its ends that an earlier save wrote (their dynamic objects track their differences) and that
// hold lying-on edges of their own: each such edge once, however many engine vertices reach it,
// and nothing without lying-on vertex, without started incremental stream or for an edge that
// is not tracked or holds no lying-on edge.
TEST_F(KyrVqLyingOnTest, LinkedObjectsForIncrementalSave_TrackedEdgesWithLyingOnLinksOnce) {
  KyrVqEdge* alongY = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  const KyrOrxContainer* container = vertex_->GetContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(KyrOrxIncrementalStreamGlobalData::Of(container), nullptr);
  auto track = [](KyrVqEdge* edge, bool on) {
    if (!edge->GetDynObject()) edge->CreateDynObject();
    edge->GetDynObject()->SetFlags(on ? KyrOrxDynObject::kDifferenceTracking : 0u);
  };
  track(edge_, true);
  track(alongY, true);
  LyingIE(bottom_->GetSubdFace(), 1);  // edge_ holds a lying-on edge, alongY none

  EXPECT_EQ(vertex_->SetLinkedObjectsForIS(), 0) << "no intersection vertex lies on the vertex";
  LyingIV(bottom_);
  EXPECT_EQ(vertex_->SetLinkedObjectsForIS(), 0) << "no incremental stream started";
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Start(container);
  ASSERT_NE(global, nullptr);

  track(edge_, false);
  EXPECT_EQ(vertex_->SetLinkedObjectsForIS(), 0);
  EXPECT_TRUE(global->GetModifiedLinkedObjects().empty()) << "an edge no earlier save wrote";

  track(edge_, true);
  EXPECT_EQ(vertex_->SetLinkedObjectsForIS(), 0);
  EXPECT_EQ(vertex_->SetLinkedObjectsForIS(), 0);
  ASSERT_EQ(global->GetModifiedLinkedObjects().size(), 1u);
  EXPECT_EQ(global->GetModifiedLinkedObjects()[0], edge_);
  EXPECT_EQ(edge_->SetLinkedObjectsForIS(), 0);

  global->ResetAfterSave();
  EXPECT_TRUE(global->GetModifiedLinkedObjects().empty()) << "the list belongs to one save";
  KyrOrxIncrementalStreamGlobalData::Forget(container);
  track(edge_, false);
  track(alongY, false);
  EXPECT_TRUE(NoOwedMemberMet());
}
