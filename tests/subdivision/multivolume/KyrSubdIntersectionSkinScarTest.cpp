// The scar of an intersection skin: building it from the cut edges of a face, its edges to
// simplify, its take-over and copy, and the collections of edges read by the later stages.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModelDump.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The tests work on a closed cube built anew for each of them, with skins made on the stack. A
// skin holds its edges and faces by pointer, while edges and faces point back at the skin and
// edges count the scars they are in. A test that sets up such links therefore takes them down
// before its skin goes out of scope.
class KyrSubdIntersectionSkinScarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing the record before the cube is made lets the check in TearDown speak of this test
    // alone, the building of its cube included.
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  // A test that ran into an owed member fails here even when its own expectations held.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  /// The engine edge curves of the outer loop of `face`, in loop order.
  static std::vector<KyrSubdEdgeCurve*> EdgesOf(KyrVqFace* face) {
    // The walk is circular: after the last edge the loop hands back the first one, so the test for
    // `first` comes after the push and the advance. A null next edge ends it too. Loop 0 alone is
    // read, which gives four edges for a cube face.
    std::vector<KyrSubdEdgeCurve*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      edges.push_back(e->CastToEdgeCurve());
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    return edges;
  }
  /// The edge curve of another face than `face` on the model edge of `edge`.
  KyrSubdEdgeCurve* Across(KyrSubdEdgeCurve* edge) {
    // Each face has its own edge curve on a model edge that it shares, so two curves with the same
    // GetVqEdge are the two sides of that edge. In the closed cube a model edge has two such
    // curves, which makes the first match the right one. An edge of another solid finds none and
    // gives null.
    for (KyrVqFace* face : cube_.faces)
      for (KyrSubdEdgeCurve* other : EdgesOf(face))
        if (other != edge && other->GetVqEdge() == edge->GetVqEdge()) return other;
    return nullptr;
  }
  /// The first edge of the first face, linked as twin to the edge across it (in `twin`).
  KyrSubdEdgeCurve* TwinnedEdge(KyrSubdEdgeCurve*& twin) {
    KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
    twin = Across(edge);
    // Both edges receive twin data before they are linked. BecomeTwin alone links nothing: tests
    // that need a scar edge without a twin stop after that call.
    edge->BecomeTwin(1);
    twin->BecomeTwin(1);
    edge->LinkTwin(twin);
    return edge;
  }
  /// Gives the skin all faces of `faces` with orientation 1.
  static void AddFaces(KyrSubdIntersectionSkin& skin, const std::vector<KyrVqFace*>& faces) {
    for (KyrVqFace* face : faces) skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  }
  /// Takes the skin off its scar and its faces off the skin.
  static void Release(KyrSubdIntersectionSkin& skin) {
    // This empties the scar, lowers the scar count of its edges and clears their shared skin. The
    // loop then clears the pointer back from the faces the skin still lists; they belong to the
    // fixture's cube and would otherwise go on pointing at a skin that has left the stack.
    skin.DeleteFromArrays();
    for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
      skin.GetSharedFaces()[i]->SetShared(nullptr);
  }

  // The order of the members matters: `brep_` is constructed from `factory_`, so the factory must
  // be declared before it. Destruction runs in reverse, which lets the factory outlive the brep
  // built with it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrSubdIntersectionSkinScarTest, BuildScarFromFace_TheCutEdgesJoinTheScar) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  ASSERT_EQ(edges.size(), 4u);
  // Edges 0 and 2 are the ones named as cut further down, and a cut edge must have twin data
  // before it can join a scar. Edges 1 and 3 go without.
  edges[0]->BecomeTwin(1);
  edges[2]->BecomeTwin(1);
  KyrSubdIntersectionSkin skin;
  KyrSubdArrayVqEdgeP none;
  // With an empty list of cut edges the face contributes nothing to the scar, although two of its
  // edges already have twin data. Being listed as cut is what counts.
  skin.BuildScarFromFace(cube_.faces[0]->GetSubdFace(), &none);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);

  KyrSubdArrayVqEdgeP cut;
  // The list names edge 2 before edge 0, yet the scar comes out as 0, 2. Its order follows the
  // loop of the face and not the list of cut edges.
  cut.Add(edges[2]->GetVqEdge());
  cut.Add(edges[0]->GetVqEdge());
  skin.BuildScarFromFace(cube_.faces[0]->GetSubdFace(), &cut);
  ASSERT_EQ(skin.GetScar().GetCount(), 2);
  EXPECT_EQ(skin.GetScar()[0], edges[0]);
  EXPECT_EQ(skin.GetScar()[1], edges[2]);
  for (int i : {0, 2}) {
    EXPECT_EQ(edges[i]->GetScarCount(), 1);
    EXPECT_EQ(edges[i]->GetShared(), &skin);
  }
  EXPECT_EQ(edges[1]->GetScarCount(), 0);

  // The edges must be left as they were before the build: count back from 1 to 0 and no shared
  // skin.
  skin.DeleteFromArrays();
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  for (int i : {0, 2}) {
    EXPECT_EQ(edges[i]->GetScarCount(), 0);
    EXPECT_EQ(edges[i]->GetShared(), nullptr);
  }
}

TEST_F(KyrSubdIntersectionSkinScarTest, BuildScarFromFace_ACutEdgeWithoutTwinDataIsRefused) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdIntersectionSkin skin;
  KyrSubdArrayVqEdgeP cut;
  // Edge 1 is listed as cut but never received BecomeTwin. The scar is still empty after the
  // error, so the edge is refused before it enters the array.
  cut.Add(edges[1]->GetVqEdge());
  EXPECT_EQ(SubdCodeOf([&] { skin.BuildScarFromFace(cube_.faces[0]->GetSubdFace(), &cut); }),
            0x2000du);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
}

TEST_F(KyrSubdIntersectionSkinScarTest,
       BuildScarFromFace_AnEdgeReplacesTheEdgesToSimplifyOfItsModelEdge) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdEdgeCurve* across = Across(edges[1]);
  ASSERT_NE(across, nullptr);
  KyrSubdIntersectionSkin skin;
  // Three entries on two model edges: the neighbour of edge 1 twice and the neighbour of edge 3
  // once. The build puts the face's own edge in place of the entries on the same model edge, so 3
  // entries become 2. Edges 0 and 2 had no entry and get none.
  skin.AddEdgeCurveToSimplify(across, -1);
  skin.AddEdgeCurveToSimplify(across, -1);
  skin.AddEdgeCurveToSimplify(Across(edges[3]), -1);
  KyrSubdArrayVqEdgeP none;
  skin.BuildScarFromFace(cube_.faces[0]->GetSubdFace(), &none);
  KyrSubdArrayEdgeCurveP& listed = *skin.GetAddEdgToSimplify();
  ASSERT_EQ(listed.GetCount(), 2);
  // Equal first and last positions mean the edge is listed once. They would also be equal, both
  // -1, for an edge that is missing, hence the check on the next line.
  EXPECT_EQ(listed.Find(edges[1]), listed.FindLast(edges[1]));
  EXPECT_GE(listed.Find(edges[1]), 0);
  EXPECT_GE(listed.Find(edges[3]), 0);
  EXPECT_EQ(listed.Find(across), -1);
}

