// Moving between the cells, cell manifolds, declarative manifolds and groups of a live cube
// (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1), and filtering them by kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCDMBaseServices.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

namespace {
// Checks the utility functions against a small live body whose answers can be worked out by hand.
// SetUp puts two opposite sides in one cell manifold owned by a datum, the bottom in a cell
// manifold without owner, and one edge in a manifold of its own; the top stays outside all of
// them. The tests query this state or add a chamfer, a second datum or a draft to it, and then
// compare sizes, order and null entries of the lists that come back. Output lists are often filled
// beforehand, which shows whether a function empties, extends or leaves its list. The mirror dump
// at the end needs no live body and builds its own plane.
class LiveCubeManifolds : public KyrTessformCubeTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, since the live body below is built on the body of brep_.
    KyrTessformCubeTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // A fatal failure in SetUp keeps the test body from running, so the tests use live_ without
    // checking it again.
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell sides;
    sides.Append(F(2));
    sides.Append(F(3));
    // Both sides go into one cell manifold, so F(2) and F(3) lead to the same pair_. The tests for
    // repeated results rely on this.
    pair_ = live_->CreateCellManifold(sides);
    KyrListPtrKyrCell bottom;
    bottom.Append(F(0));
    bottom_ = live_->CreateCellManifold(bottom);
    KyrListPtrKyrCell edge;
    edge.Append(E());
    edgeManifold_ = live_->CreateCellManifold(edge);
    KyrListPtrKyrCellManifold rep;
    // Only pair_ represents the datum. bottom_ and edgeManifold_ stay without a declarative
    // manifold, which gives the tests their null owner.
    rep.Append(pair_);
    datum_ = live_->CreateDatumManifold();
    datum_->Init(rep);
  }
  // The edge y = 1, z = 1, shared by the top F(1) and the side F(3). It touches no corner of the
  // bottom, which the vertex count in KindsAndTables depends on.
  KyrEdge* E() {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1))->GetInterface());
  }
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* pair_ = nullptr;
  KyrCellManifold* bottom_ = nullptr;
  KyrCellManifold* edgeManifold_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
};

