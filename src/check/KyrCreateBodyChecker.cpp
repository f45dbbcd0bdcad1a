/*
 * Makes a body checker through the shared creation template, handing the cell list on to the
 * extension as its extra argument, once a null factory or data has raised internal error 0x2000d.
 */
#include "KyrCreateBodyChecker.h"

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrSubdInternalError.h"
#include "KyrVq_NOrx.h"

KyrCheckerBody* KyrCreateBodyChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                     KyrListPtrKyrCell* cells) {
  if (!factory || !data) KyrSubdBlockThrowInternalError(0x2000d);
  return KyrCreateCheckerWithExtension<KyrCheckerBody, KyrCheckerBodyImpl>(
      "KyrCreateFaceChecker", factory, data, body, cells);
}
