/*
 * Describes one run of an operator in a record, in two phases. Phase 0 sorts the declared inputs
 * into copied, not copied and neutral ones and stores each group under its role. Phase 1 stores
 * the result and its name, then links a streamed form of the result when an asynchronous play-back
 * set is recording. Errors of the platform's class met while reading or streaming the result are
 * caught, so the record keeps what was stored before; the not-yet-built marker still goes to the
 * caller.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrechAttribute.h"
#include "KyrechDataKyrMathStream.h"
#include "KyrechPlayBackSet.h"
#include "KyrechSetup.h"

namespace {

// The two marks of a body implementation that was already streamed for a record.
constexpr uint32_t kStreamedMarks = 0x2000 | 0x4000;

// Sets `role` on `record` to `objects` when there is at least one.
void SetObjects(KyrechAttribute& record, const KyrechMeta& role,
                const std::vector<KyrIOrxObject*>& objects) {
  if (objects.empty()) return;
  const int count = static_cast<int>(objects.size());
  // The role's name is reused with a meta that carries the real count: two copied bodies and one
  // copied object make 3.
  const KyrechMeta meta(role.GetName(), KyrechMeta::kFormatObject, count);
  record.AddValue(meta, objects.data(), count);
}

void AppendBodies(std::vector<KyrIOrxObject*>& objects, const KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i) objects.push_back(bodies[i]);
}

void AppendObjects(std::vector<KyrIOrxObject*>& objects, const KyrListPtrKyrIOrxObject& list) {
  for (int i = 1; i <= list.Size(); ++i) objects.push_back(list[i]);
}

std::string NameOf(const KyrIOrxObject* object) {
  KyrUnicodeString name;
  KyrIOrxObjectGetName(object, name);
  // A null character pointer becomes an empty string, since std::string cannot be built from null.
  return name.CastToCharPtr() ? std::string(name.CastToCharPtr()) : std::string();
}

const std::string& SmartBodyDuplicatorId() {
  static const std::string id("TopSmartBodyDuplicator");
  return id;
}

// Runs `step`; an error of the platform's class is flushed (answer false), a marker is not.
template <class Step>
bool Flushed(Step&& step) {
  try {
    step();
    return true;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    return false;
  }
}

}  // namespace

void KyrExtTopOperator::Mayday_Decorate(int phase, KyrechAttribute* record) {
  KyrTopOperator* op = GetTopOperator();
  if (!op || !record) return;
  if (op->IsMultiResult()) return;
  if (phase == 0) {
    if (!op->IsFullyDefinedForInputAndOutputObjects())
      op->RequireDefinitionOfInputAndOutputObjects();
    const KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
    if (!data) return;
    std::vector<KyrIOrxObject*> copies, noCopies, neutrals;
    AppendBodies(copies, data->copyModeInputBodies);
    AppendObjects(copies, data->copyModeInputObjects);
    AppendBodies(noCopies, data->noCopyModeInputBodies);
    AppendObjects(noCopies, data->noCopyModeInputObjects);
    AppendObjects(neutrals, data->otherInputObjects);
    SetObjects(*record, KyrechSetup::InputCopy, copies);
    SetObjects(*record, KyrechSetup::InputNoCopy, noCopies);
    SetObjects(*record, KyrechSetup::InputNeutral, neutrals);
    return;
  }
  if (phase != 1 || KyrechSetup::_MinimalWithoutOutputs) return;

  // The duplicator's result is read unfrozen for the record; its mode comes back afterwards.
  const char* id = op->GetOperatorId();
  const KyrBodyFreezeMode freezeMode = op->GetFreezeMode();
  // The id is tested for null before it is compared, and the flag is set only when the mode really
  // changes, so an operator already unfrozen is left alone.
  const bool unfreeze = id && SmartBodyDuplicatorId() == id && freezeMode != KyrBodyFreezeMode_Off;
  if (unfreeze) op->SetFreezeMode(KyrBodyFreezeMode_Off);
  KyrBody* result = nullptr;
  try {
    if (!op->IsFullyDefinedForInputAndOutputObjects())
      op->RequireDefinitionOfInputAndOutputObjects();
    // A caught error leaves result null, and the phase then ends below without an output. The
    // marker leaves through the outer catch, which puts the freeze mode back first.
    Flushed([&] { result = op->GetResult(); });
  } catch (...) {
    if (unfreeze) op->SetFreezeMode(freezeMode);
    throw;
  }
  if (unfreeze) op->SetFreezeMode(freezeMode);
  if (!result) return;

  op->SetResult(result);
  op->SetOutputBody(result);
  KyrIOrxObject* output = result;
  record->AddValue(KyrechSetup::Output, &output, 1);
  const std::string resultName = NameOf(result);
  auto* nameRecord = new KyrechAttribute(resultName);
  record->AddValue(KyrechSetup::ResultName, nameRecord);
  nameRecord->Release();

  KyrechPlayBackSet* set = KyrechSetup::GetPlackBackForRecording();
  if (!set || KyrechSetup::IsSynchronous()) return;
  KyrOrxObject* impl = result->GetBoundImplementation();
  // A marked result is linked to data found under its name, for example "Pad.1.NOrx" for "Pad.1",
  // without being written again. When nothing is found, it is streamed like an unmarked one.
  if (impl && impl->HasStateBits(kStreamedMarks)) {
    const std::string dataName = resultName + ".NOrx";
    if (KyrBaseUnknown* known = set->FindData(dataName)) {
      set->Link(record, "Result", dataName, known);
      return;
    }
  }
  if (!impl) return;

  std::string dataName;
  if (!KyrechSetup::GetApplicativeStackName().empty()) {
    dataName = KyrechSetup::GetApplicativeStackName() + "_BodyResult";
  } else {
    // The counter makes eight hexadecimal digits: 26 with the id TopSmartBodyDuplicator gives
    // 0000001A_TopSmartBodyDuplicator, to which the step below adds .NOrx.
    char counter[16];
    std::snprintf(counter, sizeof counter, "%08X_", KyrechSetup::IncrementNamesCounter());
    dataName = std::string(counter) + (id ? id : "");
  }
  // A caught error in here leaves the record with its output and name but without this link. The
  // data must be linked before its local reference is released.
  Flushed([&] {
    KyrOrxStream stream;
    stream.BeginWrite(KyrOrxStreamVersionOfNOrxSaved(), 0);
    stream.WriteObjects({impl});
    std::vector<uint8_t> bytes = stream.EndWrite();
    dataName += ".NOrx";
    auto* data =
        new KyrechDataKyrMathStream(impl->GetContainer(), set, record, "NOrx", std::move(bytes));
    set->Link(record, "Result", dataName, data);
    data->Release();
  });
}
