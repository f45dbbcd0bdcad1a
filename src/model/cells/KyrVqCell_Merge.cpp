// Merge of two cells of one class: the kept cell (this one) absorbs the other through the class's
// BasicMerge; inside a TRUE subdivision session the session's journal hears of the absorbed
// cell. Only edges and vertices merge.

#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"

void KyrVqCell::BasicMerge(KyrVqCell*, KyrSoftwareConfiguration*, uint16_t) {
  KyrVqThrowModelError(KyrVqModelErrorWrongDimension);
}

void KyrVqCell::Merge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration) {
  if (!absorbed) return;
  KyrSubdParameters* parameters = nullptr;
  KyrOrxJournalList* journal = nullptr;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    parameters = KyrSubdSession::GetParameters();
    if (parameters) {
      journal = parameters->_Journal;
      if (!configuration) configuration = parameters->_SoftwareConfiguration;
    } else {
      KyrOrxnull();
    }
  }
  // A missing configuration is reported, and the class's merge decides what it can do without
  // one (an edge refuses, a vertex merges at the default levels).
  if (!configuration) KyrOrxnull();
  KyrIOrxObject* absorbedItf = absorbed->GetInterface();
  if (!absorbedItf) {
    KyrOrxnull();
    return;
  }
  const bool absorbedFrozen = absorbed->IsFrozen();
  if (!journal) {
    BasicMerge(absorbed, configuration, 0);
    return;
  }

  // The absorbed cell leaves its factory in the merge; the journal still names it.
  absorbedItf->AddRef();
  try {
    BasicMerge(absorbed, configuration, 0);
  } catch (...) {
    absorbedItf->Release();
    throw;
  }
  KyrListPtrKyrIOrxObject from;
  KyrListPtrKyrIOrxObject to;
  from.Append(absorbedItf);
  to.Append(GetInterface());
  if (GetDimension() == 1 && parameters->_EdgeReportingMode == 1) {
    journal->Report(KyrOrxJournal::Modification, from, to);
  } else if (GetDimension() == 0 && parameters->_VertexReportingMode == 1) {
    if (parameters->_OperationType == KyrSubdOperationHealing)
      journal->Report(KyrOrxJournal::Modification, from, to);
    if (!absorbedFrozen) journal->Report(KyrOrxJournal::Deletion, from, {});
  }
  absorbedItf->Release();
}
