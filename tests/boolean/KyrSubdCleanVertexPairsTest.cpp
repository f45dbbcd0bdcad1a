// Pairs of cutting vertices after an intersection, the moves of paired intersection vertices
// onto the ends of their edge curves, and the treatments of confused faces that run after them.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqLoop.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class SubdCleanVertexPairsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->SetContainerAndDimension(nullptr, 0);
      iv->SetInterLink(nullptr);
    }
    for (KyrSubdIntersectionVertex* iv : made_) {
      KyrSubdOccurence* dead = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdIntersectionVertex* IV(KyrSubdOccurence* container, int dimension) {
    auto* iv = new KyrSubdIntersectionVertex;
    if (container) iv->SetContainerAndDimension(container, dimension);
    made_.push_back(iv);
    return iv;
  }
  // The first engine piece of the cube edge between two corners, as an edge.
  KyrSubdEdge* PieceOf(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqEdge* edge = brep_.Edge(from, to);
    return edge->GetOccurences()[0];
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

TEST(NewHashTable2EntriesTest, OrderedPairsHeldOnceInInsertionOrder) {
  int a = 0, b = 0, c = 0;
  KyrNewHashTable2Entries table(4);
  EXPECT_EQ(table.Insert(&a, &b), 1);
  EXPECT_EQ(table.Insert(&b, &a), 1);  // the reversed pair is another pair
  EXPECT_EQ(table.Insert(&a, &b), 0);
  EXPECT_EQ(table.Insert(&a, &c), 1);
  ASSERT_EQ(table.Size(), 3);
  EXPECT_EQ(table.GetFirst(0), &a);
  EXPECT_EQ(table.GetSecond(0), &b);
  EXPECT_EQ(table.GetFirst(1), &b);
  EXPECT_EQ(table.GetSecond(2), &c);
  EXPECT_TRUE(table.Locate(&b, &a));
  EXPECT_FALSE(table.Locate(&c, &a));
  EXPECT_EQ(table.GetFirst(3), nullptr);
  EXPECT_EQ(table.GetSecond(-1), nullptr);
}

// An intersection vertex pairs with its live InterLink; a vertex without link, a face and a
// plain edge curve give nothing; a null entry is an internal error.
TEST_F(SubdCleanVertexPairsTest, PairsTable_InterLinksPairAndNullEntriesRaise) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdIntersectionVertex* linked = IV(nullptr, 0);
  KyrSubdIntersectionVertex* other = IV(nullptr, 0);
  KyrSubdIntersectionVertex* lonely = IV(nullptr, 0);
  linked->SetInterLink(other);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(linked);
  occurrences.Add(lonely);
  occurrences.Add(cube.faces[0]->GetSubdFace());
  occurrences.Add(PieceOf({0, 0, 0}, {1, 0, 0}));
  KyrNewHashTable2Entries* table =
      KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(&occurrences, configuration_);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Size(), 1);
  EXPECT_EQ(table->GetFirst(0), linked);
  EXPECT_EQ(table->GetSecond(0), other);
  delete table;

  occurrences.Add(nullptr);
  EXPECT_THROW(KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(&occurrences, configuration_),
               KyrError);
  EXPECT_THROW(KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(&occurrences, nullptr),
               KyrError);
  linked->SetInterLink(nullptr);
}

