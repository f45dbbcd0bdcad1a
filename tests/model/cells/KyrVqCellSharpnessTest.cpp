// Sharpness of edges and vertices: the global sharpness of the cube's edges in both face orders
// and through the shell, smooth coplanar faces, declared records found whatever the order of
// the faces, the records' replacement and reversed lookups, and the continuity at a vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrOrxVisuDataStored.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
constexpr double kHalfDegree = 0.0087266463;
constexpr double kPi = 3.14159265358979323846;

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

int CountRecords(const KyrOrxSharpnessData* head) {
  int count = 0;
  for (; head; head = head->nextOfMain) ++count;
  return count;
}

// Every edge of the closed unit cube with the two faces it bounds.
struct CubeEdge {
  KyrVqEdge* edge;
  KyrVqFace* faces[2];
};

class KyrVqCellSharpnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  std::vector<CubeEdge> CubeEdges(const KyrTestBrep::Solid& cube) {
    std::vector<CubeEdge> edges;
    const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) {
        const KyrMathPoint p(corners[i][0], corners[i][1], corners[i][2]);
        const KyrMathPoint q(corners[j][0], corners[j][1], corners[j][2]);
        if (p.DistanceTo(q) != 1.0) continue;
        CubeEdge entry{brep_.Edge(p, q), {nullptr, nullptr}};
        int found = 0;
        for (KyrVqFace* face : cube.faces) {
          if (KyrTestBrep::PLineOf(entry.edge, face) && found < 2) entry.faces[found++] = face;
        }
        EXPECT_EQ(found, 2);
        edges.push_back(entry);
      }
    }
    return edges;
  }

  // The face of a 2 x 1 rectangle in z = 0 whose bottom side is split at (1, 0, 0): its bottom
  // edges `left` and `right` continue each other there, `up` rises from (2, 0, 0).
  struct SplitRectangle {
    KyrVqEdge* left;
    KyrVqEdge* right;
    KyrVqEdge* up;
  };
  SplitRectangle MakeSplitRectangle() {
    brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                   {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
    return {brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
            brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)),
            brep_.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0))};
  }
  // Stores on the split rectangle a record at the middle vertex between left and right
  // (continuity 2, angle 0.1) and one at the corner (2, 0, 0) between right and up (continuity
  // 1, angle 0.2); answers those two vertices.
  std::pair<KyrVqVertex*, KyrVqVertex*> StoreVertexRecords(const SplitRectangle& rectangle) {
    KyrVqVertex* middle = brep_.Vertex(KyrMathPoint(1, 0, 0));
    KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(2, 0, 0));
    middle->CreateAndStoreSharpnessData(EdgeItf(rectangle.left), EdgeItf(rectangle.right), 2, 0.1);
    corner->CreateAndStoreSharpnessData(EdgeItf(rectangle.right), EdgeItf(rectangle.up), 1, 0.2);
    return {middle, corner};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// With the model's loops counter-clockwise around the outward normals, each of the 12 edges of
// the cube is sharp and convex, asked in either face order, with or without the shell; the
// answer is evaluated, not stored.
TEST_F(KyrVqCellSharpnessTest, EveryCubeEdge_SharpConvexInBothOrdersWithAndWithoutShell) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  ASSERT_EQ(edges.size(), 12u);
  KyrShell* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  for (const CubeEdge& entry : edges) {
    for (int order = 0; order < 2; ++order) {
      for (KyrShell* givenShell : {static_cast<KyrShell*>(nullptr), shell}) {
        KyrTopSharpness sharpness;
        short relative = 0;
        unsigned char isStatic = 7;
        entry.edge->EvalGlobalSharpness(FaceItf(entry.faces[order]),
                                        FaceItf(entry.faces[1 - order]), sharpness, &relative,
                                        givenShell, &isStatic);
        EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSharp)
            << "edge " << entry.edge->GetTag() << " order " << order;
        EXPECT_EQ(sharpness.convexity, KyrTopSharpness::kConvex)
            << "edge " << entry.edge->GetTag() << " order " << order << " shell "
            << (givenShell != nullptr);
        EXPECT_EQ(relative, 1);
        EXPECT_EQ(isStatic, 0);
      }
    }
  }
}

// The bottoms of two cubes side by side lie in one plane: smooth, with no convexity.
TEST_F(KyrVqCellSharpnessTest, TwoCoplanarFaces_Smooth) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  for (int swap = 0; swap < 2; ++swap) {
    KyrTopSharpness sharpness;
    edge->EvalGlobalSharpness(FaceItf(cubes.faces[swap ? 6 : 0]),
                              FaceItf(cubes.faces[swap ? 0 : 6]), sharpness, nullptr, nullptr,
                              nullptr);
    EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSmooth);
    EXPECT_EQ(sharpness.convexity, 0);
  }
}

// A declared sharpness is keyed on the canonical order: asked with the faces swapped, the same
// record answers, statically; declaring it again through the other order replaces the record.
TEST_F(KyrVqCellSharpnessTest, DeclaredSharpness_FacesSwappedHitTheSameRecord) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrFace* first = FaceItf(entry.faces[0]);
  KyrFace* second = FaceItf(entry.faces[1]);
  entry.edge->SetSharpness(first, second, KyrTopSharpness::kSmooth, 0, nullptr, 0.2);
  ASSERT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
  for (int order = 0; order < 2; ++order) {
    KyrTopSharpness sharpness;
    unsigned char isStatic = 0;
    entry.edge->EvalGlobalSharpness(order ? second : first, order ? first : second, sharpness,
                                    nullptr, nullptr, &isStatic);
    EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSmooth);
    EXPECT_EQ(isStatic, 1);
  }
  entry.edge->SetSharpness(second, first, KyrTopSharpness::kSharp, KyrTopSharpness::kConcave,
                           nullptr, 0.3);
  ASSERT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
  KyrTopSharpness sharpness;
  unsigned char isStatic = 0;
  entry.edge->EvalGlobalSharpness(first, second, sharpness, nullptr, nullptr, &isStatic);
  EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSharp);
  EXPECT_EQ(sharpness.convexity, KyrTopSharpness::kConcave);
  EXPECT_EQ(isStatic, 1);
  EXPECT_DOUBLE_EQ(entry.edge->HasSharpnessData()->angle, 0.3);
}

