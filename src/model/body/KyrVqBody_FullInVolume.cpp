#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqVolume.h"

// A body has full contents when one volume of one of its lumps holds a shell or a wire located
// 2; every other domain of the body is skipped. A lump that is not of dimension 3, or that holds
// anything but volumes, breaks the model's invariants.
unsigned char KyrVqBody::ContainsFullInVolume() {
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    if (!domain->IsATypeOf(KyrOrxTopologyImpl::kLumpCode)) continue;
    if (domain->GetDimension() != 3 || domain->GetHighDimension() != 3)
      KyrSubdBlockThrowInternalError(0x2000d);
    const int volumes = domain->GetNbCellUses();
    for (int v = 1; v <= volumes; ++v) {
      KyrVqCell* cell = domain->GetCellImpl(v);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      if (volume->ContainsFullInVolume()) return 1;
    }
  }
  return 0;
}
