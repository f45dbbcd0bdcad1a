/*
 * Classifies the border edges of a set of fillet faces by comparing each edge's tangent with the
 * surface's derivative directions, then optionally splits the track and unknown edges into two
 * sides. Run drives both stages: AnalyzeFilletBorders fills the three result lists, and siding
 * then reads the track and unknown ones, so the order cannot be swapped. The getters only copy
 * stored results and have nothing to give before Run. The iso-parameter cache is shared state:
 * classification both reads it and fills it, and the support sider receives the updated copy. List
 * indices start at 1, and a non-zero Locate means the item was found.
 */
#include "KyrGMFilletBorderAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMFilletSupportSider.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeUtil.h"
#include "TopologicalBasic.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"

KYR_DEFINE_POOL(KyrGMFilletBorderAnalyzer, kyrorxPoolTEMP, 3)

namespace {
constexpr double kPi = 3.14159265358979323846;
// The E_FAIL code. Its sign depends on the width of long, so results are tested against 0 rather
// than for being negative.
constexpr long kFail = static_cast<long>(0x80004005);
constexpr double kHalfDegree = 0.0087266463;
}  // namespace

KyrGMFilletBorderAnalyzer::KyrGMFilletBorderAnalyzer(
    KyrBody* body, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrFace& filletFaces, const KyrListPtrKyrEdge supportEdges[2],
    const KyrRawCollint* isoparameters, const KyrListPtrKyrEdge* knownTracks,
    const KyrListPtrKyrEdge* knownUnknowns, const KyrListPtrKyrEdge* knownTrans)
    : body_(body), factory_(factory), configuration_(configuration), filletFaces_(filletFaces) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  angleTolerance_ = tolerance.GetAngleTolerance();
  weaklySharp_ = tolerance.GetAngleTolerance();
  weaklySharp3_ = 3.0 * weaklySharp_;
  weaklySharp15_ = 15.0 * weaklySharp_;
  // 150 degrees in radians, about 2.618.
  pointyAngle_ = kPi * 150.0 / 180.0;
  // A private copy is needed because the analysis writes computed values back into the cache; the
  // caller's collection stays as it was.
  if (isoparameters) isoparameters_ = new KyrRawCollint(*isoparameters);
  if (supportEdges) {
    supportEdges_[0] = supportEdges[0];
    supportEdges_[1] = supportEdges[1];
  }
  if (knownTracks) knownTracks_ = *knownTracks;
  if (knownUnknowns) knownUnknowns_ = *knownUnknowns;
  if (knownTrans) knownTrans_ = *knownTrans;
}

// The cache must be duplicated because each analyzer deletes its own in the destructor. Body,
// factory and configuration are shared pointers that the destructor leaves alone. Results and
// hasRun_ come along, so a copy of an analyzer that has run can answer the getters at once.
KyrGMFilletBorderAnalyzer::KyrGMFilletBorderAnalyzer(const KyrGMFilletBorderAnalyzer& other)
    : body_(other.body_),
      factory_(other.factory_),
      configuration_(other.configuration_),
      angleTolerance_(other.angleTolerance_),
      weaklySharp_(other.weaklySharp_),
      weaklySharp3_(other.weaklySharp3_),
      weaklySharp15_(other.weaklySharp15_),
      pointyAngle_(other.pointyAngle_),
      hasRun_(other.hasRun_),
      runSideEdges_(other.runSideEdges_),
      filletFaces_(other.filletFaces_),
      isoparameters_(other.isoparameters_ ? new KyrRawCollint(*other.isoparameters_) : nullptr),
      pieces_(other.pieces_),
      supportEdges_{other.supportEdges_[0], other.supportEdges_[1]},
      knownTracks_(other.knownTracks_),
      knownUnknowns_(other.knownUnknowns_),
      knownTrans_(other.knownTrans_),
      tracks_(other.tracks_),
      unknowns_(other.unknowns_),
      trans_(other.trans_),
      sidedTracks_{other.sidedTracks_[0], other.sidedTracks_[1]},
      sidedUnknowns_{other.sidedUnknowns_[0], other.sidedUnknowns_[1]} {}