// Records stored for the ordered pair (A, B) read through (B, A) with the convexity turned over
// (0 stays 0); a pair of one p-curve twice links once into its list; the sides code is a key.
TEST_F(KyrVqCellSharpnessTest, StoredRecords_ReversedPairTurnsConvexityAndSidesAreAKey) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrPCurve* a = KyrTestBrep::PLineOf(entry.edge, entry.faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(entry.edge, entry.faces[1]);
  struct Row {
    short stored;
    short forwards;
    short backwards;
  };
  for (const Row row : {Row{1, 1, -1}, Row{-1, -1, 1}, Row{0, 0, 0}}) {
    entry.edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, row.stored, 0.1);
    short continuity = 0;
    short convexity = 5;
    ASSERT_TRUE(entry.edge->GetStoredSharpness(a, b, 1, &continuity, &convexity));
    EXPECT_EQ(continuity, KyrTopSharpness::kSharp);
    EXPECT_EQ(convexity, row.forwards);
    ASSERT_TRUE(entry.edge->GetStoredSharpness(b, a, 1, &continuity, &convexity));
    EXPECT_EQ(convexity, row.backwards);
    EXPECT_FALSE(entry.edge->GetStoredSharpness(a, b, 2, &continuity, &convexity));
    EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
  }
  EXPECT_EQ(KyrVqSharpnessBoundedHead(a), entry.edge->HasSharpnessData());
  entry.edge->CreateAndStoreSharpnessData(a, a, 2, KyrTopSharpness::kSmooth, 0, 0.1);
  EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), 2);
  EXPECT_EQ(KyrVqSharpnessBoundedHead(a)->CountForBoundedOrxObject(a), 2);
  entry.edge->DeleteSharpnessDataWithCurveForEdge(b);
  EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
  EXPECT_EQ(KyrVqSharpnessBoundedHead(b), nullptr);
  entry.edge->DeleteAllSharpnessData();
  EXPECT_EQ(entry.edge->HasSharpnessData(), nullptr);
  EXPECT_EQ(KyrVqSharpnessBoundedHead(a), nullptr);
}

// A lookup with a missing argument is an internal error; linking the head twice too.
TEST_F(KyrVqCellSharpnessTest, StoredRecords_MissingArgumentOrHeadLinkedTwiceRaise) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrPCurve* a = KyrTestBrep::PLineOf(entry.edge, entry.faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(entry.edge, entry.faces[1]);
  entry.edge->CreateAndStoreSharpnessData(a, b, 0, KyrTopSharpness::kSharp, 1, 0.1);
  short continuity = 0;
  EXPECT_THROW(entry.edge->GetStoredSharpness(a, b, 0, &continuity, nullptr),
               KyrTopObjInternalError);
  EXPECT_THROW(entry.edge->LinkSharpnessDataAsMain(entry.edge->HasSharpnessData()),
               KyrTopObjInternalError);
  EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
}

