// The confusion objects on real intersection edges and vertices: a confused edge binds its
// limits in the corners of two intersection vertices, limit edges and their intersection edge
// let go of each other on isolation, a confused loop runs over limit edges that stand on
// intersection edges, and a mixed set collected through the garbage goes back to its pools.

#include <gtest/gtest.h>

#include <functional>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxPool.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kMissingLink = 0x2000c;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

const char* const kPools[] = {"KyrSubdIntersectionEdge", "KyrSubdIntersectionVertex",
                              "KyrSubdConfusedEdge", "KyrSubdConfusionLimitEdge",
                              "KyrSubdConfusionLimitVertex"};
constexpr int kPoolCount = 5;

// Live objects of each pool. The engine's unset limit marker is made first: it stays in the
// limit vertex pool for the life of the library.
struct PoolCounts {
  long live[kPoolCount];
  PoolCounts() {
    KyrSubdSession::GetUnsetCLV();
    for (int i = 0; i < kPoolCount; ++i) live[i] = KyrOrxPoolStats::Live(kPools[i]);
  }
  /// Each pool holds what it held, less `gone[i]` objects when given.
  void ExpectNow(const long* gone = nullptr) const {
    for (int i = 0; i < kPoolCount; ++i)
      EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live[i] - (gone ? gone[i] : 0)) << kPools[i];
  }
};

// Puts `limit` at `corner` of `edge` with the limit's link back, as the attaching steps do.
void Attach(KyrSubdIntersectionEdge* edge, int corner, KyrSubdConfusionLimitEdge* limit) {
  KyrSubdConfusionLimitEdge** corners[] = {&edge->LL, &edge->LR, &edge->RL, &edge->RR};
  *corners[corner] = limit;
  KyrSubdEdgeSetContainer(limit, edge);
}

