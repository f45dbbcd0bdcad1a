/*
 * Makes a new body of the same type as the given wire, runs a domain duplicator from the wire into
 * it and freezes the result. `body` is null on return when an input is missing or the creation
 * fails.
 */
#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopBodyTools.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrTopToolsDuplicateDomains.h"

void KyrTopBodyTools::InvertWire(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body) {
  body = nullptr;
  if (!factory || !wireBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  body = KyrTopTools::CreateBodyWithTheSameTypeOf(wireBody, factory, 1);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The caller gives no configuration: the duplicator runs under a default one.
  auto* configuration = new KyrSoftwareConfiguration();
  {
    // The inner block ends the life of `data` before the configuration it was built on is
    // released.
    const KyrTopData data(configuration);
    KyrListPtrKyrDomain domains;
    KyrTopToolsDuplicateDomains* op =
        KyrCreateTopToolsDuplicateDomains(wireBody, 1, 3, domains, data, body, 1);
    if (op) {
      op->RunOperator();
      op->Release();
    }
  }
  configuration->Release();
  // Completed on behalf of "KyrTopBodyTools::InvertWire()".
  body->Freeze();
}
