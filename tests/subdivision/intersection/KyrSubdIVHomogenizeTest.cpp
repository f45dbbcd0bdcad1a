// Homogenisation of two intersection vertices at one point, and the corner and linked-edge
// queries of the homogenisation table.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// An intersection edge that counts the flattenings asked of it.
class CountingEdge : public KyrSubdIntersectionEdge {
 public:
  // The override does not call the base method, so the flattening is only counted here, and a call
  // with another state than true leaves the count alone.
  void SetFlattenedContainerFace(KyrSubdBoolean state) override {
    if (state == KyrSubdBooleanTrue) ++flattened;
  }
  int flattened = 0;
};

// InSession supplies the operation kind and version level that some homogenisation decisions read,
// and IsHomogenised reads the result back from a vertex. Most objects of the tests are locals
// linked by plain pointers, so each test undoes its links by hand before they go out of scope.
class KyrSubdIVHomogenizeTest : public OwedMembersCheck {
 protected:
  void TearDown() override {
    // A static call: what it forgets belongs to the class and not to one test's vertices, so it is
    // dropped here before the next test runs.
    KyrSubdIntersectionVertex::ForgetHomogenizeLevels();
    OwedMembersCheck::TearDown();
  }
  // Runs `f` in a session of `kind` whose configuration stands at `level` (newest when -1).
  template <typename F>
  static void InSession(KyrSubdOperation kind, int level, F f) {
    // Any negative level selects the default constructor, not just -1.
    KyrSoftwareConfiguration* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = kind;
      // `f` runs inside the call to Run, so it may capture the test's locals by reference. A
      // failed ASSERT in it returns from `f` alone: the session still closes and the configuration
      // is still released.
      f();
    });
    configuration->Release();
  }
  // Homogenised means both the multi-confused state and all four positions at 4. A vertex that
  // took the state alone, as an InterLink does, does not pass.
  static bool IsHomogenised(KyrSubdIntersectionVertex& v) {
    return v.GetMultiConfused() == KyrSubdBooleanTrue && v.GetBeforeBefore() == 4 &&
           v.GetBeforeAfter() == 4 && v.GetAfterBefore() == 4 && v.GetAfterAfter() == 4;
  }
};

}  // namespace

// The carrier of b, reached through its start bounding link, is flattened except under a
// compatible operation below the contact level, where two vertices without InterLink stand for
// one (absent) cell.
TEST_F(KyrSubdIVHomogenizeTest, HomogenizeVsVertex_FlattensTheCarrierUnlessOneCell) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    int level;
    int flattened;
  };
  // One less than the contact level is the highest level that still counts as below it.
  const int below = KyrOrxVersionLevel_Compatible_DegeneratedFaceContact - 1;
  // Neither condition is enough by itself: the first row has the low level with another operation,
  // the second the compatible operation at a newer level, and both flatten once. The third
  // combines them and gives 0.
  const Row rows[] = {{"union", KyrSubdOperationUnion, below, 1},
                      {"compatible, newest", KyrSubdOperationCompatible, -1, 1},
                      {"compatible, below", KyrSubdOperationCompatible, below, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingEdge carrier;
    KyrSubdBoundingVertex start;
    carrier.LinkStart(&start);
    KyrSubdIntersectionVertex a, b;
    // The starting positions 0, 1, 0, 1 all differ from 4, so the check on `a` cannot pass on
    // values it had before the call.
    a.SetPositions(0, 1, 0, 1);
    b.LinkBoundingVertex(&start);
    // The carrier is reached in two steps, from `b` to `start` and from `start` to the edge. If
    // the link stood in another slot, a count of 0 would say nothing about the flattening
    // decision.
    ASSERT_EQ(b.GetBoundingLink(1), &start);
    InSession(row.kind, row.level, [&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, &b); });
    EXPECT_EQ(carrier.flattened, row.flattened);
    // The third row matters here: the carrier is not flattened, yet both vertices still take the
    // state and the positions.
    EXPECT_TRUE(IsHomogenised(a)) << "whatever the flattening decision";
    EXPECT_TRUE(IsHomogenised(b));
    EXPECT_EQ(start.IsMultiConfused(), KyrSubdBooleanTrue) << "through b's bounding link";
    // `start` is declared after `carrier` and so is destroyed before it; both links to it are cut
    // while all the objects still exist.
    b.UnlinkBoundingVertex(&start);
    carrier.SetStart(nullptr);
  }
}

