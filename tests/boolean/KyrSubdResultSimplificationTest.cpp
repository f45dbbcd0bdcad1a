// The simplification of a boolean's built result: the journal's faces, the edges whose curves
// may change, the cells that may be merged, the simplification run and the journal it leaves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrVertex.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdDebug.h"
#include "KyrSubdMultiVolume.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* DomainItf(KyrVqDomain* domain) { return dynamic_cast<KyrDomain*>(domain->GetInterface()); }

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kU(1, 0, 0), kV(0, 1, 0);

// Two unit squares side by side on one plane object (or, with `twoPlanes`, the second on a
// coplanar plane object of its own) in an open shell of the fixture's body.
struct Squares {
  explicit Squares(KyrGeoFactory& factory, bool twoPlanes = false) : brep(factory) {
    plane = factory.CreatePlane(kOrigin, kU, kV);
    left = brep.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right = brep.MakeFaceOnPlane(twoPlanes ? factory.CreatePlane(kOrigin, kU, kV) : plane, kOrigin,
                                 kU, kV, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left, 1);
    shell->AddCellImpl(right, 1);
    brep.Body()->AddDomain(DomainItf(shell), 3);
    shared = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  }
  KyrTestBrep brep;
  KyrPlane* plane;
  KyrVqFace *left, *right;
  KyrVqShell* shell;
  KyrVqEdge* shared;
};

// A configuration at `level` (the newest for -1), held by the case.
struct Configured {
  explicit Configured(int level = -1)
      : configuration(level < 0 ? new KyrSoftwareConfiguration()
                                : new KyrSoftwareConfiguration(level)),
        journal(configuration) {}
  ~Configured() { configuration->Release(); }
  std::vector<KyrOrxJournalItem*> Items(int type) const {
    std::vector<KyrOrxJournalItem*> items, found;
    journal.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == type) found.push_back(item);
    return found;
  }
  KyrSoftwareConfiguration* configuration;
  KyrOrxJournalList journal;
};

KyrListPtrKyrIOrxObject ListOf(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrIOrxObject list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

std::vector<KyrCell*> CellsOf(const KyrCellHashTable& table) {
  std::vector<KyrCell*> cells;
  for (int i = 0; i < table.Size(); ++i) cells.push_back(table.Get(i));
  return cells;
}

class KyrSubdResultSimplificationTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The name of the not-yet-built member that `f` stops at, empty when it runs through; any
  // other error fails the test.
  static std::string OwedMemberMetBy(const std::function<void()>& f) {
    ForgetOwedMembersMet();
    try {
      f();
    } catch (const KyrError& error) {
      const std::string met = KyrNotYetBuiltHooks::MembersMet();
      if (met.empty()) ADD_FAILURE() << "unexpected error: " << error.GetText();
      ForgetOwedMembersMet();
      return met;
    }
    return KyrNotYetBuiltHooks::MembersMet();
  }

  KyrGeoFactory factory_;
};

// Runs `work` inside a subdivision session, as the body builder runs inside the boolean's.
void InSession(KyrSoftwareConfiguration* configuration, const std::function<void()>& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    work();
  });
}

// ---- The faces the operation made ------------------------------------------------------

TEST_F(KyrSubdResultSimplificationTest, CollectJournalFaces_ModesTakeNewestOrEveryFaceChild) {
  Squares s(factory_);
  KyrTestBrep other(factory_);
  KyrVqFace* input = other.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqFace* dropped = other.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {2, 2}}});
  Configured c;
  // input -> left (creation from a face), left -> right (modification), an edge child, and an
  // inactive item that would add `dropped`.
  c.journal.Report(21, ListOf({Itf(input)}), ListOf({Itf(s.left)}));
  c.journal.ReportUnspecModify(ListOf({Itf(s.left)}), ListOf({Itf(s.right)}));
  c.journal.Report(23, ListOf({Itf(input)}), ListOf({Itf(s.shared)}));
  c.journal.Report(21, ListOf({Itf(input)}), ListOf({Itf(dropped)}))->SetActiveMode(0);

  std::unique_ptr<KyrCellHashTable> newest(KyrSubdBodyBuilder::CollectJournalFaces(&c.journal, 0));
  std::unique_ptr<KyrCellHashTable> all(KyrSubdBodyBuilder::CollectJournalFaces(&c.journal, 1));
  ASSERT_TRUE(newest && all);
  EXPECT_EQ(CellsOf(*newest), (std::vector<KyrCell*>{Itf(s.right)}));
  EXPECT_EQ(CellsOf(*all), (std::vector<KyrCell*>{Itf(s.left), Itf(s.right)}));

  KyrOrxJournalList empty;
  std::unique_ptr<KyrCellHashTable> none(KyrSubdBodyBuilder::CollectJournalFaces(&empty, 1));
  ASSERT_TRUE(none);  // a table is always made
  EXPECT_EQ(none->Size(), 0);
}