TEST_F(KyrSubdIntersectionSkinScarTest, SetScarEdgeCurve_AddsOnceAndRemoves) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  edge->BecomeTwin(1);
  KyrSubdIntersectionSkin skin;
  skin.SetScarEdgeCurve(edge, 1);
  // The repeated call finds the edge in the scar and changes neither the array nor the edge's
  // count, which stays at 1.
  skin.SetScarEdgeCurve(edge, 1);
  ASSERT_EQ(skin.GetScar().GetCount(), 1);
  EXPECT_EQ(edge->GetScarCount(), 1);
  EXPECT_EQ(edge->GetShared(), &skin);
  // Removal leaves the edge's own scar count to the caller.
  skin.SetScarEdgeCurve(edge, -1);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(edge->GetScarCount(), 1);
  // The removal took the edge out of the array and nothing more, so the count and the pointer to
  // the skin are given back by hand here.
  edge->TakeOffScarIS(&skin);
  edge->SetShared(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { skin.SetScarEdgeCurve(nullptr, 1); }), 0x2000du);
}

// The search of the scar is left out only for an edge that counts no scar: an edge in another
// skin's scar, or one whose count the caller kept after a removal, is still looked for.
TEST_F(KyrSubdIntersectionSkinScarTest, SetScarEdgeCurve_AnEdgeCountingAScarIsLookedFor) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  edge->BecomeTwin(1);
  KyrSubdIntersectionSkin first;
  KyrSubdIntersectionSkin second;
  first.SetScarEdgeCurve(edge, 1);
  // In the first skin's scar: the second skin takes it once and the edge counts both.
  second.SetScarEdgeCurve(edge, 1);
  second.SetScarEdgeCurve(edge, 1);
  EXPECT_EQ(first.GetScar().GetCount(), 1);
  ASSERT_EQ(second.GetScar().GetCount(), 1);
  EXPECT_EQ(edge->GetScarCount(), 2);
  // Out of the second skin's array with its count kept: it comes back once.
  second.SetScarEdgeCurve(edge, -1);
  // The count drops from 2 to 1 for the second skin. The next line empties the first skin's array
  // but keeps its count, which leaves an edge that counts one scar and stands in neither array.
  edge->TakeOffScarIS(&second);
  first.SetScarEdgeCurve(edge, -1);
  EXPECT_EQ(edge->GetScarCount(), 1);
  // The count is 1, so the scar is searched; the edge is not found and goes in, raising the count
  // to 2. The repeated call finds it and adds nothing.
  first.SetScarEdgeCurve(edge, 1);
  first.SetScarEdgeCurve(edge, 1);
  EXPECT_EQ(first.GetScar().GetCount(), 1);
  EXPECT_EQ(edge->GetScarCount(), 2);
  EXPECT_EQ(second.GetScar().GetCount(), 0);
  // This gives back one count, 2 to 1. The one left over is the count kept by the earlier removal,
  // and the last line of the test takes it off.
  first.TakeOffScars();
  EXPECT_EQ(edge->GetScarCount(), 1);
  edge->TakeOffScarIS(&first);
}

TEST_F(KyrSubdIntersectionSkinScarTest, AbsorbScar_ATwinlessScarEdgeMovesWithItsCount) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  edge->BecomeTwin(1);
  KyrSubdIntersectionSkin absorbing;
  KyrSubdIntersectionSkin absorbed;
  absorbed.SetScarEdgeCurve(edge, 1);
  // The edge has twin data but no linked twin, so the edge itself changes hands. One skin's hold
  // replaces the other's: the count stays at 1 and the shared skin becomes the absorbing one.
  absorbing.AbsorbScar(&absorbed);
  EXPECT_EQ(absorbed.GetScar().GetCount(), 0);
  ASSERT_EQ(absorbing.GetScar().GetCount(), 1);
  EXPECT_EQ(absorbing.GetScar()[0], edge);
  EXPECT_EQ(edge->GetScarCount(), 1);
  EXPECT_EQ(edge->GetShared(), &absorbing);
  absorbing.DeleteFromArrays();
  EXPECT_EQ(edge->GetScarCount(), 0);
}

TEST_F(KyrSubdIntersectionSkinScarTest, AbsorbScar_ATwinnedScarEdgeLeavesItsTwinToSimplify) {
  KyrSubdEdgeCurve* twin = nullptr;
  KyrSubdEdgeCurve* edge = TwinnedEdge(twin);
  KyrSubdIntersectionSkin absorbing;
  KyrSubdIntersectionSkin absorbed;
  absorbed.SetScarEdgeCurve(edge, 1);
  // With a linked twin the edge does not move into the absorbing scar. It drops out of the
  // absorbed one, losing its count and its shared skin, and the twin is listed to simplify in its
  // place.
  absorbing.AbsorbScar(&absorbed);
  EXPECT_EQ(absorbed.GetScar().GetCount(), 0);
  EXPECT_EQ(absorbing.GetScar().GetCount(), 0);
  ASSERT_NE(absorbing.GetAddEdgToSimplify(), nullptr);
  ASSERT_EQ(absorbing.GetAddEdgToSimplify()->GetCount(), 1);
  EXPECT_EQ((*absorbing.GetAddEdgToSimplify())[0], twin);
  EXPECT_EQ(edge->GetScarCount(), 0);
  EXPECT_EQ(edge->GetShared(), nullptr);
}

TEST_F(KyrSubdIntersectionSkinScarTest, AbsorbScar_ATwinnedScarEdgeWhoseTwinIsListedStays) {
  KyrSubdEdgeCurve* twin = nullptr;
  KyrSubdEdgeCurve* edge = TwinnedEdge(twin);
  KyrSubdIntersectionSkin absorbing;
  KyrSubdIntersectionSkin absorbed;
  // Listing the twin beforehand is what changes the outcome against the test above: AbsorbScar
  // then passes over the edge, and the list does not grow.
  absorbing.AddEdgeCurveToSimplify(twin, 1);
  absorbed.SetScarEdgeCurve(edge, 1);
  absorbing.AbsorbScar(&absorbed);
  ASSERT_EQ(absorbed.GetScar().GetCount(), 1);
  EXPECT_EQ(absorbed.GetScar()[0], edge);
  EXPECT_EQ(edge->GetScarCount(), 1);
  EXPECT_EQ(absorbing.GetAddEdgToSimplify()->GetCount(), 1);
  // The edge stayed with the absorbed skin, so that is the skin whose scar has to be released.
  absorbed.DeleteFromArrays();
}

