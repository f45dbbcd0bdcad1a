/*
 * Shows which bodies appeared in a factory during the life of a tracker. The constructor takes a
 * snapshot of the factory's bodies and prints it; the destructor walks the factory again, takes
 * out the operator's result and the snapshot, and prints the rest. The operator and the factory
 * are borrowed and used again in the destructor, so both must still exist when the tracker goes.
 * These methods do not test the trace switch: a tracker that is made writes its lists.
 */
#include "KyrtfoBodyTrackerDebug.h"

#include <string>

#include "GetTFOProjectIntegerEnv.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoBodyTrackerDebug, kyrorxPoolTEMP, 2)

unsigned char KyrtfoBodyTrackerDebug::_ActivateTrace =
    static_cast<unsigned char>(GetTFOProjectIntegerEnv(0, "KyrtfoBodyTracker") & 0xFF);

namespace {
constexpr const char* kSource = "KyrtfoBodyTrackerDebug";
constexpr unsigned kBodyTypeCode = 0x8000004;

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}
}  // namespace

KyrtfoBodyTrackerDebug::KyrtfoBodyTrackerDebug(KyrPersistentExtTopOperator* op) : operator_(op) {
  if (!op) Fail(41);
  // An operator without a top operator leaves the factory null, and CreatePreviousBodyList then
  // raises out of the constructor.
  factory_ = op->GetTopOperator() ? op->GetTopOperator()->GetFactory() : nullptr;
  // The identifier is kept: the operator may be going already when the new bodies are listed.
  if (const char* id = op->GetOperatorId()) identifier_ = std::make_unique<std::string>(id);
  CreatePreviousBodyList();
}

KyrtfoBodyTrackerDebug::~KyrtfoBodyTrackerDebug() {
  // An error leaving a destructor would end the process, so a KyrError raised while listing is
  // flushed here.
  try {
    CreateNewBodyList();
  } catch (KyrError& error) {
    error.Flush();
  }
  previous_.RemoveAll();
  factory_ = nullptr;
  operator_ = nullptr;
}

void KyrtfoBodyTrackerDebug::CreateBodyInFactoryList(KyrListPtrKyrBody& bodies) const {
  if (!factory_) Fail(70);
  // Objects already being removed are skipped, as are those that give no body interface.
  for (KyrOrxObject* object = factory_->First(); object; object = factory_->Next(object))
    if (object->IsATypeOf(kBodyTypeCode) && !object->IsBeingRemoved())
      if (KyrBody* body = static_cast<KyrBody*>(object->GetInterface())) bodies.Append(body);
}

void KyrtfoBodyTrackerDebug::CreatePreviousBodyList() {
  CreateBodyInFactoryList(previous_);
  DumpList(previous_, "Previous");
}

void KyrtfoBodyTrackerDebug::CreateNewBodyList() {
  KyrListPtrKyrBody bodies;
  CreateBodyInFactoryList(bodies);
  // Bodies are matched by pointer. With A and B in the snapshot and A, B, C and R in the factory
  // now, R being the result, only C is listed as new.
  if (KyrBody* result = operator_->GetResult()) bodies.RemoveValue(result);
  for (int i = 1; i <= previous_.Size(); ++i) bodies.RemoveValue(previous_[i]);
  DumpList(bodies, "New");
}

void KyrtfoBodyTrackerDebug::DumpTitle(const char* name) const {
  // Without an identifier only the title is left out; DumpList still writes the body lines.
  if (!identifier_) return;
  KyrOrxOutput::GetOut() << "\n" << "KyrtfoBodyTrackerDebug - " << *identifier_ << " - " << name
                         << " Body List" << "\n" << std::string(38, '-') << "\n";
}

void KyrtfoBodyTrackerDebug::DumpList(const KyrListPtrKyrBody& bodies, const char* name) const {
  DumpTitle(name);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    const KyrOrxObject* impl = body->GetBoundImplementation();
    KyrUnicodeString bodyName;
    KyrBodyGetName(body, bodyName);
    // A body with no bound implementation is listed with tag 0.
    out << "KyrtfoBodyTracker " << name << "Body[" << i << "] = tag"
        << (impl ? impl->GetPersistentTag() : 0) << "  " << bodyName.CastToCharPtr() << "\n";
  }
}
