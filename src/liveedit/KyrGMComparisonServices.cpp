// The comparison of a reference body with compared bodies: similar vertices, edges and faces,
// candidate edges and faces, with the buffers that keep every answer.

#include "KyrGMComparisonServices.h"

#include <cmath>
#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrAPTracker.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurveToCanonic.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoEdgeUtil.h"

KYR_DEFINE_POOL(KyrGMComparisonServices, kyrorxPoolTEMP, 3)

namespace {
constexpr const char* kSource = "PersistentCell/KyrGMComparisonServices";
// The angular tolerance of the sharpness of an end vertex, half a degree.
constexpr double kHalfDegree = 0.0087266463;

// Ends the call with an internal data error carrying kSource and the caller's line. Being
// noreturn, it lets callers use a pointer right after the null test that leads here.
[[noreturn]] void Fail(int line) { KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, line)); }

// The performance tracker's record of one search: started at construction under the search's
// name, ended when the search returns normally (an error leaves it open, as the tracker expects
// of an interrupted step).
class SearchTracking {
 public:
  // The number of exceptions in flight is kept, not a yes or no, so that a search run while
  // another error unwinds still ends its own record: 1 at the start and 1 at the end means a
  // normal return.
  explicit SearchTracking(const char* name) : errors_(std::uncaught_exceptions()) {
    KyrPGMAPTStart(name);
  }
  ~SearchTracking() {
    if (std::uncaught_exceptions() == errors_) KyrPGMAPTEnd(1);
  }
  // A copy would end the same record twice.
  SearchTracking(const SearchTracking&) = delete;
  SearchTracking& operator=(const SearchTracking&) = delete;

 private:
  int errors_;
};

KyrMathPoint CentreOf(KyrCell* cell) {
  KyrMathPoint centre;
  // A cell without a VQ implementation raises no error; the point stays as its constructor made
  // it.
  if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell)) vq->EstimateCenter(centre);
  return centre;
}

template <typename T>
void AppendCells(const KyrListPtrOf<T>& from, KyrListPtrKyrCell& to) {
  for (T* entry : from) to.Append(entry);
}

constexpr unsigned kCircleType = KyrGeometricTypes::kCircle;
constexpr unsigned kLineType = KyrGeometricTypes::kLine;
// A conic kind compared as it stands, never confused with another curve.
constexpr unsigned kOtherConicType = 0x3320004;

// The edge's curve as its face sees it: the edge curve the edge lies on in every face it bounds,
// limited to the parameters of the edge's two ends; null when the edge is not on the
// face.
KyrEdgeCurve* CurveOnFace(KyrEdge* edge, KyrFace* face, KyrCrvLimits& limits) {
  // The geometry on the face is only tested for presence; the edge curve itself is returned.
  // `limits` is written only on success, so the result must be tested before the limits are used.
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!vq || !curve || !vq->GetGeometryOnFace(face, 2)) return nullptr;
  KyrCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  limits = KyrCrvLimits(start, end);
  return curve;
}

// The relative epsilon of the default tolerance.
double Relative() { return KyrTolerance::Default().GetEpsgForRelativeTest(); }
}  // namespace

KyrGMComparisonServices::KyrGMComparisonServices(KyrBody* reference,
                                                 const KyrListPtrKyrBody& compared,
                                                 const KyrMathTransformation& transformation,
                                                 KyrSoftwareConfiguration* configuration)
    : reference_(reference),
      compared_(compared),
      transformation_(transformation),
      configuration_(configuration) {}

// Settings are copied, answers are not: the buffers and boxes are filled again by the copy's own
// searches. A data cache owned by `other` is not taken over, since it dies with `other`; the copy
// builds its own in GetDataCache. A cache that `other` merely borrows is shared.
KyrGMComparisonServices::KyrGMComparisonServices(const KyrGMComparisonServices& other)
    : reference_(other.reference_),
      compared_(other.compared_),
      transformation_(other.transformation_),
      toleranceGiven_(other.toleranceGiven_),
      tolerance_(other.tolerance_),
      configuration_(other.configuration_),
      dataCache_(other.ownsDataCache_ ? nullptr : other.dataCache_) {}

KyrGMComparisonServices& KyrGMComparisonServices::operator=(const KyrGMComparisonServices& other) {
  // Self-assignment must leave here, because the lines below empty the buffers and may delete the
  // cache that `other` would still be read for.
  if (this == &other) return *this;
  if (ownsDataCache_) delete dataCache_;
  // The kept answers were found for the old bodies, transformation and tolerance, so they are
  // dropped before the new settings come in.
  FreeBoxes();
  similarVertices_.RemoveAll();
  notSimilarVertices_.RemoveAll();
  similarEdges_.RemoveAll();
  extraEdges_.RemoveAll();
  notSimilarEdges_.RemoveAll();
  confusedEdges_.RemoveAll();
  reference_ = other.reference_;
  compared_ = other.compared_;
  transformation_ = other.transformation_;
  toleranceGiven_ = other.toleranceGiven_;
  tolerance_ = other.tolerance_;
  configuration_ = other.configuration_;
  ownsDataCache_ = false;
  dataCache_ = other.ownsDataCache_ ? nullptr : other.dataCache_;
  return *this;
}