TEST_F(KyrSubdIntersectionSkinScarTest, AbsorbScar_AScarEdgeWithoutTwinDataIsAMissingLink) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  KyrSubdIntersectionSkin absorbing;
  KyrSubdIntersectionSkin absorbed;
  // The edge goes straight into the array, without twin data, count or shared skin, so that
  // AbsorbScar meets a scar edge with nothing to tell it about a twin.
  absorbed.GetScar().Add(edge);
  EXPECT_EQ(SubdCodeOf([&] { absorbing.AbsorbScar(&absorbed); }), 0x2000cu);
  // The edge was never counted as a scar edge, so the array alone is emptied. DeleteFromArrays
  // would also work on the edge's count.
  absorbed.GetScar().RemoveAllFrom(0);
}

TEST_F(KyrSubdIntersectionSkinScarTest, CopyScarTo_BothSkinsHoldTheScarAsTwins) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  KyrSubdEdgeCurve* simplified = EdgesOf(cube_.faces[0])[1];
  KyrSubdIntersectionSkin source;
  KyrSubdIntersectionSkin target;
  // The scar is built by hand from an array entry and a count, leaving both edges without twin
  // data. The twin data found on them afterwards therefore comes from the copy.
  source.GetScar().Add(edge);
  edge->PutInScarIS(&source);
  source.AddEdgeCurveToSimplify(simplified, 1);
  // Unlike AbsorbScar, the copy leaves the source's scar in place: the edge counts 2, one for the
  // source and one for the target. The two DeleteFromArrays calls at the end take off one each.
  source.CopyScarTo(&target);
  ASSERT_EQ(target.GetScar().GetCount(), 1);
  EXPECT_EQ(target.GetScar()[0], edge);
  EXPECT_EQ(edge->GetScarCount(), 2);
  EXPECT_NE(edge->GetTwinData(), nullptr);
  EXPECT_NE(simplified->GetTwinData(), nullptr);
  ASSERT_NE(target.GetAddEdgToSimplify(), nullptr);
  EXPECT_EQ(target.GetAddEdgToSimplify()->GetCount(), 1);
  source.DeleteFromArrays();
  target.DeleteFromArrays();
  EXPECT_EQ(edge->GetScarCount(), 0);
}

TEST_F(KyrSubdIntersectionSkinScarTest, BoundaryEdges_AreTheLoneEdgesThatAreNoScarEdge) {
  KyrSubdIntersectionSkin closed;
  // In the closed cube two faces of the skin meet at every model edge, so no edge is left alone
  // and the result is empty.
  AddFaces(closed, cube_.faces);
  KyrSubdArrayEdgeP none;
  closed.CollectBoundaryEdgeCurves(none);
  EXPECT_EQ(none.GetCount(), 0);
  Release(closed);

  KyrTestBrep open(factory_);
  KyrVqShell* shell = open.MakeOpenShell();
  KyrSubdIntersectionSkin skin;
  // Faces of a shell are numbered from 1 here, while the arrays in these tests start at 0.
  for (int i = 1; i <= shell->GetNbFaces(); ++i)
    skin.AddBoundingFace(shell->GetFaceImpl(i)->GetSubdFace(), KyrSubdBooleanTrue);
  KyrSubdArrayEdgeP boundary;
  skin.CollectBoundaryEdgeCurves(boundary);
  ASSERT_EQ(boundary.GetCount(), 4);
  // One of the four lone edges is now made a scar edge. It keeps its face on one side but drops
  // out of the result, so 4 becomes 3.
  KyrSubdEdgeCurve* scar = boundary[0]->CastToEdgeCurve();
  skin.SetScarEdgeCurve(scar, 1);
  KyrSubdArrayEdgeP rest;
  skin.CollectBoundaryEdgeCurves(rest);
  EXPECT_EQ(rest.GetCount(), 3);
  EXPECT_EQ(rest.Find(scar), -1);
  Release(skin);
}

TEST_F(KyrSubdIntersectionSkinScarTest, LoopEdges_OnePerModelEdgeOfSeveralFaces) {
  KyrSubdIntersectionSkin single;
  // One face meets each of its model edges once, so no edge lies between several faces of the skin
  // and nothing is collected. The empty array can thus be used again for the full cube.
  AddFaces(single, {cube_.faces[0]});
  KyrSubdArrayVqEdgeP skipped;
  KyrSubdArrayEdgeP edges;
  single.CollectLoopEdges(skipped, edges);
  EXPECT_EQ(edges.GetCount(), 0);
  Release(single);

  KyrSubdIntersectionSkin skin;
  AddFaces(skin, cube_.faces);
  // Six faces with four edges each give 24 edge curves on 12 model edges, and one curve per model
  // edge is kept.
  skin.CollectLoopEdges(skipped, edges);
  ASSERT_EQ(edges.GetCount(), 12);
  KyrSubdArrayVqEdgeP models;
  // FindOrAdd leaves out a model edge that is already there, so a count of 12 proves that the 12
  // collected edges lie on 12 different model edges.
  for (int i = 0; i < edges.GetCount(); ++i) models.FindOrAdd(edges[i]->GetVqEdge());
  EXPECT_EQ(models.GetCount(), 12);

  KyrSubdArrayEdgeP left;
  // The array of model edges now serves as the list to skip. With one of the 12 taken out, 11 are
  // skipped and a single edge is collected.
  models.RemoveByIndex(0);
  skin.CollectLoopEdges(models, left);
  EXPECT_EQ(left.GetCount(), 1);
  // This puts the removed model edge back, so the skip list covers the whole cube again. With
  // nothing left to collect the call raises an error and does not return an empty result.
  models.Add(edges[0]->GetVqEdge());
  KyrSubdArrayEdgeP nothing;
  EXPECT_EQ(SubdCodeOf([&] { skin.CollectLoopEdges(models, nothing); }), 0x2000du);
  Release(skin);
}

TEST_F(KyrSubdIntersectionSkinScarTest, ScarClasses_EachModelEdgeOnce) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdEdgeCurve* across = Across(edges[0]);
  KyrSubdIntersectionSkin skin;
  // The first two curves are the two sides of one model edge, so three scar edges give two
  // classes. These come in the order in which their model edges first appear in the scar.
  for (KyrSubdEdgeCurve* e : {edges[0], across, edges[1]}) skin.SetScarEdgeCurve(e, 1);
  KyrSubdArrayVqEdgeP classes;
  skin.CollectScarClasses(classes);
  ASSERT_EQ(classes.GetCount(), 2);
  EXPECT_EQ(classes[0], edges[0]->GetVqEdge());
  EXPECT_EQ(classes[1], edges[1]->GetVqEdge());
  skin.DeleteFromArrays();
}