TEST_F(KyrSubdResultSimplificationTest, FollowAndLostCells_TrackTheSimplificationsJournal) {
  Squares s(factory_);
  KyrCell* a = Itf(s.shared);
  KyrCell* b = Itf(s.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* merged = Itf(s.brep.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0)));
  KyrCell* gone = Itf(s.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));

  KyrOrxJournalList edges;
  edges.Report(25, ListOf({a, b}), ListOf({merged}));
  edges.ReportDeletion(ListOf({gone}));
  KyrCellHashTable followed;
  followed.Insert(a);
  followed.Insert(gone);
  KyrSubdBodyBuilder::FollowCellsThroughJournal(&followed, &edges);
  EXPECT_EQ(CellsOf(followed), (std::vector<KyrCell*>{merged}));

  // Cells that no modification, subdivision or absorption names as a parent are reported
  // deleted in one item; none such, no item.
  KyrOrxJournalList journal;
  journal.ReportUnspecModify(ListOf({a}), ListOf({merged}));
  KyrCellHashTable lost;
  lost.Insert(a);
  KyrSubdBodyBuilder::ReportLostCellsDeleted(&lost, &journal);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  lost.Insert(gone);
  lost.Insert(b);
  KyrSubdBodyBuilder::ReportLostCellsDeleted(&lost, &journal);
  ASSERT_EQ(journal.GetNumberOfChildren(), 2);
  KyrOrxJournalItem* deletion = journal.Last()->CastToReportItem();
  ASSERT_TRUE(deletion);
  EXPECT_EQ(deletion->GetType(), 26);
  EXPECT_EQ(deletion->GetFirstObjs().Size(), 2);
  EXPECT_TRUE(deletion->GetFirstObjs().Locate(gone));
  EXPECT_TRUE(deletion->GetFirstObjs().Locate(b));

  // An absorption without parents is a broken journal.
  journal.Report(25, KyrListPtrKyrIOrxObject(), ListOf({merged}));
  EXPECT_THROW(KyrSubdBodyBuilder::ReportLostCellsDeleted(&lost, &journal), KyrSubdInternalError);
}

// ---- The edges whose curves may be simplified -------------------------------------------

TEST_F(KyrSubdResultSimplificationTest, SelectEdges_OnceEachFrozenOnlyFromItsLevel) {
  Squares s(factory_);
  KyrVqEdge* frozen = s.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  KyrListPtrOf<KyrVqShell> shells;
  shells.Append(s.shell);
  KyrCellHashTable faces;
  faces.Insert(Itf(s.left));
  faces.Insert(Itf(s.right));

  struct Row {
    const char* name;
    int level;
    int expected;
  };
  for (const Row& row : {Row{"newest level", -1, 7},
                         Row{"below the frozen level",
                             KyrOrxVersionLevel_Boolean_SimplifyFrozen - 1, 6}}) {
    SCOPED_TRACE(row.name);
    Configured c(row.level);
    std::unique_ptr<KyrCellHashTable> edges(KyrSubdBodyBuilder::SelectEdgesToSimplify(
        c.configuration, shells, &faces, nullptr, nullptr));
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->Size(), row.expected);  // the shared edge once
    EXPECT_TRUE(edges->Locate(Itf(s.shared)));
    EXPECT_EQ(edges->Locate(Itf(frozen)) != nullptr, row.level < 0);
  }

  Configured c;
  EXPECT_EQ(KyrSubdBodyBuilder::SelectEdgesToSimplify(c.configuration, shells, nullptr, nullptr,
                                                      nullptr),
            nullptr);
  KyrCellHashTable otherFaces;
  EXPECT_EQ(KyrSubdBodyBuilder::SelectEdgesToSimplify(c.configuration, shells, &otherFaces,
                                                      nullptr, nullptr),
            nullptr);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
}

// ---- The cells the simplification may remove ---------------------------------------------