KyrGMComparisonServices::~KyrGMComparisonServices() {
  compared_.RemoveAll();
  if (ownsDataCache_) delete dataCache_;
  dataCache_ = nullptr;
  FreeBoxes();
}

// The tables hold untyped pointers to boxes made with new, so the boxes are cast back and deleted
// before the entries go. The keys of movedBoxes_ are addresses of boxes in edgeBoxes_, which is
// why both tables must be emptied together.
void KyrGMComparisonServices::FreeBoxes() {
  for (int i = 0; i < edgeBoxes_.Size(); ++i)
    delete static_cast<KyrMathBox*>(edgeBoxes_.GetAssoc(i));
  for (int i = 0; i < movedBoxes_.Size(); ++i)
    delete static_cast<KyrMathBox*>(movedBoxes_.GetAssoc(i));
  edgeBoxes_.RemoveAll();
  movedBoxes_.RemoveAll();
}

// From here on the given value replaces the resolution in GetTolerance and GetSquareTolerance.
// Answers already in the buffers are not worked out again.
void KyrGMComparisonServices::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  toleranceGiven_ = true;
}

void KyrGMComparisonServices::SetDataCache(KyrtfoDataCache* cache) { dataCache_ = cache; }

// The factory is the container of the reference body's implementation. Null means that no
// implementation is bound or that the container is not a geometry factory; a null reference body
// is an error instead.
KyrGeoFactory* KyrGMComparisonServices::GetInputFactory() const {
  if (!reference_) Fail(__LINE__);
  KyrOrxObject* impl = reference_->GetBoundImplementation();
  return impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
}

// Without a factory the default tolerances serve, so callers need no null test. A set that reports
// errors is passed to KyrToleranceError before it is used.
const KyrTolerance& KyrGMComparisonServices::Tolerances() const {
  KyrGeoFactory* factory = GetInputFactory();
  const KyrTolerance& set = factory ? factory->GetTolerance() : KyrTolerance::Default();
  if (set.GetErrorCount() > 0) KyrToleranceError(set);
  return set;
}

double KyrGMComparisonServices::GetTolerance() const {
  return toleranceGiven_ ? tolerance_ : Tolerances().GetResolution();
}

// Meant for comparison with squared distances: a given tolerance of 0.01 answers 0.0001.
double KyrGMComparisonServices::GetSquareTolerance() const {
  return toleranceGiven_ ? tolerance_ * tolerance_ : Tolerances().GetSquareResolution();
}

// SetTolerance has no effect here: the epsilon comes from the tolerance set even when a tolerance
// was given.
double KyrGMComparisonServices::GetEpsilon() const { return Tolerances().GetEpsgForLengthTest(); }

// Built at the first call that finds no cache, over the reference body and the compared bodies, so
// that cells of both sides can be looked up in it. ownsDataCache_ records that this object made it
// and has to delete it.
KyrtfoDataCache* KyrGMComparisonServices::GetDataCache() {
  if (dataCache_) return dataCache_;
  KyrListPtrKyrBody bodies;
  bodies.Append(reference_);
  for (KyrBody* body : compared_) bodies.Append(body);
  dataCache_ = new KyrtfoDataCache(bodies);
  ownsDataCache_ = true;
  return dataCache_;
}

// The casts pick the cache's overload for the real kind of the cell; another kind of cell, or one
// whose body is unknown, is an error. The answer belongs to the body, not to the cell: a vertex of
// a body whose highest cells are faces gives 2.
int KyrGMComparisonServices::GetBodyDim(KyrCell* cell) {
  KyrtfoDataCache* cache = GetDataCache();
  KyrBody* body = nullptr;
  if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
    body = cache->GetBody(vertex);
  else if (auto* edge = dynamic_cast<KyrEdge*>(cell))
    body = cache->GetBody(edge);
  else if (auto* face = dynamic_cast<KyrFace*>(cell))
    body = cache->GetBody(face);
  else
    Fail(__LINE__);
  if (!body) Fail(__LINE__);
  int dimension = -1;
  unsigned char homogeneous = 0;
  body->GetCellsHighestDimension(dimension, homogeneous);
  return dimension;
}

// Buffers.

void KyrGMComparisonServices::AppendSimilarVertexListToBuffer(KyrVertex* vertex,
                                                              const KyrListPtrKyrVertex& vertices) {
  if (!vertex) Fail(__LINE__);
  // Finding nothing is an answer too, and it is stored as such so that the next call need not
  // search again.
  if (vertices.Size() == 0) {
    AppendNotSimilarVertexToBuffer(vertex);
    return;
  }
  for (KyrVertex* other : vertices) {
    if (!other) Fail(__LINE__);
    similarVertices_.AddLink(vertex, other, 0);
  }
}

void KyrGMComparisonServices::AppendNotSimilarVertexToBuffer(KyrVertex* vertex) {
  if (!vertex) Fail(__LINE__);
  notSimilarVertices_.Insert(vertex);
}