TEST_F(KyrSubdIntersectionSkinScarTest, MapEdgesToSkin_EveryLoopEdgeAndModelEdgeNameTheSkin) {
  KyrSubdIntersectionSkin skin;
  AddFaces(skin, {cube_.faces[0], cube_.faces[1]});
  HashTableAssocList edges;
  HashTableAssocList classes;
  skin.MapEdgesToSkin(edges, classes);
  // Two faces with four edge curves each make 8 entries. Curves are told apart even when they lie
  // on the same model edge.
  EXPECT_EQ(edges.Size(), 8);
  for (KyrVqFace* face : {cube_.faces[0], cube_.faces[1]}) {
    for (KyrSubdEdgeCurve* edge : EdgesOf(face)) {
      // The table is keyed by the KyrSubdOccurence part of the edge, so the lookup goes through
      // the same base pointer.
      ASSERT_EQ(edges.GetNbAssoc(static_cast<KyrSubdOccurence*>(edge)), 1);
      EXPECT_EQ((*edges.LocateAssoc(static_cast<KyrSubdOccurence*>(edge)))[1], &skin);
      EXPECT_EQ(classes.IsInside(edge->GetVqEdge()), 1);
    }
  }
  // The expected size is worked out instead of written down: two opposite faces have 8 different
  // model edges, two neighbours 7 because they share one. The test does not depend on which faces
  // the cube lists first.
  std::set<KyrVqEdge*> models;
  for (KyrVqFace* face : {cube_.faces[0], cube_.faces[1]})
    for (KyrSubdEdgeCurve* edge : EdgesOf(face)) models.insert(edge->GetVqEdge());
  EXPECT_EQ(classes.Size(), static_cast<int>(models.size()));
  Release(skin);
}

TEST_F(KyrSubdIntersectionSkinScarTest, ReportDeletedBoundaryEdges_OneDeletionPerFreeEdge) {
  KyrTestBrep open(factory_);
  KyrVqShell* shell = open.MakeOpenShell();
  KyrSubdIntersectionSkin skin;
  for (int i = 1; i <= shell->GetNbFaces(); ++i)
    skin.AddBoundingFace(shell->GetFaceImpl(i)->GetSubdFace(), KyrSubdBooleanTrue);
  skin.ReportDeletedBoundaryEdges();  // no session, no journal: nothing

  KyrOrxJournalList journal;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_Journal = &journal;
    // A journal alone is not enough. Under mode 0 nothing is written, and under mode 1 the four
    // lone edges of the open shell give one entry each.
    parameters->_JournalMode = 0;
    skin.ReportDeletedBoundaryEdges();
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    parameters->_JournalMode = 1;
    skin.ReportDeletedBoundaryEdges();
    // The journal is a local of this test, so it is taken off the parameters before the session
    // ends.
    parameters->_Journal = nullptr;
  });
  ASSERT_EQ(journal.GetNumberOfChildren(), 4);
  for (KyrOrxJournal* item = journal.Next(); item; item = journal.Next(item))
    EXPECT_EQ(item->GetType(), 26);
  Release(skin);
}

TEST_F(KyrSubdIntersectionSkinScarTest, CollectCellsToSimplify_OnlyForASkinToSimplify) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  edge->BecomeTwin(1);
  KyrSubdIntersectionSkin skin;
  skin.SetScarEdgeCurve(edge, 1);
  KyrSubdArrayIntersectionSkinP skins;
  KyrCellHashTable cells;
  // The skin has not been marked to simplify and contributes nothing, without an error. An unset
  // mark is a different case and raises one, as the end of the test shows.
  skin.CollectCellsToSimplify(&skins, &cells);
  EXPECT_EQ(cells.Size(), 0);
  // A scar edge not marked to simplify stays out.
  edge->SetToSimplify(KyrSubdBooleanFalse);
  skin.SetToSimplify(KyrSubdBooleanTrue);
  skin.CollectCellsToSimplify(&skins, &cells);
  EXPECT_EQ(cells.Size(), 0);
  // Below the multi-face boundary skins an edge to simplify is tested as the scar edges are;
  // from that level on it goes in without tests.
  KyrSubdEdgeCurve* added = EdgesOf(cube_.faces[0])[1];
  skin.AddEdgeCurveToSimplify(added, 1);
  skin.CollectCellsToSimplify(&skins, &cells);
  EXPECT_EQ(cells.Size(), 0);
  KyrSoftwareConfiguration* newest = new KyrSoftwareConfiguration;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The calls so far ran without a session or a configuration. With this one in place the added
    // edge goes in, while the scar edge, still marked FALSE, stays out: hence a single cell.
    parameters->SetConfiguration(newest);
    skin.CollectCellsToSimplify(&skins, &cells);
    // The parameters let go of the configuration before the test gives up its own reference with
    // Release.
    parameters->SetConfiguration(nullptr);
  });
  newest->Release();
  ASSERT_EQ(cells.Size(), 1);
  skin.SetToSimplify(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { skin.CollectCellsToSimplify(&skins, &cells); }), 0x20006u);
  // The mark is still unset here, yet the code differs from the one just above: the null list is
  // refused before the mark is looked at.
  EXPECT_EQ(SubdCodeOf([&] { skin.CollectCellsToSimplify(nullptr, &cells); }), 0x2000du);
  skin.DeleteFromArrays();
}

// A scar edge marked to simplify goes in only when every skin sharing a curve of its model edge
// is among the skins given.
TEST_F(KyrSubdIntersectionSkinScarTest, CollectCellsToSimplify_ScarEdgeAsksAboutTheSkinsAround) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  KyrSubdEdgeCurve* across = Across(edge);
  ASSERT_NE(across, nullptr);
  KyrSubdIntersectionSkin skin;
  KyrSubdIntersectionSkin other;
  // Each skin holds the face that carries its own scar edge, so the two skins meet along one model
  // edge.
  skin.AddBoundingFace(cube_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  other.AddBoundingFace(across->RetrieveFace(), KyrSubdBooleanTrue);
  edge->BecomeTwin(1);
  across->BecomeTwin(1);
  skin.SetScarEdgeCurve(edge, 1);
  other.SetScarEdgeCurve(across, 1);
  // Just the near edge is marked; the curve across keeps its own state. What holds the near edge
  // back in the first call is the list of skins and not its mark.
  edge->SetToSimplify(KyrSubdBooleanTrue);
  skin.SetToSimplify(KyrSubdBooleanTrue);
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(&skin);
  KyrCellHashTable cells;
  skin.CollectCellsToSimplify(&skins, &cells);
  EXPECT_EQ(cells.Size(), 0) << "the skin across is not among the given";
  // With both skins around the model edge in the list, the same call on the same skin now takes
  // the scar edge.
  skins.Add(&other);
  skin.CollectCellsToSimplify(&skins, &cells);
  EXPECT_EQ(cells.Size(), 1);
  Release(skin);
  Release(other);
}