TEST_F(LiveCubeManifolds, FromCellsToManifolds) {
  EXPECT_EQ(KyrGMTessformUtilities::GetCellManifold(F(3), live_), pair_);
  EXPECT_EQ(KyrGMTessformUtilities::GetCellManifold(F(1), live_), nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclManifold(F(2), live_), datum_);
  // The bottom does have a cell manifold, but no declarative manifold owns it, so the answer is
  // null here for another reason than for the top.
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclManifold(F(0), live_), nullptr);
  KyrListPtrKyrFace faces;
  // F(5) is a marker. It survives the call for the top, which has no cell manifold, and is gone
  // after the call for F(3): the list then holds the two sides only, where appending would have
  // given three.
  faces.Append(F(5));
  KyrGMTessformUtilities::GetCellManifoldFaces(F(1), live_, faces);
  EXPECT_EQ(faces.Size(), 1) << "untouched without a cell manifold";
  KyrGMTessformUtilities::GetCellManifoldFaces(F(3), live_, faces);
  ASSERT_EQ(faces.Size(), 2);
  // These lists count from 1, so this is the first entry.
  EXPECT_EQ(faces[1], F(2));

  KyrListPtrKyrCell cells;
  // F(2) and F(3) share pair_, F(1) has no manifold and F(0) gives bottom_: four cells, two
  // manifolds.
  cells.Append(F(2));
  cells.Append(F(1));
  cells.Append(F(3));
  cells.Append(F(0));
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(cells, live_, manifolds);
  EXPECT_EQ(manifolds.Size(), 2) << "each once, none for the top";
  KyrListPtrKyrEdge edges;
  edges.Append(E());
  edges.Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  manifolds.RemoveAll();
  // Unlike the overload for cells, the one for edges keeps positions: the second edge has no
  // manifold and gets a null entry, so that entry i of the result belongs to edge i.
  KyrGMTessformUtilities::GetCellManifolds(edges, live_, manifolds);
  ASSERT_EQ(manifolds.Size(), 2) << "one entry per edge";
  EXPECT_EQ(manifolds[1], edgeManifold_);
  EXPECT_EQ(manifolds[2], nullptr);

  KyrListPtrKyrBody bodies;
  // The null body comes first to show that the search passes over it and goes on to the next body.
  bodies.Append(nullptr);
  bodies.Append(brep_.BodyItf());
  EXPECT_EQ(KyrGMTessformUtilities::GetDeclarativeManifoldFromCellAndListOfBodies(F(3), bodies),
            datum_);
  KyrListPtrKyrCellManifold both;
  both.Append(bottom_);
  both.Append(pair_);
  KyrListPtrKyrManifold owners;
  KyrGMTessformUtilities::GetManifolds(both, owners);
  // The owners run parallel to the input: bottom_ has none and yields a null entry, pair_ yields a
  // non-null one.
  ASSERT_EQ(owners.Size(), 2);
  EXPECT_EQ(owners[1], nullptr);
  EXPECT_NE(owners[2], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeManifolds, KindsAndTables) {
  KyrListPtrKyrCellManifold kept, faceManifolds, edgeManifolds;
  kept.Append(bottom_);
  kept.Append(edgeManifold_);
  kept.Append(pair_);
  KyrGMTessformUtilities::GetFaceManifolds(kept, faceManifolds);
  KyrGMTessformUtilities::GetEdgeManifolds(kept, edgeManifolds);
  EXPECT_EQ(faceManifolds.Size(), 2);
  ASSERT_EQ(edgeManifolds.Size(), 1);
  EXPECT_EQ(edgeManifolds[1], edgeManifold_);
  // The cube has planar faces only, so there is no sphere to find and the result is null, without
  // an exception.
  EXPECT_EQ(KyrGMTessformUtilities::GetUniqueSphereManifold(kept), nullptr);

  // A null entry is damaged data: the kind filters, the owners and the sphere search refuse it.
  KyrListPtrKyrCellManifold all = kept;
  all.InsertAt(3, nullptr);
  KyrListPtrKyrCellManifold filtered;
  KyrListPtrKyrManifold owners;
  EXPECT_THROW(KyrGMTessformUtilities::GetFaceManifolds(all, filtered), KyrError);
  EXPECT_THROW(KyrGMTessformUtilities::GetEdgeManifolds(all, filtered), KyrError);
  EXPECT_THROW(KyrGMTessformUtilities::GetManifolds(all, owners), KyrError);
  EXPECT_THROW(KyrGMTessformUtilities::GetUniqueSphereManifold(all), KyrError);

  KyrListPtrKyrManifold mixed;
  mixed.Append(datum_);
  // A null is tolerated in a list of manifolds: the sorting and the collection of cell manifolds
  // below both skip it, whereas the filters above throw on a null cell manifold.
  mixed.Append(nullptr);
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrGMTessformUtilities::SortManifolds(mixed, declaratives, groups);
  EXPECT_EQ(declaratives.Size(), 1);
  EXPECT_EQ(groups.Size(), 0);
  KyrListPtrKyrCellManifold ofManifolds;
  KyrGMTessformUtilities::GetCellManifolds(mixed, ofManifolds);
  ASSERT_EQ(ofManifolds.Size(), 1);
  EXPECT_EQ(ofManifolds[1], pair_);
  EXPECT_FALSE(KyrGMTessformUtilities::HasPattern(brep_.BodyItf()));
  EXPECT_FALSE(KyrGMTessformUtilities::HasPattern(nullptr));

  // The table and the list are handed over to the caller, hence the unique_ptr around both. The
  // four entries of the input, one of them null, come back as three.
  std::unique_ptr<KyrOrxHashTable> table(KyrGMTessformUtilities::CreateCMHT(all));
  std::unique_ptr<KyrListPtrKyrCellManifold> back(
      KyrGMTessformUtilities::CreateCMList(table.get()));
  EXPECT_EQ(back->Size(), 3) << "the null left out";
  EXPECT_THROW(KyrGMTessformUtilities::CreateDMList(nullptr), KyrError);
  KyrListPtrOf<KyrListPtrKyrDeclarativeManifold> lists;
  // The null list is skipped but still counted. Both results count from 1, so the datum is found
  // in list 2 at position 1.
  lists.Append(nullptr);
  lists.Append(&declaratives);
  int list = 0, position = 0;
  EXPECT_TRUE(KyrGMTessformUtilities::LocateDM(datum_, lists, list, position));
  EXPECT_EQ(list, 2);
  EXPECT_EQ(position, 1);

  KyrListPtrKyrCell cells;
  cells.Append(F(0));
  cells.Append(E());
  KyrListPtrKyrCell vertices;
  // The last argument is the dimension of the cells wanted, 0 for vertices. The bottom has four
  // corners and the edge two ends at z = 1, none shared, which makes 6.
  KyrGMTessformUtilities::GetAllCells(cells, vertices, 0);
  EXPECT_EQ(vertices.Size(), 6) << "the edge's two ends, then the other corners of the bottom";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A bone chamfer on the bottom between two sides joins the datum: the kind filters keep each
// kind, the feature-group filters find no group, and the declarative manifolds come back from
// cells, tables and faces.
TEST_F(LiveCubeManifolds, KindFiltersAndDeclarativeManifoldsOfCells) {
  KyrListPtrKyrCell side;
  side.Append(F(4));
  KyrCellManifold* left = live_->CreateCellManifold(side);
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  KyrListPtrKyrCellManifold rep, l, r;
  // The chamfer becomes the owner of bottom_, which had none after SetUp. The left face serves
  // only as a context, and the second context list stays empty.
  rep.Append(bottom_);
  l.Append(left);
  chamfer->Init(rep, l, r, KyrLiveTypeChamferd1d2, 1.0, 1.0);

  KyrListPtrKyrManifold mixed;
  mixed.Append(datum_);
  mixed.Append(nullptr);
  mixed.Append(chamfer);
  KyrListPtrOf<KyrBoneChamfer> chamfers;
  // The null entry is there to be removed: if the filter appended to its output, the size would be
  // 2.
  chamfers.Append(nullptr);
  KyrGMTessformUtilities::GetChamfersManifold(mixed, chamfers);
  ASSERT_EQ(chamfers.Size(), 1) << "emptied first";
  EXPECT_EQ(chamfers[1], chamfer);
  KyrListPtrOf<KyrDraftManifold> drafts;
  KyrGMTessformUtilities::GetDraftsManifold(mixed, drafts);
  EXPECT_EQ(drafts.Size(), 0);
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrGMTessformUtilities::GetDeclManifolds(mixed, declaratives);
  EXPECT_EQ(declaratives.Size(), 2);
  // The same filter again through the overload that takes declarative manifolds.
  KyrGMTessformUtilities::GetDraftsManifold(declaratives, drafts);
  EXPECT_EQ(drafts.Size(), 0);
  KyrListPtrKyrContextualManifold fillets;
  KyrGMTessformUtilities::GetFilletsManifold(mixed, fillets);
  EXPECT_EQ(fillets.Size(), 0) << "a chamfer is no fillet";
  KyrListPtrKyrCellManifoldGroup groups;
  KyrGMTessformUtilities::GetAdvancedStampGroups(mixed, groups);
  EXPECT_EQ(groups.Size(), 0);
  KyrGMTessformUtilities::GetExtrusionGroups(mixed, groups);
  KyrGMTessformUtilities::GetLogoGroups(mixed, groups);
  KyrGMTessformUtilities::GetPatternGroups(mixed, groups);
  EXPECT_EQ(groups.Size(), 0);
  KyrListPtrKyrCellManifoldGroup withNull;
  withNull.Append(nullptr);
  // The overload taking groups refuses a null entry, while the calls above accept the null in the
  // mixed list.
  EXPECT_THROW(KyrGMTessformUtilities::GetPatternGroups(withNull, groups), KyrError);

  // From cells: the bottom's chamfer, the sides' datum, nothing for a face outside any manifold.
  KyrCellHashTable table;
  table.Insert(F(0));
  table.Insert(F(2));
  table.Insert(F(3));
  table.Insert(F(1));
  KyrListPtrKyrDeclarativeManifold fromTable;
  KyrGMTessformUtilities::GetDeclManifolds(table, live_, fromTable);
  ASSERT_EQ(fromTable.Size(), 2);
  // The result follows the order of insertion: F(0) gives the chamfer, F(2) and F(3) give the
  // datum once, and F(1) adds nothing.
  EXPECT_EQ(fromTable[1], static_cast<KyrDeclarativeManifold*>(chamfer));
  EXPECT_EQ(fromTable[2], static_cast<KyrDeclarativeManifold*>(datum_));
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(table, live_, manifolds);
  EXPECT_EQ(manifolds.Size(), 2) << "the top has none; the pair once";
  KyrListPtrKyrFace faces;
  faces.Append(F(2));
  faces.Append(F(3));
  faces.Append(F(1));
  KyrListPtrKyrDeclarativeManifold fromFaces;
  // The last argument removes repeats. F(2) and F(3) both lead to the datum: two entries with
  // false, one with true. F(1) has no cell manifold and adds none in either case.
  KyrGMTessformUtilities::GetDeclManifolds(faces, live_, fromFaces, false);
  EXPECT_EQ(fromFaces.Size(), 2) << "one per face with a cell manifold, repeats kept";
  fromFaces.RemoveAll();
  KyrGMTessformUtilities::GetDeclManifolds(faces, live_, fromFaces, true);
  EXPECT_EQ(fromFaces.Size(), 1);
  KyrListPtrKyrCell cells;
  cells.Append(F(3));
  cells.Append(F(2));
  cells.Append(F(4));
  KyrListPtrKyrDeclarativeManifold fromCells;
  KyrGMTessformUtilities::GetDeclManifolds(cells, live_, fromCells);
  // F(3) and F(2) give the datum once. F(4) has a cell manifold, but it is only a context of the
  // chamfer and has no owner, so a null is added. Callers of this overload have to expect null
  // entries.
  ASSERT_EQ(fromCells.Size(), 2) << "the datum, then the null of the context manifold";
  EXPECT_EQ(fromCells[1], static_cast<KyrDeclarativeManifold*>(datum_));
  EXPECT_EQ(fromCells[2], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The update status through a subset table, and the manifolds that a journal of cell manifolds
// shows feeding a manifold that is no longer up to date.
TEST_F(LiveCubeManifolds, UpToDateStatusAndOutdatedInputs) {
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(pair_);
  // SetUpToDateStatus passes over this null, but GetDependencies throws on it further down.
  manifolds.Append(nullptr);
  auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(datum_->GetImpl());
  ASSERT_NE(impl, nullptr);
  impl->SetUpdateStatus(1);
  KyrCellManifoldHashTable subset;
  // The subset is still empty, so the requested -2 is not stored and the datum gets -1. Once pair_
  // is in the table, the same call stores -2.
  KyrGMTessformUtilities::SetUpToDateStatus(manifolds, &subset, -2);
  EXPECT_EQ(impl->GetUpdateStatus(), -1) << "outside the subset: only marked not up to date";
  subset.Insert(pair_);
  impl->SetUpdateStatus(1);
  KyrGMTessformUtilities::SetUpToDateStatus(manifolds, &subset, -2);
  EXPECT_EQ(impl->GetUpdateStatus(), -2);
  KyrGMTessformUtilities::SetUpToDateStatus(manifolds, &subset, 3);
  EXPECT_EQ(impl->GetUpdateStatus(), 3);
  EXPECT_THROW(KyrGMTessformUtilities::SetUpToDateStatus(manifolds, nullptr, 3), KyrError);

  KyrListPtrKyrCell top;
  top.Append(F(1));
  KyrCellManifold* topManifold = live_->CreateCellManifold(top);
  KyrDatumManifold* topDatum = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold rep;
  rep.Append(topManifold);
  topDatum->Init(rep);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(pair_);
  lasts.Append(topManifold);
  // Kind 23 is a modification: pair_ turned into topManifold. That makes the datum the input and
  // topDatum the output.
  journal.Report(23, firsts, lasts);
  KyrListPtrKyrDeclarativeManifold outdated;
  KyrGMTessformUtilities::GetNotUpToDateDeclarativeManifolds(&journal, outdated);
  EXPECT_EQ(outdated.Size(), 0) << "the output's manifold is up to date";
  // What counts is the status of the output's owner. The datum itself still has status 3 from
  // above, yet it is the one returned, because it fed a manifold that is now out of date.
  dynamic_cast<KyrDeclarativeManifoldOrx*>(topDatum->GetImpl())->SetUpdateStatus(-1);
  KyrGMTessformUtilities::GetNotUpToDateDeclarativeManifolds(&journal, outdated);
  ASSERT_EQ(outdated.Size(), 1);
  EXPECT_EQ(outdated[1], static_cast<KyrDeclarativeManifold*>(datum_));

  KyrListPtrKyrContextualManifold dependents;
  EXPECT_THROW(KyrGMTessformUtilities::GetDependencies(manifolds, dependents), KyrError)
      << "a null cell manifold";
  KyrListPtrKyrCellManifold contexts;
  contexts.Append(pair_);
  KyrGMTessformUtilities::GetDependencies(contexts, dependents);
  // pair_ represents the datum but is a context of nothing, and representing a manifold does not
  // count as a dependency.
  EXPECT_EQ(dependents.Size(), 0) << "no manifold depends on the pair";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Manifolds to geometries and back: the geometry of each manifold is its implementation, whose
// interface is the manifold again.
TEST_F(LiveCubeManifolds, GeometryListsRoundTrip) {
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(pair_);
  manifolds.Append(nullptr);
  manifolds.Append(pair_);
  manifolds.Append(bottom_);
  KyrListPtrKyrGeometry geometries;
  KyrGMTessformUtilities::ConvertListOfCellManifoldToListOfGeometry(manifolds, geometries);
  ASSERT_EQ(geometries.Size(), 2) << "no null, each once";
  KyrListPtrKyrCellManifold back;
  // A marker again: the two expected entries can only come out if the list is emptied first.
  back.Append(edgeManifold_);
  KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCellManifolds(geometries, back);
  ASSERT_EQ(back.Size(), 2) << "emptied first";
  EXPECT_EQ(back[1], pair_);
  EXPECT_EQ(back[2], bottom_);

  KyrListPtrKyrDeclarativeManifold declaratives;
  declaratives.Append(datum_);
  declaratives.Append(nullptr);
  KyrGMTessformUtilities::ConvertListOfDeclarativeManifoldToListOfGeometry(declaratives,
                                                                           geometries);
  // The list held two geometries already, so a size of 2 also shows that it was emptied. Unlike
  // the conversion of cell manifolds, this one keeps nulls and thus the positions.
  ASSERT_EQ(geometries.Size(), 2) << "every entry, the null included";
  EXPECT_NE(geometries[1], nullptr);
  EXPECT_EQ(geometries[2], nullptr);
  KyrListPtrKyrGeometry copy;
  KyrGMTessformUtilities::ConvertListOfHGeometryToListOfGeometry(geometries, copy);
  EXPECT_EQ(copy, geometries);
  KyrGMTessformUtilities::GetCellManifolds(geometries, back);
  EXPECT_EQ(back.Size(), 0) << "a declarative manifold is no cell manifold";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The live cube has no fillet and no offset face: no dependency is made, no offset is found.
TEST_F(LiveCubeManifolds, DependenciesAndOffsets_OfAPlainCube) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  KyrGMTessformUtilities::ActivateHGeometryDependencies(configuration, live_);
  EXPECT_THROW(KyrGMTessformUtilities::ActivateHGeometryDependencies(configuration, nullptr),
               KyrError);
  configuration->Release();

  KyrListPtrKyrCellManifold manifolds, out;
  manifolds.Append(bottom_);
  // An arbitrary start value: finding 7.0 again shows that a negative answer leaves the offset
  // unwritten.
  double offset = 7.0;
  EXPECT_FALSE(
      KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(manifolds, datum_, live_, offset, out));
  EXPECT_EQ(offset, 7.0);
  EXPECT_EQ(out.Size(), 0);
  // The counter is reset just before the call, so the count of 1 belongs to this call alone.
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(manifolds, nullptr, live_,
                                                                     offset, out));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a null declarative manifold is reported";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A draft with one neutral face gives that face's plane; with two, the surface is untouched.
TEST_F(LiveCubeManifolds, UniqueNeutralSurfaceOfADraft) {
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  KyrListPtrKyrCell side;
  side.Append(F(4));
  KyrListPtrKyrCellManifold rep, neutrals;
  rep.Append(live_->CreateCellManifold(side));
  auto* impl = dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImpl());
  ASSERT_NE(impl, nullptr);
  neutrals.Append(bottom_);
  const double direction[3] = {0, 0, 1};
  impl->SetDraftData(rep, neutrals, KyrListPtrKyrCellManifold(), 0, 0, direction, 0.1, 0);
  KyrSurface* surface = nullptr;
  KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(draft, surface);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface, F(0)->GetSurface()->GetCanonicalSurface());
  neutrals.RemoveAll();
  // pair_ is a single cell manifold with two faces, so it is the number of faces, not of
  // manifolds, that decides whether the neutral surface is unique.
  neutrals.Append(pair_);
  impl->SetDraftData(rep, neutrals, KyrListPtrKyrCellManifold(), 0, 0, direction, 0.1, 0);
  KyrSurface* untouched = nullptr;
  KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(draft, untouched);
  EXPECT_EQ(untouched, nullptr) << "two neutral faces";
  // A null draft is accepted: there is no exception and the surface stays as it was.
  KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(nullptr, untouched);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// Only the symmetric planes of the data mirror are written, each with its activity; a plane
// element without plane writes nothing either.
TEST(CDMMirrorDump, SymmetricPlanesOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrPlane* plane = KyrTestBrep::PlaneOf(face);
  ASSERT_NE(plane, nullptr);
  KyrCDMBaseServices services;
  // This element has a plane but another type, so it must not show up in the dump.
  services.AddElement(KyrCDMElement(3, plane, false));
  // The last argument marks the plane as inactive: this element is written first, under the
  // inactive heading, and the last one, with false, under the active heading.
  services.AddElement(KyrCDMElement(KyrCDMElement::kSymmetricPlaneType, plane, true));
  services.AddElement(KyrCDMElement(KyrCDMElement::kSymmetricPlaneType, nullptr, false));
  services.AddElement(KyrCDMElement(KyrCDMElement::kSymmetricPlaneType, plane, false));
  KyrOrxOutput output;
  // Clears the record once the brep has been built, so that the check after the dump covers the
  // dump only.
  ForgetOwedMembersMet();
  KyrGMTessformUtilities::DumpCDMMirror(&services, output);
  const std::string text = output.GetText();
  const size_t inactive = text.find("Inactive symmetric Plane :\n");
  // The search is case-sensitive, so the capital A keeps it from matching inside the inactive
  // heading.
  const size_t active = text.find("Active symmetric Plane :\n");
  ASSERT_NE(inactive, std::string::npos);
  ASSERT_NE(active, std::string::npos);
  EXPECT_LT(inactive, active) << "in the order of the elements";
  // The words searched for start 7 characters after the position in active. Starting at 10 skips
  // that heading, so a match could only come from a third plane.
  EXPECT_EQ(text.find("symmetric Plane", active + 10), std::string::npos) << "two planes only";
  EXPECT_NE(text.find("Normal : 0 0 1"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(KyrGMTessformUtilities::DumpCDMMirror(nullptr, output), KyrError);
}
}  // namespace