// Similar and extra edges go to separate tables under the same key, so that
// GetSimilarEdgeListFromBuffer can hand them back apart.
void KyrGMComparisonServices::AppendSimilarEdgeListToBuffer(KyrEdge* edge,
                                                            const KyrListPtrKyrEdge& similar,
                                                            const KyrListPtrKyrEdge& extra) {
  if (!edge) Fail(__LINE__);
  if (similar.Size() == 0) {
    AppendNotSimilarEdgeToBuffer(edge);
    return;
  }
  for (KyrEdge* other : similar) {
    if (!other) Fail(__LINE__);
    similarEdges_.AddLink(edge, other, 0);
  }
  for (KyrEdge* other : extra) {
    if (!other) Fail(__LINE__);
    extraEdges_.AddLink(edge, other, 0);
  }
}

void KyrGMComparisonServices::AppendNotSimilarEdgeToBuffer(KyrEdge* edge) {
  if (!edge) Fail(__LINE__);
  notSimilarEdges_.Insert(edge);
}

// The buffer holds only vertices, so the body of each is looked up again. Both lists grow in step,
// each vertex with its body; a vertex without a stored answer adds nothing.
void KyrGMComparisonServices::GetSimilarVertexListFromBuffer(KyrVertex* vertex,
                                                             KyrListPtrKyrVertex& vertices,
                                                             KyrListPtrKyrBody& bodies) {
  if (!vertex) Fail(__LINE__);
  // Locate comes first so that GetDrawer is asked only about a vertex that has links.
  KyrOrxHashTable* drawer =
      similarVertices_.Locate(vertex) ? similarVertices_.GetDrawer(vertex) : nullptr;
  if (!drawer) return;
  for (int i = 0; i < drawer->Size(); ++i) {
    auto* other = static_cast<KyrVertex*>(drawer->Get(i));
    KyrBody* body = other ? GetDataCache()->GetBody(other) : nullptr;
    if (!body) Fail(__LINE__);
    vertices.Append(other);
    bodies.Append(body);
  }
}

// Only `similar` and `bodies` run in step; `extra` comes without bodies.
void KyrGMComparisonServices::GetSimilarEdgeListFromBuffer(KyrEdge* edge,
                                                           KyrListPtrKyrEdge& similar,
                                                           KyrListPtrKyrBody& bodies,
                                                           KyrListPtrKyrEdge& extra) {
  if (!edge) Fail(__LINE__);
  if (KyrOrxHashTable* drawer =
          similarEdges_.Locate(edge) ? similarEdges_.GetDrawer(edge) : nullptr) {
    for (int i = 0; i < drawer->Size(); ++i) {
      auto* other = static_cast<KyrEdge*>(drawer->Get(i));
      KyrBody* body = other ? GetDataCache()->GetBody(other) : nullptr;
      if (!body) Fail(__LINE__);
      similar.Append(other);
      bodies.Append(body);
    }
  }
  if (KyrOrxHashTable* drawer = extraEdges_.Locate(edge) ? extraEdges_.GetDrawer(edge) : nullptr)
    for (int i = 0; i < drawer->Size(); ++i) extra.Append(static_cast<KyrEdge*>(drawer->Get(i)));
}

// Tells a search that found nothing from one that was not made yet, two cases in which
// GetSimilarVertexListFromBuffer adds nothing.
bool KyrGMComparisonServices::HasNotSimilarVertexFromBuffer(KyrVertex* vertex) const {
  return notSimilarVertices_.Locate(vertex) != nullptr;
}

bool KyrGMComparisonServices::HasNotSimilarEdgeFromBuffer(KyrEdge* edge) const {
  return notSimilarEdges_.Locate(edge) != nullptr;
}

// Similar vertices: the vertices of the compared bodies (of the vertex's body dimension, unless
// that is -1) within the squared tolerance of the vertex's point carried by T.
void KyrGMComparisonServices::GetSimilarVertices(KyrVertex* vertex, KyrListPtrKyrVertex& vertices,
                                                 KyrListPtrKyrBody& bodies) {
  SearchTracking tracking("GetSimilarVertices");
  KyrtfoDataCache* cache = GetDataCache();
  if (!vertex) Fail(__LINE__);
  GetSimilarVertexListFromBuffer(vertex, vertices, bodies);
  // A filled list is read as a buffered answer, so `vertices` must come in empty; otherwise the
  // search would end here without having looked.
  if (vertices.Size() > 0 || HasNotSimilarVertexFromBuffer(vertex)) return;
  KyrMathPoint point;
  cache->GetMathPoint(*vertex, point);
  const KyrMathPoint moved = transformation_ * point;
  const int dimension = GetBodyDim(vertex);
  const double t2 = GetSquareTolerance();
  const double r = Relative();
  for (KyrBody* body : compared_) {
    if (!body) Fail(__LINE__);
    KyrListPtrKyrVertex candidates;
    cache->GetVertexList(*body, candidates);
    // The dimension rules out whole bodies: with 2 for the vertex's body, a compared body whose
    // highest cells have dimension 3 is passed over.
    if (dimension != -1) {
      int own = -1;
      unsigned char homogeneous = 0;
      body->GetCellsHighestDimension(own, homogeneous);
      if (own != dimension) continue;
    }
    for (KyrVertex* candidate : candidates) {
      if (!candidate) Fail(__LINE__);
      KyrMathPoint at;
      cache->GetMathPoint(*candidate, at);
      // s is a squared distance, held against the squared tolerance plus a relative share of s for
      // rounding. With a tolerance of 0.01, t2 is 0.0001: a candidate 0.005 away gives s =
      // 0.000025 and is kept, while one 0.02 away gives 0.0004 and is not, as long as r is far
      // below 1.
      const double s = moved.SquareDistanceTo(at);
      const double b = std::abs(s) * r + t2;
      if (-b <= s && s <= b) {
        vertices.Append(candidate);
        bodies.Append(body);
      }
    }
  }
  AppendSimilarVertexListToBuffer(vertex, vertices);
}