// No session is opened here: neither the spreading to the InterLink nor the error on a null vertex
// depends on one.
TEST_F(KyrSubdIVHomogenizeTest, HomogenizeVsVertex_SpreadsToTheInterLinkAndNeedsLiveVertices) {
  KyrSubdIntersectionVertex a, twin, b;
  // The first position starts at 0, so it would read 4 if the InterLink were homogenised in full
  // instead of just taking the state.
  twin.SetPositions(0, 1, 0, 1);
  a.SetInterLink(&twin);
  KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, &b);
  EXPECT_EQ(twin.GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(twin.GetBeforeBefore(), 0) << "the InterLink only takes the state";
  // The link is cut before the failing call, so that call concerns the null second vertex alone
  // and `a` keeps no pointer to `twin`.
  a.SetInterLink(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, nullptr); }),
            kAbort);
}

// In these rows corner 3 decides first: without it the pattern is 3. With it, a missing corner 2
// gives 2; with both, a missing corner 1 gives 1; with all three, corner 0 chooses between 4 and
// 0.
TEST_F(KyrSubdIVHomogenizeTest, GetCornerPattern_FollowsTheCornerTable) {
  struct Row {
    bool c3, c2, c1, c0;
    int pattern;
  };
  // The columns run from corner 3 down to corner 0. For example {true, true, true, false} sets
  // corners 3, 2 and 1, leaves corner 0 empty and expects pattern 0.
  const Row rows[] = {{false, true, true, true, 3}, {false, false, false, false, 3},
                      {true, true, false, true, 1}, {true, true, false, false, 1},
                      {true, true, true, true, 4},  {true, true, true, false, 0},
                      {true, false, true, true, 2}, {true, false, false, false, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.c3 << row.c2 << row.c1 << row.c0);
    KyrSubdIntersectionVertex v;
    KyrSubdConfusionLimitVertex limits[4];
    // Reverses the column order of the row so that the index is the corner number that
    // ReplaceConfusionLimit takes.
    const bool set[4] = {row.c0, row.c1, row.c2, row.c3};
    for (int corner = 0; corner < 4; ++corner)
      v.ReplaceConfusionLimit(corner, set[corner] ? &limits[corner] : nullptr);
    // The first pass has null pointers at the empty corners; the second pass puts the session's
    // marker there and must give the same pattern.
    EXPECT_EQ(KyrSubdIntersectionVertex::GetCornerPattern(&v), row.pattern);
    // The unset marker counts as no limit.
    for (int corner = 0; corner < 4; ++corner)
      if (!set[corner]) v.ReplaceConfusionLimit(corner, KyrSubdSession::GetUnsetCLV());
    EXPECT_EQ(KyrSubdIntersectionVertex::GetCornerPattern(&v), row.pattern);
    // `limits` is destroyed before `v`, and the marker is not the test's own, so every corner is
    // emptied first.
    for (int corner = 0; corner < 4; ++corner) v.ReplaceConfusionLimit(corner, nullptr);
  }
}

TEST_F(KyrSubdIVHomogenizeTest, CollectLinkedEdges_BoundingLinksThenCornersOnce) {
  KyrSubdEdge first, second;
  KyrSubdBoundingVertex start, end;
  first.LinkStart(&start);
  second.LinkStart(&end);
  KyrSubdIntersectionVertex v;
  v.LinkBoundingVertex(&start);
  v.LinkBoundingVertex(&end);
  KyrSubdArrayEdgeP edges;
  // `second` is put in beforehand, so the walk meets it again through `end`. The result is
  // therefore `second`, then `first`, although `v` was linked to the start of `first` earlier.
  edges.Add(&second);
  KyrSubdIntersectionVertex::CollectLinkedEdges(&v, &edges);
  ASSERT_EQ(edges.GetCount(), 2) << "an edge already there is not added again";
  EXPECT_EQ(edges[0], &second);
  EXPECT_EQ(edges[1], &first);
  // The output array is required: a null one is an error, not a request to skip the collection.
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::CollectLinkedEdges(&v, nullptr); }),
            kAbort);
  v.UnlinkBoundingVertex(&start);
  v.UnlinkBoundingVertex(&end);
  first.SetStart(nullptr);
  second.SetStart(nullptr);
}