TEST_F(KyrSubdResultSimplificationTest, CellsToSimplify_EdgeBetweenFacesOfOneInputGivesVertices) {
  Squares s(factory_);
  s.brep.Body()->EnsureInverseCache(s.brep.Body(), "test", 0);
  KyrTestBrep first(factory_), second(factory_);
  KyrVqFace* a = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqFace* b = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {2, 2}}});
  KyrVqFace* c2 = second.MakeFace(kOrigin, kU, kV, {{{0, 0}, {3, 0}, {3, 3}}});
  for (auto [brep, faces] : {std::pair{&first, std::vector<KyrVqFace*>{a, b}},
                             std::pair{&second, std::vector<KyrVqFace*>{c2}}}) {
    KyrVqShell* shell = brep->Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep->Body()->AddDomain(DomainItf(shell), 3);
  }
  KyrListPtrKyrBody inputs;
  inputs.Append(first.BodyItf());
  inputs.Append(second.BodyItf());
  KyrVqVertex *start = nullptr, *end = nullptr;
  s.shared->GetVerticesImpl(&start, &end);

  struct Row {
    const char* name;
    int level;
    bool sameInput;
    bool replaced;
  };
  for (const Row& row :
       {Row{"two faces of one input", -1, true, true},
        Row{"faces of two inputs", -1, false, false},
        Row{"below the level", KyrOrxVersionLevel_Boolean_DontSimplifyNonScarEdges - 1, true,
            false}}) {
    SCOPED_TRACE(row.name);
    Configured c(row.level);
    c.journal.ReportUnspecModify(ListOf({Itf(a)}), ListOf({Itf(s.left)}));
    c.journal.ReportUnspecModify(ListOf({Itf(row.sameInput ? b : c2)}), ListOf({Itf(s.right)}));
    KyrCellHashTable candidates;
    candidates.Insert(Itf(s.shared));
    std::unique_ptr<KyrCellHashTable> cells(KyrSubdBooleanOperators::GetCellsToSimplify(
        c.configuration, s.brep.BodyItf(), &candidates, inputs, &c.journal));
    ASSERT_TRUE(cells);
    if (row.replaced)
      EXPECT_EQ(CellsOf(*cells), (std::vector<KyrCell*>{Itf(start), Itf(end)}));
    else
      EXPECT_EQ(CellsOf(*cells), (std::vector<KyrCell*>{Itf(s.shared)}));
  }

  Configured c;
  KyrCellHashTable empty;
  EXPECT_EQ(KyrSubdBooleanOperators::GetCellsToSimplify(c.configuration, s.brep.BodyItf(), &empty,
                                                        inputs, &c.journal),
            nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::GetCellsToSimplify(c.configuration, s.brep.BodyItf(), nullptr,
                                                        inputs, &c.journal),
            nullptr);
}