// Similar edges: the edges joining vertices similar to the edge's two ends, the nearest by
// centre point within a band; the same two ends give the edges joining them as extra edges.
void KyrGMComparisonServices::GetSimilarEdges(KyrEdge* edge, KyrListPtrKyrEdge& similar,
                                              KyrListPtrKyrBody& bodies, KyrListPtrKyrEdge& extra) {
  SearchTracking tracking("GetSimilarEdges");
  KyrtfoDataCache* cache = GetDataCache();
  if (!edge) Fail(__LINE__);
  GetSimilarEdgeListFromBuffer(edge, similar, bodies, extra);
  // As with the vertices, `similar` must come in empty, since any entry counts as a buffered
  // answer.
  if (similar.Size() > 0 || HasNotSimilarEdgeFromBuffer(edge)) return;
  // The centre is carried into the space of the compared bodies, where the distances below are
  // measured.
  const KyrMathPoint centre = transformation_ * CentreOf(edge);
  KyrListPtrKyrVertex s1, s2;
  GetSimilarStartAndEndVertex(edge, s1, s2);
  if (!configuration_) Fail(__LINE__);
  // The band depends on the version level, hence the error above when there is no configuration.
  // From that level on it follows the model's scale: a scale factor of 10 gives 1.0 instead of
  // 0.1.
  const double b0 = configuration_->GetOrxLevel("") >= KyrOrxVersionLevel_Sweep_XScaleR28SP2
                        ? 0.1 * Tolerances().GetScaleFactor()
                        : 0.1;
  const double r = Relative();
  // The ends lead to different vertices: `a` holds the edges at the start's matches and `a2` those
  // at the end's, so an edge found in both joins the two.
  if (s1.Size() > 0 && s2.Size() > 0 && !KyrGMTessformUtilities::AreSameLists(s1, s2)) {
    KyrListPtrKyrEdge a, inner1, a2, inner2;
    cache->GetEdgeList(s1, a, inner1);
    cache->GetEdgeList(s2, a2, inner2);
    for (KyrEdge* joined : inner2) extra.Append(joined);
    for (KyrEdge* e : a) {
      if (!e) Fail(__LINE__);
      if (a2.Locate(e) == 0) continue;
      // The first joining edge is taken whatever its distance. Distance only chooses between
      // several, so a single joining edge is accepted even when its centre is far away.
      if (similar.Size() == 0) {
        similar.Append(e);
        continue;
      }
      // With b0 = 0.1, r negligible and a kept edge at 0.5, a new edge at 0.3 differs by -0.2 and
      // takes its place; one at 0.45 differs by -0.05 and is a tie, so both stay; one at 0.7 is
      // dropped.
      const double de = centre.DistanceTo(CentreOf(e));
      bool tied = false;
      for (int k = 1; k <= similar.Size(); ++k) {
        KyrEdge* kept = similar[k];
        if (!kept) continue;
        const double dk = centre.DistanceTo(CentreOf(kept));
        const double band = std::max(std::abs(dk), std::abs(de)) * r + b0;
        if (de - dk < -band) {
          similar[k] = e;
        } else if (de - dk <= band) {
          tied = true;
        }
      }
      // A candidate keeps every place it won, and a tie lists it again at the end.
      if (tied) similar.Append(e);
    }
  } else if (s1.Size() > 0 && s2.Size() > 0) {
    // Both ends lead to the same vertices, as can happen with a closed edge. The edges joining
    // those vertices are all taken, without a distance test.
    KyrListPtrKyrEdge around, joined;
    cache->GetEdgeList(s1, around, joined);
    extra.RemoveAll();
    for (KyrEdge* e : joined) {
      extra.Append(e);
      similar.Append(e);
    }
  }
  // The bodies are looked up only now, because places in `similar` could still be overwritten in
  // the loop above.
  for (KyrEdge* e : similar) bodies.Append(cache->GetBody(e));
  AppendSimilarEdgeListToBuffer(edge, similar, extra);
}

// Keeps the first match of each end. An end without a match leaves the caller's pointer untouched,
// so both pointers should be null before the call.
void KyrGMComparisonServices::GetSimilarStartAndEndVertex(KyrEdge* edge, KyrVertex*& start,
                                                          KyrVertex*& end) {
  KyrListPtrKyrVertex s1, s2;
  GetSimilarStartAndEndVertex(edge, s1, s2);
  if (s1.Size() > 0) start = s1[1];
  if (s2.Size() > 0) end = s2[1];
}

// Each end is searched on its own, and an end without a vertex or without a match simply adds
// nothing to its list. Callers decide by which of the two lists are filled.
void KyrGMComparisonServices::GetSimilarStartAndEndVertex(KyrEdge* edge, KyrListPtrKyrVertex& start,
                                                          KyrListPtrKyrVertex& end) {
  if (!edge) Fail(__LINE__);
  KyrVertex* ends[2] = {nullptr, nullptr};
  edge->GetVertices(&ends[0], &ends[1]);
  KyrListPtrKyrBody ignored;
  if (ends[0]) GetSimilarVertices(ends[0], start, ignored);
  ignored.RemoveAll();
  if (ends[1]) GetSimilarVertices(ends[1], end, ignored);
}

