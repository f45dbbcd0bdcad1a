/*
 * Creates the concrete journal completion and answers it through its base type.
 */
#include "KyrSubdPrivateExported.h"
#include "KyrVqJournalCompletion.h"

KyrOrxJournalCompletion* KyrSubdPrivateExported::CreateOrxJournalCompletion() {
  return new KyrVqJournalCompletion();
}
