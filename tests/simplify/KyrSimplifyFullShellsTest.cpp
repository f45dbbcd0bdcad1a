// Removal of the full shells of a body before the merges: the shells lying inside a volume go
// with their faces, the edges that bound only those faces are journalled with them, and the
// operator's tables forget every removed cell.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// A face on the plane z = `z` (axes x and y) of a full shell of the cube's volume: its outer
// loop along `outer`, and a full loop (location 2) along `full` whose edges nothing else uses.
struct FaceWithFullLoop {
  KyrVqFace* face;
  KyrVqLoop* full;
  std::vector<KyrVqEdge*> edges;      // of the full loop, in order
  std::vector<KyrVqVertex*> corners;  // of the full loop, in order
};

class FullShellsOperator : public KyrSimplifyOperator {
 public:
  using KyrSimplifyOperator::KyrSimplifyOperator;
  using KyrSimplifyOperator::RemoveFullShells;
  using KyrSimplifyOperator::RemoveUselessDomainFull;
};

// A closed unit cube and an operator journalling into the case's journal.
class KyrSimplifyFullShellsTest : public ::testing::Test {
 protected:
  KyrSimplifyFullShellsTest()
      : configuration_(new KyrSoftwareConfiguration()),
        journal_(configuration_),
        data_(configuration_, &journal_),
        brep_(factory_),
        cube_(brep_.MakeClosedCube()),
        op_(&factory_, &data_) {}
  ~KyrSimplifyFullShellsTest() override { configuration_->Release(); }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A shell of location 2 in the cube's volume holding `faces`.
  KyrVqShell* FullShell(const std::vector<KyrVqFace*>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(2);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    cube_.volumes[0]->AddDomainImpl(shell, 2);
    return shell;
  }
  FaceWithFullLoop MakeFaceWithFullLoop(double z,
                                        const std::vector<std::pair<double, double>>& outer,
                                        const std::vector<std::pair<double, double>>& full) {
    const KyrMathPoint origin(0, 0, z);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    FaceWithFullLoop made;
    made.face = brep_.MakeFaceOnPlane(plane, origin, u, v, {outer});
    FullShell({made.face});
    KyrLoop* loop = brep_.Body()->CreateLoop(2);
    made.face->AddDomain(loop, 2);
    for (std::size_t i = 0; i < full.size(); ++i) {
      const auto& [a, b] = full[i];
      const auto& [c, d] = full[(i + 1) % full.size()];
      const KyrMathPoint from(a, b, z), to(c, d, z);
      KyrVqEdge* edge = brep_.Edge(from, to);
      KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(a, b), KyrSurParam(c, d));
      EXPECT_TRUE(edge->GetCurve()->AddCurve(pline));
      made.face->AddBoundingCell(Itf(edge), 1, loop, pline);
      made.edges.push_back(edge);
      made.corners.push_back(brep_.Vertex(from));
    }
    made.full = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
    made.full->VqDone();  // Done refuses a full loop; the body may hold one all the same
    return made;
  }
  static std::vector<KyrVqLoop*> LoopsOf(KyrVqFace* face) { return KyrTestBrep::Loops(face); }
  std::vector<KyrOrxJournalItem*> Deletions() const {
    std::vector<KyrOrxJournalItem*> items, deletions;
    journal_.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 26) deletions.push_back(item);
    return deletions;
  }

  KyrSoftwareConfiguration* configuration_;
  KyrOrxJournalList journal_;
  KyrTopData data_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrTestBrep::Solid cube_;
  FullShellsOperator op_;
};