KyrGMFilletBorderAnalyzer::~KyrGMFilletBorderAnalyzer() {
  delete isoparameters_;
  isoparameters_ = nullptr;
}

void KyrGMFilletBorderAnalyzer::SetFilletPieces(const KyrListPtrKyrDRepSeed& pieces) {
  pieces_ = pieces;
}

void KyrGMFilletBorderAnalyzer::SetRunSideEdges(bool runSideEdges) {
  if (hasRun_) KyrOrxnull(__FILE__, __LINE__);
  runSideEdges_ = runSideEdges;
}

// Sorts the border edges, then sides them when asked: through the support sider from the
// level of bone support siding, by average edge directions below it.
long KyrGMFilletBorderAnalyzer::Run(int debugTag) {
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (hasRun_) KyrOrxnull(__FILE__, __LINE__);
  // One face with the matching tag is enough to colour the border edges of the whole set, not just
  // those of that face.
  bool colouring = false;
  for (KyrFace* face : filletFaces_) {
    const KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
    if (impl && impl->GetPersistentTag() == debugTag) colouring = true;
  }
  long result = AnalyzeFilletBorders();
  if (result != 0) return result;
  if (colouring) {
    KyrtfoEdgeUtil::PutColorOnEdgeList(trans_, 15, 0, 0);
    KyrtfoEdgeUtil::PutColorOnEdgeList(tracks_, 0, 15, 0);
    KyrtfoEdgeUtil::PutColorOnEdgeList(unknowns_, 15, 15, 0);
  }
  if (runSideEdges_) {
    if (level >= KyrOrxVersionLevel_FilletRecog_BoneSupportSiding) {
      // The sider takes a single list, so tracks and unknowns are merged here and told apart again
      // afterwards by membership.
      KyrListPtrKyrEdge toSide = tracks_;
      toSide.Append(unknowns_);
      KyrGMFilletSupportSider sider(body_, factory_, configuration_, toSide, filletFaces_,
                                    isoparameters_);
      sider.SetFilletPieces(pieces_);
      result = sider.Run();
      if (result == 0) {
        KyrListPtrKyrEdge sided[2];
        sider.GetSidedSupportEdges(sided);
        for (int side = 0; side < 2; ++side) {
          // The sided lists are cleared only once the sider has succeeded. Since tracks_ and
          // unknowns_ have no edge in common, an edge goes into at most one of the two kinds per
          // side, and an edge found in neither is dropped.
          sidedTracks_[side].RemoveAll();
          sidedUnknowns_[side].RemoveAll();
          for (KyrEdge* edge : sided[side]) {
            if (tracks_.Locate(edge)) sidedTracks_[side].Append(edge);
            if (unknowns_.Locate(edge)) sidedUnknowns_[side].Append(edge);
          }
        }
      }
    } else {
      result = SideBorderEdges();
    }
    if (result == 0 && colouring) {
      KyrtfoEdgeUtil::PutColorOnEdgeList(sidedTracks_[0], 0, 15, 0);
      KyrtfoEdgeUtil::PutColorOnEdgeList(sidedUnknowns_[0], 15, 15, 0);
      KyrtfoEdgeUtil::PutColorOnEdgeList(sidedTracks_[1], 0, 0, 15);
      KyrtfoEdgeUtil::PutColorOnEdgeList(sidedUnknowns_[1], 0, 12, 15);
    }
  }
  // Set even when siding failed; the returned code tells the two cases apart, and the unsided
  // lists are filled either way.
  hasRun_ = true;
  return result;
}

namespace {
void AppendWithVertices(const KyrListPtrKyrEdge& kept, KyrListPtrKyrEdge& edges,
                        KyrListPtrKyrVertex* vertices) {
  edges.Append(kept);
  if (vertices) KyrGMTessformUtilities::GetVerticesFromEdges(kept, *vertices);
}
}  // namespace

void KyrGMFilletBorderAnalyzer::GetTrackEdges(KyrListPtrKyrEdge& edges,
                                              KyrListPtrKyrVertex* vertices) const {
  AppendWithVertices(tracks_, edges, vertices);
}

void KyrGMFilletBorderAnalyzer::GetUnknownEdges(KyrListPtrKyrEdge& edges,
                                                KyrListPtrKyrVertex* vertices) const {
  AppendWithVertices(unknowns_, edges, vertices);
}