// The box is computed once and kept until FreeBoxes. The table holds a pointer, so the returned
// reference stays good while other boxes are added, and its address can serve as the key in
// MovedBox.
const KyrMathBox& KyrGMComparisonServices::EdgeBox(KyrEdge* edge) {
  if (auto* kept = static_cast<KyrMathBox*>(edgeBoxes_.LocateAssoc(edge))) return *kept;
  auto* box = new KyrMathBox();
  if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(edge)) vq->GetBoundingBox(*box);
  edgeBoxes_.Insert(edge, box);
  return *box;
}

const KyrMathBox& KyrGMComparisonServices::MovedBox(const KyrMathBox& box, bool inverse) {
  void* key = const_cast<KyrMathBox*>(&box);
  if (auto* kept = static_cast<KyrMathBox*>(movedBoxes_.LocateAssoc(key))) return *kept;
  KyrMathTransformation t = transformation_;
  if (inverse) t.Inverse();
  auto* moved = new KyrMathBox();
  KyrGMTessformMathUtilities::TranslateMathBox(box, t, *moved, GetTolerance());
  movedBoxes_.Insert(key, moved);
  return *moved;
}

// Goes from cheap to costly: first the pairs already known, then the bounding boxes, then the
// curves. Circles, lines and the third conic kind are compared as they are; other curves are first
// turned into canonical ones, made in the factory and removed after the comparison. Only two
// circles or two lines can be confused, so a circle against a line answers false.
bool KyrGMComparisonServices::AreConfusedEdges(KyrEdge* a, KyrEdge* b, unsigned char& flag) {
  if (!a || !b) Fail(__LINE__);
  GetDataCache();
  if (KyrOrxHashTable* drawer = confusedEdges_.Locate(a) ? confusedEdges_.GetDrawer(a) : nullptr)
    if (drawer->Locate(b)) return true;
  if (!GetInputFactory()) Fail(__LINE__);
  const double t = GetTolerance();
  const KyrMathBox& boxA = EdgeBox(a);
  const KyrMathBox& boxB = EdgeBox(b);
  const KyrMathBox& movedA = MovedBox(boxA, false);
  const KyrMathBox& movedB = MovedBox(boxB, true);
  // An overlap on one side is enough to go on; the pair is dismissed only when both tests miss by
  // more than the tolerance.
  if (!movedA.Intersects(boxB, t) && !movedB.Intersects(boxA, t)) return false;
  KyrEdgeCurve* edgeCurveA = a->GetCurve();
  KyrEdgeCurve* edgeCurveB = b->GetCurve();
  if (!edgeCurveA || !edgeCurveB) Fail(__LINE__);
  // An edge's curve is an edge curve; the circle or line it runs along is its reference curve.
  KyrCurve* curveA = edgeCurveA->GetReferenceCurve();
  KyrCurve* curveB = edgeCurveB->GetReferenceCurve();
  KyrGeoFactory* factory = GetInputFactory();
  const auto isPlain = [](KyrCurve* c) {
    return c->IsATypeOf(kCircleType) || c->IsATypeOf(kLineType) || c->IsATypeOf(kOtherConicType);
  };
  KyrCurve* canonicA = nullptr;
  KyrCurve* canonicB = nullptr;
  // One curve of another kind sends both edges through the conversion, even if the other is
  // already a circle or a line.
  if (!(curveA && curveB && isPlain(curveA) && isPlain(curveB))) {
    curveA = curveB = nullptr;
    KyrtfoDataCache* cache = GetDataCache();
    KyrListPtrKyrFace facesA, facesB;
    cache->GetFaceList(a, facesA);
    cache->GetFaceList(b, facesB);
    // The conversion needs the edge's curve as seen by a face, so an edge that bounds no face
    // counts as not confused.
    if (facesA.Size() == 0 || facesB.Size() == 0) return false;
    if (!facesA[1] || !facesB[1]) Fail(__LINE__);
    KyrCrvLimits limitsA, limitsB;
    KyrEdgeCurve* onA = CurveOnFace(a, facesA[1], limitsA);
    KyrEdgeCurve* onB = CurveOnFace(b, facesB[1], limitsB);
    if (!onA || !onB) Fail(__LINE__);
    // The creation form is chosen by the configuration's level: without one it cannot be chosen.
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    if (!configuration) Fail(__LINE__);
    const bool older =
        configuration->GetOrxLevel("") < KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2;
    // Declared outside the try because the handler must remove whatever was made before the error:
    // opB is still null when the creation of opA throws.
    KyrCurveToCanonic* opA = nullptr;
    KyrCurveToCanonic* opB = nullptr;
    try {
      opA = KyrCreateCurveToCanonic(factory, older ? nullptr : configuration, onA, limitsA, nullptr,
                                    1);
      opB = KyrCreateCurveToCanonic(factory, older ? nullptr : configuration, onB, limitsB, nullptr,
                                    1);
      opA->Run();
      opB->Run();
      KyrCrvLimits resultA, resultB;
      canonicA = opA->GetResult(resultA);
      canonicB = opB->GetResult(resultB);
    } catch (KyrError& error) {
      if (opA) opA->Remove();
      if (opB) opB->Remove();
      if (canonicA) factory->Remove(canonicA);
      if (canonicB) factory->Remove(canonicB);
      // An error recognised as not yet built goes on to the caller; any other is flushed and means
      // that the edges are not confused. Both cases come after the removals, so nothing made here
      // stays in the factory.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      return false;
    }
    opA->Remove();
    opB->Remove();
    // A conversion without a result leaves a null curve, and the comparison below is then skipped
    // with the answer false.
    curveA = canonicA;
    curveB = canonicB;
  }
  bool confused = false;
  if (curveA && curveB) {
    // The type tests are what make the static casts valid, so the two must be changed together.
    if (curveA->IsATypeOf(kCircleType) && curveB->IsATypeOf(kCircleType))
      confused =
          KyrtfoEdgeUtil::SameCircle(static_cast<KyrCircle*>(curveA),
                                     static_cast<KyrCircle*>(curveB), transformation_, factory);
    else if (curveA->IsATypeOf(kLineType) && curveB->IsATypeOf(kLineType))
      confused = KyrtfoEdgeUtil::SameLine(static_cast<KyrLine*>(curveA),
                                          static_cast<KyrLine*>(curveB), transformation_, factory);
  }
  // Only the canonical curves made here leave the factory; the edges' own curves stay.
  if (canonicA) factory->Remove(canonicA);
  if (canonicB) factory->Remove(canonicB);
  if (!confused) return false;
  // Linked both ways, so that the pair is found whichever edge is asked about first. Only a
  // positive answer is kept; a pair that is not confused is worked out again at the next call.
  confusedEdges_.AddLink(a, b, 0);
  confusedEdges_.AddLink(b, a, 0);
  flag = 0;
  return true;
}