// The ends of two linked confused edges are confusion limit vertices, which have no model vertex
// of their own: each end pairs its limit (its twin intersection vertex) with the limit of the
// other edge's end on the same model vertex, whether the edges run along or against each other;
// an end whose limit has no model vertex pairs with none. (Read through their missing
// classes, every end once paired with the other edge's start, and the cleaning then moved
// vertices onto corners they do not stand on.)
TEST_F(SubdCleanVertexPairsTest, PairsTable_LinkedConfusedEdgesPairTheEndsOnOneModelVertex) {
  brep_.MakeClosedCube();
  KyrVqVertex* p = brep_.Vertex({0, 0, 0});
  KyrVqVertex* q = brep_.Vertex({1, 0, 0});
  struct Row {
    const char* name;
    KyrVqVertex* aEnds[2];  // the model vertices of the limits at a's start and end
    KyrVqVertex* bEnds[2];
    std::vector<std::pair<int, int>> expected;  // (end of a, end of b), 0 start and 1 end
  };
  const Row rows[] = {
      {"along", {p, q}, {p, q}, {{0, 0}, {1, 1}}},
      {"against", {p, q}, {q, p}, {{0, 1}, {1, 0}}},
      {"an end of a without model vertex", {p, nullptr}, {q, p}, {{0, 1}}},
      {"an end of b without model vertex", {p, q}, {nullptr, p}, {{0, 1}}},
      {"an end of each without model vertex", {p, nullptr}, {nullptr, p}, {{0, 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge a, b;
    KyrSubdConfusionLimitVertex ends[2][2];
    KyrSubdIntersectionVertex* limits[2][2];
    std::vector<std::pair<KyrVqVertex*, KyrSubdIntersectionVertex*>> classed;
    KyrSubdConfusedEdge* edges[2] = {&a, &b};
    for (int e = 0; e < 2; ++e) {
      for (int side = 0; side < 2; ++side) {
        KyrSubdConfusionLimitVertex& end = ends[e][side];
        KyrSubdIntersectionVertex* limit = IV(nullptr, 0);
        KyrVqVertex* model = (e == 0 ? row.aEnds : row.bEnds)[side];
        if (model) {
          model->LinkOccurence(limit);
          classed.emplace_back(model, limit);
        }
        end.SetLimit(limit);
        limits[e][side] = limit;
      }
      edges[e]->SetStart(&ends[e][0]);
      edges[e]->SetEnd(&ends[e][1]);
    }
    a.SetConfusedEdge(&b);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&a);
    KyrNewHashTable2Entries* table =
        KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(&occurrences, configuration_);
    ASSERT_NE(table, nullptr);
    std::vector<std::pair<void*, void*>> got, expected;
    for (int i = 0; i < table->Size(); ++i)
      got.emplace_back(table->GetFirst(i), table->GetSecond(i));
    for (const auto& pair : row.expected)
      expected.emplace_back(limits[0][pair.first], limits[1][pair.second]);
    EXPECT_EQ(got, expected);
    delete table;

    a.SetConfusedEdge(nullptr);
    for (int e = 0; e < 2; ++e) {
      edges[e]->SetStart(nullptr);
      edges[e]->SetEnd(nullptr);
      for (KyrSubdConfusionLimitVertex& end : ends[e]) end.SetLimit(nullptr);
    }
    for (const auto& link : classed) link.first->RemoveOccurence(link.second, 0);
  }
}

// Two linked confused edges whose ends stand on four different model vertices: no end of one
// finds an end of the other on its model vertex, so no vertex pair comes out.
TEST_F(SubdCleanVertexPairsTest, PairsTable_ConfusedEdgesOnOtherModelVerticesPairNothing) {
  brep_.MakeClosedCube();
  KyrVqVertex* models[2][2] = {{brep_.Vertex({0, 0, 0}), brep_.Vertex({1, 0, 0})},
                               {brep_.Vertex({0, 1, 0}), brep_.Vertex({1, 1, 0})}};
  KyrSubdConfusedEdge a, b;
  KyrSubdConfusedEdge* edges[2] = {&a, &b};
  KyrSubdConfusionLimitVertex ends[2][2];
  KyrSubdIntersectionVertex* limits[2][2];
  for (int e = 0; e < 2; ++e) {
    for (int side = 0; side < 2; ++side) {
      limits[e][side] = IV(nullptr, 0);
      models[e][side]->LinkOccurence(limits[e][side]);
      ends[e][side].SetLimit(limits[e][side]);
    }
    edges[e]->SetStart(&ends[e][0]);
    edges[e]->SetEnd(&ends[e][1]);
  }
  a.SetConfusedEdge(&b);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&a);
  KyrNewHashTable2Entries* table =
      KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(&occurrences, configuration_);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 0);
  delete table;
  a.SetConfusedEdge(nullptr);
  for (int e = 0; e < 2; ++e) {
    edges[e]->SetStart(nullptr);
    edges[e]->SetEnd(nullptr);
    for (int side = 0; side < 2; ++side) {
      ends[e][side].SetLimit(nullptr);
      models[e][side]->RemoveOccurence(limits[e][side], 0);
    }
  }
}