void KyrGMFilletBorderAnalyzer::GetTransEdges(KyrListPtrKyrEdge& edges,
                                              KyrListPtrKyrVertex* vertices) const {
  AppendWithVertices(trans_, edges, vertices);
}

void KyrGMFilletBorderAnalyzer::GetSidedTrackEdges(KyrListPtrKyrEdge edges[2],
                                                   KyrListPtrKyrVertex (*vertices)[2]) const {
  for (int side = 0; side < 2; ++side) {
    AppendWithVertices(sidedTracks_[side], edges[side], vertices ? &(*vertices)[side] : nullptr);
  }
}

void KyrGMFilletBorderAnalyzer::GetSidedUnknownEdges(KyrListPtrKyrEdge edges[2],
                                                     KyrListPtrKyrVertex (*vertices)[2]) const {
  for (int side = 0; side < 2; ++side) {
    AppendWithVertices(sidedUnknowns_[side], edges[side],
                       vertices ? &(*vertices)[side] : nullptr);
  }
}

namespace {

// The folded angle between two vectors: their angle in [0, pi] folded into [0, pi/2]; `folded`
// tells whether folding replaced it.
double FoldedAngle(const KyrMathVector& a, const KyrMathVector& b, bool* folded = nullptr) {
  // The arctangent form needs no unit vectors and stays accurate for nearly parallel ones. For
  // example, 170 degrees gives 10 with folded true, while exactly 90 is kept with folded false. A
  // zero vector gives 0, the same as parallel.
  const double theta = std::atan2(a.Cross(b).Norm(), a.Dot(b));
  const bool fold = kPi - theta < theta;
  if (folded) *folded = fold;
  return fold ? kPi - theta : theta;
}

// The edges around `vertex` in `body` that are in `among`.
KyrListPtrKyrEdge EdgesAround(KyrVertex* vertex, KyrBody* body, const KyrListPtrKyrEdge& among) {
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(vertex, body, cells);
  KyrListPtrKyrEdge edges, kept;
  KyrGMTessformUtilities::GetEdges(cells, edges);
  for (KyrEdge* edge : edges) {
    if (edge && among.Locate(edge)) kept.Append(edge);
  }
  return kept;
}

}  // namespace

int KyrGMFilletBorderAnalyzer::Compare(double x, double reference) const {
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double d = x - reference;
  // The band is the angle tolerance plus a share relative to the larger magnitude. A value inside
  // it counts as equal, so `> 0` asks for a clear excess while `>= 0` also accepts values slightly
  // below. With a tolerance of 0.01 and the relative share neglected, 0.145 against 0.15 differs
  // by -0.005 and gives 0.
  const double e = angleTolerance_ + epsilon * std::max(std::fabs(reference), std::fabs(x));
  return d < -e ? -1 : (d > e ? 1 : 0);
}