TEST_F(KyrSubdIntersectionSkinScarTest, TransferScarToClones_ReplacesTheEdgesOfClonedCells) {
  KyrTestBrep copyBrep(factory_);
  // The second cube comes from the same builder, so its faces and loops are in the same order and
  // `copies[i]` is the counterpart of `edges[i]`.
  KyrTestBrep::Solid copy = copyBrep.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  std::vector<KyrSubdEdgeCurve*> copies = EdgesOf(copy.faces[0]);
  // An edge of another face, on a model edge that the first face does not have.
  KyrSubdEdgeCurve* elsewhere = nullptr;
  // The first two faces may be neighbours, in which case one of these four edges lies on a model
  // edge of the first face and must be passed over. Of those that remain, the last one is kept.
  for (KyrSubdEdgeCurve* e : EdgesOf(cube_.faces[1])) {
    bool onFirst = false;
    for (KyrSubdEdgeCurve* f : edges) onFirst = onFirst || f->GetVqEdge() == e->GetVqEdge();
    if (!onFirst) elsewhere = e;
  }
  ASSERT_NE(elsewhere, nullptr);
  KyrSubdIntersectionSkin skin;
  // The three scar edges stand for three cases, in this order: a cloned edge, an edge mapped to
  // itself, and an edge whose face is cloned but whose model edge has no image.
  for (KyrSubdEdgeCurve* e : {edges[0], elsewhere, edges[2]}) {
    e->BecomeTwin(1);
    skin.SetScarEdgeCurve(e, 1);
  }
  KyrCloneManager clones(&factory_, KyrCloneManager::kCloneType, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { skin.TransferScarToClones(&clones); }), 0x2000du);  // no face image

  // An edge is replaced when both its face and its model edge have images. The entries that map
  // face 1 and its edge to themselves give an image equal to the original, so that scar edge stays
  // as it is.
  clones.Add(cube_.faces[0], copy.faces[0]);
  clones.Add(edges[0]->GetVqEdge(), copies[0]->GetVqEdge());
  clones.Add(cube_.faces[1], cube_.faces[1]);
  clones.Add(elsewhere->GetVqEdge(), elsewhere->GetVqEdge());
  skin.TransferScarToClones(&clones);

  ASSERT_EQ(skin.GetScar().GetCount(), 3);
  // The copy takes the very place of the old edge, so the order of the scar holds. It also
  // receives its own count and twin data, while the old edge loses its count and its shared skin.
  EXPECT_EQ(skin.GetScar()[0], copies[0]);
  EXPECT_EQ(copies[0]->GetScarCount(), 1);
  EXPECT_NE(copies[0]->GetTwinData(), nullptr);
  EXPECT_EQ(edges[0]->GetScarCount(), 0);
  EXPECT_EQ(edges[0]->GetShared(), nullptr);
  EXPECT_EQ(skin.GetScar()[1], elsewhere);  // the map changes nothing
  EXPECT_EQ(skin.GetScar()[2], edges[2]);   // no image of its model edge
  EXPECT_EQ(edges[2]->GetScarCount(), 1);

  // A cloned edge that is not on the cloned face is a broken link.
  clones.Add(elsewhere->GetVqEdge(), copies[1]->GetVqEdge());
  EXPECT_EQ(SubdCodeOf([&] { skin.TransferScarToClones(&clones); }), 0x2000du);
  skin.DeleteFromArrays();
}

