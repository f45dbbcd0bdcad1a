// The repair of a missed confusion between two skins of the two operands that have the same
// scar: the pair is matched face for face and linked as confused skins, and a treated skin is
// released from its composite shell.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"

namespace {

constexpr const char* kMissedConfusion = "TopObInBoolMissedConfusion_ERR_4507";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

}  // namespace

KyrSubdBoolean KyrSubdIntersectionSkin::TreatMissedConfusion(KyrSubdIntersectionSkin* other,
                                                              KyrSubdBoolean& cut) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  cut = KyrSubdBooleanFalse;
  KyrSubdArrayEdgeCurveP& otherScar = other->GetScar();
  if (_Scar.GetCount() != otherScar.GetCount()) return KyrSubdBooleanFalse;

  // The scars match when every model edge of the other scar is one of this scar's; b0 is the
  // other scar's edge on the model edge of this scar's first edge.
  KyrSubdArrayVqEdgeP classes;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    classes.Add(edge->GetVqEdge());
  }
  KyrSubdEdgeCurve* a0 = _Scar.GetCount() > 0 ? _Scar[0] : nullptr;
  KyrVqEdge* firstClass = a0 ? a0->GetVqEdge() : nullptr;
  KyrSubdEdgeCurve* b0 = nullptr;
  for (int i = 0; i < otherScar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = otherScar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = edge->GetVqEdge();
    if (classes.Find(model) < 0) return KyrSubdBooleanFalse;
    if (model == firstClass && !b0) b0 = edge;
  }

  // The inner edges of each skin, the scar's model edges left out.
  KyrSubdArrayEdgeP ownInner;
  KyrSubdArrayEdgeP otherInner;
  DuplicateShellAndCollectLoopEdges(classes, ownInner);
  other->DuplicateShellAndCollectLoopEdges(classes, otherInner);
  const int ownFaces = _SharedFaces.GetCount();
  const int otherFaces = other->GetSharedFaces().GetCount();
  const bool ownEmpty = ownInner.GetCount() == 0;
  const bool otherEmpty = otherInner.GetCount() == 0;

  if (ownEmpty && otherEmpty) {
    if (ownFaces != 1 && otherFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    LinkConfusedSkins(other, a0, b0);
    return KyrSubdBooleanTrue;
  }
  if (ownEmpty) {
    if (ownFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    cut = KyrSubdBooleanTrue;
    other->CutAndLink(this, otherInner);
    return KyrSubdBooleanTrue;
  }
  if (otherEmpty) {
    if (otherFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    cut = KyrSubdBooleanTrue;
    CutAndLink(other, ownInner);
    return KyrSubdBooleanTrue;
  }
  if (ownFaces == 1 || otherFaces == 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (ownFaces != otherFaces) return KyrSubdBooleanFalse;
  const KyrSubdBoolean flattened = FlattenAgainst(other, otherInner, ownInner);
  if (flattened == KyrSubdBooleanTrue) cut = KyrSubdBooleanTrue;
  return flattened;
}

// The single face of `other` is cut along the inner edges of this skin; the cut, the report of
// the edges onto the face and the new one-face skins wait for the face and bounding-face
// services they use.
void KyrSubdIntersectionSkin::CutAndLink(KyrSubdIntersectionSkin*, KyrSubdArrayEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::CutAndLink");
}

KyrTopOpInError* KyrSubdIntersectionSkin::DiagnoseMissedConfusion() {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // The scar's model edges, in order, make the body that shows where the confusion was missed.
  KyrListPtrKyrTopology edges;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      auto* cell = static_cast<KyrCell*>(model->GetInterface());
      if (!edges.Locate(cell)) edges.Append(cell);
    }
  }
  ReleaseScars(0, nullptr, nullptr);
  KyrBody* body = KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, edges);
  KyrListPtrKyrBody shown;
  shown.Append(body);
  auto* error = new KyrTopOpInError(kMissedConfusion, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kMissedConfusion, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  error->AddDiagnosis(diagnosis);
  return error;
}

// A treated skin has exactly one sharing, which goes with the skin's isolation.
void KyrSubdIntersectionSkin::DetachFromComposite() { RemoveSingleComponent(); }
