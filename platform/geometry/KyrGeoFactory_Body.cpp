/*
 * A body comes from a maker function looked up in a registry on every call; a missing maker and a
 * null body both end in KyrOrxnull.
 */
#include "KyrGeoFactory.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"

KyrBody* KyrGeoFactory::CreateBody(int mode, const char* name, const char* callerText,
                                   int callerNumber) {
  auto maker = reinterpret_cast<BodyMaker>(
      KyrOrxFunctionRegistry::Find(kBodyMakerLibrary, kBodyMakerFunction));
  KyrBody* body = maker ? maker(this, mode, name, callerText, callerNumber) : nullptr;
  if (!body) KyrOrxnull();
  return body;
}