TEST_F(KyrSubdIntersectionSkinScarTest, MarkToSimplifyAcrossScar_MarksTheSkinAcrossAndBothEdges) {
  KyrSubdEdgeCurve* edge = EdgesOf(cube_.faces[0])[0];
  KyrSubdEdgeCurve* across = Across(edge);
  ASSERT_NE(across, nullptr);
  KyrSubdIntersectionSkin skin;
  KyrSubdIntersectionSkin other;
  skin.AddBoundingFace(cube_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  other.AddBoundingFace(across->RetrieveFace(), KyrSubdBooleanTrue);
  edge->BecomeTwin(1);
  across->BecomeTwin(1);
  // Both marks start as FALSE, so the TRUE found on them below can only come from the call.
  edge->SetToSimplify(KyrSubdBooleanFalse);
  across->SetToSimplify(KyrSubdBooleanFalse);
  // The second skin gets no scar edge of its own. It is across the scar because it holds the face
  // on the other side of the model edge.
  skin.SetScarEdgeCurve(edge, 1);

  skin.MarkToSimplifyAcrossScar(cube_.shells[0]);
  EXPECT_EQ(skin.GetToSimplify(), KyrSubdBooleanTrue);
  EXPECT_EQ(other.GetToSimplify(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge->IsToSimplify(), KyrSubdBooleanTrue);
  EXPECT_EQ(across->IsToSimplify(), KyrSubdBooleanTrue);
  Release(skin);
  Release(other);
}

TEST(KyrSubdIntersectionSkinDeathTest, FirstMissedConfusion_WithNoSkinIsFatal) {
  // With both arrays empty there is no skin to name, which ends the process instead of throwing.
  // EXPECT_DEATH runs the call in a child process and looks for the text in what that process
  // writes to its error output. No cube is needed, hence a plain TEST.
  KyrSubdArrayIntersectionSkinP first;
  KyrSubdArrayIntersectionSkinP second;
  EXPECT_DEATH(KyrSubdIntersectionSkin::ThrowFirstMissedConfusion(first, second),
               "AssertionFailed:FirstMissedConfusion");
}


/// A skin whose scar is the first edges of the first face, with the given positions against the
/// 3D disconnector, each edge with twin data of its own.
static void ScarWithPositions(KyrSubdIntersectionSkin& skin,
                              const std::vector<KyrSubdEdgeCurve*>& edges,
                              const std::vector<KyrSubdPosition>& positions) {
  // The number of positions decides how many edges are used, and there must not be more positions
  // than edges. A cube face allows four. Twin data is given before the position and the scar
  // entry.
  for (size_t i = 0; i < positions.size(); ++i) {
    edges[i]->BecomeTwin(1);
    edges[i]->SetPositionVs3DDisconnector(positions[i]);
    skin.SetScarEdgeCurve(edges[i], 1);
  }
}

/// The number of times `part` occurs in `text`.
static int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one character after the last hit, so overlapping hits count as well: "aa"
  // occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(KyrSubdIntersectionSkinScarTest, CheckScar_FramesEachEdgeWithItsPosition) {
  // The redirection applies to the shared standard output and is therefore switched back at the
  // end. ClearText before a check drops earlier text, so positions in the string refer to that
  // check alone.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  KyrSubdIntersectionSkin empty;
  empty.CheckScar();
  std::string text = KyrOrxOutput::GetOut().GetText();
  // Position 0 means that the heading opens the text, with nothing written before it.
  EXPECT_EQ(text.find("   KyrSubdIntersectionSkin::CheckScar : \n"), 0u) << text;
  EXPECT_NE(text.find("         Edges de la cicatrice : \n   Fin CheckScar.\n\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(Occurrences(text, "E["), 0);

  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdIntersectionSkin skin;
  // The position is printed as a plain number, so a value outside the usual sides, such as -2,
  // still shows up as it is. Edges are numbered from 1 in the text: `edges[0]` appears as E[1].
  ScarWithPositions(skin, edges, {KyrSubdPositionIn, static_cast<KyrSubdPosition>(-2)});
  KyrOrxOutput::GetOut().ClearText();
  skin.CheckScar();
  text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("            E[1] = 1("), std::string::npos) << text;
  EXPECT_NE(text.find("            E[2] = -2("), std::string::npos) << text;
  // An edge without a side against the disconnector is no scar edge.
  edges[1]->SetPositionVs3DDisconnector(KyrSubdPositionUnset);
  EXPECT_EQ(SubdCodeOf([&] { skin.CheckScar(); }), 0x20003u);
  KyrOrxOutput::RedirectStandardToStrings(false);
  Release(skin);
}

TEST_F(KyrSubdIntersectionSkinScarTest, DiagnoseBadSignature_CountsAndReportsTheSmallerSide) {
  struct Row {
    std::vector<KyrSubdPosition> positions;
    const char* counts;
    bool tie;
    // How many face lines the report must hold, one per scar edge on the smaller side. For 2 IN
    // and 1 OUT that is 1; for 3 IN and 0 OUT the smaller side is empty and the number is 0; in a
    // tie both sides are listed, so 1 and 1 give 2.
    int reportedFaces;
  };
  const KyrSubdPosition in = KyrSubdPositionIn;
  const KyrSubdPosition out = KyrSubdPositionOut;
  const Row rows[] = {
      {{in, in, out}, " edges, 2 IN and 1 OUT.\n", false, 1},
      {{out, in, out}, " edges, 1 IN and 2 OUT.\n", false, 1},
      {{in, out}, " edges, 1 IN and 1 OUT.\n", true, 2},
      {{in, in, in}, " edges, 3 IN and 0 OUT.\n", false, 0},
  };
  // The located bodies are made in the engine's factory.
  SetFactory(&factory_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) {
    std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
    KyrSubdIntersectionSkin skin;
    ScarWithPositions(skin, edges, row.positions);
    KyrOrxOutput::GetOut().ClearText();
    KyrListPtrKyrBody saved;
    KyrTopOpInError* error = nullptr;
    EXPECT_EQ(KyrTestModel::CodeOf([&] { error = skin.DiagnoseBadSignature(&saved); }), 0);
    // The diagnosis returns its error instead of throwing it, and the test accepts a null result.
    // An error that does come back belongs to the caller, who deletes it.
    if (error) {
      EXPECT_EQ(error->GetMessageId(), "TopObInBoolIncompleteCut_ERR_4503");
      EXPECT_EQ(error->GetDiagnosisCount(), 1);
      delete error;
    }
    // Two located bodies: the model edges cut on both sides, and the others.
    EXPECT_EQ(saved.Size(), 2);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    EXPECT_EQ(text.find("Bad geometric intersection signature.\n"), 0u) << text;
    // The text before "scar has" is not compared. The number of edges is the number of positions
    // in the row, so it is put together here with the counts.
    EXPECT_NE(text.find("]scar has " + std::to_string(row.positions.size()) + row.counts),
              std::string::npos)
        << text;
    EXPECT_EQ(Occurrences(text, "Same number of IN and OUT, can't really help!\n"), row.tie ? 1 : 0);
    EXPECT_EQ(Occurrences(text, "Try the following faces:\n"), row.tie ? 1 : 0);
    EXPECT_EQ(Occurrences(text, "\tFace "), row.reportedFaces) << text;
    EXPECT_NE(text.find(std::string(50, '>') + "\n"), std::string::npos);
    Release(skin);
    // The rows share the cube's edges, so their twin data is freed here and the next row gives
    // them new positions from a fresh start.
    for (KyrSubdEdgeCurve* edge : edges) edge->CleanTwin(KyrSubdBooleanFalse);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The factory belongs to the fixture and goes with it, so the global setting must not keep
  // pointing at it.
  SetFactory(nullptr);
}

// Under the debug switch "BadIntersectionSkin" the diagnosis saves the caller's list, its two
// located bodies appended, to the model dump; without the switch nothing is written.
TEST_F(KyrSubdIntersectionSkinScarTest, DiagnoseBadSignature_SavesTheListUnderTheDebugSwitch) {
  SetFactory(&factory_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    KyrTestModelDump::ScopedDirectory directory;
    ASSERT_FALSE(directory.Path().empty());
    // The pass without the switch still names one, "Other", which shows that the dump depends on
    // the name of the switch and not merely on a setting being there. Setting and directory last
    // for one pass, and the setting goes first because it is declared later.
    KyrTestModelDump::ScopedSetting setting(
        KyrTestModelDump::SettingFor(directory.Path(), {on ? "BadIntersectionSkin" : "Other"})
            .c_str());
    std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
    KyrSubdIntersectionSkin skin;
    ScarWithPositions(skin, edges, {KyrSubdPositionIn, KyrSubdPositionOut});
    KyrListPtrKyrBody saved;
    KyrTopOpInError* error = nullptr;
    EXPECT_EQ(KyrTestModel::CodeOf([&] { error = skin.DiagnoseBadSignature(&saved); }), 0);
    delete error;
    EXPECT_EQ(saved.Size(), 2);
    if (!on) {
      EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
    } else {
      ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
                std::vector<std::string>{"BadIntersectionSkin.NOrx"});
      // The dump is read into a factory of its own, apart from the bodies that the diagnosis made
      // in `factory_`. The caller's list was empty, so the two bodies read back are the two
      // appended.
      KyrGeoFactory reading;
      EXPECT_EQ(
          KyrTestModelDump::ReadDump(directory.Path() / "BadIntersectionSkin.NOrx", reading).size(),
          2u);
    }
    Release(skin);
    for (KyrSubdEdgeCurve* edge : edges) edge->CleanTwin(KyrSubdBooleanFalse);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  SetFactory(nullptr);
}

TEST_F(KyrSubdIntersectionSkinScarTest, ReleaseScars_KeepFlagDecidesThePassThrough) {
  for (int keep : {0, 1}) {
    KyrSubdIntersectionSkin skin;
    KyrSubdArrayVqEdgeP crowded;
    // The scar is empty, so there is nothing to free or to put back. What remains visible is the
    // flag: 1 lets the skin pass through, 0 does not, and the list of crowded model edges stays
    // empty either way.
    skin.ReleaseScars(keep, &crowded, nullptr);
    EXPECT_EQ(skin.GetScar().GetCount(), 0);
    EXPECT_EQ(skin.GetPasseDroit(), keep ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(crowded.GetCount(), 0);
  }
}

// Releasing a kept scar frees its edges' twin data and the twin links of the model vertices at
// their ends, then puts the scar back and lets the skin pass through.
TEST_F(KyrSubdIntersectionSkinScarTest, ReleaseScars_OfAKeptScarCleansTheVertexTwinsAndPutsItBack) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  {
    KyrSubdIntersectionSkin skin;
    ScarWithPositions(skin, edges, {KyrSubdPositionIn});
    // The record is cleared again right before the call, so the check after it speaks of
    // ReleaseScars and not of the set-up.
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::CodeOf([&] { skin.ReleaseScars(1, nullptr, nullptr); }), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edges[0]->GetTwinData(), nullptr);
    EXPECT_EQ(edges[0]->GetStartClass()->CastToVertex()->GetCleanedTwin(), 1);
    EXPECT_EQ(edges[0]->GetEndClass()->CastToVertex()->GetCleanedTwin(), 1);
    EXPECT_EQ(skin.GetScar().GetCount(), 1);
    EXPECT_EQ(skin.GetPasseDroit(), KyrSubdBooleanTrue);
    // The edge is back in the scar but its twin data is gone. Its count is taken off by hand and
    // the array reset, so that Release finds an empty scar.
    edges[0]->TakeOffScarIS(&skin);
    skin.GetScar().Reset();
    Release(skin);
  }
  {
    KyrSubdIntersectionSkin skin;
    // A skin without a scar is refused, which is why this call comes before the scar is built.
    EXPECT_EQ(SubdCodeOf([&] { skin.CleanOtherSkinsTwins(); }), 0x2000du);
    ScarWithPositions(skin, edges, {KyrSubdPositionIn});
    // Only this skin's twins: nothing to clean, nothing owed met.
    skin.CleanOtherSkinsTwins();
    EXPECT_NE(edges[0]->GetTwinData(), nullptr);
    Release(skin);
    edges[0]->CleanTwin(KyrSubdBooleanFalse);
  }
}

// Two skins are a missed confusion only when their scars run along the same model edges; a pair
// of one-face skins goes on to the linking of confused skins without any cut.
TEST_F(KyrSubdIntersectionSkinScarTest, TreatMissedConfusion_MatchesScarsByModelEdge) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  // These are the same two model edges seen from the neighbouring faces. No curve is common to the
  // two sides, so a match has to go by model edge.
  std::vector<KyrSubdEdgeCurve*> across = {Across(edges[0]), Across(edges[1])};
  for (KyrSubdEdgeCurve* edge : {edges[0], edges[1], across[0], across[1]}) edge->BecomeTwin(1);
  struct Row {
    const char* name;
    std::vector<KyrSubdEdgeCurve*> own;
    std::vector<KyrSubdEdgeCurve*> other;
    KyrSubdBoolean answer;  // TRUE: the pair is linked as confused skins
  };
  const Row rows[] = {
      {"ScarSizesDiffer", {edges[0], edges[1]}, {across[0]}, KyrSubdBooleanFalse},
      {"OtherModelEdge", {edges[0]}, {across[1]}, KyrSubdBooleanFalse},
      {"OneFaceEach", {edges[0], edges[1]}, {across[1], across[0]}, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin own;
    KyrSubdIntersectionSkin other;
    AddFaces(own, {cube_.faces[0]});
    AddFaces(other, {across[0]->RetrieveFace()->GetVqFace()});
    for (KyrSubdEdgeCurve* edge : row.own) own.SetScarEdgeCurve(edge, 1);
    for (KyrSubdEdgeCurve* edge : row.other) other.SetScarEdgeCurve(edge, 1);
    // Starting from UNSET shows that the call writes the answer itself: FALSE is expected in every
    // row, those without a match included.
    KyrSubdBoolean cut = KyrSubdBooleanUnset;
    ForgetOwedMembersMet();
    EXPECT_EQ(own.TreatMissedConfusion(&other, cut), row.answer);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(own.GetScar().GetCount(), static_cast<int>(row.own.size()));
    KyrSubdFace* ownFace = own.GetSharedFaces()[0];
    KyrSubdFace* otherFace = other.GetSharedFaces()[0];
    if (row.answer == KyrSubdBooleanTrue) {
      // The two faces face each other; both skins lie on the boundary.
      EXPECT_EQ(ownFace->GetConfusedFace(), otherFace);
      EXPECT_EQ(otherFace->GetConfusedFace(), ownFace);
      EXPECT_EQ(own.GetPropagPosiVs3DDisco(), KyrSubdPositionBoundary);
      EXPECT_EQ(other.GetPosition(), KyrSubdPositionBoundary);
    } else {
      EXPECT_EQ(ownFace->GetConfusedFace(), nullptr);
    }
    // The faces belong to the cube and serve the next row too, so the link between them is cleared
    // from both ends.
    ownFace->SetConfusedFace(nullptr);
    otherFace->SetConfusedFace(nullptr);
    EXPECT_EQ(cut, KyrSubdBooleanFalse);
    Release(own);
    Release(other);
  }
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionSkin own;
              KyrSubdBoolean cut = KyrSubdBooleanFalse;
              own.TreatMissedConfusion(nullptr, cut);
            }),
            0x2000du);
  for (KyrSubdEdgeCurve* edge : {edges[0], edges[1], across[0], across[1]})
    edge->CleanTwin(KyrSubdBooleanFalse);
}