// The vertices are added to one edge curve step by step, so each call meets the next condition: no
// session, no container, two cuttings, three cuttings.
TEST_F(KyrSubdIVHomogenizeTest, DepositOnNeighbourEdges_OnlyFromAnEdgeCurveWithFewCuttings) {
  KyrSubdIntersectionVertex v, other1, other2;
  // The session is required even for a vertex without container, which inside a session simply
  // answers null.
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v); }), kAbort)
      << "outside a session";
  EdgeWithEnds curve;
  InSession(KyrSubdOperationUnion, -1, [&] {
    EXPECT_EQ(KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v), nullptr) << "no container";
    curve.Place(v, 3);
    curve.Place(other1, 3);
    // Two cuttings: the neighbours are asked, and an edge curve in no edge domain has none to
    // give; the error met there is answered, not thrown.
    KyrError* answered = nullptr;
    // Two outcomes are kept apart: SubdCodeOf gives 0 because nothing was thrown, while the error
    // comes back as the return value.
    EXPECT_EQ(
        SubdCodeOf([&] { answered = KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v); }), 0u);
    ASSERT_NE(answered, nullptr);
    auto* internal = dynamic_cast<KyrSubdInternalError*>(answered);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->GetId(), kAbort);
    // The answered error belongs to the caller, who flushes and deletes it.
    answered->Flush();
    delete answered;
    // The third vertex raises the count past the limit. The same call that answered an error with
    // two cuttings now answers null, so the neighbours were not asked.
    curve.Place(other2, 3);
    EXPECT_EQ(KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v), nullptr)
        << "three cuttings on the edge curve";
    // `curve` is declared after the vertices and destroyed before them, so they leave it while it
    // still exists.
    for (KyrSubdIntersectionVertex* placed : {&v, &other1, &other2}) placed->RemoveFromContainer();
  });
}

