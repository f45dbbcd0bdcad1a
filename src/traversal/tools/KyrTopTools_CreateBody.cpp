#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopTools.h"
#include "KyrTopology.h"

KyrBody* KyrTopTools::CreateBodyWithTheSameTypeOf(KyrTopology* topology, KyrGeoFactory* factory,
                                                  int mode) {
  if (!factory && topology) {
    KyrOrxObject* impl = topology->GetImpl();
    factory = impl ? impl->GetFactory() : nullptr;
  }
  KyrBody* body = nullptr;
  // The polyhedral cells of this model are made by its own factory; no polyhedral factory exists
  // for those of another library, which get no body.
  if (factory && (!IsAOrxPolyhedralTopology(topology) || IsAOrxExactTopology(topology)))
    body = factory->CreateBody(mode, "Unknown");
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  return body;
}