// A cell that records its changes notes each record linked into or unlinked from its main list
// (an unlink even of a record it does not hold); a cell whose tracking is suspended, or that
// tracks nothing, notes nothing. Edge and vertex alike.
TEST_F(KyrVqCellSharpnessTest, TrackedCells_NoteEachLinkAndUnlinkOfTheirRecords) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrPCurve* a = KyrTestBrep::PLineOf(entry.edge, entry.faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(entry.edge, entry.faces[1]);
  KyrVqVertex* corner = nullptr;
  KyrVqVertex* ignored = nullptr;
  entry.edge->GetVerticesImpl(&corner, &ignored);
  ASSERT_NE(corner, nullptr);
  KyrVqEdge* other = nullptr;
  for (const CubeEdge& candidate : CubeEdges(cube)) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    candidate.edge->GetVerticesImpl(&start, &end);
    if (candidate.edge != entry.edge && (start == corner || end == corner)) other = candidate.edge;
  }
  ASSERT_NE(other, nullptr);
  const long reports = KyrOrxnullHooks::Count();
  const auto storeOnEdge = [&] {
    entry.edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, 1, 0.1);
  };
  const auto storeOnVertex = [&] {
    corner->CreateAndStoreSharpnessData(EdgeItf(entry.edge), EdgeItf(other), 1, 0.1);
  };
  struct Row {
    const char* name;
    KyrOrxObject* cell;
    std::function<void()> store;
    unsigned flags;
    int notes;  // per link or unlink
  };
  const unsigned tracked = KyrOrxDynObject::kDifferenceTracking;
  const unsigned suspended = tracked | KyrOrxDynObject::kDifferenceSuspended;
  const Row rows[] = {{"edge, tracked", entry.edge, storeOnEdge, tracked, 1},
                      {"edge, tracking suspended", entry.edge, storeOnEdge, suspended, 0},
                      {"edge, untracked", entry.edge, storeOnEdge, 0u, 0},
                      {"vertex, tracked", corner, storeOnVertex, tracked, 1},
                      {"vertex, tracking suspended", corner, storeOnVertex, suspended, 0},
                      {"vertex, untracked", corner, storeOnVertex, 0u, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.cell->GetDynObject()) row.cell->CreateDynObject();
    KyrOrxDynObject* dyn = row.cell->GetDynObject();
    ASSERT_NE(dyn, nullptr);
    dyn->SetFlags(row.flags);
    const int before = dyn->GetSharpnessChanges();
    row.store();
    EXPECT_EQ(dyn->GetSharpnessChanges(), before + row.notes);
    KyrOrxSharpnessData* held =
        row.cell == corner ? corner->HasSharpnessData() : entry.edge->HasSharpnessData();
    ASSERT_NE(held, nullptr);
    KyrOrxSharpnessDataVertex stranger(row.cell, nullptr, nullptr, 1, 0.1);
    if (row.cell == corner)
      corner->UnlinkSharpnessDataAsMain(&stranger);
    else
      entry.edge->UnlinkSharpnessDataAsMain(&stranger);
    EXPECT_EQ(dyn->GetSharpnessChanges(), before + 2 * row.notes);
    EXPECT_EQ(row.cell == corner ? corner->HasSharpnessData() : entry.edge->HasSharpnessData(),
              held);
    entry.edge->DeleteAllSharpnessData();
    corner->DeleteAllSharpnessData();
    dyn->SetFlags(0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
}

// A vertex record linked again at the head of an edge's bounded list leaves the list as it was,
// and an edge that the record does not name does not take it.
TEST_F(KyrVqCellSharpnessTest, VertexRecordHeadLinkedAgainAsBounded_NothingChanges) {
  const auto [left, right, up] = MakeSplitRectangle();
  KyrVqVertex* middle = nullptr;
  KyrVqVertex* ignored = nullptr;
  left->GetVerticesImpl(&ignored, &middle);
  middle->CreateAndStoreSharpnessData(EdgeItf(left), EdgeItf(right), 2, 0.1);
  auto* record = middle->HasSharpnessData();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(left->HasSharpnessDataAsBounded(), record);
  ASSERT_EQ(record->CountForBoundedOrxObject(left), 1);
  left->LinkSharpnessDataAsBounded(record);
  EXPECT_EQ(left->HasSharpnessDataAsBounded(), record);
  EXPECT_EQ(record->CountForBoundedOrxObject(left), 1);
  EXPECT_EQ(record->NextForBoundedOrxObject(left), nullptr);
  up->LinkSharpnessDataAsBounded(record);
  EXPECT_EQ(up->HasSharpnessDataAsBounded(), nullptr);
  EXPECT_EQ(CountRecords(middle->HasSharpnessData()), 1);
}

// The face x = 0 of a 2 x 1 rectangle split at x = 1 on its bottom side: the two bottom edges
// continue each other through the vertex (1, 0, 0).
TEST_F(KyrVqCellSharpnessTest, VertexBetweenCollinearEdges_SmoothWithChainingOne) {
  const auto [left, right, up] = MakeSplitRectangle();
  KyrVqVertex* middle = nullptr;
  KyrVqVertex* ignored = nullptr;
  left->GetVerticesImpl(&ignored, &middle);
  ASSERT_NE(middle, nullptr);
  struct Row {
    KyrVqEdge* first;
    KyrVqEdge* second;
    KyrVqVertex* vertex;
    short continuity;
    int chaining;
    double angle;
  };
  KyrVqVertex* corner = nullptr;
  right->GetVerticesImpl(&ignored, &corner);
  for (const Row& row :
       {Row{left, right, middle, 2, 1, 0.0}, Row{right, left, middle, 2, 1, 0.0},
        Row{right, up, corner, 1, 1, kPi / 2}, Row{left, left, middle, 1, -1, -kPi}}) {
    short continuity = 0;
    double angle = 9.0;
    int chaining = 0;
    unsigned char isStatic = 9;
    row.vertex->EvalSharpness(EdgeItf(row.first), EdgeItf(row.second), continuity, &angle,
                              &chaining, &isStatic, kHalfDegree, 1);
    EXPECT_EQ(continuity, row.continuity);
    EXPECT_EQ(chaining, row.chaining);
    EXPECT_NEAR(angle, row.angle, 1e-12);
    EXPECT_EQ(isStatic, 0);
  }
  // A declared continuity answers for the given order only.
  middle->SetSharpness(EdgeItf(left), EdgeItf(right), 1, 0.1);
  short continuity = 0;
  unsigned char isStatic = 0;
  middle->EvalSharpness(EdgeItf(left), EdgeItf(right), continuity, nullptr, nullptr, &isStatic,
                        kHalfDegree, 1);
  EXPECT_EQ(continuity, 1);
  EXPECT_EQ(isStatic, 1);
  middle->EvalSharpness(EdgeItf(right), EdgeItf(left), continuity, nullptr, nullptr, &isStatic,
                        kHalfDegree, 1);
  EXPECT_EQ(continuity, 2);
  EXPECT_EQ(isStatic, 0);
  EXPECT_EQ(left->HasSharpnessDataAsBounded(), middle->HasSharpnessData());
  // An edge that the vertex does not bound is an internal error.
  EXPECT_THROW(middle->EvalSharpness(EdgeItf(left), EdgeItf(up), continuity, nullptr, nullptr,
                                     nullptr, kHalfDegree, 0),
               KyrTopObjInternalError);
}

// Deleting the records of an edge takes the vertex records that name it off the vertex too.
TEST_F(KyrVqCellSharpnessTest, EdgeBoundedRecordsDeleted_LeaveTheVertex) {
  const auto [left, right, up] = MakeSplitRectangle();
  KyrVqVertex* middle = nullptr;
  KyrVqVertex* ignored = nullptr;
  left->GetVerticesImpl(&ignored, &middle);
  middle->SetSharpness(EdgeItf(left), EdgeItf(right), 2, 0.1);
  middle->SetSharpness(EdgeItf(right), EdgeItf(left), 2, 0.1);
  EXPECT_EQ(CountRecords(middle->HasSharpnessData()), 1);
  middle->CreateAndStoreSharpnessData(EdgeItf(left), EdgeItf(left), 1, 0.1);
  EXPECT_EQ(CountRecords(middle->HasSharpnessData()), 2);
  right->DeleteAllSharpnessDataAsBounded();
  ASSERT_EQ(CountRecords(middle->HasSharpnessData()), 1);
  EXPECT_EQ(middle->HasSharpnessData()->bounded1, left);
  EXPECT_EQ(right->HasSharpnessDataAsBounded(), nullptr);
  EXPECT_EQ(left->HasSharpnessDataAsBounded(), middle->HasSharpnessData());
}

// A copy of cube edges carries the edges' records on the images of its p-curves; through a mirror
// the pair of a sharp record is stored the other way round, a smooth one keeps its order.
TEST_F(KyrVqCellSharpnessTest, ClonedEdges_RecordsOnTheImagesMirrorSwapsOnlySharpPairs) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  KyrPCurve* a = KyrTestBrep::PLineOf(edges[0].edge, edges[0].faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(edges[0].edge, edges[0].faces[1]);
  KyrPCurve* c = KyrTestBrep::PLineOf(edges[1].edge, edges[1].faces[0]);
  KyrPCurve* d = KyrTestBrep::PLineOf(edges[1].edge, edges[1].faces[1]);
  edges[0].edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, 1, 0.1);
  edges[1].edge->CreateAndStoreSharpnessData(c, d, 2, KyrTopSharpness::kSmooth, 0, 0.2);
  const KyrMathTransformation mirror(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    KyrGeoFactory target;
    std::unique_ptr<KyrCloneManager> manager;
    if (mirrored) {
      manager = std::make_unique<KyrTransfoManager>(mirror, &target, KyrTransfoManager::kCopyType,
                                                    nullptr);
    } else {
      manager = std::make_unique<KyrCloneManager>(&target, KyrCloneManager::kCloneType, nullptr);
    }
    manager->Add(edges[0].edge->GetInterface());
    manager->Add(edges[1].edge->GetInterface());
    manager->Run();
    struct Row {
      KyrVqEdge* edge;
      KyrPCurve* first;
      KyrPCurve* second;
      short sides;
      bool swapped;
    };
    for (const Row& row :
         {Row{edges[0].edge, a, b, 1, mirrored == 1}, Row{edges[1].edge, c, d, 2, false}}) {
      KyrIOrxObject* image =
          manager->ReadImage(static_cast<const KyrIOrxObject*>(row.edge->GetInterface()));
      auto* copy = image ? dynamic_cast<KyrVqEdge*>(image->GetBoundImplementation()) : nullptr;
      ASSERT_NE(copy, nullptr);
      const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(copy->HasSharpnessData());
      ASSERT_NE(record, nullptr) << "mirrored " << mirrored;
      EXPECT_EQ(record->bounded1, manager->ReadImage(row.swapped ? row.second : row.first));
      EXPECT_EQ(record->bounded2, manager->ReadImage(row.swapped ? row.first : row.second));
      EXPECT_EQ(record->bounded1->GetFactory(), &target);
      EXPECT_EQ(record->sides, row.sides);
    }
  }
}