// With the result one closed box (one lump of one volume, one shell, planar faces) the corners
// of edges of one input body are left out when the simplification is sure to refuse them: a
// corner on an edge kept as a candidate, and with no such edge any corner of three edges. A
// result of two lumps still hands every corner over.
TEST_F(KyrSubdResultSimplificationTest, CellsToSimplify_OneShellLeavesOutTheCornersItWouldRefuse) {
  struct Row {
    const char* name;
    bool topFromOtherInput;
    bool twoLumps;
    int vertices;
    int edges;
  };
  for (const Row& row : {Row{"every face from one input", false, false, 0, 0},
                         Row{"the top face from the other input", true, false, 0, 4},
                         Row{"a result of two lumps", false, true, 8, 0}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep result(factory_), first(factory_), second(factory_);
    const KyrMathPoint lo(0, 0, 0), hi(2, 2, 1);
    KyrTestBrep::Solid box = result.MakeClosedBox(lo, hi);
    if (row.twoLumps) result.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
    result.Body()->EnsureInverseCache(result.Body(), "test", 0);
    KyrTestBrep::Solid fromFirst = first.MakeClosedBox(lo, hi);
    KyrTestBrep::Solid fromSecond = second.MakeClosedBox(lo, hi);
    KyrListPtrKyrBody inputs;
    inputs.Append(first.BodyItf());
    inputs.Append(second.BodyItf());

    Configured c;
    for (int i = 0; i < 6; ++i) {
      KyrVqFace* origin = row.topFromOtherInput && i == 1 ? fromSecond.faces[i] : fromFirst.faces[i];
      c.journal.ReportUnspecModify(ListOf({Itf(origin)}), ListOf({Itf(box.faces[i])}));
    }
    std::unique_ptr<KyrCellHashTable> candidates(box.lump->GetAllCells(1));
    ASSERT_EQ(candidates->Size(), 12);
    std::unique_ptr<KyrCellHashTable> cells(KyrSubdBooleanOperators::GetCellsToSimplify(
        c.configuration, result.BodyItf(), candidates.get(), inputs, &c.journal));
    ASSERT_TRUE(cells);
    int vertices = 0, edges = 0;
    for (KyrCell* cell : CellsOf(*cells)) {
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      ASSERT_TRUE(impl);
      vertices += impl->GetDimension() == 0;
      edges += impl->GetDimension() == 1;
    }
    EXPECT_EQ(vertices, row.vertices);
    EXPECT_EQ(edges, row.edges);
  }
}

// A journal object that is no cell is the internal error wherever it stands, also in an item
// whose made cells are none of the faces the origins are read for (the edge's two squares): the
// reading looks only the wanted cells up, and still checks every object.
TEST_F(KyrSubdResultSimplificationTest, CellsToSimplify_JournalNamingANonCell_InternalError) {
  Squares s(factory_);
  s.brep.Body()->EnsureInverseCache(s.brep.Body(), "test", 0);
  KyrTestBrep first(factory_);
  KyrVqFace* a = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqFace* b = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {2, 2}}});
  KyrVqFace* other = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {3, 0}, {3, 3}}});
  KyrVqShell* shell = first.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(a, 1);
  shell->AddCellImpl(b, 1);
  first.Body()->AddDomain(DomainItf(shell), 3);
  KyrListPtrKyrBody inputs;
  inputs.Append(first.BodyItf());
  KyrIOrxObject* notACell = DomainItf(shell);
  ASSERT_FALSE(notACell->IsImplementationOfType(KyrOrxTopologyImpl::kCellCode));

  struct Row {
    const char* name;
    bool nonCellMade;   // the non-cell stands among the made objects, else among the origins
    KyrVqFace* made;    // the cell the item makes beside it
    unsigned expected;  // 0: runs through
  };
  for (const Row& row : {Row{"made beside an unwanted cell", true, other, 0x2000du},
                         Row{"made beside a wanted face", true, s.left, 0x2000du},
                         Row{"origin of an unwanted cell", false, other, 0x2000du},
                         Row{"origin of a wanted face", false, s.left, 0x2000du},
                         Row{"only cells", false, nullptr, 0u}}) {
    SCOPED_TRACE(row.name);
    Configured c;
    c.journal.ReportUnspecModify(ListOf({Itf(a)}), ListOf({Itf(s.right)}));
    KyrListPtrKyrIOrxObject firsts = ListOf({Itf(b)});
    KyrListPtrKyrIOrxObject lasts = ListOf({Itf(row.made ? row.made : s.left)});
    if (row.made) (row.nonCellMade ? lasts : firsts).Append(notACell);
    c.journal.Report(KyrOrxJournal::Subdivision, firsts, lasts);
    KyrCellHashTable candidates;
    candidates.Insert(Itf(s.shared));
    std::unique_ptr<KyrCellHashTable> cells;
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                cells.reset(KyrSubdBooleanOperators::GetCellsToSimplify(
                    c.configuration, s.brep.BodyItf(), &candidates, inputs, &c.journal));
              }),
              row.expected);
    // With cells only, the squares come from `a` and `b`, one input: the edge gives its ends.
    if (row.expected == 0) {
      ASSERT_TRUE(cells);
      EXPECT_EQ(cells->Size(), 2);
      EXPECT_FALSE(cells->Locate(Itf(s.shared)));
    }
  }
}

// ---- The simplification run and its journal ----------------------------------------------

