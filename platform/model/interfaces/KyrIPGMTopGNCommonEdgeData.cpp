#include "KyrIPGMTopGNCommonEdgeData.h"

#include "KyrCreateImplementationOf.h"
#include "KyrIPGMNewTopoObjItfBldr.h"
#include "KyrOrxPlatformInterfaces.h"

KyrIPGMTopGNCommonEdgeData* KyrIPGMCreateTopGNCommonEdgeData(KyrTopology* edge,
                                                             const KyrListPtrKyrTopology& bording,
                                                             const KyrRawCollint& indices,
                                                             short orientation, KyrDomain* domain) {
  KyrBaseUnknown* made =
      KyrCreateImplementationOf(KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"));
  auto* builder = dynamic_cast<KyrIPGMNewTopoObjItfBldr*>(made);
  if (!builder) {
    if (made) made->Release();
    return nullptr;
  }
  KyrIPGMTopGNCommonEdgeData* data =
      builder->NewCommonEdgeData(edge, bording, indices, orientation, domain);
  builder->Release();
  return data;
}