// A new edge ending at the vertex takes the vertex records that name the old edge: the old edge
// is replaced by the new one, the other edge kept; records at other vertices stay behind.
TEST_F(KyrVqCellSharpnessTest, DuplicateForBoundingVertices_NewEdgeTakesTheOldOnesPlace) {
  const SplitRectangle rectangle = MakeSplitRectangle();
  const auto [left, right, up] = rectangle;
  const auto [middle, corner] = StoreVertexRecords(rectangle);
  // The left edge given as the right one's new edge: of its end vertices only the middle one
  // holds a record naming the right edge; the corner's record stays as it was.
  right->DuplicateSharpnessDataForBoundingVertices(left);
  ASSERT_EQ(CountRecords(middle->HasSharpnessData()), 2);
  EXPECT_EQ(CountRecords(corner->HasSharpnessData()), 1);
  const KyrOrxSharpnessData* copy = middle->HasSharpnessData();
  EXPECT_EQ(copy->bounded1, left);
  EXPECT_EQ(copy->bounded2, left);
  EXPECT_EQ(copy->continuity, 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The vertex records follow a clone run of edges: a record is made on the image of its vertex
// once both of its edges have been copied, and only once however many of them the run copies;
// a record naming an edge left out of the run stays behind.
TEST_F(KyrVqCellSharpnessTest, ClonedEdges_VertexRecordsFollowOnceBothEdgesAreCopied) {
  const SplitRectangle rectangle = MakeSplitRectangle();
  const auto [left, right, up] = rectangle;
  const auto [middle, corner] = StoreVertexRecords(rectangle);
  auto imageOf = [](KyrCloneManager& manager, auto* object) {
    KyrIOrxObject* image =
        manager.ReadImage(static_cast<const KyrIOrxObject*>(object->GetInterface()));
    return image ? image->GetBoundImplementation() : nullptr;
  };
  struct Row {
    std::vector<KyrVqEdge*> copied;
    int middleRecords;
    int cornerRecords;
  };
  for (const Row& row : {Row{{left, right}, 1, 0}, Row{{right, left}, 1, 0}, Row{{left}, 0, -1},
                         Row{{left, right, up}, 1, 1}}) {
    KyrGeoFactory target;
    KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
    for (KyrVqEdge* edge : row.copied) manager.Add(edge->GetInterface());
    manager.Run();
    auto* middleImage = dynamic_cast<KyrVqVertex*>(imageOf(manager, middle));
    ASSERT_NE(middleImage, nullptr);
    EXPECT_EQ(CountRecords(middleImage->HasSharpnessData()), row.middleRecords);
    if (row.middleRecords) {
      const KyrOrxSharpnessData* record = middleImage->HasSharpnessData();
      EXPECT_EQ(record->bounded1, imageOf(manager, left));
      EXPECT_EQ(record->bounded2, imageOf(manager, right));
      EXPECT_EQ(record->continuity, 2);
      EXPECT_DOUBLE_EQ(record->angle, 0.1);
    }
    auto* cornerImage = dynamic_cast<KyrVqVertex*>(imageOf(manager, corner));
    if (row.cornerRecords < 0) {
      EXPECT_EQ(cornerImage, nullptr);
    } else {
      ASSERT_NE(cornerImage, nullptr);
      EXPECT_EQ(CountRecords(cornerImage->HasSharpnessData()), row.cornerRecords);
    }
    // The sources keep their records.
    EXPECT_EQ(CountRecords(middle->HasSharpnessData()), 1);
    EXPECT_EQ(CountRecords(corner->HasSharpnessData()), 1);
  }
}

// An edge moved in place keeps its records, in their order, on the images of its p-curves; a
// mirror does not turn a pair over when moving.
TEST_F(KyrVqCellSharpnessTest, MovedEdge_KeepsItsRecordsInOrderWithoutReversal) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  KyrVqEdge* edge = edges[0].edge;
  KyrPCurve* a = KyrTestBrep::PLineOf(edge, edges[0].faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(edge, edges[0].faces[1]);
  edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, 1, 0.1);
  edge->CreateAndStoreSharpnessData(a, b, 2, KyrTopSharpness::kSmooth, 0, 0.2);
  ASSERT_EQ(CountRecords(edge->HasSharpnessData()), 2);
  const KyrMathTransformation mirror(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  for (const KyrMathTransformation& move :
       {KyrMathTransformation::Translation(KyrMathVector(0, 0, 3)), mirror}) {
    KyrTransfoManager manager(move, nullptr, KyrTransfoManager::kMoveType, nullptr);
    manager.Add(edge->GetInterface());
    manager.Run();
    KyrPCurve* imageA = dynamic_cast<KyrPCurve*>(manager.ReadImage(a));
    KyrPCurve* imageB = dynamic_cast<KyrPCurve*>(manager.ReadImage(b));
    ASSERT_TRUE(imageA && imageB);
    const auto* first = static_cast<const KyrOrxSharpnessDataEdge*>(edge->HasSharpnessData());
    ASSERT_EQ(CountRecords(first), 2);
    const auto* second = static_cast<const KyrOrxSharpnessDataEdge*>(first->nextOfMain);
    // The last record stored stays the head.
    EXPECT_EQ(first->sides, 2);
    EXPECT_EQ(first->continuity, KyrTopSharpness::kSmooth);
    EXPECT_DOUBLE_EQ(first->angle, 0.2);
    EXPECT_EQ(second->sides, 1);
    EXPECT_EQ(second->convexity, 1);
    for (const KyrOrxSharpnessDataEdge* record : {first, second}) {
      EXPECT_EQ(record->bounded1, imageA);
      EXPECT_EQ(record->bounded2, imageB);
      EXPECT_EQ(record->mainObject, edge);
    }
    a = imageA;
    b = imageB;
  }
}

// Storing with the check: a declaration that the evaluation does not give back is refused with
// both readings written out, and nothing is stored; an agreeing one is stored. A stored answer
// read back by the check is said to be a declared (static) one.
TEST_F(KyrVqCellSharpnessTest, SetGlobalSharpnessChecked_RefusesADeclarationTheEvaluationDenies) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrFace* first = FaceItf(entry.faces[0]);
  KyrFace* second = FaceItf(entry.faces[1]);
  KyrTopData data;
  const struct {
    short continuity;
    short convexity;
    bool stored;
    int records;
    const char* text;  // a line the refusal writes; null: nothing written
  } rows[] = {
      {KyrTopSharpness::kSmooth, 0, false, 0, "Vivicitee a stocker : SMOOTH UNKNOWN.\n"},
      {KyrTopSharpness::kSharp, KyrTopSharpness::kConcave, false, 0,
       "Resultat de l'evaluation : SHARP CONVEX.\n"},
      {KyrTopSharpness::kSharp, KyrTopSharpness::kConvex, true, 1, nullptr},
      {KyrTopSharpness::kSmooth, 0, false, 1,
       "L'evaluation a renvoyee une info STATIQUE deja declaree.\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.continuity << " " << row.convexity);
    testing::internal::CaptureStdout();
    const bool stored = entry.edge->SetGlobalSharpness(&data, first, second, row.continuity,
                                                       row.convexity, nullptr, kHalfDegree, 1, 0);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(stored, row.stored);
    EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), row.records);
    if (row.text) {
      EXPECT_NE(text.find(" * * * ERROR * * * : KyrVqEdge::SetGlobalSharpness(...) : "
                          "l'evaluation ne renvoie pas les memes caracteristiques :\n"),
                std::string::npos);
      EXPECT_NE(text.find(row.text), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, "");
    }
  }
  // The refused declarations left the stored one as it was.
  const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(entry.edge->HasSharpnessData());
  EXPECT_EQ(record->continuity, KyrTopSharpness::kSharp);
}

