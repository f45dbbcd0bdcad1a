// The records the substitutions of the boolean fast-run context leave for later steps, on a
// second run of two boxes (operand 1 A unchanged, operand 2 moved from B to C): the replaced
// edges, the volumes joined by one old result face, the links of reconstructed faces, the edge
// journal that reports each new edge once, the valid vertices of the new borders and the
// comparison of a loop's runs with the edges found for them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFillingEdgesManager.h"
#include "KyrGeoFactory.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanOperators_ParameterRange.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrCell* CellOf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

// The bounding edges of the outer loop of `face`, in loop order.
std::vector<KyrSubdBoundingEdge*> LoopOf(KyrVqFace* face) {
  return KyrTestModel::ChainOf((*face->GetSubdFace()->GetDomains())[0]->CastToLoop());
}

KyrVqEdge* EdgeOf(KyrSubdBoundingEdge* edge) { return dynamic_cast<KyrVqEdge*>(edge->GetClass()); }

// The ends of an edge on a p-curve: its vertices, their points on its edge curve and their
// parameters on the p-curve.
struct EdgeEnds {
  KyrVqVertex *start = nullptr, *end = nullptr;
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  KyrCrvParam t1, t2;
};

// The ends of `edge` on `pcurve`, in the edge's order or, when `ordered`, by increasing
// parameter; false when an end has no parameter on the p-curve.
bool ReadEnds(KyrVqEdge* edge, KyrPCurve* pcurve, bool ordered, EdgeEnds& ends) {
  edge->GetVerticesImpl(&ends.start, &ends.end);
  edge->GetVerticesPointsOnEdgeCurve(&ends.startPoint, &ends.endPoint);
  if (!ends.startPoint->GetParam(pcurve, ends.t1) || !ends.endPoint->GetParam(pcurve, ends.t2))
    return false;
  if (ordered && ends.t2 < ends.t1) {
    std::swap(ends.t1, ends.t2);
    std::swap(ends.start, ends.end);
    std::swap(ends.startPoint, ends.endPoint);
  }
  return true;
}

// The edges of `edges`, in order.
std::vector<KyrVqEdge*> Contents(const KyrSubdArrayVqEdgeP& edges) {
  std::vector<KyrVqEdge*> out;
  for (int i = 0; i < edges.GetCount(); ++i) out.push_back(edges[i]);
  return out;
}

std::set<void*> Members(const KyrOrxHashTable& table) {
  std::set<void*> members;
  for (int i = 0; i < table.Size(); ++i) members.insert(table.Get(i));
  return members;
}

class KyrSubdContextForFastRunExtSubstitutionTest : public KyrSubdContextForFastRunExtFixture {
 protected:
  // An edge of a face's border: the model edge, its p-line on the face, its ends on it, and its
  // bounding edge alone as a border.
  struct BorderEdge {
    KyrVqEdge* edge = nullptr;
    KyrPCurve* pcurve = nullptr;
    EdgeEnds ends;
    KyrSubdArrayEdgeP border;
  };
  // The first border edge of A's bottom face, its ends in the edge's order or, when `ordered`, by
  // increasing parameter.
  void ReadTheFirstBorderEdge(BorderEdge& read, bool ordered = false) {
    KyrSubdBoundingEdge* bounding = LoopOf(a_.faces[0])[0];
    read.edge = EdgeOf(bounding);
    read.pcurve = KyrTestBrep::PLineOf(read.edge, a_.faces[0]);
    ASSERT_NE(read.pcurve, nullptr);
    ASSERT_TRUE(ReadEnds(read.edge, read.pcurve, ordered, read.ends));
    read.border.Add(bounding);
  }
  // R made the old result of A, `journal` holding A0 modified into R0; the working tables made
  // and the incompatibilities found.
  void SetTheOldResultOfA0(KyrOrxJournalList& journal) {
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context_->CreateWorkingTables();
    context_->FindIncompatibilities();
  }
  // A new vertex of A's body standing on `point` alone.
  KyrVqVertex* VertexOn(KyrPointOnEdgeCurve* point) {
    KyrVqVertex* vertex = aBrep_.Body()->CreateVertexInContainer();
    KyrMacroPoint* macro = factory_.CreateMacroPoint();
    macro->AddPoint(point);
    vertex->SetPoint(macro, 1);
    return vertex;
  }
};