// Works in two passes: each border edge is first classified on its own, then trans edges are
// extended along smooth continuations at their ends. Everything is collected in local lists and
// stored in the members at the end, so an exception on the way leaves the earlier results in
// place.
long KyrGMFilletBorderAnalyzer::AnalyzeFilletBorders() {
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(filletFaces_, borders, nullptr, 0, nullptr);
  KyrListPtrKyrEdge supports = supportEdges_[0];
  supports.Append(supportEdges_[1]);
  KyrListPtrKyrEdge track, unknown, trans;
  // The cache runs parallel to filletFaces_ and is read with the same index k, so a different size
  // would pair faces with the wrong values.
  if (isoparameters_ && isoparameters_->Size() != filletFaces_.Size()) {
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  for (int k = 1; k <= filletFaces_.Size(); ++k) {
    KyrFace* face = filletFaces_[k];
    if (!face) continue;
    int iso = 0;
    // A cached 0 means no value yet. Below this level a cached value is not used at all: it is
    // computed again and overwritten.
    if (level >= KyrOrxVersionLevel_FilletRecog_UseValidatedJointsForCrossing && isoparameters_ &&
        (*isoparameters_)[k] != 0) {
      iso = (*isoparameters_)[k];
    } else {
      iso = KyrGMLiveFilletUtilities::GetCircularIsopar(face, supports, nullptr);
      if (isoparameters_) (*isoparameters_)[k] = iso;
    }
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    for (KyrEdge* edge : own) {
      // An edge of a single face counts only if it also belongs to the border of the whole set.
      if (!edge || !borders.Locate(edge)) continue;
      // The first face that classifies an edge decides. This keeps the three lists free of
      // duplicates and of common edges, which the later passes rely on.
      if (track.Locate(edge) || unknown.Locate(edge) || trans.Locate(edge)) continue;
      // Edges known beforehand skip the geometric test; if one is in several known lists, track
      // wins over unknown and unknown over trans.
      if (knownTracks_.Locate(edge)) {
        track.Append(edge);
      } else if (knownUnknowns_.Locate(edge)) {
        unknown.Append(edge);
      } else if (knownTrans_.Locate(edge)) {
        trans.Append(edge);
      } else {
        // Only the two flags decide here, not the return code. Trans wins when both are set, and
        // neither set means unknown, as for an edge without a p-curve on the face.
        bool isTrans = false, isTrack = false;
        IsTrackOrTransEdge(edge, face, iso, supports, isTrans, isTrack);
        (isTrans ? trans : isTrack ? track : unknown).Append(edge);
      }
    }
  }

  if (level >= KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton) {
    KyrListPtrKyrVertex ends;
    KyrGMTessformUtilities::GetExtremities(trans, ends, nullptr);
    const double turnTolerance =
        level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 ? weaklySharp_
                                                                          : kHalfDegree;
    // An index loop is required because the body appends to `ends`, which lets one trans edge
    // spread over several edges in a row. It ends because each append also moves one edge out of
    // track or unknown.
    for (int i = 1; i <= ends.Size(); ++i) {
      KyrVertex* vertex = ends[i];
      if (!vertex) continue;
      const KyrListPtrKyrEdge around = EdgesAround(vertex, body_, borders);
      if (around.Size() != 2 || !around[1] || !around[2]) continue;
      // The vertex is an end of a trans edge, so at least one of the two is trans. If both are,
      // `other` is in neither remaining list and the vertex is passed over.
      KyrEdge* transEdge = trans.Locate(around[1]) ? around[1] : around[2];
      KyrEdge* other = transEdge == around[1] ? around[2] : around[1];
      KyrListPtrKyrEdge* list = nullptr;
      bool pointyCheck = false;
      if (track.Locate(other)) {
        list = &track;
        // A track, or an unknown edge that is also a support, may turn into trans only if its far
        // end is pointy. Other unknown edges need just the smooth continuation tested below.
        pointyCheck = true;
      } else if (unknown.Locate(other)) {
        list = &unknown;
        pointyCheck = supports.Locate(other) != 0;
      } else {
        continue;
      }
      KyrVqEdge* vqOther = KyrOrxTopologyImpl::GetImplementVqEdge(other);
      KyrVertex* own[2] = {nullptr, nullptr};
      if (vqOther) vqOther->GetVertices(&own[0], &own[1]);
      // The other edge must have this vertex as exactly one of its ends. A closed edge has no
      // distinct far end to go on from, and a missing implementation leaves both ends null and is
      // skipped too.
      if ((own[0] != vertex && own[1] != vertex) || (own[0] == vertex && own[1] == vertex)) {
        continue;
      }
      KyrVertex* far = own[0] == vertex ? own[1] : own[0];
      if (pointyCheck) {
        if (level < KyrOrxVersionLevel_FilletRecog_PropagTransOverTrackInPointyShape) continue;
        // Pointy means that exactly two border edges meet at the far end, that they are sharp
        // there, and that the reported angle is at least 150 degrees within Compare's band.
        const KyrListPtrKyrEdge atFar = EdgesAround(far, body_, borders);
        KyrVqVertex* vqFar = far ? KyrOrxTopologyImpl::GetImplementVqVertex(far) : nullptr;
        if (atFar.Size() != 2 || !atFar[1] || !atFar[2] || !vqFar) continue;
        short continuity = 0;
        double angle = 0.0;
        vqFar->EvalSharpness(atFar[1], atFar[2], continuity, &angle, nullptr, nullptr, kHalfDegree,
                             0);
        if (continuity != KyrTopSharpness::kSharp || Compare(angle, pointyAngle_) < 0) continue;
      }
      KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
      if (!vq) continue;
      short continuity = 0;
      // The class spreads only where the border runs on smoothly from the trans edge; at a corner
      // the other edge keeps its class.
      vq->EvalSharpness(transEdge, other, continuity, nullptr, nullptr, nullptr, turnTolerance, 0);
      if (continuity != KyrTopSharpness::kSmooth) continue;
      // Moving rather than copying keeps the lists disjoint. The far end is queued so that the
      // spread continues from there; it may be null, which the check at the top of the loop
      // absorbs.
      list->RemoveValue(other);
      trans.Append(other);
      ends.Append(far);
    }
  }
  tracks_ = track;
  unknowns_ = unknown;
  trans_ = trans;
  return 0;
}

// Compares the edge's tangent with the fillet direction at sample points, where w is the
// weakly-sharp angle. Staying within 3w everywhere makes a track; one sample at 15w or more makes
// a non-support edge trans; anything between leaves both flags false. With w = 0.01 the limits are
// 0.03 and 0.15: a sample at 0.05 lies beyond 0.03 by more than the 0.01 band, so the track is
// lost, yet it is well below 0.15, so the edge ends as unknown. A sample at 0.2 makes it trans.
long KyrGMFilletBorderAnalyzer::IsTrackOrTransEdge(KyrEdge* edge, KyrFace* face, int isoparameter,
                                                   const KyrListPtrKyrEdge& supports, bool& trans,
                                                   bool& track) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return kFail;
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrCrvParam start, end;
  KyrPCurve* pcurve = vq ? vq->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
  if (!pcurve) return kFail;
  // For this value every border edge with a p-curve is a track, with no tangent compared.
  if (isoparameter == 3) {
    track = true;
    return 0;
  }
  // Other values give no fillet direction to compare with, so both flags stay false.
  if (isoparameter != 1 && isoparameter != 2) return 0;
  track = true;
  const bool notSupport = supports.Locate(edge) == 0;
  int referenceSide = -1;
  bool inverted = false, evaluated = false;
  // The p-curve's derivative in space; a platform error skips the sample.
  auto tangentOfCurve = [&](const KyrCrvParam& at, KyrMathVector& te) {
    try {
      te = pcurve->EvalFirstDerivative(at);
      return true;
    } catch (KyrError& error) {
      // A not-yet-built error must reach the caller; any other error is flushed, and only this
      // sample is lost.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      return false;
    }
  };
  // Samples lie at 1/6 to 5/6 of the range, leaving out the ends, which are tested separately
  // below.
  for (int j = 1; j <= 5; ++j) {
    KyrCrvParam at;
    at.SetParam(j / 6.0, start, end);
    KyrMathVector* along = nullptr;
    KyrMathVector* across = nullptr;
    GetSurfaceTangentInFilletDirection(surface, at, pcurve, isoparameter, along, across);
    KyrMathVector te;
    const bool hasTe = tangentOfCurve(at, te);
    if (hasTe && along && across) {
      bool folded = false;
      const double alpha = FoldedAngle(*along, te, &folded);
      // The folded flag tells whether the tangent points with or against the fillet direction. A
      // change between samples, say 80 degrees and then 100, means that the edge turns back along
      // the fillet.
      const int side = folded ? 1 : 0;
      if (referenceSide < 0) {
        referenceSide = side;
      } else if (side != referenceSide) {
        inverted = true;
      }
      const double beta = FoldedAngle(*across, te);
      if (Compare(alpha, weaklySharp3_) > 0) track = false;
      // Support edges are exempt from this test. The comparison with beta also catches an edge
      // that runs closer to the cross direction than to the fillet direction.
      if (notSupport && (Compare(alpha, weaklySharp15_) >= 0 || Compare(alpha, beta) >= 0)) {
        trans = true;
      }
      evaluated = true;
    }
    delete along;
    delete across;
  }
  if (!evaluated) return kFail;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (level >= KyrOrxVersionLevel_FilletRecog_BorderAnalyzer_TransInCaseOfInversion) {
    if (trans) return 0;
    // From this level on, an edge that turns back is trans even if its angles alone would not make
    // it so.
    if (inverted && notSupport) trans = true;
  }
  if (trans) return 0;
  // The ends catch an edge that bends away only near a vertex, beyond the outermost samples.
  // Unlike the sampling loop, this test applies to support edges too.
  for (const KyrCrvParam& at : {start, end}) {
    KyrMathVector* along = nullptr;
    KyrMathVector* across = nullptr;
    GetSurfaceTangentInFilletDirection(surface, at, pcurve, isoparameter, along, across);
    KyrMathVector te;
    // A zero tangent yields an angle of 0, so an end that cannot be evaluated never makes the edge
    // trans.
    if (!tangentOfCurve(at, te)) te = KyrMathVector();
    if (along && Compare(FoldedAngle(*along, te), weaklySharp15_) >= 0) trans = true;
    delete along;
    delete across;
  }
  return 0;
}