// Saved for readers older than the edge records (stream version 1008), a declaration goes to
// the edge curve, keyed on the ordered pair, and the edge keeps no record. The edge curve's
// store answers only when it says smooth: a declared smooth junction is read back as declared
// in either face order, globally and at a point, while a declared sharp
// one leaves the evaluation to answer.
TEST_F(KyrVqCellSharpnessTest, DeclaredForOlderReaders_TheEdgeCurveAnswersOnlySmooth) {
  struct VersionBack {
    ~VersionBack() {
      KyrOrxSetStreamVersionOfKyrPartSaved(kKyrOrxStreamVersionOfKyrPartSavedDefault);
    }
  } back;
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const struct {
    const char* name;
    short continuity;
    short convexity;
    short global;  // continuity read back, both face orders
    short convex;  // convexity read back
    unsigned char isStatic;
    short atPoint;  // continuity at the middle of the edge
  } rows[] = {
      {"DeclaredSmooth", KyrTopSharpness::kSmooth, 0, KyrTopSharpness::kSmooth, 0, 1,
       KyrTopSharpness::kSmooth},
      {"DeclaredSharpConcave", KyrTopSharpness::kSharp, KyrTopSharpness::kConcave,
       KyrTopSharpness::kSharp, KyrTopSharpness::kConvex, 0, KyrTopSharpness::kSharp},
  };
  int entryIndex = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CubeEdge entry = CubeEdges(cube)[entryIndex++];
    KyrFace* first = FaceItf(entry.faces[0]);
    KyrFace* second = FaceItf(entry.faces[1]);
    KyrTopData data;
    KyrOrxSetStreamVersionOfKyrPartSaved(kKyrOrxStreamLevelEdgeJunction - 1);
    EXPECT_TRUE(entry.edge->SetGlobalSharpness(&data, first, second, row.continuity, row.convexity,
                                               nullptr, kHalfDegree, 0, 0));
    EXPECT_EQ(entry.edge->HasSharpnessData(), nullptr);
    for (const bool swapped : {false, true}) {
      KyrFace* a = swapped ? second : first;
      KyrFace* b = swapped ? first : second;
      KyrTopSharpness result;
      unsigned char isStatic = 7;
      entry.edge->GetGlobalSharpness(&data, a, b, result, nullptr, nullptr, 1, 0, &isStatic,
                                     kHalfDegree);
      EXPECT_EQ(result.sharpness, row.global) << swapped;
      EXPECT_EQ(result.convexity, row.convex) << swapped;
      EXPECT_EQ(isStatic, row.isStatic) << swapped;
      KyrTopSharpness point;
      entry.edge->EvalSharpness(KyrCrvParam(0.5), a, b, point, nullptr, nullptr);
      EXPECT_EQ(point.sharpness, row.atPoint) << swapped;
    }
    // The force flag passes the store by.
    KyrTopSharpness forced;
    entry.edge->GetGlobalSharpness(&data, first, second, forced, nullptr, nullptr, 1, 1, nullptr,
                                   kHalfDegree);
    EXPECT_EQ(forced.sharpness, KyrTopSharpness::kSharp);
    // From 1009 on the same declaration is a record of the edge.
    KyrOrxSetStreamVersionOfKyrPartSaved(kKyrOrxStreamLevelEdgeJunction);
    EXPECT_TRUE(entry.edge->SetGlobalSharpness(&data, first, second, row.continuity, row.convexity,
                                               nullptr, kHalfDegree, 0, 0));
    EXPECT_EQ(CountRecords(entry.edge->HasSharpnessData()), 1);
  }
}

}  // namespace