// Two squares side by side, on one plane object or on two coplanar ones (the second face then
// moves onto the first face's plane first, a modification): one face of one loop, on that plane,
// the two faces absorbed into it (item 25).
TEST_F(KyrSubdResultSimplificationTest, SimplifyResultBody_TwoFacesOnOnePlaneBecomeOneAbsorbed) {
  for (const bool twoPlanes : {false, true}) {
    SCOPED_TRACE(twoPlanes ? "two plane objects" : "one plane object");
    Squares s(factory_, twoPlanes);
    ASSERT_EQ(s.left->GetSurface() == s.right->GetSurface(), !twoPlanes);
    Configured c(KyrOrxVersionLevel_Boolean_IncreaseSelectionability - 1);
    KyrCellHashTable cells;
    cells.Insert(Itf(s.shared));
    ASSERT_EQ(OwedMemberMetBy([&] {
                InSession(c.configuration, [&] {
                  KyrSubdBodyBuilder::SimplifyResultBody(c.configuration, s.brep.BodyItf(),
                                                         &cells, &c.journal, true, 0, nullptr);
                });
              }),
              "");
    ASSERT_EQ(s.shell->GetNbCellUses(), 1);
    KyrVqFace* merged = s.shell->GetCellImpl(1)->CastToFace();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetSurface(), s.plane);
    EXPECT_EQ(KyrTestBrep::Loops(merged).size(), 1u);
    EXPECT_TRUE(c.journal.IsTassed());
    const std::vector<KyrOrxJournalItem*> absorbed = c.Items(25);
    ASSERT_FALSE(absorbed.empty());
    EXPECT_TRUE(absorbed[0]->GetFirstObjs().Locate(Itf(s.left)));
    EXPECT_TRUE(absorbed[0]->GetFirstObjs().Locate(Itf(s.right)));
    EXPECT_EQ(absorbed[0]->GetLastObjs()[1], Itf(merged));
    EXPECT_EQ(c.Items(23).empty(), !twoPlanes);
  }
}

TEST_F(KyrSubdResultSimplificationTest, SimplifyResultBody_WithoutJournalMergesAndReportsNothing) {
  Squares s(factory_);
  Configured c(KyrOrxVersionLevel_Boolean_IncreaseSelectionability - 1);
  KyrOrxJournalList sessionJournal;
  KyrCellHashTable cells;
  cells.Insert(Itf(s.shared));
  const std::string met = OwedMemberMetBy([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &sessionJournal;
      try {
        KyrSubdBodyBuilder::SimplifyResultBody(c.configuration, s.brep.BodyItf(), &cells,
                                               nullptr, false, 0, nullptr);
      } catch (...) {
        EXPECT_EQ(parameters->_Journal, &sessionJournal);  // given back on every road
        parameters->_Journal = nullptr;
        throw;
      }
      EXPECT_EQ(parameters->_Journal, &sessionJournal);
      parameters->_Journal = nullptr;
    });
  });
  EXPECT_EQ(met, "");
  EXPECT_EQ(s.shell->GetNbCellUses(), 1);
  EXPECT_EQ(sessionJournal.GetNumberOfChildren(), 0);
}

// At the newest level the cells to simplify take in the vertices of the removed edge: after the
// two faces merge, the two bottom edges and the two top edges (each pair on two line curves)
// are concatenated and merged, so the face is a square of four edges; the journal, refined and
// flattened, says the two faces were absorbed into the merged one.
TEST_F(KyrSubdResultSimplificationTest, SimplifyResultBody_NewestLevelRefinesTheJournalAfterMerge) {
  Squares s(factory_);
  Configured c;
  KyrCellHashTable cells;
  cells.Insert(Itf(s.shared));
  EXPECT_EQ(OwedMemberMetBy([&] {
              InSession(c.configuration, [&] {
                KyrSubdBodyBuilder::SimplifyResultBody(c.configuration, s.brep.BodyItf(), &cells,
                                                       &c.journal, false, 0, nullptr);
              });
            }),
            "");
  ASSERT_EQ(s.shell->GetNbCellUses(), 1);
  KyrVqFace* merged = s.shell->GetCellImpl(1)->CastToFace();
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->GetSurface(), s.plane);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(merged);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 4);
  for (int i = 1; i <= loops[0]->GetNbCellUses(); ++i) {
    short side = 0;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(loops[0]->GetCell(i, &side));
    ASSERT_TRUE(edge);
    KyrPCurve* pcurve = edge->GetGeometryOnFace(static_cast<KyrFace*>(Itf(merged)), side);
    ASSERT_TRUE(pcurve);
    EXPECT_EQ(pcurve->GetSurface(), s.plane);
  }
  EXPECT_TRUE(c.journal.IsTassed());
  const std::vector<KyrOrxJournalItem*> absorbed = c.Items(25);
  ASSERT_FALSE(absorbed.empty());
  EXPECT_TRUE(absorbed[0]->GetFirstObjs().Locate(Itf(s.left)));
  EXPECT_TRUE(absorbed[0]->GetFirstObjs().Locate(Itf(s.right)));
  EXPECT_EQ(absorbed[0]->GetLastObjs()[1], Itf(merged));
}