// The cutting pairs of an intersection edge o with its partner p, each linked to a confused
// edge (c1 and c2): only (o, p) below the stretching level; from it on also (c1, p), (c1, c2)
// and (o, c2), in that order.
TEST_F(SubdCleanVertexPairsTest, CuttingPairs_LinkedConfusedEdgesFromTheStretchingLevelOn) {
  KyrSubdIntersectionEdge o, p;
  KyrSubdConfusedEdge c1, c2;
  o.SetInter(&p);
  o.SetConfusedEdge(&c1);
  p.SetConfusedEdge(&c2);
  struct Row {
    const char* name;
    int level;
    std::vector<std::pair<KyrSubdEdge*, KyrSubdEdge*>> pairs;
  };
  const Row rows[] = {
      {"below the level", KyrOrxVersionLevel_InterTopo_StretchingForCuttings2 - 1, {{&o, &p}}},
      {"from the level", KyrOrxVersionLevel_InterTopo_StretchingForCuttings2,
       {{&o, &p}, {&c1, &p}, {&c1, &c2}, {&o, &c2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP first, second;
    KyrSubdBooleanOperators::RetrieveCuttingPairs(&o, first, second, row.level);
    ASSERT_EQ(first.GetCount(), second.GetCount());
    std::vector<std::pair<KyrSubdEdge*, KyrSubdEdge*>> got;
    for (int i = 0; i < first.GetCount(); ++i) got.emplace_back(first[i], second[i]);
    EXPECT_EQ(got, row.pairs);
  }
  o.SetInter(nullptr);
  o.SetConfusedEdge(nullptr);
  p.SetConfusedEdge(nullptr);
}

// Pairs that cannot be resolved onto an edge-curve end move nothing: both members on bounding
// vertices, or a member on an edge curve whose ends' model vertices were never paired.
TEST_F(SubdCleanVertexPairsTest, MovePaired_UnresolvedPairsMoveNothing) {
  brep_.MakeClosedCube();
  KyrSubdEdge* bottom = PieceOf({0, 0, 0}, {1, 0, 0});
  KyrSubdEdge* far = PieceOf({0, 1, 1}, {1, 1, 1});
  ASSERT_NE(bottom->CastToEdgeCurve(), nullptr);
  KyrSubdIntersectionVertex* onStart = IV(bottom->GetStart(), 0);
  KyrSubdIntersectionVertex* onEnd = IV(bottom->GetEnd(), 0);
  KyrSubdIntersectionVertex* onFarStart = IV(far->GetStart(), 0);
  KyrSubdIntersectionVertex* onCurve = IV(bottom, 1);
  KyrNewHashTable2Entries pairs;
  pairs.Insert(onStart, onEnd);         // two bounding vertices: associated, not moved
  pairs.Insert(onFarStart, onCurve);    // the far corner is paired with neither end of bottom
  pairs.Insert(nullptr, onCurve);       // an incomplete pair is skipped
  EXPECT_EQ(KyrSubdBooleanOperators::MovePairedIVsOnEdgeCurveExtremities(pairs), 0);
  EXPECT_EQ(onCurve->GetContainer(), bottom);
  EXPECT_EQ(onStart->GetContainer(), bottom->GetStart());
  EXPECT_EQ(onEnd->GetContainer(), bottom->GetEnd());

  KyrSubdBooleanOperators::PairedModelVertices none(0);
  EXPECT_EQ(KyrSubdBooleanOperators::EnsureIVOnEdgeCurveExtremity(onStart, onCurve, none), 0);
  EXPECT_EQ(KyrSubdBooleanOperators::EnsureIVOnEdgeCurveExtremity(onCurve, onCurve, none), 0);
}

// A vertex on an edge curve paired with a vertex on one corner goes to the end of the curve whose
// corner that one is paired with by a pair of two bounding vertices.
TEST_F(SubdCleanVertexPairsTest, MovePaired_GoesToTheEndPairedWithTheOtherCorner) {
  brep_.MakeClosedCube();
  KyrVqVertex* cornerA = brep_.Vertex({0, 0, 0});
  KyrSubdEdge* bottom = PieceOf({0, 0, 0}, {1, 0, 0});
  KyrSubdEdge* side = PieceOf({0, 0, 0}, {0, 1, 0});
  ASSERT_NE(side->CastToEdgeCurve(), nullptr);
  auto endOn = [](KyrSubdEdge* edge, KyrVqVertex* vertex, bool on) {
    return (edge->GetStart()->GetClass() == static_cast<KyrVqCell*>(vertex)) == on ? edge->GetStart() : edge->GetEnd();
  };
  KyrSubdIntersectionVertex* onA = IV(endOn(bottom, cornerA, true), 0);
  KyrSubdIntersectionVertex* onB = IV(endOn(bottom, cornerA, false), 0);
  // A vertex lying on the side edge near (0,0,0), held as the edge's content: the one that moves.
  auto* onCurve = new KyrSubdIntersectionVertex;
  side->LinkLowerDimContent(onCurve, 0);
  cornerA->LinkOccurence(onCurve);
  ASSERT_EQ(onCurve->GetContainer(), side);
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* reference;  // the member on a corner, beside the one on the curve
    int moved;
  };
  // (0,0,0) and (1,0,0) are paired. Paired with the vertex on (1,0,0), the vertex on the side
  // edge moves onto the side edge's end on (0,0,0); paired with the vertex on (0,0,0) it stays,
  // since the side edge has no end on (1,0,0).
  const Row rows[] = {{"paired with the far corner", onA, 0}, {"paired with B", onB, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrNewHashTable2Entries pairs;
    pairs.Insert(onA, onB);
    pairs.Insert(row.reference, onCurve);
    EXPECT_EQ(KyrSubdBooleanOperators::MovePairedIVsOnEdgeCurveExtremities(pairs), row.moved);
    EXPECT_EQ(onCurve->GetContainer(), row.moved ? static_cast<KyrSubdOccurence*>(
                                                       endOn(side, cornerA, true))
                                                 : static_cast<KyrSubdOccurence*>(side));
  }
  onCurve->GetContainer()->UnlinkIsoDimContent(onCurve, 0);
  cornerA->RemoveOccurence(onCurve, 0);
  KyrSubdOccurence* dead = onCurve;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// Without confused faces the cleaning after an intersection goes through every step without
// meeting an unbuilt one, and keeps the array as it was.
TEST_F(SubdCleanVertexPairsTest, CleanAfterIntersection_WithoutConfusionsChangesNothing) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(cube.faces[0]->GetSubdFace());
  occurrences.Add(PieceOf({0, 0, 0}, {1, 0, 0}));
  occurrences.Add(IV(nullptr, 0));
  KyrSubdBooleanOperators::CleanAfterIntersection(&occurrences, &factory_, configuration_);
  EXPECT_EQ(occurrences.GetCount(), 3);
  KyrSubdBooleanOperators::ExamineConfusedFaces(occurrences);
  KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(occurrences);
  EXPECT_EQ(occurrences.GetCount(), 3);
  occurrences.Add(nullptr);
  EXPECT_THROW(KyrSubdBooleanOperators::ExamineConfusedFaces(occurrences), KyrError);
  EXPECT_THROW(KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(occurrences), KyrError);
}

TEST_F(SubdCleanVertexPairsTest, FaceQueries_OnAPlainCube) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  EXPECT_EQ(KyrSubdBooleanOperators::CheckLoopOnEdgeAndFace(nullptr, nullptr), 0);
  EXPECT_EQ(KyrSubdBooleanOperators::CheckLoopOnEdgeAndFace(cube.faces[0]->GetSubdFace(), nullptr),
            0);
  // Every cube edge meets each of its faces once: no other edge curve on the same face.
  KyrSubdEdge* piece = PieceOf({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(piece->CastToEdgeCurve()),
            nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(nullptr), nullptr);
  KyrSubdArrayEdgeP coincident;
  KyrSubdBooleanOperators::RetrieveCoincidentEdges(piece, coincident);
  KyrSubdBooleanOperators::RetrieveCoincidentEdges(cube.faces[0]->GetSubdFace(), coincident);
  EXPECT_EQ(coincident.GetCount(), 0);
}

// An intersection vertex goes onto the end of an edge lying on the given model vertex; a model
// vertex that neither end lies on moves nothing.
TEST_F(SubdCleanVertexPairsTest, EnsureOnEdgeExtremity_TakesTheEndOnTheModelVertex) {
  brep_.MakeClosedCube();
  KyrVqVertex* cornerA = brep_.Vertex({0, 0, 0});
  KyrVqVertex* far = brep_.Vertex({1, 1, 1});
  KyrSubdEdge* side = PieceOf({0, 0, 0}, {0, 1, 0});
  auto* vertex = new KyrSubdIntersectionVertex;
  side->LinkLowerDimContent(vertex, 0);
  cornerA->LinkOccurence(vertex);
  EXPECT_FALSE(KyrSubdBooleanOperators::EnsureIVOnEdgeExtremity(vertex, side, far));
  EXPECT_EQ(vertex->GetContainer(), side);
  EXPECT_TRUE(KyrSubdBooleanOperators::EnsureIVOnEdgeExtremity(vertex, side, cornerA));
  KyrSubdBoundingVertex* end =
      side->GetStart()->GetClass() == static_cast<KyrVqCell*>(cornerA) ? side->GetStart()
                                                                       : side->GetEnd();
  EXPECT_EQ(vertex->GetContainer(), end);
  EXPECT_THROW(KyrSubdBooleanOperators::EnsureIVOnEdgeExtremity(vertex, nullptr, cornerA),
               KyrError);
  end->UnlinkIsoDimContent(vertex, 0);
  cornerA->RemoveOccurence(vertex, 0);
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// A confused edge moves only onto an edge of its own model edge; nothing moves otherwise.
TEST_F(SubdCleanVertexPairsTest, ChangeContainerWithLimits_RefusesAnotherModelEdge) {
  brep_.MakeClosedCube();
  KyrSubdEdge* bottom = PieceOf({0, 0, 0}, {1, 0, 0});
  KyrSubdEdge* side = PieceOf({0, 0, 0}, {0, 1, 0});
  auto* confused = new KyrSubdConfusedEdge;
  EXPECT_THROW(KyrSubdBooleanOperators::ChangeContainerWithLimits(confused, bottom), KyrError);
  confused->SetContainer(bottom);
  EXPECT_THROW(KyrSubdBooleanOperators::ChangeContainerWithLimits(confused, side), KyrError);
  EXPECT_THROW(KyrSubdBooleanOperators::ChangeContainerWithLimits(confused, nullptr), KyrError);
  EXPECT_THROW(KyrSubdBooleanOperators::ChangeContainerWithLimits(nullptr, side), KyrError);
  EXPECT_EQ(confused->GetContainer(), bottom);
  confused->SetContainer(nullptr);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// A slit edge meets its face twice: each of its edge curves finds the other one.
TEST_F(SubdCleanVertexPairsTest, AnotherEdgeCurveOnSameFace_FoundAcrossASeam) {
  brep_.MakeSeamFace();
  KyrVqEdge* seam = brep_.SeamEdge();
  std::vector<KyrSubdEdgeCurve*> curves;
  for (int i = 0; i < seam->GetOccurences().GetCount(); ++i) {
    KyrSubdEdge* piece = seam->GetOccurences()[i];
    if (piece && piece->CastToEdgeCurve()) curves.push_back(piece->CastToEdgeCurve());
  }
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(curves[0]), curves[1]);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(curves[1]), curves[0]);
  // A face without confused loops has no seam confusion to treat.
  KyrSubdFace* face = curves[0]->RetrieveLoop()->RetrieveFace()->CastToFaceSurface();
  ASSERT_NE(face, nullptr);
  KyrSubdBooleanOperators::_EliminateSeamRedundancies(face);
  KyrSubdBooleanOperators::_EliminateSeamRedundancies(nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(curves[0]), curves[1]);
  EXPECT_THROW(KyrSubdBooleanOperators::TreatSeamConfusion(nullptr), KyrError);
  // A plain edge curve has no partner on a seam: an internal error, not a quiet answer.
  EXPECT_THROW(KyrSubdBooleanOperators::TreatSeamConfusion(curves[0]), KyrError);
}

}  // namespace
