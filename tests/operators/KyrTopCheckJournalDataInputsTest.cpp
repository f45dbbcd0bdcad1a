// All the declared inputs of an operator's record taken together: the order of the lists, each
// input once, no null entry; and the extension's input classification that reads them so.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"

namespace {

class KyrTopCheckJournalDataInputs : public ::testing::Test {
 protected:
  static std::vector<KyrIOrxObject*> Entries(const KyrListPtrKyrIOrxObject& list) {
    std::vector<KyrIOrxObject*> entries;
    for (int i = 1; i <= list.Size(); ++i) entries.push_back(list[i]);
    return entries;
  }
  KyrIOrxObject* Obj(KyrTestBrep& brep) { return brep.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_}, b_{factory_}, c_{factory_}, d_{factory_}, e_{factory_};
  KyrTopCheckJournalData record_;
};

// The copy-mode, no-copy-mode and other input objects come first, then the copy-mode and the
// no-copy-mode bodies; an input declared twice comes once, at its first place, and nulls are
// left out.
TEST_F(KyrTopCheckJournalDataInputs, GetAllInputs_OrderOnceAndNoNull) {
  record_.copyModeInputObjects.Append(Obj(a_));
  record_.copyModeInputObjects.Append(nullptr);
  record_.noCopyModeInputObjects.Append(Obj(b_));
  record_.noCopyModeInputObjects.Append(Obj(a_));
  record_.otherInputObjects.Append(Obj(c_));
  record_.copyModeInputBodies.Append(d_.BodyItf());
  record_.copyModeInputBodies.Append(b_.BodyItf());
  record_.noCopyModeInputBodies.Append(nullptr);
  record_.noCopyModeInputBodies.Append(e_.BodyItf());
  KyrListPtrKyrIOrxObject inputs;
  record_.GetAllInputs(inputs);
  const std::vector<KyrIOrxObject*> expected = {Obj(a_), Obj(b_), Obj(c_), Obj(d_), Obj(e_)};
  EXPECT_EQ(Entries(inputs), expected);
}

// The inputs are appended after what the list holds; an input it holds already is not added.
TEST_F(KyrTopCheckJournalDataInputs, GetAllInputs_AppendsAfterTheListsEntries) {
  record_.otherInputObjects.Append(Obj(b_));
  record_.noCopyModeInputBodies.Append(a_.BodyItf());
  KyrListPtrKyrIOrxObject inputs;
  inputs.Append(Obj(a_));
  record_.GetAllInputs(inputs);
  const std::vector<KyrIOrxObject*> expected = {Obj(a_), Obj(b_)};
  EXPECT_EQ(Entries(inputs), expected);
  KyrTopCheckJournalData empty;
  KyrListPtrKyrIOrxObject none;
  empty.GetAllInputs(none);
  EXPECT_EQ(none.Size(), 0);
}

// The extension classifies the inputs as the record gives them all: a polyhedral input declared
// twice, beside a null entry, makes every input polyhedral, not a mix.
TEST_F(KyrTopCheckJournalDataInputs, InputsDefinitionType_CountsEachInputOnce) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal;
  auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration, &journal));
  op->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  op->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  op->GetTopCheckJournalData(false)->otherInputObjects.Append(nullptr);
  op->Ext()->polyhedral.push_back(a_.BodyItf());
  EXPECT_EQ(op->Ext()->GetInputsDefinitionType(), KyrTopInputDefinitionType_Polyhedral);
  op->Release();
  configuration->Release();
}

}  // namespace