// A vertex inside the first edge of a cube face whose point lies in the middle of the previous
// edge of the loop is deposited there: the new vertex stands on the vertex's model vertex inside
// that edge, it is reported onto the other face's use of the edge, and that use's loop is marked
// touched. The next edge, far from the point, takes nothing.
TEST_F(KyrSubdIVHomogenizeTest, DepositOnNeighbourEdges_DepositsOnThePreviousEdgeAndReportsIt) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrSubdBoundingEdge* carrier = loop->GetFirstEdge();
  ASSERT_NE(carrier, nullptr);
  // The two neighbours are taken in the loop's own order; one holds the point and the other serves
  // as the counter-check.
  KyrSubdBoundingEdge* previous = carrier->GetPreviousInEdgeDomain();
  KyrSubdBoundingEdge* next = carrier->GetNextInEdgeDomain();
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(next, nullptr);
  KyrMathPoint a, b;
  previous->GetStart()->GetMathPoint(a);
  previous->GetEnd()->GetMathPoint(b);
  // The edges of the cube are straight, so the mean of the two ends lies on the edge itself,
  // halfway along.
  const KyrMathPoint middle(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()),
                            0.5 * (a.GetZ() + b.GetZ()));
  KyrSubdEdgeCurve* across = nullptr;
  KyrSubdArrayMemEdgeP& uses = previous->GetVqEdge()->GetSubdEdges();
  // Looks among the uses of the same model edge for the edge curve that is not `previous`; null
  // entries of the array are passed over.
  for (int i = 0; i < uses.GetCount(); ++i)
    if (uses[i] && uses[i] != previous && uses[i]->IsEC() == KyrSubdBooleanTrue)
      across = uses[i]->CastToEdgeCurve();
  ASSERT_NE(across, nullptr);
  KyrVqLoop* acrossLoop = across->ReturnLoop();
  ASSERT_NE(acrossLoop, nullptr);
  // Cleared beforehand, so that the mark found at the end can only have been set after this point.
  acrossLoop->SetTouched(false);
  // The model vertex is made in a shell description of its own, so it is not one of the cube's
  // corners and madeOn can recognise the deposited vertices by it.
  KyrTestBrep third(factory);
  KyrVqVertex* model = third.Vertex(middle);
  KyrIOrxObject* held = model->GetInterface();
  // This extra reference keeps the model vertex alive through the session and the removal of `v`;
  // it is given back at the end of the test.
  held->AddRef();

  // Lists the live intersection vertices inside an edge that stand on `model`. The array may be
  // null, and liveness is asked before the cast so that a dead entry is never called.
  auto madeOn = [&](KyrSubdEdge* edge) {
    std::vector<KyrSubdIntersectionVertex*> found;
    KyrSubdArrayOccurenceP* all = edge->GetLowerDimContents();
    for (int i = 0; all && i < all->GetCount(); ++i) {
      KyrSubdOccurence* content = (*all)[i];
      auto* iv = KyrSubdOccurence::IsLive(content) ? content->CastToIntersectionVertex() : nullptr;
      if (iv && iv->GetVqVertex() == model) found.push_back(iv);
    }
    return found;
  };
  InSession(KyrSubdOperationUnion, -1, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    // The body and the shell of the cube are set before the deposit, as is the factory, because
    // the vertex and its geometry are made inside the session.
    parameters->_ContainerBody = brep.Body();
    parameters->_CurrentShell = cube.shells[0];
    SetFactory(&factory);
    KyrSubdIntersectionVertex v;
    v.SetSupportPoint(static_cast<KyrPoint*>(factory.CreateCartesianPoint(middle)));
    // The kind is set before the link, which places the vertex by it. The vertex is put inside
    // `carrier` although its point lies on `previous`, and that mismatch is what calls for a
    // deposit.
    v.SetCuttingKind(7);
    v.LinkOnEdgeByKind(carrier);
    // `v` shares the model vertex with whatever is deposited. It lies on `carrier`, which madeOn
    // is not asked about, so the counts below hold new vertices only.
    model->LinkOccurence(&v);
    KyrError* answered = nullptr;
    EXPECT_EQ(
        SubdCodeOf([&] { answered = KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v); }), 0u);
    EXPECT_EQ(answered, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    // EXPECT is used instead of ASSERT from here on, because an early return would skip taking the
    // local `v` out of its edge and its model vertex.
    const std::vector<KyrSubdIntersectionVertex*> onPrevious = madeOn(previous);
    EXPECT_EQ(onPrevious.size(), 1u);
    if (!onPrevious.empty()) {
      EXPECT_EQ(onPrevious[0]->GetCuttingKind(), 7) << "inside the previous edge";
    }
    EXPECT_EQ(madeOn(next).size(), 0u);
    EXPECT_EQ(madeOn(across).size(), 1u) << "reported onto the other face's use";
    EXPECT_TRUE(acrossLoop->IsTouched());
    // `v` dies with this block, while the edge and the model vertex live on: it leaves both, and
    // drops its point, before that.
    v.RemoveFromContainer();
    model->RemoveOccurence(&v, 0);
    v.SetSupportPoint(nullptr);
    SetFactory(nullptr);
  });
  held->Release();
}