// An open full shell of one square: the face and its four edges (one use each) are journalled
// deleted in one item, the shell leaves the volume, and both tables forget the face and the
// edges, keeping the cube's cells.
TEST_F(KyrSimplifyFullShellsTest, OpenFullShell_GoesWithItsFreeEdgesAndLeavesTheTables) {
  KyrVqFace* square =
      brep_.MakeFace(KyrMathPoint(0.25, 0.25, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
  KyrVqEdge* squareEdge = brep_.Edge(KyrMathPoint(0.25, 0.25, 0.5), KyrMathPoint(0.75, 0.25, 0.5));
  KyrCell* squareItf = Itf(square);
  KyrCell* edgeItf = Itf(squareEdge);
  FullShell({square});
  KyrCellHashTable merge, remove;
  merge.Insert(squareItf);
  merge.Insert(Itf(cube_.faces[0]));
  remove.Insert(edgeItf);
  op_.RemoveFullShells(brep_.BodyItf(), &merge, &remove);

  const std::vector<KyrOrxJournalItem*> deletions = Deletions();
  ASSERT_EQ(deletions.size(), 1u);
  const KyrListPtrKyrIOrxObject& deleted = deletions[0]->GetFirstObjs();
  ASSERT_EQ(deleted.Size(), 5);
  EXPECT_EQ(deleted[5], squareItf);  // the face comes last
  EXPECT_TRUE(deleted.Locate(edgeItf));
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_TRUE(merge.Locate(Itf(cube_.faces[0])));
  EXPECT_EQ(remove.Size(), 0);
  KyrVqLocatedDomains* domains = cube_.volumes[0]->GetDomains();
  ASSERT_EQ(domains->Size(), 1);
  EXPECT_EQ((*domains)[0], cube_.shells[0]);
}

// Outer shells stay, as does a body without full shell; either table may be missing; a
// missing body is the internal error.
TEST_F(KyrSimplifyFullShellsTest, NoFullShell_NothingChangesAndMissingBodyIsRefused) {
  KyrCellHashTable merge;
  merge.Insert(Itf(cube_.faces[0]));
  op_.RemoveFullShells(brep_.BodyItf(), &merge, nullptr);
  op_.RemoveFullShells(brep_.BodyItf(), nullptr, nullptr);
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_TRUE(Deletions().empty());
  EXPECT_EQ(cube_.volumes[0]->GetDomains()->Size(), 1);
  EXPECT_EQ(cube_.shells[0]->GetNbCellUses(), 6);
  EXPECT_THROW(op_.RemoveFullShells(nullptr, &merge, nullptr), KyrSubdInternalError);
}

// A closed full shell (a small box inside the cube): one item per face, holding the face only
// (every edge bounds two of its faces).
TEST_F(KyrSimplifyFullShellsTest, ClosedFullShell_OneDeletionPerFace) {
  KyrTestBrep::Solid inner = brep_.MakeClosedBox({0.25, 0.25, 0.25}, {0.75, 0.75, 0.75});
  // The box's faces move to a full shell of the cube; the box's own shell goes.
  FullShell(inner.faces);
  inner.volumes[0]->RemoveDomainImpl(inner.shells[0], 1);
  std::vector<KyrCell*> faces;
  for (KyrVqFace* face : inner.faces) faces.push_back(Itf(face));
  KyrCellHashTable merge;
  for (KyrCell* face : faces) merge.Insert(face);
  op_.RemoveFullShells(brep_.BodyItf(), &merge, nullptr);
  const std::vector<KyrOrxJournalItem*> deletions = Deletions();
  ASSERT_EQ(deletions.size(), faces.size());
  for (size_t i = 0; i < faces.size(); ++i) {
    ASSERT_EQ(deletions[i]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(deletions[i]->GetFirstObjs()[1], faces[i]);
  }
  EXPECT_EQ(merge.Size(), 0);
  EXPECT_EQ(cube_.volumes[0]->GetDomains()->Size(), 1);
}

// Useless full domains: a body without any is left as it is, the engine vertices that the
// activation of its vertices in faces made are given back; a full loop whose edges serve it
// alone is found (its removal is not built yet). A missing body is the internal error.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_NoneChangesNothingAndMissingBodyIsRefused) {
  std::vector<KyrVqVertex*> corners;
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      for (double z : {0.0, 1.0}) corners.push_back(brep_.Vertex(KyrMathPoint(x, y, z)));
  std::vector<int> engineVertices;
  for (KyrVqVertex* vertex : corners) engineVertices.push_back(vertex->GetSubdVerticesCount());
  KyrCellHashTable merge;
  merge.Insert(Itf(cube_.faces[0]));
  op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, nullptr);
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_EQ(cube_.shells[0]->GetNbCellUses(), 6);
  std::vector<int> after;
  for (KyrVqVertex* vertex : corners) after.push_back(vertex->GetSubdVerticesCount());
  EXPECT_EQ(after, engineVertices);
  EXPECT_THROW(op_.RemoveUselessDomainFull(nullptr, &merge, nullptr), KyrSubdInternalError);
}

// A full loop whose edges nothing else uses leaves its face, and its edges leave the tables;
// the start vertex of its first edge goes with it when nothing else uses it, and stays in the
// face as an isolated vertex (at its parameters on the face's plane) when a wire and faces that
// share no edge with the face use it. The face keeps its outer loop.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_FullLoopRemovedItsStartVertexKeptWhenUsed) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used);
    // Used: the loop starts at the cube's corner (1, 1, 1), where the wire ends too.
    const std::vector<std::pair<double, double>> full =
        used ? std::vector<std::pair<double, double>>{{1, 1}, {1.5, 1}, {1.5, 1.5}}
             : std::vector<std::pair<double, double>>{{2.2, 2.2}, {2.5, 2.2}, {2.5, 2.5}};
    if (used) brep_.MakeWire();
    const FaceWithFullLoop made =
        MakeFaceWithFullLoop(used ? 1.0 : 0.5, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, full);
    KyrCellHashTable merge, remove;
    for (KyrVqEdge* edge : made.edges) merge.Insert(Itf(edge));
    merge.Insert(Itf(cube_.faces[0]));
    for (KyrVqVertex* corner : made.corners) remove.Insert(Itf(corner));
    EXPECT_EQ(
        OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, &remove); }),
        "");
    // The face keeps its outer loop only (the duplication may have made a new face).
    std::vector<KyrVqLoop*> loops;
    std::vector<KyrVqVertexInFace*> isolated;
    KyrVqLocatedDomains* domains = nullptr;
    {
      // The face of the last full shell, whatever its image.
      KyrVqLocatedDomains* inVolume = cube_.volumes[0]->GetDomains();
      for (int d = 0; inVolume && d < inVolume->Size(); ++d) {
        KyrVqDomain* domain = nullptr;
        short location = 0;
        inVolume->Access(d, domain, location);
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        if (shell && location == 2 && shell->GetNbCellUses() == 1)
          domains = shell->GetCellImpl(1)->CastToFace()->GetDomains();
      }
    }
    ASSERT_NE(domains, nullptr);
    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) {
        EXPECT_EQ(location, 1);
        loops.push_back(loop);
      } else if (KyrVqVertexInFace* inFace = domain ? domain->CastToVertexInFace() : nullptr) {
        isolated.push_back(inFace);
      }
    }
    EXPECT_EQ(loops.size(), 1u);
    // The tables forget the loop's edges and the vertices that went; the cube's face stays.
    EXPECT_EQ(merge.Size(), 1);
    EXPECT_TRUE(merge.Locate(Itf(cube_.faces[0])));
    EXPECT_EQ(remove.Size(), used ? 1 : 0);
    ASSERT_EQ(isolated.size(), used ? 1u : 0u);
    if (used) {
      KyrVqCell* held = isolated[0]->GetCellImpl(1);
      ASSERT_TRUE(held && held->CastToVertex());
      EXPECT_TRUE(remove.Locate(Itf(held)));
      KyrPointOnSurface* point = isolated[0]->GetPointOnSurface();
      ASSERT_NE(point, nullptr);
      EXPECT_NEAR(point->GetSurParam().GetU(), 1.0, 1e-12);
      EXPECT_NEAR(point->GetSurParam().GetV(), 1.0, 1e-12);
    }
  }
}

}  // namespace

