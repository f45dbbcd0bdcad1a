// The declared inputs of an operator taken together, as the extension classifies them and
// looks for the factory they live in.

#include "KyrBody.h"
#include "KyrTopCheckJournalData.h"

void KyrTopCheckJournalData::GetAllInputs(KyrListPtrKyrIOrxObject& inputs) const {
  auto add = [&inputs](KyrIOrxObject* object) {
    if (object && inputs.Locate(object) <= 0) inputs.Append(object);
  };
  for (const KyrListPtrKyrIOrxObject* objects :
       {&copyModeInputObjects, &noCopyModeInputObjects, &otherInputObjects})
    for (int i = 1; i <= objects->Size(); ++i) add((*objects)[i]);
  for (const KyrListPtrKyrBody* bodies : {&copyModeInputBodies, &noCopyModeInputBodies})
    for (int i = 1; i <= bodies->Size(); ++i) add((*bodies)[i]);
}
