/*
 * Keeps the state of one recorded operator between runs: a replayable copy, its topological data
 * and journal, its output body and a list of bodies on which the unit holds references.
 * SetOperator makes the copy and fills the list from the copy's inputs and the output; SetOutput
 * later swaps one output for another in that list. The input query and the dump reach the operator
 * through GetOperator, which looks inside the copy. The base versions of the type, the input
 * replacement and the run only report the call, since the concrete kinds supply them.
 */
#include "KyrOrxUnit.h"

#include <cstring>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

namespace {

// The buffer that GetFeatureName and Dump share (one thread).
char featureNameBuffer[KyrOrxUnit::kMaxFeatureNameLength + 1];

int TagOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

}  // namespace

KyrOrxUnit::KyrOrxUnit(KyrGeoFactory* factory, const KyrTopData* data, KyrOrxJournalList* journal)
    : factory_(factory) {
  if (data) {
    topData_ = new KyrTopData(*data);
    topData_->SetJournal(nullptr);  // the caller's journal may go; the unit keeps its own copy
  }
  if (journal) {
    journal_ = journal->Duplicate();
    if (journal_) journal_->Dump(KyrOrxOutput::GetOut());
  }
}

KyrOrxUnit::~KyrOrxUnit() {
  CloseOperator();
  CleanLinkedGeometry();
  // The unit takes no separate reference for output_ or operator_, so clearing the pointers is
  // enough; bodies held through linked_ were given back just above.
  output_ = nullptr;
  operator_ = nullptr;
  lastRunResult_ = kClosed;
  lastOutputCheckResult_ = kClosed;
  cpu_ = 0;
  elapsed_ = 0;
  delete journal_;
  journal_ = nullptr;
  delete topData_;
  topData_ = nullptr;
}

void KyrOrxUnit::SetId(int id) {
  if (id_ != 0) KyrOrxnull(__FILE__, __LINE__);
  id_ = id;
}

void KyrOrxUnit::SetFeatureName(const char* name) { featureName_ = KyrUnicodeString(name ? name : ""); }

const char* KyrOrxUnit::GetFeatureName(int& length) const {
  const int bytes = featureName_.GetLengthInByte();
  // A name of 300 bytes gives length 255, and the terminator then lands at index 255, the last
  // byte of the buffer. The next call overwrites the text, so a caller that keeps it must copy it.
  length = bytes < kMaxFeatureNameLength ? bytes : kMaxFeatureNameLength;
  std::memcpy(featureNameBuffer, featureName_.CastToCharPtr(), static_cast<std::size_t>(length));
  featureNameBuffer[length] = '\0';
  return featureNameBuffer;
}

KyrTopOperator* KyrOrxUnit::GetOperator() const {
  if (!recorded_) return nullptr;
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  if (recorded_->GetReplayDefinition(op, factory) != 0 || !op) return nullptr;
  // The unit replays its operator on its own factory: a record whose operator was made on
  // another factory has its operator moved to the unit's.
  if (factory_ && factory != factory_) op->SetFactory(factory_);
  return op->IsTopological();
}

void KyrOrxUnit::GetInputBodies(KyrListPtrKyrBody& bodies) const {
  KyrTopOperator* op = GetOperator();
  if (!op) return;
  if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
  op->GetInputBodies(bodies);
}

void KyrOrxUnit::SetOperator(KyrTopOperator* op) {
  if (!operator_) operator_ = op;
  // The former copy goes first, so a failed duplication leaves the unit without a copy instead of
  // with one of an earlier operator.
  CloseOperator();
  try {
    recorded_ = KyrExtOrxReplay::DuplicateOrxOperator(op);
  } catch (KyrError& error) {
    // A not-yet-built error goes on to the caller; another KyrError is flushed here and shows only
    // as a missing copy.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    recorded_ = nullptr;
  }
  if (!recorded_) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrIOrxObject objects;
  // GetLinkedGeometry reports a call without a copy, hence the test. The list then stays empty,
  // and SetLinkedGeometry drops the references held so far.
  if (recorded_) GetLinkedGeometry(objects);
  SetLinkedGeometry(objects);
}

void KyrOrxUnit::CloseOperator() {
  if (!recorded_) return;
  recorded_->Close();
  recorded_->Release();
  recorded_ = nullptr;
}