namespace {

// A face that answers only what the walks ask.
class Face : public KyrSubdFace {
 public:
  // Leaves the array as it came, so the face offers no boundary.
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

// A confused edge between two limits on the model vertices m1 and m2, projected onto an
// intersection edge whose twin lies in `gpFace`; an intersection edge from m2 to m1 whose twin
// lies in `gFace`.
struct ConfusedPair {
  // The confused edge runs from m1 to m2 through its limit vertices, the intersection edge from m2
  // to m1, so a match has to hold whatever the direction. Each side leads to a face by its own
  // path: `confused`, `projected`, `gProjected`, gpFace on one, and `inter`, `g`, gFace on the
  // other.
  ConfusedPair(KyrVqVertex* m1, KyrVqVertex* m2, KyrSubdOccurence* gFace,
               KyrSubdOccurence* gpFace) {
    confused.LinkStart(&startLimit);
    confused.LinkEnd(&endLimit);
    startLimit.SetLimit(&a);
    endLimit.SetLimit(&b);
    a.SetClass(m1);
    b.SetClass(m2);
    confused.SetProjectionResult(&projected);
    // The twin and container fields are written directly and in one direction: `gProjected` does
    // not point back to `projected`, nor does the face list the twin.
    projected._Inter = &gProjected;
    gProjected._Container = gpFace;
    inter.LinkStart(&fStart);
    inter.LinkEnd(&fEnd);
    fStart.SetClass(m2);
    fEnd.SetClass(m1);
    inter._Inter = &g;
    g._Container = gFace;
  }
  // The members point at one another, at model vertices and at faces. Every link made by the
  // constructor is cut here, before the first member is destroyed.
  ~ConfusedPair() {
    startLimit.SetLimit(nullptr);
    endLimit.SetLimit(nullptr);
    for (KyrSubdVertex* v :
         {static_cast<KyrSubdVertex*>(&a), static_cast<KyrSubdVertex*>(&b),
          static_cast<KyrSubdVertex*>(&fStart), static_cast<KyrSubdVertex*>(&fEnd)})
      v->SetClass(nullptr);
    confused.SetStart(nullptr);
    confused.SetEnd(nullptr);
    inter.SetStart(nullptr);
    inter.SetEnd(nullptr);
    confused.SetProjectionResult(nullptr);
    projected._Inter = nullptr;
    inter._Inter = nullptr;
    g._Container = nullptr;
    gProjected._Container = nullptr;
  }
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex startLimit, endLimit;
  KyrSubdIntersectionVertex a, b;
  KyrSubdIntersectionEdge projected, gProjected, inter, g;
  KyrSubdBoundingVertex fStart, fEnd;
};

}  // namespace

// Marking needs both conditions, the same two model vertices at the ends and twins in one face;
// the second and third rows each take one of them away.
TEST_F(KyrSubdIVHomogenizeTest, MarkConfusedPairs_TwinsInOneFaceAreHomogenised) {
  KyrGeoFactory factory;
  const auto vertex = [&] {
    return KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  };
  KyrVqVertex* m1 = vertex();
  KyrVqVertex* m2 = vertex();
  KyrVqVertex* m3 = vertex();
  // The faces are declared outside the loop and outlive each pair that points at them.
  Face face, other;
  struct Row {
    const char* name;
    bool sameEnds;
    bool oneFace;
    bool marked;
  };
  const Row rows[] = {{"one face", true, true, true},
                      {"two faces", true, false, false},
                      {"other ends", false, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConfusedPair pair(m1, row.sameEnds ? m2 : m3, &face, row.oneFace ? &face : &other);
    // The constructor gave fStart the model vertex m3 as well, so the ends would still match.
    // After this line the confused edge joins m1 and m3, the intersection edge m2 and m1: one
    // shared end is not enough.
    if (!row.sameEnds) pair.fStart.SetClass(m2);
    KyrSubdIntersectionEdge plain;
    KyrSubdArrayEdgeP confused, inters;
    confused.Add(&plain);  // not a confused edge: passed over
    confused.Add(&pair.confused);
    inters.Add(&pair.inter);
    // All rows share `face`, and the first one leaves its mark at 1, so it is reset for each row.
    face.SetHomogenizeMark(0);
    KyrSubdIntersectionVertex v;
    KyrSubdIntersectionVertex::MarkConfusedPairsForHomogenization(&v, &confused, &inters);
    const KyrSubdBoolean expected = row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    // The marks go to the twins at the end of each path, and to their common face.
    EXPECT_EQ(pair.g.GetHomogenize(), expected);
    EXPECT_EQ(pair.gProjected.GetHomogenize(), expected);
    EXPECT_EQ(face.GetHomogenize(), row.marked ? 1 : 0);
    // A null among the intersection edges is an error in every row, also in those where no pair is
    // marked.
    inters.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::MarkConfusedPairsForHomogenization(&v, &confused,
                                                                              &inters);
              }),
              kAbort);
  }
}

