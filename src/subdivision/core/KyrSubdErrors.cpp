/*
 * Filters internal subdivision errors by kind and code, so that just two combinations reach a
 * CreateVisuError overload, both with the same message key. Null from the filter means that the
 * error has no such counterpart. The overloads treat a null error as an internal error, while the
 * filter accepts it.
 */
#include "KyrSubdErrors.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPropagatePositionIntError.h"

namespace {
constexpr const char* kIncompleteCut = "TopObInBoolIncompleteCut_ERR_4503";
}  // namespace

KyrTopOpInError* KyrSubdErrors::CreateVisuError(KyrGeoFactory*, const char*,
                                                KyrSubdImportGraphIntError* error) {
  if (!error) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdErrors::CreateVisuError");
}

KyrTopOpInError* KyrSubdErrors::CreateVisuError(const char*,
                                                KyrSubdPropagatePositionIntError* error) {
  if (!error) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdErrors::CreateVisuError");
}

KyrTopOpInError* KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(KyrGeoFactory* factory,
                                                                      KyrSubdInternalError* error) {
  if (!error) return nullptr;
  const unsigned int code = error->GetId();
  if (error->IsAKindOf("KyrSubdImportGraphIntError")) {
    // The kind is settled first: an import graph error with code 0x20006 ends here with null and
    // never reaches the propagate position test below.
    if (code != 0x20004) return nullptr;
    return CreateVisuError(factory, kIncompleteCut,
                           static_cast<KyrSubdImportGraphIntError*>(error));
  }
  if (error->IsAKindOf("KyrSubdPropagatePositionIntError") && code == 0x20006)
    return CreateVisuError(kIncompleteCut, static_cast<KyrSubdPropagatePositionIntError*>(error));
  return nullptr;
}