namespace {
// The vertex's memory counts its chain of sharpness records: each record adds its own size,
// and the chain's estimate from any record covers that record and those after it.
TEST_F(KyrVqCellSharpnessTest, VertexMemory_CountsEachSharpnessRecordOfItsChain) {
  const auto [left, right, up] = MakeSplitRectangle();
  KyrVqVertex* middle = nullptr;
  KyrVqVertex* ignored = nullptr;
  left->GetVerticesImpl(&ignored, &middle);
  const int bare = middle->GetDynamicMemoryBytes();
  const int recordBytes = static_cast<int>(sizeof(KyrOrxSharpnessDataVertex));
  middle->CreateAndStoreSharpnessData(EdgeItf(left), EdgeItf(right), 2, 0.1);
  EXPECT_EQ(middle->GetDynamicMemoryBytes(), bare + recordBytes);
  middle->CreateAndStoreSharpnessData(EdgeItf(left), EdgeItf(left), 1, 0.1);
  EXPECT_EQ(middle->GetDynamicMemoryBytes(), bare + 2 * recordBytes);
  const KyrOrxSharpnessData* head = middle->HasSharpnessData();
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->nextOfMain, nullptr);
  EXPECT_EQ(head->GetEstimatedMemoryBytesForMainOrxObject(), 2 * recordBytes);
  EXPECT_EQ(head->nextOfMain->GetEstimatedMemoryBytesForMainOrxObject(), recordBytes);
  middle->DeleteAllSharpnessData();
  EXPECT_EQ(middle->GetDynamicMemoryBytes(), bare);
}
}  // namespace

namespace {
// The edge's memory counts its sharpness records and 16 bytes for the display data it keeps,
// on top of what the bare edge counts; both go again when they are deleted.
TEST_F(KyrVqCellSharpnessTest, EdgeMemory_CountsSharpnessRecordsAndDisplayData) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  const int bare = entry.edge->GetDynamicMemoryBytes();
  KyrPCurve* a = KyrTestBrep::PLineOf(entry.edge, entry.faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(entry.edge, entry.faces[1]);
  entry.edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, 1, 0.1);
  const int recordBytes = entry.edge->HasSharpnessData()->GetEstimatedMemoryBytesForMainOrxObject();
  EXPECT_GT(recordBytes, 0);
  EXPECT_EQ(entry.edge->GetDynamicMemoryBytes(), bare + recordBytes);
  entry.edge->StoreOrxVisuData(KyrOrxEdgeVisuDataStored::Create(brep_.Body()));
  EXPECT_EQ(entry.edge->GetDynamicMemoryBytes(), bare + recordBytes + 16);
  entry.edge->DeleteAllSharpnessData();
  entry.edge->DeleteAllVisuData();
  EXPECT_EQ(entry.edge->GetDynamicMemoryBytes(), bare);
}
}  // namespace