// A vertex between three edges cannot be removed: the run leaves the body as it is.
TEST_F(KyrSubdResultSimplificationTest, RunSimplifyOperator_VertexOfThreeEdgesStays) {
  Squares s(factory_);
  Configured c;
  KyrVqVertex *start = nullptr, *end = nullptr;
  s.shared->GetVerticesImpl(&start, &end);
  KyrCellHashTable cells;
  cells.Insert(Itf(start));
  KyrSubdBodyBuilder::RunSimplifyOperator(c.configuration, s.brep.BodyItf(), &cells, &c.journal,
                                          nullptr, 0, nullptr);
  EXPECT_EQ(s.shell->GetNbCellUses(), 2);
  EXPECT_EQ(c.journal.GetNumberOfChildren(), 0);
}

// ---- The simplification of new cells ------------------------------------------------------

TEST_F(KyrSubdResultSimplificationTest, SimplifyNewerMonoBody_OnlyNewVerticesOfOneInput) {
  Squares s(factory_);
  KyrTestBrep input(factory_);
  KyrVqFace* a = input.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqFace* b = input.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {2, 2}}});
  KyrVqShell* inputShell = input.Body()->CreateShellInContainer(3);
  inputShell->AddCellImpl(a, 1);
  inputShell->AddCellImpl(b, 1);
  input.Body()->AddDomain(DomainItf(inputShell), 3);
  KyrListPtrKyrBody inputs;
  inputs.Append(input.BodyItf());

  Configured c;
  c.journal.ReportUnspecModify(ListOf({Itf(a)}), ListOf({Itf(s.left)}));
  c.journal.ReportUnspecModify(ListOf({Itf(b)}), ListOf({Itf(s.right)}));
  // The two new vertices of the shared edge come from one input; each bounds three edges and
  // stays.
  KyrSubdBooleanOperators::SimplifyNewerMonoBody(&factory_, c.configuration, inputs,
                                                 s.brep.BodyItf(), &c.journal);
  EXPECT_EQ(s.shell->GetNbCellUses(), 2);

  EXPECT_THROW(KyrSubdBooleanOperators::SimplifyNewerMonoBody(nullptr, c.configuration, inputs,
                                                              s.brep.BodyItf(), &c.journal),
               KyrSubdInternalError);
  KyrListPtrKyrBody none;
  KyrSubdBooleanOperators::SimplifyNewerMonoBody(&factory_, c.configuration, none,
                                                 s.brep.BodyItf(), &c.journal);
}

// A triangle whose bottom side is cut in two by a vertex between two edges in line: the vertex
// goes only when it is new and the faces around it come from one input body, and then the two
// edges become one. A vertex of an input body, faces from two input bodies and a face without
// origin (only an edge of the vertex has one) leave the bottom side cut.
TEST_F(KyrSubdResultSimplificationTest, SimplifyNewerMonoBody_NewVertexOfOneInputOnly) {
  struct Row {
    const char* name;
    bool resultIsInput;
    bool twoInputs;
    bool faceHasOrigin;
    int edgesAfter;
  };
  for (const Row& row : {Row{"faces of one input", false, false, true, 3},
                         Row{"vertex of an input body", true, false, true, 4},
                         Row{"faces of two inputs", false, true, true, 4},
                         Row{"face without origin", false, false, false, 4}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep result(factory_);
    KyrVqFace* face = result.MakeFace(kOrigin, kU, kV, {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}});
    KyrVqShell* shell = result.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    result.Body()->AddDomain(DomainItf(shell), 3);
    KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
    ASSERT_EQ(loop->GetNbCellUses(), 4);

    KyrTestBrep first(factory_), second(factory_);
    KyrVqFace* a = first.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {1, 1}}});
    KyrVqFace* b = second.MakeFace(kOrigin, kU, kV, {{{0, 0}, {2, 0}, {1, 1}}});
    for (auto [brep, input] : {std::pair{&first, a}, std::pair{&second, b}}) {
      KyrVqShell* inputShell = brep->Body()->CreateShellInContainer(3);
      inputShell->AddCellImpl(input, 1);
      brep->Body()->AddDomain(DomainItf(inputShell), 3);
    }
    KyrListPtrKyrBody inputs;
    inputs.Append(row.resultIsInput ? result.BodyItf() : first.BodyItf());
    if (row.twoInputs) inputs.Append(second.BodyItf());

    Configured c;
    if (row.faceHasOrigin) {
      c.journal.ReportUnspecModify(ListOf({Itf(a)}), ListOf({Itf(face)}));
      if (row.twoInputs) c.journal.ReportUnspecModify(ListOf({Itf(b)}), ListOf({Itf(face)}));
    } else {
      c.journal.ReportUnspecModify(
          ListOf({Itf(first.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)))}),
          ListOf({Itf(result.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))}));
    }
    KyrSubdBooleanOperators::SimplifyNewerMonoBody(&factory_, c.configuration, inputs,
                                                   result.BodyItf(), &c.journal);
    EXPECT_EQ(KyrTestBrep::Loops(face).front()->GetNbCellUses(), row.edgesAfter);
  }
}

