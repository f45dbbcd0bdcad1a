// The decomposition of a cut face.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

int32_t KyrSubdFace::FillDecompositionGraph(KyrSubdGraph&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FillDecompositionGraph");
}

int KyrSubdFace::CloseScarAtConnector(KyrSubdConnector*, KyrSubdBar*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CloseScarAtConnector");
}

KyrSubdFace* KyrSubdFace::FindFutureConfusedFace(KyrSubdFace*, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FindFutureConfusedFace");
}

KyrSubdFace* KyrSubdFace::FindFutureConfusedFaceByElimination(KyrSubdFace*,
                                                              KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FindFutureConfusedFaceByElimination");
}

KyrSubdFace* KyrSubdFace::FindFaceWithSameEdges(KyrSubdArrayFaceP&, KyrSubdArrayVqEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FindFaceWithSameEdges");
}

void KyrSubdFace::TakeOverConfusedFace() { KYR_NOT_YET_BUILT("KyrSubdFace::TakeOverConfusedFace"); }

void KyrSubdFace::FlattenLoops(KyrSoftwareConfiguration*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FlattenLoops");
}

void KyrSubdFace::TreatTouchedFullLoops() {
  KYR_NOT_YET_BUILT("KyrSubdFace::TreatTouchedFullLoops");
}

void KyrSubdFace::TreatTouchedFullLoop(KyrVqLoop*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::TreatTouchedFullLoop");
}

int32_t KyrSubdFace::DestroyDegeneratedEdges(KyrSubdArrayEdgeP*, KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DestroyDegeneratedEdges");
}

void KyrSubdFace::MergeVerticesOfDegeneratedEdges() {
  KYR_NOT_YET_BUILT("KyrSubdFace::MergeVerticesOfDegeneratedEdges");
}

int KyrSubdFace::DetectFlattenedEdges(KyrSubdArrayEdgeP*, KyrListPtrKyrEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectFlattenedEdges");
}

int KyrSubdFace::DetectFlattenedEdgesInHealer(KyrSubdArrayEdgeP*, KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectFlattenedEdgesInHealer");
}

void KyrSubdFace::MergeConfusionLimitVertices() {
  KYR_NOT_YET_BUILT("KyrSubdFace::MergeConfusionLimitVertices");
}

void KyrSubdFace::FlattenMultiConfusedEdges(KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FlattenMultiConfusedEdges");
}

void KyrSubdFace::SplitAlongClosedCutting(KyrSubdGraph&, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::SplitAlongClosedCutting");
}

int32_t KyrSubdFace::HealerDisconnect(int32_t, KyrSubdArrayOccurenceP*, KyrSubdArrayOccurenceP*,
                                      KyrSubdArrayFaceP*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HealerDisconnect");
}

int KyrSubdFace::FillHealerGraph(KyrSubdGraph**) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FillHealerGraph");
}

void KyrSubdFace::RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveNonManifoldVertices");
}