namespace {

// Two unit squares of the plane z = 0 on either side of the edge (0, 0, 0)-(1, 0, 0): the upper
// one runs the edge forwards; the lower one runs it backwards (the faces oriented consistently
// across the edge) or forwards too. Without a shell, faces that run the edge the same way are
// told apart by R = -1 and the second surface orientation turned over. The sides code keys the
// records from the sides level on, and whenever no configuration is given.
TEST_F(KyrVqCellSharpnessTest, Orientations_SameSideOfBothFacesAndTheSidesLevel) {
  struct Row {
    const char* name;
    bool sameSide;
    int level;  // -1: no configuration; 0: the newest; else the configuration's level
    short relative, secondOrientation, sides;
  };
  const int below = KyrOrxVersionLevel_EdgeSharpness_UseSides - 1;
  const Row rows[] = {
      {"opposite sides, no configuration", false, -1, 1, 1, 1},
      {"same side, no configuration", true, -1, -1, -1, 2},
      {"same side, newest configuration", true, 0, -1, -1, 2},
      {"same side, below the sides level", true, below, -1, -1, 0},
      {"opposite sides, below the sides level", false, below, 1, 1, 0},
  };
  double y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    y += 10;
    const KyrMathPoint origin(0, y, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* upper = brep_.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* lower =
        row.sameSide ? brep_.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, -1}, {0, -1}}})
                     : brep_.MakeFace(origin, u, v, {{{0, 0}, {0, -1}, {1, -1}, {1, 0}}});
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
    KyrSoftwareConfiguration* configuration =
        row.level < 0 ? nullptr
                      : (row.level == 0 ? new KyrSoftwareConfiguration()
                                        : new KyrSoftwareConfiguration(row.level));
    KyrTopData data(configuration);
    unsigned char canonical = 2;
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    KyrSurface* surfaces[2] = {nullptr, nullptr};
    short shellOrientations[2] = {2, 2};
    short relative = 0, sides = -7;
    short surfaceOrientations[2] = {0, 0};
    ASSERT_TRUE(edge->ComputeSharpnessOrientations(&data, FaceItf(upper), FaceItf(lower), nullptr,
                                                   canonical, pcurves, surfaces,
                                                   shellOrientations, relative,
                                                   surfaceOrientations, sides));
    EXPECT_EQ(relative, row.relative);
    EXPECT_EQ(surfaceOrientations[0], 1);
    EXPECT_EQ(surfaceOrientations[1], row.secondOrientation);
    EXPECT_EQ(sides, row.sides);
    EXPECT_EQ(canonical, 1) << "the upper face runs the edge forwards";
    EXPECT_EQ(pcurves[0], KyrTestBrep::PLineOf(edge, upper));
    EXPECT_EQ(pcurves[1], KyrTestBrep::PLineOf(edge, lower));
    if (configuration) configuration->Release();
  }
}

}  // namespace

namespace {

// Two squares of one plane that run their common edge the same way: without a shell the second
// one's orientation is turned over, their normals are opposite, and a point of the edge is sharp
// with no convexity. Such a point takes both continuity and convexity from the global sharpness,
// so that a declared record decides it: a sharp convex declaration gives it its convexity, a
// smooth one makes it smooth.
TEST_F(KyrVqCellSharpnessTest, LocalSharpness_SharpWithoutConvexityTakesTheGlobalAnswer) {
  struct Row {
    const char* name;
    short declaredContinuity;  // 0: nothing declared
    short declaredConvexity;
    short continuity, convexity;
  };
  const Row rows[] = {{"nothing declared", 0, 0, 1, 0},
                      {"declared sharp and convex", 1, 1, 1, 1},
                      {"declared smooth", 2, 0, 2, 0}};
  double y = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    y += 10;
    const KyrMathPoint origin(0, y, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrFace* upper = FaceItf(brep_.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    KyrFace* lower = FaceItf(brep_.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, -1}, {0, -1}}}));
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
    KyrTopData data;
    if (row.declaredContinuity) {
      ASSERT_TRUE(edge->SetGlobalSharpness(&data, upper, lower, row.declaredContinuity,
                                           row.declaredConvexity, nullptr, 0.1, 0, 0));
    }
    KyrTopSharpness point;
    short relative = 0;
    edge->GetLocalSharpness(&data, KyrCrvParam(0.5), upper, lower, point, &relative, nullptr,
                            kHalfDegree);
    EXPECT_EQ(relative, -1);
    EXPECT_EQ(point.sharpness, row.continuity);
    EXPECT_EQ(point.convexity, row.convexity);
  }
}

}  // namespace