TEST_F(KyrSubdResultSimplificationTest, VertexNeighbours_EdgesAndFacesAroundOnce) {
  Squares s(factory_);
  KyrVqVertex *start = nullptr, *end = nullptr;
  s.shared->GetVerticesImpl(&start, &end);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrFace faces;
  KyrSubdBooleanOperators::VertexNeighbourEdgesAndFaces(static_cast<KyrVertex*>(Itf(start)),
                                                        &edges, &faces);
  EXPECT_EQ(edges.Size(), 3);
  EXPECT_TRUE(edges.Locate(static_cast<KyrEdge*>(Itf(s.shared))));
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Locate(static_cast<KyrFace*>(Itf(s.left))));
  EXPECT_TRUE(faces.Locate(static_cast<KyrFace*>(Itf(s.right))));
}

// ---- Merged curves --------------------------------------------------------------------------

TEST_F(KyrSubdResultSimplificationTest, MergedCurves_LoopEdgesGoToTheEdgesOwnCalculation) {
  Squares s(factory_);
  Configured c;
  KyrSubdArrayVqEdgeP edges, loopEdges;
  edges.Add(s.shared);
  edges.Add(s.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrSubdArrayArrayVqEdgePP runs;
  KyrSubdBooleanOperators::ClassifyMergedEdges(edges, loopEdges, runs);
  EXPECT_EQ(loopEdges.GetCount(), 2);
  EXPECT_EQ(runs.GetCount(), 0);

  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
                parameters->SetConfiguration(c.configuration);
                KyrSubdBooleanOperators::MergedCurvesSimplifyCore(s.brep.Body(), nullptr, edges,
                                                                  nullptr, nullptr, 0);
              });
            }),
            "");
  KyrSubdArrayVqEdgeP none;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(c.configuration);
    EXPECT_EQ(KyrSubdBooleanOperators::MergedCurvesSimplifyCore(s.brep.Body(), nullptr, none,
                                                                nullptr, nullptr, 0),
              s.brep.Body());
  });
}

}  // namespace

