// Removal of lumps of a body: the body is trimmed against an empty body, so that the trim keeps
// or drops the volumes that the given cells designate.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrRelimitRun.h"
#include "KyrSubdInternalError.h"
#include "KyrTopologicalOperator.h"

KyrBody* KyrTopologicalOperator::RemoveLump(KyrBody* body, KyrCell** removed, int nbRemoved,
                                            KyrCell** kept, int nbKept) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* empty = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!empty) KyrSubdBlockThrowInternalError();
  KyrBody* result = nullptr;
  try {
    result = Trim(body, empty, removed, nbRemoved, kept, nbKept, nullptr, nullptr, 0, nullptr,
                  nullptr, 0);
  } catch (KyrError&) {
    KyrRelimitRun::RemoveFromItsFactory(empty);
    throw;
  }
  KyrRelimitRun::RemoveFromItsFactory(empty);
  return result;
}
