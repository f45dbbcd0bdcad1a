/*
 * Readies a lay-down run by settling its result body and journal, then handing both to the session
 * parameters with the configuration.
 */
#include "KyrLayDownRunResult.h"

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

void KyrLayDownRunResult::Prepare(KyrGeoFactory* factory, const char* name, const KyrTopData& data,
                                  KyrSubdParameters* parameters, KyrVqBody*& result,
                                  KyrVqBody*& bodyToRemove, KyrOrxJournalList*& journal) {
  // A body supplied by the caller leaves bodyToRemove as it was. A body made here is named there
  // before the journal check, so it is already known if that check throws.
  if (!result) {
    KyrBody* made = factory->CreateBody(1, name);
    KyrVqBody* vq = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError();
    bodyToRemove = vq;
    result = vq;
  }
  if (journal) KyrSubdBlockThrowInternalError();
  journal = data.GetJournal();
  parameters->_ContainerBody = result;
  parameters->_Journal = journal;
  parameters->SetConfiguration(data.GetSoftwareConfiguration());
}