// The matches of the two ends decide where to look: around both when both have some, around one
// when only one has, and in all edges of the compared bodies when neither has. While `open` is 1
// or `cells` is empty, the callers that accept candidates go on to GetCandidateFaceList.
void KyrGMComparisonServices::GetCandidateEdges(KyrEdge* edge, KyrListPtrKyrCell& cells,
                                                unsigned char& open) {
  SearchTracking tracking("GetCandidateEdges");
  open = 1;
  KyrtfoDataCache* cache = GetDataCache();
  if (!edge || !edge->GetCurve()) Fail(__LINE__);
  KyrListPtrKyrVertex s1, s2;
  GetSimilarStartAndEndVertex(edge, s1, s2);
  const auto test = [&](const KyrListPtrKyrEdge& edges) {
    for (KyrEdge* other : edges) {
      if (!other) Fail(__LINE__);
      if (AreConfusedEdges(edge, other, open)) cells.Append(other);
    }
  };
  if (s1.Size() > 0 && s2.Size() > 0) {
    // Ends that share their matches are treated in GetSimilarEdges; here `cells` is left as it was
    // and `open` stays 1.
    if (KyrGMTessformUtilities::AreSameLists(s1, s2)) return;
    KyrListPtrKyrEdge around;
    cache->GetEdgeList(s1, around);
    test(around);
    // An edge that touches matches of both ends is tested in both rounds and can be listed twice;
    // GetSimilarFaces removes the duplicates afterwards.
    cache->GetEdgeList(s2, around);
    test(around);
    open = 0;
  } else if (s1.Size() > 0 || s2.Size() > 0) {
    // Only the first match of the matched end is used, even when there are several.
    KyrVertex* v = s1.Size() > 0 ? s1[1] : s2[1];
    if (!v) Fail(__LINE__);
    KyrListPtrKyrEdge around;
    cache->GetEdgeList(v, around);
    test(around);
    // The end examined is the one without a match. If the edge stops there at a sharp corner the
    // search is closed; at a smooth passage this step leaves `open` as it is.
    if (s2.Size() == 0 && IsSharpEndVertex(edge))
      open = 0;
    else if (s1.Size() == 0 && IsSharpStartVertex(edge))
      open = 0;
  } else {
    // Neither end gives a starting point, so each edge of the compared bodies is tried. The box
    // test in AreConfusedEdges keeps this affordable.
    for (KyrBody* body : compared_) {
      if (!body) continue;
      KyrListPtrKyrEdge edges;
      cache->GetEdgeList(*body, edges);
      test(edges);
    }
    open = 0;
  }
}

// Only a vertex where exactly two edges meet can be smooth. A single edge or three and more answer
// true without measuring; with two, the angle between `edge` and its neighbour is judged against
// half a degree.
bool KyrGMComparisonServices::IsSharpAt(KyrEdge* edge, KyrVertex* vertex) {
  KyrListPtrKyrEdge around;
  GetDataCache()->GetEdgeList(vertex, around);
  if (around.Size() != 2) return true;
  KyrEdge* other = around[1] != edge ? around[1] : around[2];
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vq) Fail(__LINE__);
  short continuity = 0;
  double angle = 0;
  vq->EvalSharpness(edge, other, continuity, &angle, nullptr, nullptr, kHalfDegree, 1);
  return continuity == KyrTopSharpness::kSharp;
}