namespace {

// A vertex in a face of a full shell, with no other occurrence, leaves the face and the tables;
// the face keeps its loop.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_LoneVertexInFaceRemoved) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  FullShell({made.face});
  KyrCellHashTable merge, remove;
  merge.Insert(Itf(made.vertex));
  remove.Insert(Itf(made.vertex));
  remove.Insert(Itf(cube_.faces[1]));
  EXPECT_EQ(OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, &remove); }),
            "");
  EXPECT_EQ(merge.Size(), 0);
  EXPECT_EQ(remove.Size(), 1);
  EXPECT_TRUE(remove.Locate(Itf(cube_.faces[1])));
  KyrVqLocatedDomains* inVolume = cube_.volumes[0]->GetDomains();
  KyrVqFace* face = nullptr;
  for (int d = 0; inVolume && d < inVolume->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    inVolume->Access(d, domain, location);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (shell && location == 2) face = shell->GetCellImpl(1)->CastToFace();
  }
  ASSERT_NE(face, nullptr);
  KyrVqLocatedDomains* domains = face->GetDomains();
  ASSERT_NE(domains, nullptr);
  ASSERT_EQ(domains->Size(), 1);
  EXPECT_NE((*domains)[0]->CastToLoop(), nullptr);
}

// Without a level given to "Simplify_EliminateFull" (none in this process) a whole run leaves
// the full shells alone: the inner box stays in the cube's volume and nothing is deleted.
TEST_F(KyrSimplifyFullShellsTest, RunWithoutEliminateFullLevel_FullShellKept) {
  KyrTestBrep::Solid inner = brep_.MakeClosedBox({0.25, 0.25, 0.25}, {0.75, 0.75, 0.75});
  FullShell(inner.faces);
  inner.volumes[0]->RemoveDomainImpl(inner.shells[0], 1);
  op_.SetBody(brep_.BodyItf());
  op_.SetDimensionToSimplify(0);
  EXPECT_EQ(op_.Run(), 0);
  EXPECT_EQ(cube_.volumes[0]->GetDomains()->Size(), 2);
  EXPECT_TRUE(Deletions().empty());
}

