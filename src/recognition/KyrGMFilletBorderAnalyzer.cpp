#include "KyrGMFilletBorderAnalyzer.h"

#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"

KYR_DEFINE_POOL(KyrGMFilletBorderAnalyzer, kyrorxPoolTEMP, 3)

namespace {
constexpr double kPi = 3.14159265358979323846;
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
  pointyAngle_ = kPi * 150.0 / 180.0;
  if (isoparameters) isoparameters_ = new KyrRawCollint(*isoparameters);
  if (supportEdges) {
    supportEdges_[0] = supportEdges[0];
    supportEdges_[1] = supportEdges[1];
  }
  if (knownTracks) knownTracks_ = *knownTracks;
  if (knownUnknowns) knownUnknowns_ = *knownUnknowns;
  if (knownTrans) knownTrans_ = *knownTrans;
}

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

long KyrGMFilletBorderAnalyzer::Run(int /*debugTag*/) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::Run");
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

long KyrGMFilletBorderAnalyzer::AnalyzeFilletBorders() {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::AnalyzeFilletBorders");
}

long KyrGMFilletBorderAnalyzer::IsTrackOrTransEdge(KyrEdge*, KyrFace*, int,
                                                   const KyrListPtrKyrEdge&, bool&, bool&) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::IsTrackOrTransEdge");
}

long KyrGMFilletBorderAnalyzer::GetSurfaceTangentInFilletDirection(KyrSurface*,
                                                                   const KyrCrvParam&, KyrPCurve*,
                                                                   int, KyrMathVector*&,
                                                                   KyrMathVector*&) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::GetSurfaceTangentInFilletDirection");
}

long KyrGMFilletBorderAnalyzer::SideBorderEdges() {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::SideBorderEdges");
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVector(KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::ComputeAverageVector");
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVector(const KyrListPtrKyrEdge&) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::ComputeAverageVector");
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(KyrEdge*, KyrFace*) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace");
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(
    KyrEdge*, const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace");
}

KyrMathVector* KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace(
    const KyrListPtrKyrEdge&, const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMFilletBorderAnalyzer::ComputeAverageVectorOrientedByFace");
}