// The replaced edges are made once and destroyed on demand; the tables of joined volumes and of
// reconstructed faces are made once, and what needs them raises the internal error without them.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, Records_MadeOnceAndRequired) {
  context_->DestroyReplacedEdges();
  EXPECT_EQ(context_->GetReplacedEdges(), nullptr);
  KyrSubdArrayVqEdgeP* replaced = context_->GetOrCreateReplacedEdges(8);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(context_->GetOrCreateReplacedEdges(2), replaced);
  replaced->Add(EdgeOf(LoopOf(a_.faces[0])[0]));
  context_->DestroyReplacedEdges();
  EXPECT_EQ(context_->GetReplacedEdges(), nullptr);

  KyrListPtrKyrShell shells;
  EXPECT_EQ(SubdCodeOf([&] { context_->AddConfusedVolumesAssociations(shells); }), 0x2000du);
  context_->CreateConfusedVolumesAssociations(4);
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateConfusedVolumesAssociations(4); }), 0x2000du);
  // One shell joins nothing; the shells of A and C join their volumes both ways, twice per call.
  KyrShell* shellA = dynamic_cast<KyrShell*>(a_.shells[0]->GetInterface());
  KyrShell* shellC = dynamic_cast<KyrShell*>(c_.shells[0]->GetInterface());
  ASSERT_NE(context_->GetShellVolume(shellA), nullptr);
  EXPECT_EQ(context_->GetShellVolume(nullptr), nullptr);
  auto associated = [&](KyrVqVolume* volume) {
    KyrListPtrOf<KyrVqVolume> volumes;
    context_->GetConfusedVolumesAssociations(volume, volumes);
    std::vector<KyrVqVolume*> out;
    for (KyrVqVolume* v : volumes) out.push_back(v);
    return out;
  };
  shells.Append(shellA);
  context_->AddConfusedVolumesAssociations(shells);
  EXPECT_TRUE(associated(a_.volumes[0]).empty());
  shells.Append(nullptr);
  shells.Append(shellC);
  context_->AddConfusedVolumesAssociations(shells);
  EXPECT_EQ(associated(a_.volumes[0]), (std::vector<KyrVqVolume*>{c_.volumes[0], c_.volumes[0]}));
  EXPECT_EQ(associated(c_.volumes[0]), (std::vector<KyrVqVolume*>{a_.volumes[0], a_.volumes[0]}));
  context_->AddConfusedVolumesAssociations(shells);
  EXPECT_EQ(associated(c_.volumes[0]).size(), 4u);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrListPtrOf<KyrVqVolume> volumes;
              context_->GetConfusedVolumesAssociations(nullptr, volumes);
            }),
            0x2000du);

  auto* reconstructed = static_cast<KyrFace*>(A(0));
  auto* old = static_cast<KyrFace*>(R(0));
  EXPECT_EQ(context_->GetLinkReconstructedFaceToOldResultFace(reconstructed), nullptr);
  EXPECT_EQ(
      SubdCodeOf([&] { context_->AddLinkReconstructedFaceToOldResultFace(reconstructed, old); }),
      0x2000du);
  context_->CreateLinkReconstructedFaceToOldResultFace(2);
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateLinkReconstructedFaceToOldResultFace(2); }), 0x2000du);
  context_->AddLinkReconstructedFaceToOldResultFace(reconstructed, old);
  EXPECT_EQ(context_->GetLinkReconstructedFaceToOldResultFace(reconstructed), old);
  EXPECT_EQ(context_->GetLinkOldResultFaceToReconstructedFace(old), reconstructed);
  EXPECT_EQ(context_->GetLinkOldResultFaceToReconstructedFace(reconstructed), nullptr);
  // Edges are linked to reconstructed faces only once filtered confusions exist.
  EXPECT_EQ(SubdCodeOf([&] {
              context_->AddLinkEdgeToReconstructedFace(EdgeOf(LoopOf(a_.faces[0])[0]), a_.faces[0]);
            }),
            0x2000du);
  KyrListPtrOf<KyrVqFace> faces;
  context_->GetLinkEdgeToReconstructedFace(EdgeOf(LoopOf(a_.faces[0])[0]), faces);
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edge journal reports each new edge once, from the cells of its first report; an empty list
// reports nothing; the journal moves into the target once.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, EdgeJournal_EachNewEdgeOnce) {
  KyrJournalWithNoDuplicata* journal = context_->CreateEdgeJournal();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateEdgeJournal(); }), 0x2000du);
  std::vector<KyrSubdBoundingEdge*> loop = LoopOf(a_.faces[0]);
  KyrCell* e0 = CellOf(EdgeOf(loop[0]));
  KyrCell* e1 = CellOf(EdgeOf(loop[1]));
  KyrCell* e2 = CellOf(EdgeOf(loop[2]));
  KyrListPtrKyrCell empty;
  journal->Report(&empty, e2);
  journal->Report(nullptr, e2);
  EXPECT_EQ(journal->GetJournalList(), nullptr) << "nothing reported yet";
  KyrListPtrKyrCell first;
  first.Append(e0);
  KyrListPtrKyrCell second;
  second.Append(e1);
  journal->Report(&first, e2);
  journal->Report(&second, e2);
  ASSERT_NE(journal->GetJournalList(), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  journal->GetJournalList()->CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  KyrListPtrKyrIOrxObject olds;
  items[0]->GetOldObjects(olds);
  ASSERT_EQ(olds.Size(), 1);
  EXPECT_EQ(olds[1], e0) << "made from the cells of the first report";

  KyrOrxJournalList target(configuration_);
  context_->InsertEdgeJournalInJournal(&target);
  EXPECT_EQ(context_->GetEdgeJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> moved;
  target.CollectItems(moved);
  EXPECT_EQ(moved.size(), 1u);

  // A journal that never received a report leaves the target as it was.
  context_->CreateEdgeJournal();
  context_->InsertEdgeJournalInJournal(&target);
  EXPECT_EQ(context_->GetEdgeJournal(), nullptr);
  moved.clear();
  target.CollectItems(moved);
  EXPECT_EQ(moved.size(), 1u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The valid vertices of the new borders: the vertices of the keys of the old-run tables, a face
// giving the vertices of its loops; without table every vertex counts (after a null report).
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, ValidVertices_OfTheOldRunCells) {
  std::vector<KyrSubdBoundingEdge*> loop = LoopOf(a_.faces[0]);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  EdgeOf(loop[0])->GetVerticesImpl(&start, &end);
  EXPECT_TRUE(context_->IsAVertexToConsiderForSubstitution(start));
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);

  KyrOrxHashTable vertices;
  context_->AddCellVertices(A(0), vertices);
  EXPECT_EQ(vertices.Size(), 4) << "the four corners of the bottom face";
  KyrOrxHashTable ofEdge;
  context_->AddCellVertices(CellOf(EdgeOf(loop[0])), ofEdge);
  EXPECT_EQ(Members(ofEdge), (std::set<void*>{start, end}));
  KyrOrxHashTable ofVertex;
  context_->AddCellVertices(CellOf(start), ofVertex);
  EXPECT_EQ(Members(ofVertex), (std::set<void*>{start}));
  EXPECT_EQ(SubdCodeOf([&] { context_->AddCellVertices(nullptr, vertices); }), 0x2000du);

  // The old journal A0 -> R0, A4 -> R4: the valid vertices are those of A0, A4, R0 and R4.
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.ReportUnspecModify(Objects({A(4)}), Objects({R(4)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  KyrOrxHashTable valid;
  context_->ClassifyVertices(valid);
  EXPECT_EQ(valid.Size(), 12) << "6 corners of A's two faces, 6 of R's";
  context_->SetValidVertices(&valid);
  EXPECT_TRUE(context_->IsAVertexToConsiderForSubstitution(start));
  KyrVqVertex* far = nullptr;
  KyrVqVertex* other = nullptr;
  EdgeOf(LoopOf(c_.faces[0])[0])->GetVerticesImpl(&far, &other);
  EXPECT_FALSE(context_->IsAVertexToConsiderForSubstitution(far));
  context_->SetValidVertices(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A run is the same as the edges found for it when both hold the same edges; the missing edges of
// every run are gathered when asked for.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, Runs_ComparedWithTheirFoundEdges) {
  std::vector<KyrSubdBoundingEdge*> loop = LoopOf(a_.faces[0]);
  KyrSubdArrayBoundingEdgeP run1;
  run1.Add(loop[0]);
  run1.Add(loop[1]);
  KyrSubdArrayBoundingEdgeP run2;
  run2.Add(loop[2]);
  KyrSubdArrayVqEdgeP same;
  same.Add(EdgeOf(loop[1]));
  same.Add(EdgeOf(loop[0]));
  KyrSubdArrayVqEdgeP other;
  other.Add(EdgeOf(loop[3]));
  KyrSubdArrayVqEdgeP longer;
  longer.Add(EdgeOf(loop[0]));
  longer.Add(EdgeOf(loop[1]));
  longer.Add(EdgeOf(loop[3]));
  EXPECT_TRUE(context_->AreTheySameEdgesInRun(run1, same, nullptr));
  EXPECT_FALSE(context_->AreTheySameEdgesInRun(run1, longer, nullptr)) << "one edge more";
  KyrSubdArrayVqEdgeP missing;
  EXPECT_FALSE(context_->AreTheySameEdgesInRun(run2, other, &missing));
  ASSERT_EQ(missing.GetCount(), 1);
  EXPECT_EQ(missing[0], EdgeOf(loop[2]));

  KyrSubdArrayArrayBndingEdgePP runs;
  runs.Add(&run2);
  runs.Add(&run1);
  KyrSubdArrayArrayVqEdgePP found;
  found.Add(&other);
  EXPECT_EQ(SubdCodeOf([&] { context_->AreTheySameEdgesInAllRuns(runs, found, nullptr); }),
            0x2000du)
      << "arrays of different lengths";
  KyrSubdArrayVqEdgeP nothing;
  found.Add(&same);
  EXPECT_FALSE(context_->AreTheySameEdgesInAllRuns(runs, found, nullptr));
  found.RemoveByIndex(0);
  found.InsertByIndex(0, &nothing);
  KyrSubdArrayVqEdgeP all;
  EXPECT_FALSE(context_->AreTheySameEdgesInAllRuns(runs, found, &all));
  EXPECT_EQ(all.GetCount(), 1) << "the edge of the first run only: the second run is the same";
  found.RemoveByIndex(0);
  KyrSubdArrayVqEdgeP third;
  third.Add(EdgeOf(loop[2]));
  found.InsertByIndex(0, &third);
  EXPECT_TRUE(context_->AreTheySameEdgesInAllRuns(runs, found, nullptr));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The filling edges remembered per pair of vertices: below the symmetric level per ordered pair
// (the reverse pair gives them reversed), from it on per unordered pair and per p-curve family.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, FillingEdges_RememberedPerPair) {
  std::vector<KyrSubdBoundingEdge*> loop = LoopOf(a_.faces[0]);
  KyrVqEdge* e0 = EdgeOf(loop[0]);
  KyrVqEdge* e1 = EdgeOf(loop[1]);
  KyrVqVertex* v0 = nullptr;
  KyrVqVertex* v1 = nullptr;
  e0->GetVerticesImpl(&v0, &v1);
  KyrVqVertex* v2 = nullptr;
  KyrVqVertex* v3 = nullptr;
  e1->GetVerticesImpl(&v2, &v3);
  KyrSubdArrayVqEdgeP chain;
  chain.Add(e0);
  chain.Add(e1);

  {
    KyrSoftwareConfiguration* older = new KyrSoftwareConfiguration(KyrOrxVersionLevel_BooleanFastRun_PropagSymetry - 1);
    KyrFillingEdgesManager manager(older);
    older->Release();
    EXPECT_FALSE(manager.IsSymmetric());
    EXPECT_EQ(SubdCodeOf([&] { manager.AddFillingEdges(v0, v3, nullptr, chain); }), 0x2000du)
        << "the ordered table is the context's to make";
    KyrSubdArrayVqEdgeP found;
    EXPECT_FALSE(manager.FindFillingEdges(v0, v3, nullptr, found));
    manager.SetFillingEdgesByVertex(new KyrOrxHashTableWithAssoc(4));
    manager.AddFillingEdges(v0, v3, nullptr, chain);
    EXPECT_TRUE(manager.FindFillingEdges(v0, v3, nullptr, found));
    EXPECT_EQ(Contents(found), (std::vector<KyrVqEdge*>{e0, e1}));
    KyrSubdArrayVqEdgeP reversed;
    EXPECT_TRUE(manager.FindFillingEdges(v3, v0, nullptr, reversed));
    EXPECT_EQ(Contents(reversed), (std::vector<KyrVqEdge*>{e1, e0}));
    KyrSubdArrayVqEdgeP none;
    EXPECT_FALSE(manager.FindFillingEdges(v0, v1, nullptr, none));
    EXPECT_EQ(SubdCodeOf([&] { manager.FindFillingEdges(v0, v3, nullptr, found); }), 0x2000du)
        << "the answer array must be empty";
    KyrSubdArrayVqEdgeP empty;
    EXPECT_EQ(SubdCodeOf([&] { manager.AddFillingEdges(v0, v1, nullptr, empty); }), 0x2000du);
  }
  {
    KyrFillingEdgesManager manager(configuration_);
    EXPECT_TRUE(manager.IsSymmetric());
    KyrPCurve* pcurve = KyrTestBrep::PLineOf(e0, a_.faces[0]);
    ASSERT_NE(pcurve, nullptr);
    KyrSubdArrayVqEdgeP one;
    one.Add(e0);
    KyrSubdArrayVqEdgeP found;
    EXPECT_FALSE(manager.FindFillingEdges(v0, v1, pcurve, found));
    manager.AddFillingEdges(v1, v0, pcurve, one);
    EXPECT_TRUE(manager.FindFillingEdges(v0, v1, pcurve, found));
    EXPECT_EQ(Contents(found), (std::vector<KyrVqEdge*>{e0}));
    KyrSubdArrayVqEdgeP otherFamily;
    EXPECT_FALSE(
        manager.FindFillingEdges(v0, v1, KyrTestBrep::PLineOf(e1, a_.faces[0]), otherFamily))
        << "no chain on another p-curve";
  }

  // The context makes the ordered table from its valid vertices below the symmetric level.
  EXPECT_EQ(context_->FindFillingEdgeCreationInformation(v0, v3, nullptr, chain), false);
  KyrFillingEdgesManager* manager = context_->GetOrCreateFillingEdgesManager();
  EXPECT_EQ(context_->GetOrCreateFillingEdgesManager(), manager);
  EXPECT_EQ(manager->GetFillingEdgesByVertex(), nullptr) << "symmetric level";
  context_->DeleteFillingEdgesManager();
  EXPECT_EQ(context_->GetFillingEdgesManager(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A gap along the p-curve of one border edge of the cube, through the manager: from end to end
// it is the edge itself; from its lower end to a point inside it, a new edge on the same curve,
// made once and found again on the next call; a gap without border edge to follow is the
// internal error.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, FillingEdges_TheWholeEdgeOrANewPartOfIt) {
  BorderEdge first;
  ASSERT_NO_FATAL_FAILURE(ReadTheFirstBorderEdge(first));
  auto& [edge, pcurve, ends, border] = first;
  auto& [start, end, startPoint, endPoint, a, b] = ends;
  KyrVqBody* body = aBrep_.Body();
  KyrFillingEdgesManager manager(configuration_);
  const double tolerance = factory_.GetResolution();

  KyrSubdArrayVqEdgeP whole;
  manager.FindOrCreateFillingEdges(start, end, pcurve, startPoint, endPoint, tolerance, whole,
                                   border, body, &factory_);
  EXPECT_EQ(Contents(whole), (std::vector<KyrVqEdge*>{edge}));

  // A vertex in the middle of the edge, on its curve.
  const bool increasing = a.GetParam() < b.GetParam();
  KyrVqVertex* low = increasing ? start : end;
  KyrPointOnEdgeCurve* lowPoint = increasing ? startPoint : endPoint;
  KyrPointOnEdgeCurve* middlePoint = factory_.CreatePointOnEdgeCurve(
      pcurve, KyrCrvParam((a.GetParam() + b.GetParam()) / 2), edge->GetCurve());
  ASSERT_NE(middlePoint, nullptr);
  KyrVqVertex* middle = VertexOn(middlePoint);

  KyrSubdArrayVqEdgeP part;
  manager.FindOrCreateFillingEdges(low, middle, pcurve, lowPoint, middlePoint, tolerance, part,
                                   border, body, &factory_);
  ASSERT_EQ(part.GetCount(), 1);
  KyrVqEdge* made = part[0];
  EXPECT_NE(made, edge);
  EXPECT_EQ(made->GetCurve(), edge->GetCurve());
  KyrVqVertex* madeStart = nullptr;
  KyrVqVertex* madeEnd = nullptr;
  made->GetVerticesImpl(&madeStart, &madeEnd);
  EXPECT_EQ(madeStart, low);
  EXPECT_EQ(madeEnd, middle);
  const int size = factory_.Size();
  KyrSubdArrayVqEdgeP again;
  manager.FindOrCreateFillingEdges(low, middle, pcurve, lowPoint, middlePoint, tolerance, again,
                                   border, body, &factory_);
  EXPECT_EQ(Contents(again), (std::vector<KyrVqEdge*>{made}));
  EXPECT_EQ(factory_.Size(), size) << "the remembered edge is not made again";

  KyrSubdArrayEdgeP none;
  KyrSubdArrayVqEdgeP unused;
  EXPECT_EQ(SubdCodeOf([&] {
              manager.FindOrCreateFillingEdges(start, end, pcurve, startPoint, endPoint, tolerance,
                                               unused, none, body, &factory_);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The orientation of an old result face in its shell of the old result: the navigator's; a
// reconstructed face takes that of its old result face on the same surface.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, OrientationInOldResult_FromTheNavigator) {
  EXPECT_EQ(context_->GetOrientationInOldResult(nullptr), 2);
  EXPECT_EQ(SubdCodeOf([&] { context_->GetOrientationInOldResult(r_.faces[0]); }), 0x2000du)
      << "no navigator over the old result";
  KyrOrxJournalList journal(configuration_);
  SetTheOldResultOfA0(journal);
  context_->CreateNavigatorInOldResult();
  EXPECT_EQ(context_->GetOrientationInOldResult(r_.faces[0]), 1);
  EXPECT_EQ(context_->GetOrientationInOldResult(a_.faces[1]), 2) << "not a face of the old result";
  // A face linked as rebuilt from R0 must lie on R0's surface (A0's plane is another object).
  context_->CreateLinkReconstructedFaceToOldResultFace(1);
  context_->AddLinkReconstructedFaceToOldResultFace(static_cast<KyrFace*>(A(0)),
                                                    static_cast<KyrFace*>(R(0)));
  EXPECT_EQ(SubdCodeOf([&] { context_->GetOrientationInOldResult(a_.faces[0]); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The old edges of a border stretch ordered from its first end to its second: an edge that joins
// the two ends and whose old result faces are of use is kept as it is; an edge entered by its
// only valid end, whose far end is not valid, is dropped, and the gap across it between the two
// ends of the stretch stays open.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, BorderStretch_OrderedFromEndToEnd) {
  KyrOrxJournalList journal(configuration_);
  SetTheOldResultOfA0(journal);
  BorderEdge first;
  ASSERT_NO_FATAL_FAILURE(ReadTheFirstBorderEdge(first, true));
  auto& [edge, pcurve, ends, border] = first;
  auto& [start, end, startPoint, endPoint, t1, t2] = ends;
  KyrVqBody* body = static_cast<KyrVqBody*>(aBrep_.BodyItf()->GetImpl());
  KyrSubdArrayEdgeP subdEdges;  // no border edge
  KyrSubdArrayVqEdgeP in;
  in.Add(edge);
  auto order = [&](KyrSubdArrayVqEdgeP& out) {
    context_->OrderEdgesAndFillGaps(&factory_, body, subdEdges, in, out, pcurve, t1, t2, start, end,
                                    startPoint, endPoint, true, true, start, end);
  };
  KyrSubdArrayVqEdgeP out;
  EXPECT_EQ(SubdCodeOf([&] { order(out); }), 0x2000du)
      << "the usefulness of the edge's faces reads the navigator over the old result";
  context_->CreateNavigatorInOldResult();
  KyrOrxHashTable valid;
  valid.Insert(start);
  valid.Insert(end);
  context_->SetValidVertices(&valid);
  KyrSubdArrayVqEdgeP kept;
  order(kept);
  ASSERT_EQ(kept.GetCount(), 1);
  EXPECT_EQ(kept[0], edge);

  valid.Remove(start);
  KyrSubdArrayVqEdgeP dropped;
  order(dropped);
  EXPECT_EQ(dropped.GetCount(), 0);
  valid.RemoveAll();
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdArrayVqEdgeP none;
              order(none);
            }),
            0x2000du)
      << "an edge with no valid end";
  context_->SetValidVertices(nullptr);
  KyrSubdArrayVqEdgeP empty;
  EXPECT_EQ(SubdCodeOf([&] {
              context_->OrderEdgesAndFillGaps(&factory_, body, subdEdges, empty, out, pcurve, t1,
                                              t2, start, end, startPoint, endPoint, true, true,
                                              start, end);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The trace dump of a loop: a header, one line per edge with its two vertices, a blank line. The
// edges of a loop still bounding a face keep their marks when the loop is cleared of orphans.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, Loops_DumpedAndClearedOfOrphans) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  std::ostringstream text;
  KyrOrxOutput output(text);
  context_->DumpLoop(loop, output);
  output.Flush();
  std::istringstream lines(text.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 6u) << text.str();
  EXPECT_EQ(all[0].rfind("Loop ", 0), 0u);
  EXPECT_EQ(all[0].substr(all[0].size() - 2), " :");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(all[i].rfind("Edge ", 0), 0u) << all[i];
    EXPECT_NE(all[i].find(" Start "), std::string::npos) << all[i];
    EXPECT_NE(all[i].find(" End "), std::string::npos) << all[i];
  }
  EXPECT_TRUE(all[5].empty());
  EXPECT_EQ(SubdCodeOf([&] { context_->DumpLoop(nullptr, output); }), 0x2000du);

  KyrVqEdge* edge = EdgeOf(LoopOf(a_.faces[0])[0]);
  edge->SetTouched(true);
  edge->SetReportDone(1);
  context_->ClearOrphanLoopEdges(loop);
  EXPECT_TRUE(edge->IsTouched()) << "the edge still bounds A0 and its neighbour";
  EXPECT_EQ(edge->GetReportDone(), 1);
  edge->SetTouched(false);
  EXPECT_EQ(SubdCodeOf([&] { context_->ClearOrphanLoopEdges(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The sharpness data of a found edge goes to a new edge on its curve that has none; a new edge
// on another curve gets nothing.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, Sharpness_TransferredAlongTheCurve) {
  KyrVqEdge* old = EdgeOf(LoopOf(a_.faces[0])[0]);
  std::vector<KyrPCurve*> plines;
  for (KyrVqFace* face : a_.faces)
    if (KyrPCurve* pline = KyrTestBrep::PLineOf(old, face)) plines.push_back(pline);
  ASSERT_EQ(plines.size(), 2u);
  old->CreateAndStoreSharpnessData(plines[0], plines[1], 1, 1, 1, 0.5);
  ASSERT_NE(old->HasSharpnessData(), nullptr);
  KyrVqBody* body = static_cast<KyrVqBody*>(aBrep_.BodyItf()->GetImpl());
  KyrVqEdge* made = body->CreateEdgeInContainer();
  ASSERT_NE(made, nullptr);
  made->SetCurve(old->GetCurve(), 1);
  KyrVqEdge* elsewhere = EdgeOf(LoopOf(a_.faces[1])[0]);
  KyrSubdArrayVqEdgeP found;
  found.Add(old);
  KyrSubdArrayVqEdgeP news;
  news.Add(made);
  news.Add(elsewhere);
  context_->TransferSharpnessData(found, news);
  KyrOrxSharpnessData* copied = made->HasSharpnessData();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, old->HasSharpnessData());
  EXPECT_EQ(copied->mainObject, made);
  EXPECT_EQ(copied->angle, 0.5);
  EXPECT_EQ(elsewhere->HasSharpnessData(), nullptr);
  news.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { context_->TransferSharpnessData(found, news); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The runs of a loop: the bottom face of the cube has one edge per p-line, so four runs of one
// edge each, from the first edge on, each with its extremities at its edge's two vertices.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, LoopRuns_OnePerPCurve) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  KyrFastRunLoopRuns runs;
  runs.Retrieve(*context_, loop, factory_.GetResolution());
  auto& [edges, pcurves, orientations, starts, ends, startVertices, endVertices, startEdges,
         endEdges, startPoints, endPoints] = runs;
  std::vector<KyrSubdBoundingEdge*> chain = LoopOf(a_.faces[0]);
  ASSERT_EQ(edges.GetCount(), 4);
  EXPECT_EQ(pcurves.GetCount(), 4);
  EXPECT_EQ(orientations.GetCount(), 4);
  EXPECT_EQ(endPoints.GetCount(), 4);
  std::set<KyrPCurve*> distinct;
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(edges[k]->GetCount(), 1) << k;
    EXPECT_EQ((*edges[k])[0], chain[static_cast<size_t>(k)]) << "runs from the first edge on";
    distinct.insert(pcurves[k]);
    KyrVqEdge* edge = EdgeOf(chain[static_cast<size_t>(k)]);
    EXPECT_EQ(startEdges[k], edge);
    EXPECT_EQ(endEdges[k], edge);
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    edge->GetVerticesImpl(&first, &last);
    EXPECT_EQ(std::set<KyrVqVertex*>({startVertices[k], endVertices[k]}),
              std::set<KyrVqVertex*>({first, last}));
    EXPECT_LT(starts[k], ends[k]) << "the lowest extremity first";
  }
  EXPECT_EQ(distinct.size(), 4u);
  for (int k = 0; k < edges.GetCount(); ++k) delete edges[k];
  EXPECT_EQ(SubdCodeOf([&] {
              context_->RetrieveLoopRuns(nullptr, edges, pcurves, orientations, starts, ends,
                                         startVertices, endVertices, startEdges, endEdges,
                                         startPoints, endPoints, 0.001);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edges that lie on a stretch of a p-curve, and whether they cover it: an edge along the
// stretch is taken with its ends as extremities; an edge on another curve, or with no valid end,
// is not; no edge covers nothing.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, ParameterRange_EdgesOnAStretch) {
  KyrVqEdge* along = EdgeOf(LoopOf(a_.faces[0])[0]);
  KyrVqEdge* across = EdgeOf(LoopOf(a_.faces[0])[1]);
  KyrPCurve* pcurve = KyrTestBrep::PLineOf(along, a_.faces[0]);
  EdgeEnds ends;
  ASSERT_TRUE(ReadEnds(along, pcurve, true, ends));
  auto& [start, end, p1, p2, t1, t2] = ends;
  const double tolerance = factory_.GetResolution();
  KyrOrxHashTable candidates;
  candidates.Insert(along);
  candidates.Insert(across);
  auto collect = [&](KyrOrxHashTable* valid, KyrVqVertex*& low, KyrVqVertex*& high) {
    KyrSubdArrayVqEdgeP out;
    KyrCrvParam lowParam;
    KyrCrvParam highParam;
    KyrPointOnEdgeCurve* lowPoint = nullptr;
    KyrPointOnEdgeCurve* highPoint = nullptr;
    KyrSubdBooleanOperators::CollectEdgesInParameterRange(tolerance, candidates, pcurve, t1, t2, p1,
                                                          p2, out, valid, low, lowParam, lowPoint,
                                                          high, highParam, highPoint);
    std::vector<KyrVqEdge*> taken;
    for (int i = 0; i < out.GetCount(); ++i) taken.push_back(out[i]);
    return taken;
  };
  KyrVqVertex* low = nullptr;
  KyrVqVertex* high = nullptr;
  EXPECT_EQ(collect(nullptr, low, high), (std::vector<KyrVqEdge*>{along}));
  EXPECT_EQ(std::set<KyrVqVertex*>({low, high}), std::set<KyrVqVertex*>({start, end}));
  KyrOrxHashTable none;
  KyrVqVertex* untouched = nullptr;
  KyrVqVertex* alsoUntouched = nullptr;
  EXPECT_TRUE(collect(&none, untouched, alsoUntouched).empty()) << "no valid end";
  EXPECT_EQ(untouched, nullptr);

  KyrSubdArrayVqEdgeP covering;
  covering.Add(along);
  EXPECT_TRUE(KyrSubdBooleanOperators::EdgesCoverParameterRange(tolerance, pcurve, t1, t2, p1, p2,
                                                                covering));
  KyrSubdArrayVqEdgeP nothing;
  EXPECT_FALSE(KyrSubdBooleanOperators::EdgesCoverParameterRange(tolerance, pcurve, t1, t2, p1, p2,
                                                                 nothing));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A gap that starts at a vertex whose point lies on another edge curve than the border edge's
// (a second edge curve of the same p-line): a zero-length connector on that other curve joins
// the given vertex to a new vertex whose macro point holds both points, and the partial edge on
// the border's curve starts there; the pair is then found again with both edges, in the reverse
// order when asked from its other end.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, FillingEdges_AConnectorFromAPointOnAnotherCurve) {
  BorderEdge first;
  ASSERT_NO_FATAL_FAILURE(ReadTheFirstBorderEdge(first));
  auto& [edge, pcurve, ends, border] = first;
  auto& [start, end, startPoint, endPoint, a, b] = ends;
  const bool increasing = a.GetParam() < b.GetParam();
  KyrVqVertex* high = increasing ? end : start;
  KyrPointOnEdgeCurve* highPoint = increasing ? endPoint : startPoint;
  KyrVqBody* body = aBrep_.Body();

  // The given vertex in the middle of the edge, its point on a second edge curve of the p-line.
  KyrEdgeCurve* other = factory_.CreateEdgeCurve(pcurve);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, edge->GetCurve());
  KyrPointOnEdgeCurve* otherPoint = factory_.CreatePointOnEdgeCurve(
      pcurve, KyrCrvParam((a.GetParam() + b.GetParam()) / 2), other);
  ASSERT_NE(otherPoint, nullptr);
  KyrVqVertex* given = VertexOn(otherPoint);

  KyrFillingEdgesManager manager(configuration_);
  const double tolerance = factory_.GetResolution();
  KyrSubdArrayVqEdgeP out;
  manager.FindOrCreateFillingEdges(given, high, pcurve, otherPoint, highPoint, tolerance, out,
                                   border, body, &factory_);
  ASSERT_EQ(out.GetCount(), 2);
  KyrVqEdge* connector = out[0];
  KyrVqEdge* partial = out[1];
  EXPECT_EQ(connector->GetCurve(), other);
  EXPECT_EQ(partial->GetCurve(), edge->GetCurve());
  KyrVqVertex* c0 = nullptr;
  KyrVqVertex* c1 = nullptr;
  connector->GetVerticesImpl(&c0, &c1);
  KyrVqVertex* p0 = nullptr;
  KyrVqVertex* p1 = nullptr;
  partial->GetVerticesImpl(&p0, &p1);
  EXPECT_EQ(c0, given);
  ASSERT_NE(c1, nullptr);
  EXPECT_NE(c1, given);
  EXPECT_EQ(p0, c1) << "the partial edge starts at the connector's new vertex";
  EXPECT_EQ(p1, high);
  // The connector has no length: both its ends stand on the given point.
  KyrPointOnEdgeCurve* s = nullptr;
  KyrPointOnEdgeCurve* e = nullptr;
  connector->GetVerticesPointsOnEdgeCurve(&s, &e);
  EXPECT_EQ(s, otherPoint);
  EXPECT_EQ(e, otherPoint);
  // The new vertex's macro point holds the given point and one on the border's curve.
  auto* joined = dynamic_cast<KyrMacroPoint*>(c1->GetPoint());
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(joined->GetNumberOfPoints(), 2);
  EXPECT_EQ(joined->GetPoint(1), otherPoint);
  auto* onBorder = dynamic_cast<KyrPointOnEdgeCurve*>(joined->GetPoint(2));
  ASSERT_NE(onBorder, nullptr);
  KyrPointOnEdgeCurve* ps = nullptr;
  KyrPointOnEdgeCurve* pe = nullptr;
  partial->GetVerticesPointsOnEdgeCurve(&ps, &pe);
  EXPECT_EQ(ps, onBorder);
  EXPECT_EQ(pe, highPoint);

  const int size = factory_.Size();
  KyrSubdArrayVqEdgeP again;
  manager.FindOrCreateFillingEdges(given, high, pcurve, otherPoint, highPoint, tolerance, again,
                                   border, body, &factory_);
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again[0], connector);
  EXPECT_EQ(again[1], partial);
  // Asked the other way round, the same edges in the reverse order.
  KyrSubdArrayVqEdgeP back;
  manager.FindOrCreateFillingEdges(high, given, pcurve, highPoint, otherPoint, tolerance, back,
                                   border, body, &factory_);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back[0], partial);
  EXPECT_EQ(back[1], connector);
  EXPECT_EQ(factory_.Size(), size);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A stretch along the first border edge O of A's bottom face, from its low end V1 (parameter
// t1) to its high end V2 (t2), given as pieces of O's curve with inner vertices: the pieces in
// any order come out from V1 to V2 with the gaps between them filled along O; with the start
// flag cleared the gap at V1 stays open unless V3 is V1; a piece wholly before V1 is never
// chosen, the internal error.
TEST_F(KyrSubdContextForFastRunExtSubstitutionTest, BorderStretch_PiecesOrderedAndGapsFilled) {
  KyrOrxJournalList journal(configuration_);
  SetTheOldResultOfA0(journal);
  context_->CreateNavigatorInOldResult();
  BorderEdge o;
  ASSERT_NO_FATAL_FAILURE(ReadTheFirstBorderEdge(o, true));
  auto& [edge, pcurve, ends, subdEdges] = o;
  auto& [v1, v2, p1, p2, t1, t2] = ends;
  KyrVqBody* body = static_cast<KyrVqBody*>(aBrep_.BodyItf()->GetImpl());
  KyrOrxHashTable valid;
  valid.Insert(v1);
  valid.Insert(v2);
  context_->SetValidVertices(&valid);

  // A vertex of O's curve at the parameter `t` of the p-curve, valid.
  struct At {
    KyrVqVertex* vertex;
    KyrPointOnEdgeCurve* point;
  };
  auto at = [&](double t) {
    KyrPointOnEdgeCurve* point =
        factory_.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(t), edge->GetCurve());
    KyrVqVertex* vertex = VertexOn(point);
    valid.Insert(vertex);
    return At{vertex, point};
  };
  // A piece of O's curve from `from` to `to`.
  auto piece = [&](const At& from, const At& to) {
    KyrVqEdge* made = body->CreateEdgeInContainer();
    made->SetCurve(edge->GetCurve(), 1);
    made->SetStartVertex(from.vertex, 1);
    made->SetEndVertex(to.vertex, 1);
    made->SetVerticesPointsOnEdgeCurve(from.point, to.point);
    return made;
  };
  const double a = t1.GetParam(), b = t2.GetParam(), step = (b - a) / 5;
  const At low{v1, p1}, high{v2, p2};
  const At m1 = at(a + step), m2 = at(a + 2 * step), m3 = at(a + 3 * step);
  KyrVqEdge* first = piece(low, m1);
  KyrVqEdge* second = piece(m2, m3);
  KyrVqEdge* last = piece(m3, high);
  auto endsOf = [](KyrVqEdge* e) {
    KyrVqVertex* s = nullptr;
    KyrVqVertex* f = nullptr;
    e->GetVerticesImpl(&s, &f);
    return std::make_pair(s, f);
  };

  KyrSubdArrayVqEdgeP in;
  for (KyrVqEdge* e : {last, first, second}) in.Add(e);
  KyrSubdArrayVqEdgeP out;
  context_->OrderEdgesAndFillGaps(&factory_, body, subdEdges, in, out, pcurve, t1, t2, v1, v2, p1,
                                  p2, true, true, v1, v2);
  ASSERT_EQ(out.GetCount(), 4);
  EXPECT_EQ(out[0], first);
  EXPECT_EQ(endsOf(out[1]), std::make_pair(m1.vertex, m2.vertex)) << "the gap filled along O";
  EXPECT_EQ(out[1]->GetCurve(), edge->GetCurve());
  EXPECT_EQ(out[2], second);
  EXPECT_EQ(out[3], last);

  // The gap at V1: open with the start flag cleared, unless V3 is V1.
  KyrSubdArrayVqEdgeP late;
  late.Add(second);
  late.Add(last);
  for (bool v3IsV1 : {false, true}) {
    SCOPED_TRACE(v3IsV1);
    KyrSubdArrayVqEdgeP result;
    context_->OrderEdgesAndFillGaps(&factory_, body, subdEdges, late, result, pcurve, t1, t2, v1,
                                    v2, p1, p2, false, true, v3IsV1 ? v1 : m3.vertex, v2);
    ASSERT_EQ(result.GetCount(), v3IsV1 ? 3 : 2);
    if (v3IsV1) {
      EXPECT_EQ(endsOf(result[0]), std::make_pair(v1, m2.vertex));
    }
    EXPECT_EQ(result[result.GetCount() - 2], second);
    EXPECT_EQ(result[result.GetCount() - 1], last);
  }

  // A piece lying before V1 on the p-curve.
  const At before1 = at(a - 2 * step), before2 = at(a - step);
  KyrSubdArrayVqEdgeP behind;
  behind.Add(piece(before1, before2));
  KyrSubdArrayVqEdgeP none;
  EXPECT_EQ(SubdCodeOf([&] {
              context_->OrderEdgesAndFillGaps(&factory_, body, subdEdges, behind, none, pcurve, t1,
                                              t2, v1, v2, p1, p2, true, true, v1, v2);
            }),
            0x2000du);
  context_->SetValidVertices(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
