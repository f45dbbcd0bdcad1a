// Report and missing over the contents of one operand after the pairwise intersection, and the
// removal of the cuttings left on its cells.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError();
}

void ReportShell(KyrVqShell* shell, KyrSubdArrayOccurenceP* occurrences, unsigned char* scar) {
  if (shell->IsTouched()) shell->ReportAndMissing(occurrences, nullptr, scar);
}

void HomogenizeWire(KyrVqWire* wire, KyrSubdArrayOccurenceP* occurrences) {
  if (wire->IsTouched()) wire->HomogenizeConfusionOnOneSide(occurrences);
}

}  // namespace

// The session record keeps no find-wire routine of the intersection vertices: the vertices find
// their wires themselves, and there is nothing to install before the walk.
void KyrSubdMultiVolume::ReportAndMissing(KyrSubdArrayOccurenceP* occurrences,
                                          unsigned char* scar) {
  ThrowIfNull(KyrSubdSession::GetParameters());
  for (int v = 0; v < _Volumes.GetCount(); ++v) {
    KyrSubdVolume* volume = _Volumes[v];
    ThrowIfNull(volume);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      ThrowIfNull(domain);
      if (domain->GetDimension() == 2) {
        ReportShell(domain->CastToShell(), occurrences, scar);
        continue;
      }
      if (domain->GetLocation(nullptr) != 2) KyrSubdBlockThrowInternalError();
      if (domain->GetDimension() == 1) {
        HomogenizeWire(domain->CastToWire(), occurrences);
        continue;
      }
      // A vertex lying in the volume: nothing to do, but only where the model allows it.
      if (!KyrSubdAuthorizeFullVerticesInVolInModel()) KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    ReportShell(_Shells[i], occurrences, scar);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    HomogenizeWire(_Wires[i], occurrences);
  }
}

void KyrSubdMultiVolume::ManageTouchForSewSkin(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::ManageTouchForSewSkin");
}

void KyrSubdMultiVolume::RemoveCuttings() {
  for (int v = 0; v < _Volumes.GetCount(); ++v) {
    KyrSubdVolume* volume = _Volumes[v];
    ThrowIfNull(volume);
    KyrVqVolume* model = static_cast<KyrVqVolume*>(volume->GetClass());
    ThrowIfNull(model);
    KyrVqLocatedDomains* domains = model->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d)
      if (KyrVqDomain* domain = (*domains)[d]) domain->RemoveCuttings();
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->RemoveCuttings();
  }
}