bool KyrGMComparisonServices::IsSharpStartVertex(KyrEdge* edge) {
  GetDataCache();
  if (!edge) Fail(__LINE__);
  KyrVertex* ends[2] = {nullptr, nullptr};
  edge->GetVertices(&ends[0], &ends[1]);
  // Both ends must exist although only the start is examined, so an edge without end vertices is
  // an error here.
  if (!ends[0] || !ends[1]) Fail(__LINE__);
  return IsSharpAt(edge, ends[0]);
}

bool KyrGMComparisonServices::IsSharpEndVertex(KyrEdge* edge) {
  GetDataCache();
  if (!edge) Fail(__LINE__);
  KyrVertex* ends[2] = {nullptr, nullptr};
  edge->GetVertices(&ends[0], &ends[1]);
  if (!ends[0] || !ends[1]) Fail(__LINE__);
  return IsSharpAt(edge, ends[1]);
}

// With both ends matched, a face must touch both, while an edge may touch either: f1 = {A, B} and
// f2 = {B, C} give only B, but e1 and e2 are joined and freed of duplicates. With one end matched,
// its lists are taken whole; with none, nothing is appended.
void KyrGMComparisonServices::GetCandidateFaceList(KyrEdge* edge, KyrListPtrKyrFace& faces,
                                                   KyrListPtrKyrEdge& edges) {
  KyrtfoDataCache* cache = GetDataCache();
  if (!edge) Fail(__LINE__);
  KyrListPtrKyrVertex s1, s2;
  GetSimilarStartAndEndVertex(edge, s1, s2);
  KyrListPtrKyrFace f1, f2;
  KyrListPtrKyrEdge e1, e2;
  if (s1.Size() > 0) {
    cache->GetFaceList(s1, f1);
    cache->GetEdgeList(s1, e1);
  }
  if (s2.Size() > 0) {
    cache->GetFaceList(s2, f2);
    cache->GetEdgeList(s2, e2);
  }
  if (s1.Size() > 0 && s2.Size() > 0) {
    for (KyrFace* face : f1)
      if (f2.Locate(face) != 0) faces.Append(face);
    for (KyrEdge* e : e1) edges.Append(e);
    for (KyrEdge* e : e2) edges.Append(e);
    edges.RemoveDuplicates();
  } else if (s1.Size() > 0 || s2.Size() > 0) {
    for (KyrFace* face : s1.Size() > 0 ? f1 : f2) faces.Append(face);
    for (KyrEdge* e : s1.Size() > 0 ? e1 : e2) edges.Append(e);
  }
}

// The answers come in order of strength: similar edges end the search, then confused edges are
// sought, and faces are added only when those edges are missing or their search is still open.
// `open` is not written when similar edges are found.
void KyrGMComparisonServices::GetSimilarEdgesWithCandidates(
    KyrEdge* edge, KyrListPtrKyrEdge& edges, KyrListPtrKyrBody& bodies, KyrListPtrKyrCell& cells,
    KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& candidateEdges, KyrListPtrKyrEdge& extra,
    unsigned char& open) {
  GetSimilarEdges(edge, edges, bodies, extra);
  if (edges.Size() > 0) return;
  GetCandidateEdges(edge, cells, open);
  if (!(open == 0 && cells.Size() > 0)) GetCandidateFaceList(edge, faces, candidateEdges);
}

// Intersects the face lists of the edges: one bounding {A, B} and one bounding {B, C} leave B.
// Entry 1 starts the intersection, so it has to be an edge for anything to come out. `faces` loses
// its former content.
void KyrGMComparisonServices::GetCommonBorderFaces(const KyrListPtrKyrCell& cells,
                                                   KyrListPtrKyrFace& faces) {
  KyrtfoDataCache* cache = GetDataCache();
  faces.RemoveAll();
  KyrListPtrKyrFace common;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(cells[i]);
    if (!edge) continue;
    KyrListPtrKyrFace own;
    cache->GetFaceList(edge, own);
    if (i == 1) {
      common = own;
      continue;
    }
    KyrListPtrKyrFace narrowed;
    for (KyrFace* face : common)
      if (own.Locate(face) != 0) narrowed.Append(face);
    common = narrowed;
  }
  for (KyrFace* face : common) faces.Append(face);
}

// The face under study and the faces found must be read with the same `allBorders`; otherwise
// inner loops would count on one side only.
void KyrGMComparisonServices::BorderEdges(KyrFace* face, unsigned char allBorders,
                                          KyrListPtrKyrEdge& edges) {
  if (allBorders)
    KyrGMTessformUtilities::GetBorders(face, edges);
  else
    KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, edges);
}

// Works one way only: each border edge must be listed, but listed edges that are not on the border
// do no harm. A face without border edges passes.
bool KyrGMComparisonServices::AllBorderEdgesInInputList(KyrFace* face,
                                                        const KyrListPtrKyrCell& cells,
                                                        unsigned char allBorders) {
  if (!face) Fail(__LINE__);
  KyrListPtrKyrEdge borders, listed;
  BorderEdges(face, allBorders, borders);
  KyrGMTessformUtilities::GetEdges(cells, listed);
  for (KyrEdge* edge : borders)
    if (listed.Locate(edge) == 0) return false;
  return true;
}

