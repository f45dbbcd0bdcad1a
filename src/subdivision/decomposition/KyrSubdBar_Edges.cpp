#include "KyrNotYetBuilt.h"
#include "KyrSubdBar.h"

// Operations on whole bars: they reach into the engine's edge curves and intersection vertices.

void KyrSubdBar::DestroyImpasse(KyrSubdBoolean) { KYR_NOT_YET_BUILT("KyrSubdBar::DestroyImpasse"); }
void KyrSubdBar::FindScarRange(int&, int&) const { KYR_NOT_YET_BUILT("KyrSubdBar::FindScarRange"); }
void KyrSubdBar::KeepInterVertices(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBar::KeepInterVertices");
}
void KyrSubdBar::RemovePairKeepingEdges(KyrSubdArrayEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::RemovePairKeepingEdges");
}
void KyrSubdBar::DegenerateFace(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::DegenerateFace");
}
void KyrSubdBar::SetUnknownVs3DDisconnector() {
  KYR_NOT_YET_BUILT("KyrSubdBar::SetUnknownVs3DDisconnector");
}
int KyrSubdBar::IsConsistentVs3DDisconnector() const {
  KYR_NOT_YET_BUILT("KyrSubdBar::IsConsistentVs3DDisconnector");
}
void KyrSubdBar::CleanEdgesOutOfScar() { KYR_NOT_YET_BUILT("KyrSubdBar::CleanEdgesOutOfScar"); }
KyrSubdBar* KyrSubdBar::FindTurningBar(int, int) { KYR_NOT_YET_BUILT("KyrSubdBar::FindTurningBar"); }
void KyrSubdBar::SplitAtConnector(KyrSubdGraph*, KyrSubdConnector*, int, KyrSubdBar*&,
                                  KyrSubdBar*&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::SplitAtConnector");
}
void KyrSubdBar::SplitPairAtConnector(KyrSubdGraph*, KyrSubdConnector*, KyrSubdBar*&,
                                      KyrSubdBar*&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::SplitPairAtConnector");
}
void KyrSubdBar::SplitPathAtBridge(KyrSubdPath*&, KyrSubdPath*&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::SplitPathAtBridge");
}