// Value 1 takes the u derivative as the fillet direction and the v derivative as the cross
// direction; value 2 swaps them. Both results are new objects that the caller must delete, and
// both are null when the call returns a failure. They keep their length, which the angle formula
// does not mind.
long KyrGMFilletBorderAnalyzer::GetSurfaceTangentInFilletDirection(
    KyrSurface* surface, const KyrCrvParam& param, KyrPCurve* pcurve, int isoparameter,
    KyrMathVector*& alongFillet, KyrMathVector*& across) {
  alongFillet = across = nullptr;
  if (isoparameter != 1 && isoparameter != 2) return kFail;
  KyrSurParam uv;
  try {
    uv = pcurve->EvalParam(param);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFail;
  }
  KyrMathVector du, dv;
  surface->EvalFirstDerivatives(uv, du, dv);
  alongFillet = new KyrMathVector(isoparameter == 1 ? du : dv);
  across = new KyrMathVector(isoparameter == 1 ? dv : du);
  return 0;
}

// Sides the track and unknown edges of each fillet face by the direction of their average
// tangent, oriented by the face, against the average directions of the face's support edges.
long KyrGMFilletBorderAnalyzer::SideBorderEdges() {
  // Without support edges there is no direction to compare with, so this is a failure, whereas
  // having no edges to side is a success.
  if (supportEdges_[0].Size() == 0 && supportEdges_[1].Size() == 0) return kFail;
  if (tracks_.Size() == 0 && unknowns_.Size() == 0) return 0;
  // Fallback directions taken over the whole set. Either one can be null, for instance when a
  // support edge bounds two of the fillet faces.
  std::unique_ptr<KyrMathVector> global[2] = {
      std::unique_ptr<KyrMathVector>(
          ComputeAverageVectorOrientedByFace(supportEdges_[0], filletFaces_)),
      std::unique_ptr<KyrMathVector>(
          ComputeAverageVectorOrientedByFace(supportEdges_[1], filletFaces_))};
  for (KyrFace* face : filletFaces_) {
    if (!face) continue;
    KyrListPtrKyrFace single;
    single.Append(face);
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    // An edge listed twice in the face's border, such as a seam, has no single orientation on that
    // face and is not sided.
    auto boundsOnce = [&](KyrEdge* edge) {
      int count = 0;
      for (KyrEdge* e : own) count += e == edge ? 1 : 0;
      return count == 1;
    };
    std::unique_ptr<KyrMathVector> local[2];
    for (int side = 0; side < 2; ++side) {
      KyrListPtrKyrEdge ownSupports;
      for (KyrEdge* edge : supportEdges_[side]) {
        if (edge && own.Locate(edge)) ownSupports.Append(edge);
      }
      if (ownSupports.Size() > 0) {
        local[side].reset(ComputeAverageVectorOrientedByFace(ownSupports, single));
      }
    }
    const KyrMathVector* reference[2] = {global[0].get(), global[1].get()};
    // One local direction is enough to replace both global ones, even if the other becomes null.
    // Local and global directions are therefore not mixed within a face.
    if (local[0] || local[1]) {
      reference[0] = local[0].get();
      reference[1] = local[1].get();
    }
    for (int part = 0; part < 2; ++part) {
      const KyrListPtrKyrEdge& candidates = part == 0 ? tracks_ : unknowns_;
      for (KyrEdge* edge : candidates) {
        if (!edge || !own.Locate(edge) || !boundsOnce(edge)) continue;
        std::unique_ptr<KyrMathVector> v(ComputeAverageVectorOrientedByFace(edge, face));
        if (!v) continue;
        int side = -1;
        // The angle is deliberately not folded: borders on opposite sides of a face run in
        // opposite senses once oriented by it, and that sign is what separates the sides.
        auto angle = [&](const KyrMathVector* r) {
          return std::atan2(v->Cross(*r).Norm(), v->Dot(*r));
        };
        if (reference[0] && reference[1]) {
          // The closer reference wins, and a tie goes to side 1. Angles of 0.1 to reference 0 and
          // 3.0 to reference 1 give side 0.
          side = angle(reference[1]) <= angle(reference[0]) ? 1 : 0;
        } else if (reference[0]) {
          // With one reference, an edge within 45 degrees of it takes its side and any other edge
          // takes the opposite one. Against reference 0, an angle of 0.5 gives side 0 and 2.9
          // gives side 1, the limit being about 0.785.
          side = Compare(angle(reference[0]), kPi / 4.0) > 0 ? 1 : 0;
        } else if (reference[1]) {
          side = Compare(angle(reference[1]), kPi / 4.0) <= 0 ? 1 : 0;
        }
        if (side < 0) continue;
        (part == 0 ? sidedTracks_ : sidedUnknowns_)[side].Append(edge);
      }
    }
  }
  return 0;
}

