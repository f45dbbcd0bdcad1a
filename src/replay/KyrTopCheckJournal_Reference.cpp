#include <string>

#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"

KyrTopCheckJournal::KyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory,
                                       const KyrTopData& data, KyrBody* output)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, _OperatorId.CastToCharPtr()),
      checked_(op),
      ownJournal_(data.GetJournal()) {
  SetOutputBody(output);
}

// The journal was read with the record and belongs to no one else: the extension lets go of it
// before it is deleted.
KyrTopCheckJournal::~KyrTopCheckJournal() {
  if (ownJournal_) {
    SetJournal(nullptr);
    delete ownJournal_;
  }
  if (ownFactory_) {
    SetOutputBody(nullptr);
    delete ownFactory_;
  }
}

const KyrOrxVirtualMetaClass* KyrTopCheckJournal::GetMetaClass() const { return StaticMetaClass(); }