// Undoing the cut marks takes the skin out of its volume's contents and cleans the cuttings of the
// scar; a BOUNDARY skin whose face has no confused face cannot be undone (below the level of the
// tangent-face report, the internal error).
TEST_F(KyrSubdIntersectionSkinScarTest, Untouch_LeavesTheVolumeAndRefusesAFaceWithoutConfusion) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  {
    KyrSubdVolume volume;
    KyrSubdIntersectionSkin skin;
    ScarWithPositions(skin, edges, {KyrSubdPositionOut, KyrSubdPositionOut});
    skin.SetPropagPosiVs3DDisco(KyrSubdPositionOut);
    // This makes the skin a content of the volume. Untouch has to undo both ends, the container
    // seen from the skin and the count kept by the volume.
    volume.LinkLowerDimContent(&skin, 0);
    skin.Untouch();
    EXPECT_EQ(skin.GetContainer(), nullptr);
    EXPECT_EQ(volume.GetLowerDimContentsCount(), 0);
    EXPECT_EQ(skin.GetScar().GetCount(), 2);  // the scar itself stays
    Release(skin);
  }
  {
    KyrSubdIntersectionSkin skin;
    // The face was never linked to a confused face, and the skin is placed on the boundary by
    // hand. That is the combination Untouch cannot undo.
    AddFaces(skin, {cube_.faces[0]});
    skin.SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    EXPECT_EQ(SubdCodeOf([&] { skin.Untouch(); }), 0x2000du);
    Release(skin);
  }
  for (KyrSubdEdgeCurve* edge : edges) edge->CleanTwin(KyrSubdBooleanFalse);
}