// Adds up the tangents at five interior points, leaving out those that fail to evaluate. The sum
// is not divided or normalized, since only its direction is used. Null is returned if nothing was
// evaluated or the tangents cancel out, as on a symmetric closed edge; otherwise the caller owns
// the new vector.
KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVector(KyrEdge* edge) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) return nullptr;
  KyrCrvParam start, end;
  vq->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrMathVector sum;
  for (int j = 1; j <= 5; ++j) {
    KyrCrvParam at;
    at.SetParam(j / 6.0, start, end);
    KyrMathVector tangent;
    if (vq->EvalTangent(at, tangent, 1)) sum += tangent;
  }
  if (sum.Norm() == 0.0) return nullptr;
  return new KyrMathVector(sum);
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVector(const KyrListPtrKyrEdge& edges) {
  KyrMathVector sum;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    std::unique_ptr<KyrMathVector> average(ComputeAverageVector(edge));
    if (!average) return nullptr;
    average->Normalize();
    sum += *average;
  }
  if (sum.Norm() == 0.0) return nullptr;
  return new KyrMathVector(sum);
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(KyrEdge* edge,
                                                                             KyrFace* face) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq || !face) return nullptr;
  // Only 1 and -1 give a definite orientation; anything else yields null. Side 1 reverses the
  // average and -1 keeps it, so directions of edges on the same face become comparable.
  const short side = vq->GetSideOnFace(face);
  if (side != 1 && side != -1) return nullptr;
  KyrMathVector* average = ComputeAverageVector(edge);
  if (average && side == 1) *average = -*average;
  return average;
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(
    KyrEdge* edge, const KyrListPtrKyrFace& faces) {
  KyrFace* bounded = nullptr;
  int count = 0;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    if (own.Locate(edge)) {
      bounded = face;
      ++count;
    }
  }
  // The edge must bound exactly one of the faces; with none or several, the orientation would be
  // undefined or ambiguous.
  return count == 1 ? ComputeAverageVectorOrientedByFace(edge, bounded) : nullptr;
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(
    const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& faces) {
  KyrMathVector sum;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    std::unique_ptr<KyrMathVector> oriented(ComputeAverageVectorOrientedByFace(edge, faces));
    // One edge that cannot be oriented voids the whole average, while null entries are merely
    // skipped.
    if (!oriented) return nullptr;
    // Unit length gives each edge the same weight, whatever the size of its own sum. Two exactly
    // opposite edges cancel out and give null.
    oriented->Normalize();
    sum += *oriented;
  }
  if (sum.Norm() == 0.0) return nullptr;
  return new KyrMathVector(sum);
}
