#include "KyrCreateBodyChecker.h"

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrSubdInternalError.h"
#include "KyrVq_NOrx.h"

KyrCheckerBody* KyrCreateBodyChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                     KyrListPtrKyrCell* cells) {
  if (!factory || !data) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCheckerBodyImpl* extension = nullptr;
  KyrCheckerBody* checker = nullptr;
  try {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateFaceChecker", "", 0))
      dump->Save(body, nullptr, "", 1);
    extension = new KyrCheckerBodyImpl(factory, body, cells);
    if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
    checker = new KyrCheckerBody(factory, data, extension);
    extension->SetOperator(checker);
  } catch (KyrError&) {
    if (checker) {
      checker->Release();
    } else if (extension) {
      extension->Release();
    }
    throw;
  }
  return checker;
}
