#include "KyrDebugUtilitiesForFastUpdate.h"

#include <cstring>

#include "KyrBody.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrTopOperator.h"

namespace {
// Whether one of the fields of `text`, split at `separator`, begins with `prefix` (compared
// character by character); an empty text answers false.
bool ContainsFieldStartingWith(const char* text, const char* prefix, char separator) {
  if (!text || !*text || !prefix) return false;
  const std::size_t prefixLength = std::strlen(prefix);
  const char* field = text;
  for (;;) {
    const char* end = std::strchr(field, separator);
    const std::size_t length = end ? static_cast<std::size_t>(end - field) : std::strlen(field);
    if (length >= prefixLength && std::strncmp(field, prefix, prefixLength) == 0) return true;
    if (!end) return false;
    field = end + 1;
  }
}

// The value of the environment variable `name`, empty when it is not set.
KyrUnicodeString EnvironmentText(const char* name) {
  const char* value = KyrGetEnv(name);
  return KyrUnicodeString(value ? value : "");
}

const KyrUnicodeString& FastRunTraces() {
  static const KyrUnicodeString text = EnvironmentText("FastRun_Topo_Traces");
  return text;
}
}  // namespace

KyrUnicodeString KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces() { return FastRunTraces(); }

KyrUnicodeString KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces() {
  static const KyrUnicodeString text = EnvironmentText("Smartification_Traces");
  return text;
}

bool KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get(
      [&] { return ContainsFieldStartingWith(FastRunTraces().CastToCharPtr(), "TRUE", ','); });
  return on;
}

// The operator's query hands back a reference on its context: it is given back once the status
// is set, so that the context still dies with its operator.
void KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(KyrTopOperator* op) {
  if (!op) return;
  KyrContextForFastRun* context = op->GetContextForFastRun(false);
  if (!context) return;
  if (KyrContextForFastRunExt* extension = context->GetExtensible())
    extension->SetStatusImpossible("_GetContextAndSetStatusToImpossible");
  context->Release();
}

void KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(const KyrBody* referenceBody,
                                                             const KyrBody* fastRunBody,
                                                             bool& bodyMapped,
                                                             const KyrOrxJournal* referenceJournal,
                                                             const KyrOrxJournal* fastRunJournal,
                                                             bool* journalMapped) {
  bodyMapped = false;
  if (journalMapped) *journalMapped = false;
  KyrListPtrKyrBody references;
  references.Append(const_cast<KyrBody*>(referenceBody));
  KyrListPtrKyrBody fastRuns;
  fastRuns.Append(const_cast<KyrBody*>(fastRunBody));
  KyrRawCollint bodyResults;
  const bool withJournals = referenceJournal && fastRunJournal && journalMapped;
  KyrListPtrKyrOrxJournal referenceJournals;
  KyrListPtrKyrOrxJournal fastRunJournals;
  KyrRawCollint journalResults;
  if (withJournals) {
    referenceJournals.Append(const_cast<KyrOrxJournal*>(referenceJournal));
    fastRunJournals.Append(const_cast<KyrOrxJournal*>(fastRunJournal));
  }
  ResultMappingForFastRun(
      references, fastRuns, bodyResults, withJournals ? &referenceJournals : nullptr,
      withJournals ? &fastRunJournals : nullptr, withJournals ? &journalResults : nullptr);
  bodyMapped = bodyResults.Size() == 1 && bodyResults[1] == 1;
  if (withJournals) *journalMapped = journalResults.Size() == 1 && journalResults[1] == 1;
}

// The argument checks are made first; the mapping itself needs the platform's bodies mapping.
void KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(
    const KyrListPtrKyrBody& referenceBodies, const KyrListPtrKyrBody& fastRunBodies,
    KyrRawCollint& bodyResults, const KyrListPtrKyrOrxJournal* referenceJournals,
    const KyrListPtrKyrOrxJournal* fastRunJournals, KyrRawCollint* journalResults) {
  const int n = referenceBodies.Size();
  if (fastRunBodies.Size() != n) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (n < 1) return;
  const bool withJournals = referenceJournals && fastRunJournals && journalResults;
  bodyResults = KyrRawCollint();
  for (int i = 0; i < n; ++i) bodyResults.Append(0);
  if (withJournals) {
    *journalResults = KyrRawCollint();
    for (int i = 0; i < n; ++i) journalResults->Append(0);
  }
  KYR_NOT_YET_BUILT("KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun");
}