// Similar faces: the one face of the compared bodies bounded by what the face's border edges
// became (their similar edges, or their candidates when allowed).
void KyrGMComparisonServices::GetSimilarFaces(KyrFace* face, KyrListPtrKyrFace& faces,
                                              KyrListPtrKyrBody& bodies, unsigned char allBorders,
                                              unsigned char candidates) {
  SearchTracking tracking("GetSimilarFaces");
  KyrtfoDataCache* cache = GetDataCache();
  if (!face) Fail(__LINE__);
  KyrListPtrKyrEdge borders;
  BorderEdges(face, allBorders, borders);
  // Each entry of `lists` holds the similar edges of one border edge, kept together because they
  // are alternatives. The other lists pool all border edges: cc the candidate edges, cf and cee
  // the faces and edges around matched ends, xe the extra edges.
  std::vector<KyrListPtrKyrCell> lists;
  KyrListPtrKyrCell cc;
  KyrListPtrKyrFace cf;
  KyrListPtrKyrEdge cee, xe;
  bool useFaces = false, ok = true;
  for (KyrEdge* e : borders) {
    if (!e) Fail(__LINE__);
    KyrListPtrKyrEdge s, x, cEdges;
    KyrListPtrKyrBody b;
    KyrListPtrKyrCell c;
    KyrListPtrKyrFace fe;
    unsigned char g = 0;
    GetSimilarEdges(e, s, b, x);
    if (candidates && s.Size() == 0) {
      GetCandidateEdges(e, c, g);
      // Faces are asked for only when the candidate edges do not settle the matter: the search is
      // open or gave none.
      if (g || c.Size() == 0) GetCandidateFaceList(e, fe, cEdges);
    }
    if (s.Size() > 0) {
      KyrListPtrKyrCell list;
      AppendCells(s, list);
      lists.push_back(list);
    } else if (c.Size() > 0) {
      cc.Append(c);
    } else if (candidates && g) {
      useFaces = true;
      cf.Append(fe);
      cee.Append(cEdges);
    } else {
      // Nothing stands for this border edge: candidates are not allowed, or their search closed
      // without finding one. One such edge is enough for the whole face to have no similar face.
      ok = false;
    }
    xe.Append(x);
  }
  // Neighbouring border edges share a vertex, so the same edges and faces can be collected more
  // than once.
  cc.RemoveDuplicates();
  cf.RemoveDuplicates();
  cee.RemoveDuplicates();
  if (!ok) return;

  KyrListPtrKyrFace common;
  for (const KyrListPtrKyrCell& list : lists) {
    KyrListPtrKyrEdge edges;
    for (KyrCell* cell : list)
      if (auto* e = dynamic_cast<KyrEdge*>(cell)) edges.Append(e);
    KyrListPtrKyrFace bounded;
    if (allBorders)
      cache->GetFaceList(edges, bounded);
    else
      cache->GetFaceListWithoutInternalLoop(edges, bounded);
    bounded.RemoveValue(nullptr);
    if (common.Size() == 0) {
      common = bounded;
      continue;
    }
    KyrListPtrKyrFace r;
    // Keeps the faces that also fit the earlier border edges: {F1, F2} followed by {F2, F3} leaves
    // F2.
    for (KyrFace* f : bounded)
      if (common.Locate(f) != 0) r.Append(f);
    common = r;
  }
  // Several faces still fit the similar edges, so the candidates have to decide. A face with none
  // of the candidate edges on its border is dropped. The loops run downwards because removing a
  // position moves the later entries.
  if (common.Size() > 1) {
    if (cc.Size() > 0) {
      KyrListPtrKyrEdge ccEdges;
      KyrGMTessformUtilities::GetEdges(cc, ccEdges);
      for (int i = common.Size(); i >= 1; --i) {
        if (!common[i]) Fail(__LINE__);
        KyrListPtrKyrEdge own;
        BorderEdges(common[i], allBorders, own);
        bool shares = false;
        for (KyrEdge* e : own) shares = shares || ccEdges.Locate(e) != 0;
        if (!shares) common.RemovePosition(i);
      }
    }
    if (useFaces && cf.Size() > 0)
      for (int i = common.Size(); i >= 1; --i)
        if (cf.Locate(common[i]) == 0) common.RemovePosition(i);
  }
  // The similar edges led to no face, for instance because the border edges have only candidates.
  // The faces bounded by all the candidate edges are tried instead.
  if (common.Size() == 0) {
    if (cc.Size() == 0) return;
    GetCommonBorderFaces(cc, common);
  }
  // Two faces left are treated like none: the answer is one certain face or nothing.
  if (common.Size() != 1 || !common[1]) return;
  KyrFace* found = common[1];
  // Tested again because the filter above runs only when there are several faces, and a face from
  // GetCommonBorderFaces has not been through it.
  if (useFaces && cf.Locate(found) == 0) return;
  // So far the face was only shown to touch the right edges. Now its own border is checked against
  // everything the original border may have become; a face with even one edge outside this pool is
  // refused.
  KyrListPtrKyrCell z;
  for (const KyrListPtrKyrCell& list : lists) z.Append(list);
  z.Append(cc);
  AppendCells(xe, z);
  if (useFaces && cf.Size() > 0) AppendCells(cee, z);
  if (!AllBorderEdgesInInputList(found, z, allBorders)) return;
  faces.Append(found);
  bodies.Append(cache->GetBody(found));
}
