// The platform's creation of face analyzers: through the entries the topology library installs.

#include "KyrFaceAnalyzer.h"

namespace {
// A function-local static returned by reference: the slot already reads null before anything is
// installed, and an entry installed during another file's static initialisation is not overwritten
// later.
KyrFaceAnalyzerHooks::OnCellManifold& OnCellManifoldHook() {
  static KyrFaceAnalyzerHooks::OnCellManifold hook = nullptr;
  return hook;
}
KyrFaceAnalyzerHooks::OnFace& OnFaceHook() {
  static KyrFaceAnalyzerHooks::OnFace hook = nullptr;
  return hook;
}
}  // namespace

// Both slots are overwritten on each call, so a null argument removes that entry even when the
// other one is set.
void KyrFaceAnalyzerHooks::SetCreation(OnCellManifold onCellManifold, OnFace onFace) {
  OnCellManifoldHook() = onCellManifold;
  OnFaceHook() = onFace;
}

KyrFaceAnalyzer* KyrCreateFaceAnalyzer(KyrSoftwareConfiguration* configuration,
                                       KyrCellManifold* manifold, KyrLiveBody* liveBody,
                                       unsigned char flag) {
  // The slot is read once, so the pointer tested is the one called.
  KyrFaceAnalyzerHooks::OnCellManifold hook = OnCellManifoldHook();
  return hook ? hook(configuration, manifold, liveBody, flag) : nullptr;
}

KyrFaceAnalyzer* KyrCreateFaceAnalyzer(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                       unsigned char flag, KyrBody* body) {
  KyrFaceAnalyzerHooks::OnFace hook = OnFaceHook();
  return hook ? hook(configuration, face, flag, body) : nullptr;
}