// The first skin left unmatched names the missed confusion: a body of its scar's model edges
// shows it and the scar is released.
TEST_F(KyrSubdIntersectionSkinScarTest, ThrowFirstMissedConfusion_ShowsTheScarOfTheFirstSkin) {
  SetFactory(&factory_);
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdIntersectionSkin skin;
  ScarWithPositions(skin, edges, {KyrSubdPositionIn, KyrSubdPositionOut});
  KyrSubdArrayIntersectionSkinP first;
  KyrSubdArrayIntersectionSkinP second;
  // The first array stays empty, so the skin named has to come from the second one.
  second.Add(&skin);
  std::string raised;
  int diagnoses = 0;
  // Both results are copied out of the error and compared after the block. If nothing is thrown,
  // `raised` stays empty and the comparison fails.
  try {
    KyrSubdIntersectionSkin::ThrowFirstMissedConfusion(first, second);
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
    diagnoses = error.GetDiagnosisCount();
  }
  EXPECT_EQ(raised, "TopObInBoolMissedConfusion_ERR_4507");
  EXPECT_EQ(diagnoses, 1);
  // The scar is already released when the error arrives, which leaves Release with the rest of the
  // links.
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(edges[0]->GetScarCount(), 0);
  Release(skin);
  SetFactory(nullptr);
}

}  // namespace

namespace {

// A flat wall needs no free edge and a scar whose model edges come twice each: three edge
// curves never count; four on two model edges, each with two faces in the skin's shell, count
// when asked for the first test (mode 1, the skin marked flattened) and not otherwise.
TEST_F(KyrSubdIntersectionSkinScarTest, DetectFlattened_PairedScarEdgesOnTheSkinsShell) {
  std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
  KyrSubdIntersectionSkin skin;
  // Free edges rule a flat wall out from the start, so the flag is set to FALSE to let the scar
  // decide.
  skin.SetHasFreeEdges(KyrSubdBooleanFalse);
  // The edges go straight into the array, without counts or shared skin. A Reset is therefore
  // enough to take them out again.
  for (int i = 0; i < 3; ++i) skin.GetScar().Add(edges[i]);
  EXPECT_EQ(skin.DetectFlattened(1), KyrSubdBooleanFalse);
  skin.GetScar().Reset();
  // Each of the two model edges is present with both of its curves, so four entries make two
  // pairs.
  for (KyrSubdEdgeCurve* edge : {edges[0], Across(edges[0]), edges[1], Across(edges[1])})
    skin.GetScar().Add(edge);
  // The shell is asked only once the scar qualifies.
  EXPECT_NE(SubdCodeOf([&] { skin.DetectFlattened(1); }), 0u) << "no shell";
  // The shell is reached in steps: the skin belongs to a component, the component to a composite,
  // and the composite names the cube's shell. Without this chain the call above raised an error,
  // whereas the three-edge scar was turned down without it.
  KyrSubdCompositeShell composite;
  composite.SetShell(cube_.shells[0]);
  auto* component = new KyrSubdComponentShell();
  skin.AddComponentShell(component);
  composite.AppendComponent(component, KyrSubdBooleanTrue);
  // Mode 0 answers FALSE for a scar that qualifies and leaves the skin unmarked. This is checked
  // before mode 1, which sets the mark.
  EXPECT_EQ(skin.DetectFlattened(0), KyrSubdBooleanFalse);
  EXPECT_NE(skin.GetFlattened(), KyrSubdBooleanTrue);
  EXPECT_EQ(skin.DetectFlattened(1), KyrSubdBooleanTrue);
  EXPECT_EQ(skin.GetFlattened(), KyrSubdBooleanTrue);
  // The skin is already marked as flattened and its scar is unchanged, but the flag for free edges
  // still turns the answer to FALSE.
  skin.SetHasFreeEdges(KyrSubdBooleanTrue);
  EXPECT_EQ(skin.DetectFlattened(1), KyrSubdBooleanFalse) << "free edges";
  // The composite lets go of the shell and its other links before it leaves the stack; the shell
  // belongs to the fixture and lives on.
  composite.UnsetShell(cube_.shells[0]);
  composite.Isolate();
  skin.GetScar().Reset();
}

}  // namespace

namespace {

// The boundaries of a skin are its faces for the modes UNSET and FALSE; mode TRUE without
// recursion adds nothing.
TEST_F(KyrSubdIntersectionSkinScarTest, GetBoundaries_ModeTrueWithoutRecursionAddsNothing) {
  KyrSubdIntersectionSkin skin;
  AddFaces(skin, {cube_.faces[0], cube_.faces[1]});
  for (KyrSubdBoolean mode : {KyrSubdBooleanUnset, KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(static_cast<int>(mode));
    KyrSubdArrayOccurenceP boundaries(0);
    KyrSubdArrayBoolean flags;
    skin.GetBoundaries(boundaries, mode, KyrSubdBooleanFalse, &flags);
    // Two faces were given to the skin, so the modes UNSET and FALSE list two boundaries. The
    // flags run in step with them and return the orientation that AddFaces gave, TRUE for both.
    const int expected = mode == KyrSubdBooleanTrue ? 0 : 2;
    ASSERT_EQ(boundaries.GetCount(), expected);
    ASSERT_EQ(flags.GetCount(), expected);
    for (int i = 0; i < expected; ++i) {
      // The boundaries come in the order of the skin's shared faces and are compared as
      // occurrences, the type the array holds.
      EXPECT_EQ(boundaries[i], static_cast<KyrSubdOccurence*>(skin.GetSharedFaces()[i]));
      EXPECT_EQ(flags[i], KyrSubdBooleanTrue);
    }
  }
  Release(skin);
}

}  // namespace