// A vertex in a face of a full shell whose vertex also ends an edge of a wire has two
// occurrences: it stays in the face and in the tables.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_VertexInFaceAlsoEndingAnEdgeKept) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  FullShell({made.face});
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, 2)), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrCellHashTable merge, remove;
  merge.Insert(Itf(made.vertex));
  remove.Insert(Itf(made.vertex));
  EXPECT_EQ(OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, &remove); }),
            "");
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_EQ(remove.Size(), 1);
  KyrVqLocatedDomains* domains = made.face->GetDomains();
  ASSERT_NE(domains, nullptr);
  EXPECT_EQ(domains->Size(), 2) << "the face keeps its vertex in face";
}

// A full loop one of whose edges also bounds a neighbouring face (in a shell of its own) has a
// use outside the loop: nothing is marked, no duplication runs, the face keeps both loops and
// the tables keep the loop's edges and corners.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_FullLoopWithAnEdgeOfANeighbourKept) {
  const FaceWithFullLoop made = MakeFaceWithFullLoop(0.5, {{2, 2}, {3, 2}, {3, 3}, {2, 3}},
                                                     {{2.2, 2.2}, {2.5, 2.2}, {2.5, 2.5}});
  // The neighbour runs along the loop's first edge the other way round.
  KyrVqFace* neighbour =
      brep_.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{2.5, 2.2}, {2.2, 2.2}, {2.35, 2.1}}});
  ASSERT_EQ(Itf(brep_.Edge(KyrMathPoint(2.5, 2.2, 0.5), KyrMathPoint(2.2, 2.2, 0.5))),
            Itf(made.edges[0]));
  FullShell({neighbour});
  KyrCellHashTable merge, remove;
  for (KyrVqEdge* edge : made.edges) merge.Insert(Itf(edge));
  for (KyrVqVertex* corner : made.corners) remove.Insert(Itf(corner));
  EXPECT_EQ(OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, &remove); }),
            "");
  EXPECT_EQ(LoopsOf(made.face).size(), 2u);
  EXPECT_EQ(merge.Size(), 3);
  EXPECT_EQ(remove.Size(), 3);
  for (KyrVqEdge* edge : made.edges) EXPECT_TRUE(merge.Locate(Itf(edge)));
}

}  // namespace

namespace {

// A full loop that starts at a corner of its face's outer loop, where a neighbouring face (in a
// shell of its own) also ends the outer edge it shares with the face: the corner is used
// elsewhere, but by cells that share an edge with the face, so it goes with the loop (it leaves
// the tables) and the face gets no isolated vertex; the loop's two other corners go as well.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_LoopCornerUsedByAFaceSharingAnEdgeGoes) {
  const double z = 0.5;
  const FaceWithFullLoop made = MakeFaceWithFullLoop(z, {{2, 2}, {3, 2}, {3, 3}, {2, 3}},
                                                     {{2, 2}, {2.5, 2.2}, {2.5, 2.5}});
  KyrVqFace* neighbour =
      brep_.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{3, 2}, {2, 2}, {2.5, 1.5}}});
  FullShell({neighbour});
  ASSERT_EQ(Itf(brep_.Vertex(KyrMathPoint(2, 2, z))), Itf(made.corners[0]));
  KyrCellHashTable merge, remove;
  for (KyrVqEdge* edge : made.edges) merge.Insert(Itf(edge));
  for (KyrVqVertex* corner : made.corners) remove.Insert(Itf(corner));
  EXPECT_EQ(OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, &remove); }),
            "");
  EXPECT_EQ(merge.Size(), 0);
  EXPECT_EQ(remove.Size(), 0) << "the shared corner leaves the tables with the loop";
  // No face of the full shells (whatever their images) holds a full loop or a vertex in face.
  int fullLoops = 0, isolated = 0;
  KyrVqLocatedDomains* inVolume = cube_.volumes[0]->GetDomains();
  for (int d = 0; inVolume && d < inVolume->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    inVolume->Access(d, domain, location);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell || location != 2) continue;
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      KyrVqLocatedDomains* domains = shell->GetCellImpl(f)->CastToFace()->GetDomains();
      for (int k = 0; domains && k < domains->Size(); ++k) {
        KyrVqDomain* inFace = nullptr;
        short where = 0;
        domains->Access(k, inFace, where);
        if (inFace && inFace->CastToVertexInFace()) ++isolated;
        if (inFace && inFace->CastToLoop() && where == 2) ++fullLoops;
      }
    }
  }
  EXPECT_EQ(fullLoops, 0);
  EXPECT_EQ(isolated, 0);
}

}  // namespace
