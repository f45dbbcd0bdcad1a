/*
 * Swaps two specific engine errors for one operator error and hands anything else back, so the
 * returned pointer is the one to throw in every case.
 */
#include "KyrTopConvertSubdErrorToIncompleteSplit.h"

#include "KyrError.h"
#include "KyrSubdErrors.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrTopOpInError.h"

namespace {
constexpr const char* kIncompleteSplit = "TopObInBoolIncompleteSplit_ERR_4500";
constexpr unsigned int kImpasse = 0x20004;
constexpr unsigned int kIncompatible = 0x20006;
}  // namespace

KyrError* KyrTopConvertSubdErrorToIncompleteSplit(KyrGeoFactory* factory, KyrError* error) {
  if (!error) return nullptr;
  KyrError* converted = nullptr;
  if (error->IsAKindOf("KyrSubdImportGraphIntError")) {
    // The IsAKindOf test just above is what makes this static_cast valid.
    auto* graphError = static_cast<KyrSubdImportGraphIntError*>(error);
    if (graphError->GetId() == kImpasse)
      converted = KyrSubdErrors::CreateVisuError(factory, kIncompleteSplit, graphError);
  } else if (error->IsAKindOf("KyrSubdPropagatePositionIntError")) {
    auto* positionError = static_cast<KyrSubdPropagatePositionIntError*>(error);
    if (positionError->GetId() == kIncompatible)
      converted = KyrSubdErrors::CreateVisuError(kIncompleteSplit, positionError);
  }
  // Also reached when the class matches but the code differs, or when no new error was made; the
  // error then goes back unflushed.
  if (!converted) return error;
  // Flushed only now, since building the new error needs the old one intact.
  error->Flush();
  return converted;
}