void KyrOrxUnit::SetTopData(const KyrTopData* data) {
  delete topData_;
  topData_ = nullptr;
  if (data) {
    topData_ = new KyrTopData(*data);
    topData_->SetJournal(nullptr);
  }
}

void KyrOrxUnit::SetOutput(KyrBody* body, KyrOrxJournalList* journal) {
  // Setting the same body again skips this block, so its reference in the list is neither doubled
  // nor lost.
  if (body && body != output_) {
    KyrListPtrKyrIOrxObject added;
    added.Append(body);
    AddLinkedGeometry(added);
    if (output_) {
      KyrListPtrKyrIOrxObject removed;
      removed.Append(output_);
      RemoveLinkedGeometry(removed);
    }
  }
  output_ = body;
  if (topData_) SetJournal(journal, topData_->GetSoftwareConfiguration());
}

void KyrOrxUnit::SetJournal(KyrOrxJournalList* journal, KyrSoftwareConfiguration*) {
  // Null keeps the present journal, as when Unstream sets the output without one.
  if (!journal) return;
  delete journal_;
  journal_ = journal->Duplicate();
}

bool KyrOrxUnit::IsBodyObject(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl && impl->IsATypeOf(kBodyTypeCode);
}

void KyrOrxUnit::AddLinkedGeometry(const KyrListPtrKyrIOrxObject& objects) {
  for (KyrIOrxObject* object : objects) {
    // Locate answers 0 for an absent object and otherwise a position from 1. A body is thus listed
    // once and holds one reference, however often it is passed in.
    if (!IsBodyObject(object) || linked_.Locate(object) != 0) continue;
    object->AddRef();
    linked_.Append(object);
  }
}

void KyrOrxUnit::RemoveLinkedGeometry(const KyrListPtrKyrIOrxObject& objects) {
  for (KyrIOrxObject* object : objects) {
    const int position = object ? linked_.Locate(object) : 0;
    if (position == 0) continue;
    linked_.RemovePosition(position);
    object->Release();
  }
}

// Takes the new references before it gives up the old ones, so a body in both lists cannot be
// destroyed in between. With A and B held and B and C given, B goes from one unit reference to two
// and back to one, while C gains one and A loses its own.
void KyrOrxUnit::SetLinkedGeometry(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrIOrxObject kept;
  for (KyrIOrxObject* object : objects) {
    if (!IsBodyObject(object) || kept.Locate(object) != 0) continue;
    object->AddRef();
    kept.Append(object);
  }
  CleanLinkedGeometry();
  linked_ = kept;
}

void KyrOrxUnit::CleanLinkedGeometry() {
  for (KyrIOrxObject* object : linked_)
    if (object) object->Release();
  // Emptying the list keeps a second call from releasing the same objects again.
  linked_.RemoveAll();
}

void KyrOrxUnit::AddReferenceByUnit(KyrBody* body) {
  if (body) body->AddRef();
}

void KyrOrxUnit::ReleaseReferenceByUnit(KyrBody* body) {
  if (body) body->Release();
}

KyrOrxUnitType KyrOrxUnit::GetType() {
  KyrOrxnull(__FILE__, __LINE__);
  return KyrOrxUnitType_DummyOperator;
}

void KyrOrxUnit::UpdateOperatorWithNewEntry(KyrBody*, KyrBody*) { KyrOrxnull(__FILE__, __LINE__); }

long KyrOrxUnit::RunOperator(unsigned char, KyrOrxChainLinkManager*) {
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

void KyrOrxUnit::Dump(KyrOrxOutput& out, int position, int) {
  static const char* const separator = " ============================================= ";
  out << separator << "\n";
  if (position != 0)
    out << " KyrOrxUnit No = " << position << "\n";
  else
    out << " KyrOrxUnit " << "\n";
  KyrTopOperator* op = GetOperator();
  if (!op) {
    out << separator << "\n";
    return;
  }
  int length = 0;
  out << " Operator :" << op->GetOperatorId() << "\n";
  out << " FeatureName :" << GetFeatureName(length) << "\n";
  KyrListPtrKyrBody inputs;
  GetInputBodies(inputs);
  for (KyrBody* input : inputs) out << " Body Input =" << TagOf(input) << "\n";
  if (output_) out << " Body Output =" << TagOf(output_) << "\n";
  out << separator << "\n";
}