// Runs `work` in a TRUE session whose parameters hold `collector`, then flushes it.
void InCollectingSession(const std::function<void()>& work) {
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    try {
      work();
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

// ---- A confused edge between two intersection vertices --------------------------------------

TEST(KyrSubdConfusionOnIntersection, ConfusedEdge_BindsItsLimitsInCornersByOrientation) {
  struct Row {
    KyrSubdBoolean orientation;
    int startCorner;
    int endCorner;
  };
  for (const Row& row : {Row{T, 0, 3}, Row{F, 1, 2}}) {
    SCOPED_TRACE(row.orientation);
    ForgetOwedMembersMet();
    const PoolCounts before;
    InCollectingSession([&] {
      auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, row.orientation);
      KyrSubdIntersectionVertex* start = edge->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* end = edge->GetExtremityLimit(-1);
      ASSERT_NE(start, end);
      auto* startLimit = edge->GetStart()->CastToCLV();
      auto* endLimit = edge->GetEnd()->CastToCLV();
      ASSERT_NE(startLimit, nullptr);
      ASSERT_NE(endLimit, nullptr);
      // Each limit sits in one corner of its vertex, names it back and took the corner as its
      // side; the other corners keep the unset marker.
      struct Bound {
        KyrSubdIntersectionVertex* vertex;
        KyrSubdConfusionLimitVertex* limit;
        int corner;
      };
      for (const Bound& b : {Bound{start, startLimit, row.startCorner},
                             Bound{end, endLimit, row.endCorner}}) {
        EXPECT_EQ(b.vertex->FindConfusionLimitCorner(b.limit), b.corner);
        EXPECT_EQ(b.vertex->CountConfusionLimits(), 1);
        EXPECT_EQ(b.limit->GetLimit(), b.vertex);
        EXPECT_EQ(b.limit->GetSide(), b.corner);
        for (int corner = 0; corner < 4; ++corner)
          if (corner != b.corner) {
            EXPECT_EQ(b.vertex->GetConfusionLimit(corner), KyrSubdSession::GetUnsetCLV());
          }
      }
      // Destroying the edge frees both vertices, which go with it.
      edge->Destroy(nullptr);
      EXPECT_EQ(start->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      EXPECT_EQ(end->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      Collect(edge);
    });
    before.ExpectNow();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST(KyrSubdConfusionOnIntersection, LimitVertexIsolation_EmptiesItsCornerOfTheVertex) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionVertex vertex;
  KyrSubdConfusionLimitVertex kept, isolated;
  kept.SetOriVsEdge(T);
  isolated.SetOriVsEdge(F);
  vertex.SetStartConfusionLimits(&kept, 1);
  vertex.SetEndConfusionLimits(&isolated, -1);
  ASSERT_EQ(vertex.FindConfusionLimitCorner(&isolated), 3);
  isolated.Isolate();
  EXPECT_EQ(isolated.GetLimit(), nullptr);
  EXPECT_EQ(vertex.GetConfusionLimit(3), nullptr);
  EXPECT_EQ(vertex.GetConfusionLimit(0), &kept);
  // A limit whose vertex holds it nowhere is a broken link.
  KyrSubdConfusionLimitVertex stray;
  stray.SetLimit(&vertex);
  EXPECT_EQ(CodeOf([&] { stray.Isolate(); }), kMissingLink);
  vertex.UnlinkConfusionLimit(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionOnIntersection, LimitBoundAgainstItsEndOfTheEdge_IsRefusedButStays) {
  // A start limit (at the start of its edge) put in an end corner contradicts its side.
  ForgetOwedMembersMet();
  KyrSubdIntersectionVertex vertex;
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(T);
  EXPECT_EQ(CodeOf([&] { vertex.SetEndConfusionLimits(&limit, 1); }), 0x2000du);
  EXPECT_EQ(limit.GetSide(), 2);
  EXPECT_EQ(limit.GetLimit(), &vertex);
  vertex.UnlinkConfusionLimit(2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Limit edges on an intersection edge ------------------------------------------------------

TEST(KyrSubdConfusionOnIntersection, LimitEdgeIsolation_EmptiesOnlyItsCornerOfTheEdge) {
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge edge;
    KyrSubdConfusionLimitEdge isolated, other;
    const int otherCorner = (corner + 1) % 4;
    Attach(&edge, corner, &isolated);
    Attach(&edge, otherCorner, &other);
    EXPECT_EQ(edge.HasConfusionLimit(), T);
    isolated.Isolate();
    EXPECT_EQ(isolated.RetrieveIE(), nullptr);
    EXPECT_EQ(edge.GetConfusionLimit(corner), nullptr);
    EXPECT_EQ(edge.GetConfusionLimit(otherCorner), &other);
    EXPECT_EQ(edge.HasConfusionLimit(), T);
    edge.DetachConfusionLimit(otherCorner);
    EXPECT_EQ(other.RetrieveIE(), nullptr);
    EXPECT_EQ(edge.HasConfusionLimit(), F);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdIntersectionEdge edge;
  KyrSubdConfusionLimitEdge stray;
  KyrSubdEdgeSetContainer(&stray, &edge);  // the edge holds it at no corner
  EXPECT_EQ(CodeOf([&] { stray.Isolate(); }), kMissingLink);
  KyrSubdEdgeSetContainer(&stray, nullptr);
  EXPECT_EQ(CodeOf([&] { edge.DetachConfusionLimit(4); }), 0x2000du);
}

TEST(KyrSubdConfusionOnIntersection, EdgeIsolation_LetsGoOfLimitsFlattenedEdgeAndSources) {
  ForgetOwedMembersMet();
  const PoolCounts before;
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrSubdConfusionLimitEdge* inLoop = nullptr;
  InCollectingSession([&] {
    auto* edge = new KyrSubdIntersectionEdge;
    inLoop = new KyrSubdConfusionLimitEdge;
    auto* free = new KyrSubdConfusionLimitEdge;
    loop->LinkBoundary(inLoop, T);
    Attach(edge, 0, inLoop);
    Attach(edge, 3, free);
    auto* flattened = new KyrSubdConfusedEdge;
    flattened->SetFlattenedIE(edge);
    edge->_FlattenedCE = flattened;
    auto* projected = new KyrSubdConfusedEdge;
    projected->SetProjectionResult(edge);
    auto* sources = new KyrSubdArrayProjectionDataP;
    sources->Add(new KyrSubdProjectionData(nullptr, projected));
    edge->SetProjectionSources(sources);

    edge->Isolate();
    // The limit in a loop stays there without limit; the free one went to the garbage.
    EXPECT_EQ(inLoop->RetrieveIE(), nullptr);
    EXPECT_EQ(inLoop->IsContainedInGlobalGarbageCollector(), F);
    EXPECT_EQ(inLoop->RetrieveEdgeDomain(), loop);
    EXPECT_EQ(free->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(edge->HasConfusionLimit(), F);
    EXPECT_EQ(flattened->GetFlattenedIE(), nullptr);
    EXPECT_EQ(edge->GetFlattenedCE(), nullptr);
    EXPECT_EQ(projected->GetProjectionResult(), nullptr);
    EXPECT_EQ(edge->GetProjectionSources()->GetCount(), 0);
    for (KyrSubdOccurence* o : {static_cast<KyrSubdOccurence*>(edge),
                                static_cast<KyrSubdOccurence*>(flattened),
                                static_cast<KyrSubdOccurence*>(projected)})
      Collect(o);
  });
  EXPECT_EQ(loop->IsolateCleaner(), T);
  before.ExpectNow();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge projected onto an intersection edge leaves the target's records when it is
// isolated, by either road; the target's last record takes the array with it.
TEST(KyrSubdConfusionOnIntersection, ConfusedEdgeIsolation_UnlinksItsProjectionRecord) {
  struct Row {
    const char* name;
    bool cleaner;
  };
  for (const Row& row : {Row{"Isolate", false}, Row{"IsolateCleaner", true}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    const PoolCounts before;
    InCollectingSession([&] {
      auto* target = new KyrSubdIntersectionEdge;
      auto* projected = new KyrSubdConfusedEdge;
      auto* other = new KyrSubdConfusedEdge;
      target->LinkProjectionData(new KyrSubdProjectionData(nullptr, projected));
      target->LinkProjectionData(new KyrSubdProjectionData(nullptr, other));
      ASSERT_EQ(projected->GetProjectionResult(), target);
      if (row.cleaner)
        projected->IsolateCleaner();
      else
        projected->Isolate();
      EXPECT_EQ(projected->GetProjectionResult(), nullptr);
      ASSERT_NE(target->GetProjectionSources(), nullptr);
      ASSERT_EQ(target->GetProjectionSources()->GetCount(), 1) << "the other record stays";
      EXPECT_EQ((*target->GetProjectionSources())[0]->GetConfusedEdge(), other);
      if (row.cleaner)
        other->IsolateCleaner();
      else
        other->Isolate();
      EXPECT_EQ(target->GetProjectionSources(), nullptr) << "the last record took the array";
      for (KyrSubdOccurence* o : {static_cast<KyrSubdOccurence*>(target),
                                  static_cast<KyrSubdOccurence*>(projected),
                                  static_cast<KyrSubdOccurence*>(other)})
        Collect(o);
    });
    before.ExpectNow();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST(KyrSubdConfusionOnIntersection, EdgeIsolation_RefusesALinkThatNamesAnotherEdge) {
  struct Row {
    const char* name;
    bool limit;  // else the flattened confused edge
  };
  for (const Row& row : {Row{"limit", true}, Row{"flattened", false}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge edge, stranger;
    KyrSubdConfusionLimitEdge limit;
    KyrSubdConfusedEdge flattened;
    if (row.limit) {
      edge.LL = &limit;
      KyrSubdEdgeSetContainer(&limit, &stranger);
    } else {
      edge._FlattenedCE = &flattened;
      flattened.SetFlattenedIE(&stranger);
    }
    EXPECT_EQ(CodeOf([&] { edge.Isolate(); }), kMissingLink);
    edge.LL = nullptr;
    edge._FlattenedCE = nullptr;
    KyrSubdEdgeSetContainer(&limit, nullptr);
    flattened.SetFlattenedIE(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST(KyrSubdConfusionOnIntersection, ConfusedEdgeIsolation_ClearsTheFlattenedLinkBothWays) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionEdge edge, stranger;
  KyrSubdConfusedEdge confused;
  confused.SetFlattenedIE(&edge);
  edge._FlattenedCE = &confused;
  confused.Isolate();
  EXPECT_EQ(confused.GetFlattenedIE(), nullptr);
  EXPECT_EQ(edge.GetFlattenedCE(), nullptr);
  // A partner that names another edge is refused by Isolate; the cleaner answers FALSE, lets
  // go of it and leaves the partner's own link alone.
  confused.SetFlattenedIE(&edge);
  edge._FlattenedCE = nullptr;
  EXPECT_EQ(CodeOf([&] { confused.Isolate(); }), kMissingLink);
  EXPECT_EQ(confused.IsolateCleaner(), F);
  EXPECT_EQ(confused.GetFlattenedIE(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- A confused loop over limit edges on intersection edges ---------------------------------

TEST(KyrSubdConfusionOnIntersection, ConfusedLoop_JoinsTheContainerEdgesAndCollectsTheFreedOnes) {
  ForgetOwedMembersMet();
  const PoolCounts before;
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  InCollectingSession([&] {
    KyrSubdIntersectionEdge* containers[3];
    KyrSubdConfusionLimitEdge* limits[3];
    for (int i = 0; i < 3; ++i) {
      containers[i] = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      limits[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      containers[i]->SetOriVsClass(T);
      limits[i]->SetOriVsClass(T);
      Attach(containers[i], 0, limits[i]);
      loop->LinkBoundary(limits[i], T);
    }
    // The middle edge also holds a limit of another loop: it outlives this one.
    auto* elsewhere = new KyrSubdConfusionLimitEdge;
    auto* other = new KyrSubdConfusedLoop(&factory);
    other->LinkBoundary(elsewhere, T);
    Attach(containers[1], 3, elsewhere);

    loop->Close();
    for (int i = 0; i < 3; ++i) {
      const int next = (i + 1) % 3;
      EXPECT_EQ(limits[i]->GetEnd()->GetAdjacentVertex(), limits[next]->GetStart()) << i;
      EXPECT_EQ(containers[i]->GetEnd()->GetAdjacentVertex(), containers[next]->GetStart()) << i;
    }

    loop->IsolateConfused();
    EXPECT_EQ(loop->GetFirstEdge(), nullptr);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(limits[i]->IsContainedInGlobalGarbageCollector(), T) << i;
    EXPECT_EQ(containers[0]->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(containers[2]->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(containers[1]->IsContainedInGlobalGarbageCollector(), F);
    EXPECT_EQ(containers[1]->GetConfusionLimit(0), nullptr);
    EXPECT_EQ(containers[1]->GetConfusionLimit(3), elsewhere);
    EXPECT_EQ(other->IsolateCleaner(), T);
    containers[1]->Isolate();
    Collect(containers[1]);
  });
  before.ExpectNow();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Registration and tracking ----------------------------------------------------------------

TEST(KyrSubdConfusionOnIntersection, DeletedVertex_LeavesTheVertexListAndTheTrackedOccurrences) {
  ForgetOwedMembersMet();
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP tracked;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_IntersectionVertices = &vertices;
    parameters->_TrackedOccurences = &tracked;
    auto* vertex = new KyrSubdIntersectionVertex;
    auto* edge = new KyrSubdIntersectionEdge;
    EXPECT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(tracked.GetCount(), 0);  // tracking is the steps' choice, not the constructor's
    tracked.Add(vertex);
    tracked.Add(edge);
    // An intersection edge taken as a limit leaves the tracking; a deleted vertex leaves both.
    KyrSubdConfusionLimitEdge limit;
    KyrSubdEdgeSetContainer(&limit, edge);
    EXPECT_EQ(tracked.Find(edge), -1);
    KyrSubdEdgeSetContainer(&limit, nullptr);
    vertex->Isolate();
    Collect(vertex);
    EXPECT_EQ(vertices.GetCount(), 0);
    EXPECT_EQ(tracked.GetCount(), 0);
    edge->Isolate();
    Collect(edge);
    parameters->_IntersectionVertices = nullptr;
    parameters->_TrackedOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Homogenisation marks -----------------------------------------------------------------------

namespace {

// A bounding face held by a container face, as the faces of confused loops are.
class HeldFace : public KyrSubdBoundingFace {
 public:
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrSubdOccurence* container_ = nullptr;
};

}  // namespace

TEST(KyrSubdConfusionOnIntersection, Homogenize_MarksTheFacesOfEveryLimitOfTheEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSubdFaceSurface holder;
  HeldFace faces[2];
  KyrSubdConfusedLoop* loops[2];
  KyrSubdConfusionLimitEdge* limits[2];
  KyrSubdIntersectionEdge edge;
  for (int i = 0; i < 2; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge;  // the loops' cleaning deletes them
    faces[i].container_ = &holder;
    loops[i] = new KyrSubdConfusedLoop(&factory);
    loops[i]->SetFace(&faces[i]);
    loops[i]->LinkBoundary(limits[i], T);
    Attach(&edge, 3 * i, limits[i]);  // corners LL and RR
  }
  struct Row {
    int state;
    int mark;
  };
  // TRUE and FALSE are kept; another positive state marks 2, the rest 0.
  for (const Row& row : {Row{1, 1}, Row{-1, -1}, Row{2, 2}, Row{5, 2}, Row{0, 0}, Row{-3, 0}}) {
    edge.SetHomogenize(static_cast<KyrSubdBoolean>(row.state));
    EXPECT_EQ(edge.GetHomogenize(), row.state);
    for (const HeldFace& face : faces) EXPECT_EQ(face.GetHomogenize(), row.mark) << row.state;
    EXPECT_EQ(holder.GetHomogenize(), row.mark) << row.state;
  }
  // A face without container face is refused.
  faces[1].container_ = nullptr;
  EXPECT_EQ(CodeOf([&] { limits[1]->SetHomogenizeOnFaces(T); }), 0x2000du);
  // A limit outside any face marks nothing.
  KyrSubdConfusionLimitEdge alone;
  alone.SetHomogenizeOnFaces(T);
  for (int i = 0; i < 2; ++i) {
    edge.DetachConfusionLimit(3 * i);
    EXPECT_EQ(loops[i]->IsolateCleaner(), T);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// In a run the limits stand in confused loops held by confused faces, which are no bounding
// faces: the face of a limit is the engine face that owns its loop. Read through the bounding
// face of the loop instead, every limit had no face: the homogenisation mark went nowhere, any
// two edges with limits shared a limit face, and no limit was found on its confused face.
TEST(KyrSubdConfusionOnIntersection, LimitsOfConfusedFaces_AreFoundOnTheFacesOwningTheirLoops) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdFaceSurface holder;
  KyrSubdFaceSurface elsewhere;
  KyrSubdConfusedFace* faces[2];
  KyrSubdConfusedLoop* loops[2];
  KyrSubdIntersectionEdge edges[3];
  // Limits 0 and 2 lie in the loop of face 0, limit 1 in that of face 1; limit i stands for
  // edge i at the corner given.
  KyrSubdConfusionLimitEdge* limits[3];
  const int corners[3] = {0, 3, 1};
  for (int i = 0; i < 2; ++i) {
    faces[i] = new KyrSubdConfusedFace(nullptr);
    holder.LinkIsoDimContent(faces[i], 0);
    loops[i] = new KyrSubdConfusedLoop(&factory);
  }
  for (int i = 0; i < 3; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge;
    loops[i == 1 ? 1 : 0]->LinkBoundary(limits[i], T);
    Attach(&edges[i], corners[i], limits[i]);
    edges[i].SetClass(model);
    model->GetOccurences().Add(&edges[i]);
  }
  for (int i = 0; i < 2; ++i) faces[i]->AddExternalLoop(loops[i], 1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(limits[i]->RetrieveFace(), nullptr) << i;
    ASSERT_EQ(limits[i]->RetrieveLoopFace(), faces[i == 1 ? 1 : 0]) << i;
  }

  EXPECT_EQ(edges[0].SharesLimitFace(&edges[2]), T);
  EXPECT_EQ(edges[0].SharesLimitFace(&edges[1]), F);
  EXPECT_EQ(edges[1].SharesLimitFace(&edges[2]), F);
  EXPECT_EQ(edges[0].FindConfusionLimitOnFace(0, faces[0]), limits[0]);
  EXPECT_EQ(edges[0].FindConfusionLimitOnFace(0, faces[1]), nullptr);
  EXPECT_EQ(edges[1].FindConfusionLimitOnFace(3, faces[1]), limits[1]);
  EXPECT_EQ(edges[0].ClassHasLimitOnFace(faces[1]), T);
  EXPECT_EQ(edges[0].ClassHasLimitOnFace(&elsewhere), F);
  EXPECT_EQ(edges[0].ClassHasLimitOnFace(nullptr), F);
  KyrSubdArrayOccurenceP borders;
  edges[1].RetrieveBorderInRef(faces[1], nullptr, borders);
  edges[0].RetrieveBorderInRef(faces[1], nullptr, borders);
  ASSERT_EQ(borders.GetCount(), 1);
  EXPECT_EQ(borders[0], limits[1]);

  // The homogenisation mark reaches the confused face and the face it lies on.
  edges[1].SetHomogenize(T);
  EXPECT_EQ(faces[1]->GetHomogenize(), T);
  EXPECT_EQ(holder.GetHomogenize(), T);
  EXPECT_NE(faces[0]->GetHomogenize(), T);
  EXPECT_TRUE(NoOwedMemberMet());

  for (int i = 0; i < 3; ++i) {
    model->GetOccurences().Remove(&edges[i]);
    edges[i].SetClass(nullptr);
    edges[i].DetachConfusionLimit(corners[i]);
  }
  InCollectingSession([&] {
    for (KyrSubdConfusedFace* face : faces) {
      face->Isolate();
      Collect(face);
    }
  });
}

// The activation of a cutting links the confused face of its limit back into the face it lies
// on, and the desactivation takes it out again, the face then lying on that face. Through the
// bounding face of the loop both found no face and did nothing.
TEST(KyrSubdConfusionOnIntersection, CuttingActivation_MovesTheConfusedFaceOfItsLimit) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqFace* model = KyrTestModel::Make(factory, &KyrVqFace::CreationOrx)->CastToFace();
  KyrSubdTest::Occurrence container("container", 2);
  container.SetClass(model);
  auto* face = new KyrSubdConfusedFace(nullptr);
  face->SetContainer(&container);
  auto* loop = new KyrSubdConfusedLoop(&factory);
  auto* limit = new KyrSubdConfusionLimitEdge;
  loop->LinkBoundary(limit, T);
  face->AddExternalLoop(loop, 1);
  KyrSubdIntersectionEdge edge;
  Attach(&edge, 0, limit);
  ASSERT_EQ(limit->RetrieveLoopFace(), face);

  edge.ActivateCutting(nullptr, 0);
  ASSERT_EQ(container.GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*container.GetIsoDimContents())[0], face);
  edge.ActivateCutting(nullptr, 0);  // once only
  EXPECT_EQ(container.GetIsoDimContentsCount(), 1);
  face->SetLyingOn(T);
  edge.DesactivateCutting(nullptr);
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(face->GetContainer(), &container);
  EXPECT_TRUE(NoOwedMemberMet());

  face->SetLyingOn(F);
  face->ResetContainer();
  edge.DetachConfusionLimit(0);
  InCollectingSession([&] {
    face->Isolate();
    Collect(face);
  });
}

// With a body, the activation links back only the confused faces whose container stands for a
// face of that body; the face of a limit whose container stands for a face of another body is
// left as it is for mode 0 and goes for any other mode; a lying-on face whose container stands
// for no face goes in every mode.
TEST(KyrSubdConfusionOnIntersection, CuttingActivationWithABody_LinksOnlyTheFacesOfThatBody) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep mine(factory), other(factory);
    // A face of each body's closed cube.
    KyrVqFace* models[3] = {
        mine.MakeClosedCube().faces[0],
        other.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1)).faces[0], nullptr};
    KyrSubdTest::Occurrence containers[3] = {KyrSubdTest::Occurrence("mine", 2),
                                             KyrSubdTest::Occurrence("other", 2),
                                             KyrSubdTest::Occurrence("nothing", 2)};
    KyrSubdConfusedFace* faces[3];
    KyrSubdIntersectionEdge edge;
    const int corners[3] = {0, 3, 1};
    for (int i = 0; i < 3; ++i) {
      containers[i].SetClass(models[i]);
      faces[i] = new KyrSubdConfusedFace(nullptr);
      faces[i]->SetContainer(&containers[i]);
      faces[i]->SetLyingOn(T);  // desactivated: lying on its container, not among its contents
      auto* loop = new KyrSubdConfusedLoop(&factory);
      auto* limit = new KyrSubdConfusionLimitEdge;
      loop->LinkBoundary(limit, T);
      faces[i]->AddExternalLoop(loop, 1);
      Attach(&edge, corners[i], limit);
    }
    InCollectingSession([&] {
      edge.ActivateCutting(mine.Body(), mode);
      ASSERT_EQ(containers[0].GetIsoDimContentsCount(), 1);
      EXPECT_EQ((*containers[0].GetIsoDimContents())[0], faces[0]);
      EXPECT_EQ(containers[1].GetIsoDimContentsCount(), 0);
      EXPECT_EQ(KyrSubdOccurence::IsLive(faces[1]), mode == 0);
      EXPECT_EQ(containers[2].GetIsoDimContentsCount(), 0);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(faces[2]));
      EXPECT_TRUE(NoOwedMemberMet());
      containers[0].UnlinkIsoDimContent(faces[0], 1);
      for (int i = 0; i < 2; ++i) {
        if (!KyrSubdOccurence::IsLive(faces[i])) continue;  // already collected
        faces[i]->SetLyingOn(F);
        faces[i]->ResetContainer();
        faces[i]->Isolate();
        Collect(faces[i]);
      }
      for (int i = 0; i < 3; ++i) edge.DetachConfusionLimit(corners[i]);
    });
    for (KyrSubdTest::Occurrence& container : containers) container.SetClass(nullptr);
  }
}

// The occurrences of a model edge on given faces: an intersection edge of the edge counts
// through the confusion limits at its corners that lie on those faces.
TEST(KyrSubdConfusionOnIntersection, LeftRight_TheCornerLimitsOnTheFacesStandForTheIntersectionEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdFaceSurface holder;
  HeldFace faces[3];
  KyrSubdConfusedLoop* loops[3];
  KyrSubdConfusionLimitEdge* limits[3];
  KyrSubdIntersectionEdge edge;
  const int corners[3] = {0, 3, 2};  // LL, RR and RL
  for (int i = 0; i < 3; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge;  // the loops' cleaning deletes them
    faces[i].container_ = &holder;
    loops[i] = new KyrSubdConfusedLoop(&factory);
    loops[i]->SetFace(&faces[i]);
    loops[i]->LinkBoundary(limits[i], T);
    Attach(&edge, corners[i], limits[i]);
  }
  model->GetOccurences().Add(&edge);
  KyrSubdEdgeCurve asker;
  asker.SetClass(model);

  KyrSubdArrayOccurenceP onFaces;
  KyrSubdBoundingEdge* left = nullptr;
  KyrSubdBoundingEdge* right = nullptr;
  asker._RetrieveLeftRight(onFaces, left, right);  // no face: nothing found
  EXPECT_EQ(left, nullptr);
  EXPECT_EQ(right, nullptr);
  onFaces.Add(&faces[1]);
  asker._RetrieveLeftRight(onFaces, left, right);
  EXPECT_EQ(left, limits[1]);
  EXPECT_EQ(right, nullptr);
  onFaces.Add(&faces[0]);
  asker._RetrieveLeftRight(onFaces, left, right);  // corners are walked LL, LR, RL, RR
  EXPECT_EQ(left, limits[0]);
  EXPECT_EQ(right, limits[1]);
  onFaces.Add(&faces[2]);  // a third occurrence on the faces is refused
  EXPECT_EQ(CodeOf([&] { asker._RetrieveLeftRight(onFaces, left, right); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());

  asker.SetClass(nullptr);
  model->GetOccurences().Remove(&edge);
  for (int i = 0; i < 3; ++i) {
    edge.DetachConfusionLimit(corners[i]);
    EXPECT_EQ(loops[i]->IsolateCleaner(), T);
  }
}

TEST(KyrSubdConfusionOnIntersection, ConfusedEdgeLeavingItsContainer_TakesItsVerticesOutOfTheirs) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1);
  KyrSubdEdgeCurve carriers[2];
  auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
  KyrSubdIntersectionVertex* vertices[2] = {edge->GetExtremityLimit(1),
                                            edge->GetExtremityLimit(-1)};
  for (int i = 0; i < 2; ++i) {
    vertices[i]->SetCuttingKind(7);
    vertices[i]->LinkOnEdgeByKind(&carriers[i]);
    ASSERT_EQ(carriers[i].GetLowerDimContentsCount(), 1);
  }
  container.LinkIsoDimContent(edge, 0);
  ASSERT_EQ(edge->GetContainer(), &container);
  edge->RemoveInContainerContents();
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(carriers[i].GetLowerDimContentsCount(), 0) << i;
    EXPECT_EQ(vertices[i]->IsContainedInSomeDimContents(), 0) << i;
  }
  // And back in: each vertex rejoins its own carrier.
  edge->AddInContainerContents();
  EXPECT_EQ(container.GetIsoDimContentsCount(), 1);
  for (const KyrSubdEdgeCurve& carrier : carriers) EXPECT_EQ(carrier.GetLowerDimContentsCount(), 1);
  edge->RemoveInContainerContents();
  edge->ResetContainer();
  for (KyrSubdIntersectionVertex* vertex : vertices) vertex->ResetContainer();
  const PoolCounts before;
  InCollectingSession([&] {
    edge->Destroy(nullptr);
    Collect(edge);
  });
  // The edge, its two limits and its two vertices are gone.
  const long gone[kPoolCount] = {0, 2, 1, 0, 2};
  before.ExpectNow(gone);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Ordering intersection vertices by their corner-2 limits ------------------------------------

TEST(KyrSubdConfusionOnIntersection, CompareVerticesOnEdgeDomain_ByEdgePositionThenParameter) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrSubdEdgeCurve* edges[2];
  for (auto*& edge : edges) {
    edge = new KyrSubdEdgeCurve;
    loop->LinkBoundary(edge, T);
  }
  // v0 and v1 lie on the first edge at parameters 0.2 and 0.7, v2 on the second at 0.1.
  const double parameters[3] = {0.2, 0.7, 0.1};
  KyrSubdIntersectionVertex vertices[3];
  KyrSubdConfusionLimitVertex* limits[3];
  KyrPointOnEdgeCurve* points[3];
  // The points are placed on the edge curve itself, so their parameter is the one given.
  auto* carrier = new KyrEdgeCurve(&factory);
  carrier->AddRef();
  for (int i = 0; i < 3; ++i) {
    KyrCurve* const curves[1] = {carrier};
    const KyrCrvParam params[1] = {KyrCrvParam(parameters[i])};
    points[i] = new KyrPointOnEdgeCurve(&factory, carrier, 1, curves, params);
    ASSERT_EQ(points[i]->GetParam().GetParam(), parameters[i]);
    points[i]->AddRef();
    limits[i] = new KyrSubdConfusionLimitVertex(points[i]);
    limits[i]->SetOriVsEdge(F);
    vertices[i].SetCuttingKind(7);
    vertices[i].LinkOnEdgeByKind(edges[i < 2 ? 0 : 1]);
    vertices[i].SetConfusionLimit(2, limits[i]);
  }
  auto compare = [&](int i, int j) {
    KyrSubdVertex* a = &vertices[i];
    KyrSubdVertex* b = &vertices[j];
    return KyrSubdCompareVerticesOnEdgeDomain(&a, &b);
  };
  struct Row {
    KyrSubdBoolean firstEdgeSense;
    int i, j, answer;
  };
  const Row rows[] = {{T, 0, 2, -1}, {T, 2, 0, 1}, {T, 1, 2, -1},  // earlier edge first
                      {T, 0, 1, -1}, {T, 1, 0, 1}, {T, 0, 0, 0},   // along the edge
                      {F, 0, 1, 1},  {F, 1, 0, -1}, {F, 0, 0, 0},  // against it
                      {KyrSubdBooleanUnset, 0, 1, -1}};            // sense unknown
  for (const Row& row : rows) {
    edges[0]->SetOriVsEdgeDomain(row.firstEdgeSense);
    EXPECT_EQ(compare(row.i, row.j), row.answer)
        << row.i << " vs " << row.j << ", sense " << row.firstEdgeSense;
  }
  edges[0]->SetOriVsEdgeDomain(T);
  // A vertex without limit at corner 2 cannot be placed.
  vertices[2].UnlinkConfusionLimit(2);
  EXPECT_EQ(CodeOf([&] { compare(0, 2); }), 0x2000du);
  for (int i = 0; i < 3; ++i) {
    if (limits[i]->GetLimit()) vertices[i].UnlinkConfusionLimit(2);
    vertices[i].Isolate();
    limits[i]->SetSupportPoint(nullptr);
    delete limits[i];
    points[i]->Release();
  }
  carrier->Release();
  // Edge curves are not the loop's to clean: they only leave its chain.
  EXPECT_EQ(loop->IsolateCleaner(), F);
  for (KyrSubdEdgeCurve* edge : edges) Collect(edge);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionOnIntersection, VertexIsolation_DestroysTheConfusedEdgesProjectedOnIt) {
  ForgetOwedMembersMet();
  const PoolCounts before;
  InCollectingSession([&] {
    auto* vertex = new KyrSubdIntersectionVertex;
    auto* projected = new KyrSubdConfusedEdge;
    projected->SetProjectionResult(vertex);
    auto* records = new KyrSubdArrayProjectionDataP;
    records->Add(new KyrSubdProjectionData(nullptr, projected));
    vertex->SetProjectionData(records);
    vertex->Isolate();
    EXPECT_EQ(vertex->GetProjectionData()->GetCount(), 0);
    EXPECT_EQ(projected->GetProjectionResult(), nullptr);
    EXPECT_EQ(projected->IsContainedInGlobalGarbageCollector(), T);
    Collect(vertex);
  });
  before.ExpectNow();
  EXPECT_TRUE(NoOwedMemberMet());
}