TEST_F(KyrSubdIVHomogenizeTest, CollectLinkedEdgesOfModelVertex_WalksEveryVertexOfTheModel) {
  KyrGeoFactory factory;
  KyrVqVertex* model = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdEdge first, second;
  KyrSubdBoundingVertex start, end;
  first.LinkStart(&start);
  second.LinkStart(&end);
  KyrSubdIntersectionVertex v, w;
  v.LinkBoundingVertex(&start);
  w.LinkBoundingVertex(&end);
  KyrSubdArrayEdgeP edges;
  // The walk starts from the model vertex, so without one the call fails instead of falling back
  // to the vertex's own links.
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdIntersectionVertex::CollectLinkedEdgesOfModelVertex(&v, &edges); }),
      kAbort)
      << "a vertex without model vertex";
  // The expected order follows the order of these two links: `v` brings `first`, then `w` brings
  // `second`.
  model->LinkOccurence(&v);
  model->LinkOccurence(&w);
  // `second` has no link to `v` and is found through `w`, the other vertex on the model vertex.
  KyrSubdIntersectionVertex::CollectLinkedEdgesOfModelVertex(&v, &edges);
  ASSERT_EQ(edges.GetCount(), 2);
  EXPECT_EQ(edges[0], &first);
  EXPECT_EQ(edges[1], &second);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdIntersectionVertex::CollectSiblingsTouching(&v, &first, nullptr); }),
      kAbort);
  // Both vertices are locals, so they leave the model vertex and their bounding vertices before
  // going out of scope.
  model->RemoveOccurence(&v, 0);
  model->RemoveOccurence(&w, 0);
  v.UnlinkBoundingVertex(&start);
  w.UnlinkBoundingVertex(&end);
  first.SetStart(nullptr);
  second.SetStart(nullptr);
}

namespace {

// Counts its calls in the shared word and chooses the vertices that the context lists.
int ChooseListed(void* context, KyrSubdIntersectionVertex* vertex, KyrSubdEdge*, KyrSubdOccurence*,
                 int* word) {
  *word += 10;
  // The context is the caller's vector passed as an untyped pointer; the cast is valid only for
  // that exact type.
  const auto* listed = static_cast<std::vector<KyrSubdIntersectionVertex*>*>(context);
  // A choice is answered by 1 and a refusal by -1. The word has already grown by then, so refused
  // vertices count too.
  return std::find(listed->begin(), listed->end(), vertex) != listed->end() ? 1 : -1;
}

}  // namespace

// The same call is tried without a session, in a session without callback and with one; the first
// two are errors, not an empty choice.
TEST_F(KyrSubdIVHomogenizeTest, SelectByCallback_ChoicesComeWithTheSharedWord) {
  KyrSubdIntersectionVertex a, b, c;
  KyrSubdEdge edge;
  KyrSubdIntersectionEdge occurrence;
  KyrSubdArrayIntersectionVertexP vertices, chosen;
  vertices.Add(&a);
  vertices.Add(&b);
  vertices.Add(&c);
  std::vector<KyrSubdIntersectionVertex*> listed = {&b, &c};
  KyrRawCollint values;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::SelectByCallback(&listed, &vertices, &occurrence, &edge,
                                                          &chosen, &values);
            }),
            kAbort)
      << "no session, no callback";
  InSession(KyrSubdOperationUnion, -1, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::SelectByCallback(&listed, &vertices, &occurrence, &edge,
                                                            &chosen, &values);
              }),
              kAbort)
        << "a session without callback";
    // From here the callback is called for `a`, `b` and `c` in turn with one word that starts at 0
    // and reads 10, 20 and 30 after them. `a` is refused, so the values kept are 20 and 30.
    parameters->_SelectionCallback = &ChooseListed;
    KyrSubdIntersectionVertex::SelectByCallback(&listed, &vertices, &occurrence, &edge, &chosen,
                                                &values);
    ASSERT_EQ(chosen.GetCount(), 2);
    EXPECT_EQ(chosen[0], &b);
    EXPECT_EQ(chosen[1], &c);
    ASSERT_EQ(values.Size(), 2);
    // The values are indexed from 1, while the chosen vertices are indexed from 0: values[1]
    // belongs to chosen[0].
    EXPECT_EQ(values[1], 20);
    EXPECT_EQ(values[2], 30);
    // A null vertex in the input is an error even with the callback in place.
    vertices.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::SelectByCallback(&listed, &vertices, &occurrence, &edge,
                                                            &chosen, &values);
              }),
              kAbort);
    parameters->_SelectionCallback = nullptr;
  });
}
