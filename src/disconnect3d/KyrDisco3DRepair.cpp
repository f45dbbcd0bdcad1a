// The repair of missed flattened skins: two skins of one operand lying flat against each other
// that the pairing of the boundary skins did not pair reach the connectors as two sheets of what
// is one. A flatten candidate (a declared skin of one face) is paired with the related skin that
// bounds exactly its connectors and the same volumes.

#include <memory>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngineCaller.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"

namespace {

// `skin` as a skin of `operand`: itself, or its boundary twin.
KyrDisco3DSkin* OnOperand(KyrDisco3DSkin* skin, int operand) {
  return skin->_Operand == operand ? skin : skin->_BdrySkin;
}

bool LinkedToEither(const KyrDisco3DSkin* skin, const KyrDisco3DVol* v1, const KyrDisco3DVol* v2) {
  KyrDisco3DVol* first = nullptr;
  KyrDisco3DVol* second = nullptr;
  skin->GetLinkedVols(first, second);
  for (KyrDisco3DVol* volume : {first, second})
    if (volume && (volume == v1 || volume == v2)) return true;
  return false;
}

// The form on the candidate's operand of the related skin `g` when `g` bounds exactly the
// candidate's connectors, at least one of them with two or more other sheets of the
// candidate's volumes and none with exactly one, and the same volumes; null otherwise.
KyrDisco3DSkin* QualifiedPartner(KyrDisco3DSkin* f, KyrDisco3DSkin* g, KyrDisco3DVol* v1,
                                 KyrDisco3DVol* v2) {
  KyrSubdArrayDisco3DConnectorP* connectors = f->_Connectors;
  if (!g->_IS || g->_IS->GetSharings().GetCount() != 1) return nullptr;
  KyrDisco3DSkin* partner = OnOperand(g, f->_Operand);
  if (!partner || !g->_Connectors || g->_Connectors->GetCount() != connectors->GetCount())
    return nullptr;
  int counted = 0;
  for (int c = 0; c < g->_Connectors->GetCount(); ++c) {
    KyrDisco3DConnector* connector = (*g->_Connectors)[c];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connectors->Find(connector) < 0) return nullptr;
    int sheets = 0;
    for (int r = 1; connector->_Skins && r <= connector->_Skins->Size(); ++r) {
      KyrDisco3DAssocSkinBoolori* ref = (*connector->_Skins)[r];
      if (!ref || !ref->_Skin) continue;
      KyrDisco3DSkin* y = OnOperand(ref->_Skin, f->_Operand);
      if (!y || y == partner || y == f) continue;
      if (LinkedToEither(y, v1, v2)) ++sheets;
    }
    if (sheets == 1) return nullptr;
    if (sheets >= 2) ++counted;
  }
  if (counted == 0 || !partner->HasLinkToVol(v1)) return nullptr;
  if (v2) return partner->HasLinkToVol(v2) ? partner : nullptr;
  KyrDisco3DVol* first = nullptr;
  KyrDisco3DVol* second = nullptr;
  partner->GetLinkedVols(first, second);
  return second ? nullptr : partner;
}

}  // namespace

void KyrDisco3DEngineCaller::FixMissingFlattenSkins() {
  if (!_Connectors || !_FlattenCandidates) return;
  const bool newFlatten =
      IsSwitchActive("Disco3D_NewTreatment_Flatten", KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten);
  for (int i = 0; i < _FlattenCandidates->GetCount(); ++i) {
    KyrDisco3DSkin* f = (*_FlattenCandidates)[i];
    if (!f) KyrSubdBlockThrowInternalError(0x2000d);
    KyrDisco3DVol* v1 = nullptr;
    KyrDisco3DVol* v2 = nullptr;
    f->GetLinkedVols(v1, v2);
    if (!v1 || !f->_Connectors || !f->_RelatedSkins) continue;

    KyrDisco3DSkin* g = nullptr;
    KyrDisco3DSkin* partner = nullptr;
    for (int r = 0; r < f->_RelatedSkins->GetCount() && !partner; ++r) {
      g = (*f->_RelatedSkins)[r];
      if (!g) KyrSubdBlockThrowInternalError(0x2000d);
      partner = QualifiedPartner(f, g, v1, v2);
    }
    if (!partner || partner->_Position != KyrSubdPositionBoundary) continue;

    KyrSubdArrayDisco3DConnectorP& connectors = *f->_Connectors;
    if (!newFlatten) {
      // The old treatment splits the shared connectors where the flat pair meets them.
      std::unique_ptr<KyrSubdArrayDisco3DConnectorP> extra(
          new KyrSubdArrayDisco3DConnectorP(connectors.GetCount() - 1));
      if (!extra) KyrOrxnull(__FILE__, __LINE__);
      KyrDisco3DConnector::SplitConnectorsAtMissedFlattenedSkins(f, g, v1, v2, connectors, *extra);
      for (int c = 0; c < extra->GetCount(); ++c) {
        if (!(*extra)[c]) KyrSubdBlockThrowInternalError(0x2000d);
        _Connectors->Add((*extra)[c]);
      }
      continue;
    }
    // The new one makes the pair flat partners: one skin stays declared for both.
    if (f->_FlatSkinSameOp || partner->_FlatSkinSameOp) KyrSubdBlockThrowInternalError();
    const bool keepPartner = !f->_BdrySkin && partner->_BdrySkin;
    KyrDisco3DSkin* kept = keepPartner ? partner : f;
    KyrDisco3DSkin* removed = keepPartner ? f : partner;
    KyrDisco3DConnector::RemoveSkinFromConnectors(kept, removed, connectors);
    _EngineSkins.Remove(removed);
    f->_FlatSkinSameOp = partner;
    partner->_FlatSkinSameOp = f;
  }
}