namespace {

// Two edges leaving a vertex in opposite directions are smooth there, the dot product of their
// tangents being negated (chaining -1). The angle between two edges that meet 0.3 degree off a
// straight line is compared with the cosine of each tolerance asked, whatever was asked before:
// half a degree (the precomputed cosine), then other tolerances in turn.
TEST_F(KyrVqCellSharpnessTest, VertexSharpness_BothStartingAndEachToleranceItsOwnCosine) {
  KyrVqVertex* apart = brep_.Vertex(KyrMathPoint(1, 20, 0));
  KyrVqEdge* back = brep_.Edge(KyrMathPoint(1, 20, 0), KyrMathPoint(0, 20, 0));
  KyrVqEdge* ahead = brep_.Edge(KyrMathPoint(1, 20, 0), KyrMathPoint(2, 20, 0));
  short continuity = 0;
  double angle = 9.0;
  int chaining = 0;
  apart->EvalSharpness(EdgeItf(back), EdgeItf(ahead), continuity, &angle, &chaining, nullptr,
                       kHalfDegree, 1);
  EXPECT_EQ(continuity, 2);
  EXPECT_NEAR(angle, 0.0, 1e-12);
  EXPECT_EQ(chaining, -1);

  const double degree = kPi / 180;
  KyrVqVertex* bend = brep_.Vertex(KyrMathPoint(1, 30, 0));
  KyrVqEdge* first = brep_.Edge(KyrMathPoint(0, 30, 0), KyrMathPoint(1, 30, 0));
  KyrVqEdge* second =
      brep_.Edge(KyrMathPoint(1, 30, 0), KyrMathPoint(2, 30 + std::tan(0.3 * degree), 0));
  struct Row {
    double tolerance;
    short continuity;
  };
  for (const Row& row : {Row{kHalfDegree, 2}, Row{0.2 * degree, 1}, Row{kHalfDegree, 2},
                         Row{0.4 * degree, 2}, Row{0.2 * degree, 1}, Row{0.2 * degree, 1},
                         Row{0.31 * degree, 2}, Row{kHalfDegree, 2}}) {
    SCOPED_TRACE(row.tolerance / degree);
    bend->EvalSharpness(EdgeItf(first), EdgeItf(second), continuity, &angle, &chaining, nullptr,
                        row.tolerance, 1);
    EXPECT_EQ(continuity, row.continuity);
    EXPECT_NEAR(angle, 0.3 * degree, 1e-9);
    EXPECT_EQ(chaining, 1);
  }
}

// Declared for a model saved below version 1010, a vertex's continuity is not stored, and
// nothing is reported. No factory of the tests is bound to a saved part: the version of the
// saved native model dump decides.
TEST_F(KyrVqCellSharpnessTest, VertexSetSharpness_BelowVersion1010StoresNothing) {
  const auto [left, right, up] = MakeSplitRectangle();
  KyrVqVertex* middle = brep_.Vertex(KyrMathPoint(1, 0, 0));
  const long reports = KyrOrxnullHooks::Count();
  for (int version : {kKyrOrxStreamLevelEdgeJunction, kKyrOrxStreamLevelCellFlagBytes}) {
    SCOPED_TRACE(version);
    KyrOrxSetStreamVersionOfNOrxSaved(version);
    middle->SetSharpness(EdgeItf(left), EdgeItf(right), 1, 0.1);
    KyrOrxSetStreamVersionOfNOrxSaved(kKyrOrxStreamVersionOfNOrxSavedDefault);
    EXPECT_EQ(CountRecords(middle->HasSharpnessData()),
              version < kKyrOrxStreamLevelCellFlagBytes ? 0 : 1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
}

}  // namespace

namespace {

// Duplicated with the smooth-only flag, an edge's smooth and unknown records reach the new edge
// and its sharp ones stay behind; without the flag all of them go.
TEST_F(KyrVqCellSharpnessTest, DuplicateSharpnessData_SmoothOnlyLeavesTheSharpRecordsBehind) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  KyrVqEdge* edge = edges[0].edge;
  KyrPCurve* a = KyrTestBrep::PLineOf(edge, edges[0].faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(edge, edges[0].faces[1]);
  // Three contexts: the sides code is a key of the records.
  edge->CreateAndStoreSharpnessData(a, b, 0, KyrTopSharpness::kSharp, 1, 0.1);
  edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSmooth, 0, 0.2);
  edge->CreateAndStoreSharpnessData(a, b, 2, 0, 0, 0.3);
  for (unsigned char smoothOnly : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(smoothOnly));
    KyrVqEdge* copy = edges[smoothOnly + 1].edge;
    copy->DuplicateSharpnessData(edge, smoothOnly);  // onto itself: nothing
    EXPECT_EQ(CountRecords(edge->HasSharpnessData()), 3);
    edge->DuplicateSharpnessData(copy, smoothOnly);
    EXPECT_EQ(CountRecords(copy->HasSharpnessData()), smoothOnly ? 2 : 3);
    short continuity = 0, convexity = 0;
    EXPECT_EQ(copy->GetStoredSharpness(a, b, 0, &continuity, &convexity), !smoothOnly);
    ASSERT_TRUE(copy->GetStoredSharpness(a, b, 1, &continuity, &convexity));
    EXPECT_EQ(continuity, KyrTopSharpness::kSmooth);
    ASSERT_TRUE(copy->GetStoredSharpness(a, b, 2, &continuity, &convexity));
    EXPECT_EQ(continuity, 0);
    copy->DeleteAllSharpnessData();
  }
  edge->DeleteAllSharpnessData();
}

// Cloned for a reader older than the sides codes (below 1112), an edge's records lose their
// sides code; for 1112 and on, and for 999 (no older reader aimed at), they keep it.
TEST_F(KyrVqCellSharpnessTest, ClonedEdge_SidesCodesKeptFor999AndFrom1112) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const CubeEdge entry = CubeEdges(cube)[0];
  KyrPCurve* a = KyrTestBrep::PLineOf(entry.edge, entry.faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(entry.edge, entry.faces[1]);
  entry.edge->CreateAndStoreSharpnessData(a, b, 2, KyrTopSharpness::kSharp, 1, 0.1);
  struct Row {
    int back;
    short sides;
  };
  for (const Row& row : {Row{kKyrOrxStreamLevelNoOlderReader, 2}, Row{1000, 0},
                         Row{kKyrOrxStreamLevelSharpnessSides - 1, 0},
                         Row{kKyrOrxStreamLevelSharpnessSides, 2}, Row{1200, 2}}) {
    SCOPED_TRACE(row.back);
    KyrGeoFactory target;
    KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
    EXPECT_EQ(manager.GetKyrBackTargetVersion(), kKyrOrxStreamLevelNoOlderReader);
    manager.SetKyrBackTargetVersion(row.back);
    manager.Add(entry.edge->GetInterface());
    manager.Run();
    KyrIOrxObject* image =
        manager.ReadImage(static_cast<const KyrIOrxObject*>(entry.edge->GetInterface()));
    auto* copy = image ? dynamic_cast<KyrVqEdge*>(image->GetBoundImplementation()) : nullptr;
    ASSERT_NE(copy, nullptr);
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(copy->HasSharpnessData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sides, row.sides);
    EXPECT_EQ(record->continuity, KyrTopSharpness::kSharp);
  }
}

}  // namespace