namespace {

// ---- The stages of the body builder ---------------------------------------------------------

// A builder over a closed cube as its result, whose faces the journal reports made from the
// faces of another body; the multi-volumes are not read by the simplification stages.
struct CubeStage {
  explicit CubeStage(KyrGeoFactory& factory)
      : result(factory), input(factory), data(c.configuration, &c.journal),
        toolbox(&factory, &data, nullptr, nullptr) {
    cube = result.MakeClosedCube();
    inputCube = input.MakeClosedCube();
    for (std::size_t i = 0; i < cube.faces.size(); ++i)
      c.journal.ReportUnspecModify(ListOf({Itf(inputCube.faces[i])}), ListOf({Itf(cube.faces[i])}));
    bodies.Append(input.BodyItf());
    bodies.Append(input.BodyItf());
  }
  KyrSubdBodyBuilder Builder() {
    return KyrSubdBodyBuilder(result.Body()->GetFactory(), &c.journal, result.Body(), &first,
                              &second, bodies, 1, &toolbox);
  }
  KyrTestBrep result, input;
  KyrTestBrep::Solid cube, inputCube;
  Configured c;
  KyrTopData data;
  KyrTopologicalOperator toolbox;
  KyrSubdMultiVolume first, second;
  KyrListPtrKyrBody bodies;
};

// The debug keyword "KyrSubdNoSimpl" on for the life of the object.
struct NoSimplKeyword {
  NoSimplKeyword() : debug(new KyrSubdDebug("KyrSubdNoSimpl")) {
    KyrSubdDebugHooks::Reset();
    SetSubdDebug(debug);
  }
  ~NoSimplKeyword() {
    SetSubdDebug(nullptr);
    delete debug;
    KyrSubdDebugHooks::Reset();
  }
  KyrSubdDebug* debug;
};

struct StageRow {
  const char* name;
  bool keyword;
  short keepMergedCurves;
  const char* met;
};
void PrintTo(const StageRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdResultSimplificationStageTest : public KyrSubdResultSimplificationTest,
                                             public ::testing::WithParamInterface<StageRow> {};

// The curves of the edges are simplified whether cells may be merged or not; with the debug
// keyword, nothing is handed to the simplification operator.
TEST_P(KyrSubdResultSimplificationStageTest, Disco3D_CurvesAndMergesByKeywordAndSetting) {
  const StageRow& row = GetParam();
  CubeStage stage(factory_);
  stage.toolbox.SetNoSimplif_MergedCurves(row.keepMergedCurves);
  const int items = stage.c.journal.GetNumberOfChildren();
  std::unique_ptr<NoSimplKeyword> keyword;
  if (row.keyword) keyword = std::make_unique<NoSimplKeyword>();
  KyrSubdBodyBuilder builder = stage.Builder();
  const std::string met = OwedMemberMetBy([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(stage.c.configuration);
      parameters->_ContainerBody = stage.result.Body();  // the result the engine works in
      builder.SimplifyAfterDisco3D();
    });
  });
  EXPECT_EQ(met, row.met);
  EXPECT_EQ(stage.cube.shells[0]->GetNbCellUses(), 6);  // no two faces of a cube merge
  if (row.keyword) {
    EXPECT_EQ(stage.c.journal.GetNumberOfChildren(), items);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdResultSimplificationStageTest,
    ::testing::Values(StageRow{"keyword_curves_simplified", true, 0, ""},
                      StageRow{"keyword_curves_kept_nothing_runs", true, 1, ""},
                      StageRow{"no_keyword_curves_kept_cells_offered", false, 1, ""}),
    [](const ::testing::TestParamInfo<StageRow>& info) { return info.param.name; });

// The builder with a volume skin group of its own registry (with no inter-skin yet).
class GroupBuilder : public KyrSubdBodyBuilder {
 public:
  using KyrSubdBodyBuilder::KyrSubdBodyBuilder;
  void AddVolumeGroup() {
    if (!GetTable()) CreateTable(4);
    volumeSkinGroups_.Append(CreateSkinGroup());
  }
};

// Group by group: the twin data of the journal's faces are cleaned, then every group's scar
// curves are simplified before any merge, with or without the debug keyword.
TEST_F(KyrSubdResultSimplificationTest, SkinGroups_EachGroupsCurvesFirstWithOrWithoutKeyword) {
  for (const bool keyword : {false, true}) {
    SCOPED_TRACE(keyword ? "KyrSubdNoSimpl" : "no keyword");
    CubeStage stage(factory_);
    std::unique_ptr<NoSimplKeyword> on;
    if (keyword) on = std::make_unique<NoSimplKeyword>();
    GroupBuilder plain(&factory_, &stage.c.journal, stage.result.Body(), &stage.first,
                       &stage.second, stage.bodies, 1, &stage.toolbox);
    EXPECT_EQ(OwedMemberMetBy([&] {
                InSession(stage.c.configuration, [&] { plain.SimplifyAfterSkinGroups(); });
              }),
              "");
    GroupBuilder grouped(&factory_, &stage.c.journal, stage.result.Body(), &stage.first,
                         &stage.second, stage.bodies, 1, &stage.toolbox);
    grouped.AddVolumeGroup();
    EXPECT_EQ(OwedMemberMetBy([&] {
                InSession(stage.c.configuration, [&] { grouped.SimplifyAfterSkinGroups(); });
              }),
              "");  // a group without shell has nothing to simplify
  }
}

TEST_F(KyrSubdResultSimplificationTest, UseJournalSimplification_NeedsJournalAndLevel) {
  CubeStage stage(factory_);
  KyrSubdBodyBuilder withJournal = stage.Builder();
  KyrSubdBodyBuilder withoutJournal(&factory_, nullptr, stage.result.Body(), &stage.first,
                                    &stage.second, stage.bodies, 1, &stage.toolbox);
  InSession(stage.c.configuration, [&] {
    // No face ordering can be made yet: below the general level 32000 the groups simplify.
    EXPECT_FALSE(withJournal.UseJournalSimplification());
    EXPECT_FALSE(withoutJournal.UseJournalSimplification());
  });
  EXPECT_THROW(withJournal.UseJournalSimplification(), KyrSubdInternalError);  // no session
}

}  // namespace
