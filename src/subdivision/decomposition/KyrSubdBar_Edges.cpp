#include "KyrNotYetBuilt.h"
#include <vector>

#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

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
KyrSubdBar* KyrSubdBar::FindTurningBar(int pathNumber, int excludedPathNumber) {
  if (!_StartConnector) KyrSubdBlockThrowInternalError();
  KyrSubdBar* found = nullptr;
  const KyrSubdArrayBarP& bars = _StartConnector->_Bars;
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubdBar* bar = bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    if (bar == this || bar->_IsUsed != KyrSubdBooleanFalse) continue;
    if (!bar->_Opposite || bar->_Opposite->_PathNumber != pathNumber ||
        bar->_PathNumber == excludedPathNumber)
      continue;
    if (found) KyrSubdBlockThrowInternalError();
    found = bar;
  }
  return found ? found->_Opposite : nullptr;
}
void KyrSubdBar::SplitAtConnector(KyrSubdGraph*, KyrSubdConnector*, int, KyrSubdBar*&,
                                  KyrSubdBar*&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::SplitAtConnector");
}
void KyrSubdBar::SplitPairAtConnector(KyrSubdGraph*, KyrSubdConnector*, KyrSubdBar*&,
                                      KyrSubdBar*&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::SplitPairAtConnector");
}
void KyrSubdBar::SplitPathAtBridge(KyrSubdPath*& pathA, KyrSubdPath*& pathB) {
  if (!_Opposite) KyrSubdBlockThrowInternalError();
  auto gather = [this](KyrSubdBar* from, KyrSubdBar* until) {
    std::vector<KyrSubdBar*> bars;
    for (KyrSubdBar* bar = from->_Next; bar != until; bar = bar->_Next) {
      if (!bar) KyrSubdBlockThrowInternalError();
      if (bar->_PathNumber == _PathNumber) bars.push_back(bar);
    }
    return bars;
  };
  auto make = [](const std::vector<KyrSubdBar*>& bars) -> KyrSubdPath* {
    if (bars.empty()) return nullptr;
    auto* path = new KyrSubdPath;
    for (KyrSubdBar* bar : bars) path->_Bars.Add(bar);
    path->Recompute();
    return path;
  };
  const std::vector<KyrSubdBar*> a = gather(this, _Opposite);
  const std::vector<KyrSubdBar*> b = gather(_Opposite, this);
  pathA = make(a);
  pathB = make(b);
}
