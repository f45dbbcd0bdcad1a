// The record of the comparison operator: its inputs (the compared objects and the comparison
// context with its caches and settings), its output (the outcome), the replay's validation of the
// outcome, and its loader.

#include <cstdint>
#include <string>

#include "KyrAdaptiveHashTable.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrCompareTopology.h"
#include "KyrCompareTopologyExt.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqTopology.h"

namespace {
constexpr const char* kId = "KyrCompareTopology";
constexpr short kRecordVersion = 1;
constexpr uint32_t kLongBytes = 4;

// Gives 0 for a null object or one whose tag is not positive. Find turns 0 back into null, so 0
// serves as the record's mark for "no object".
uint32_t TagOf(const void* object) {
  const auto* topology = static_cast<const KyrVqTopology*>(object);
  return topology && topology->GetTag() > 0 ? static_cast<uint32_t>(topology->GetTag()) : 0u;
}

KyrOrxObject* Find(KyrGeoFactory* factory, uint32_t tag) {
  // Tags are read as signed and cast to unsigned, so a negative one lands above INT32_MAX: -1
  // becomes 4294967295 and is answered with null, without asking the factory.
  if (tag == 0 || tag > INT32_MAX) return nullptr;
  return factory->FindObjectFromTag(static_cast<int>(tag));
}

KyrCompareTopologyExt* ExtensionOf(const KyrCompareTopology* op) {
  auto* extension = dynamic_cast<KyrCompareTopologyExt*>(op->GetTopExtensible(false));
  // The cast gives null both when there is no extension and when it is of another type, so callers
  // can use the result unchecked.
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}
}  // namespace

// ---- The context's section --------------------------------------------------------------

void KyrCompareTopoContextImp::WriteRecord(KyrOrxStream& stream) const {
  if (!factory_ || !sameCache_ || !differentCache_) KyrSubdBlockThrowInternalError(0x2000d);
  stream.WriteShort(kRecordVersion, "");
  // The order of the two caches is part of the format, because ReadRecord fills them in the same
  // order with nothing in the stream to tell them apart. Each is a count followed by two tags per
  // pair.
  for (const PairTable* cache : {sameCache_.get(), differentCache_.get()}) {
    stream.WriteLong(static_cast<int32_t>(cache->Pairs().size()), "");
    for (const auto& [first, second] : cache->Pairs()) {
      // A pair whose object has no tag is still written, with 0 in its place. The count written
      // above therefore stays true, and the reader drops the pair.
      stream.WriteLong(static_cast<int32_t>(TagOf(first)), "");
      stream.WriteLong(static_cast<int32_t>(TagOf(second)), "");
    }
  }
  stream.WriteBoolean(compareGeometries_, "");
  stream.WriteBoolean(checkOrder_, "");
  stream.WriteBoolean(ignoreUselessPoints_, "");
  const int filtered = pointFilter_ ? pointFilter_->Size() : 0;
  stream.WriteLong(filtered, "");
  for (int i = 0; i < filtered; ++i) {
    const auto* geometry = static_cast<const KyrGeometry*>(pointFilter_->Get(i));
    stream.WriteLong(geometry && geometry->GetTag() > 0 ? geometry->GetTag() : 0, "");
  }
  stream.WriteBoolean(allowBigger_, "");
  stream.WriteBoolean(compareLyingOns_, "");
}

void KyrCompareTopoContextImp::ReadRecord(KyrOrxStream& stream) {
  // The context must have its factory and both caches, and no point filter yet. Pairs read are
  // added to what the caches hold, which nothing here empties.
  if (!factory_ || !sameCache_ || !differentCache_ || pointFilter_)
    KyrSubdBlockThrowInternalError(0x2000d);
  short version = 0;
  stream.ReadShort(version, "");
  if (version < 1 || version > kRecordVersion) KyrSubdBlockThrowInternalError(0x2000d);
  for (PairTable* cache : {sameCache_.get(), differentCache_.get()}) {
    int32_t count = 0;
    stream.ReadLong(count, "");
    // The count comes from the stream, so it is checked before the loop relies on it, at 8 bytes a
    // pair: two tags of 4 bytes. Three pairs need 24 bytes.
    KyrCheckRecordCount(stream, count, 2 * kLongBytes, "");
    for (int32_t i = 0; i < count; ++i) {
      int32_t first = 0, second = 0;
      stream.ReadLong(first, "");
      stream.ReadLong(second, "");
      // Both tags are consumed before either is resolved, so a pair that cannot be restored still
      // leaves the stream at the start of the next one.
      KyrOrxObject* a = Find(factory_, static_cast<uint32_t>(first));
      KyrOrxObject* b = Find(factory_, static_cast<uint32_t>(second));
      KyrVqTopology* ta = a ? a->CastToKyrVqTopology() : nullptr;
      KyrVqTopology* tb = b ? b->CastToKyrVqTopology() : nullptr;
      if (ta && tb) cache->Add(ta, tb);  // a pair that lost an object is dropped
    }
  }
  if (version >= 2) {
    stream.ReadBoolean(compareGeometries_, "");
    stream.ReadBoolean(checkOrder_, "");
  }
  if (version >= 3) {
    stream.ReadBoolean(ignoreUselessPoints_, "");
    int32_t count = 0;
    stream.ReadLong(count, "");
    KyrCheckRecordCount(stream, count, kLongBytes, "");
    if (count > 0) {
      KyrAdaptiveHashTable* filter = CreateOwnedHashTable();
      if (!filter) KyrSubdBlockThrowInternalError(0x2000d);
      for (int32_t i = 0; i < count; ++i) {
        int32_t tag = 0;
        stream.ReadLong(tag, "");
        auto* geometry = dynamic_cast<KyrGeometry*>(Find(factory_, static_cast<uint32_t>(tag)));
        if (geometry) filter->Insert(geometry);
      }
      // Installed as the filter without the setter's emptying of the caches: the pairs just read
      // were found under this very filter.
      pointFilter_ = filter;
    }
    bool bigger = false;
    stream.ReadBoolean(bigger, "");
    if (bigger) {
      allowBigger_ = true;  // likewise, the caches read stay
      if (!geometryOperator_) KyrSubdBlockThrowInternalError(0x2000d);
      geometryOperator_->SetDetectBiggerGeometry(true);
    }
  }
  if (version >= 4) stream.ReadBoolean(compareLyingOns_, "");
}

// ---- The operator's record --------------------------------------------------------------

void KyrCompareTopology::RequireDefinitionOfInputAndOutputObjects() {
  KyrCompareTopologyExt* extension = ExtensionOf(this);
  // Collects the inputs in a table first, the two compared objects ahead of their cells. The
  // loader takes the first two uncopied objects of the record as the compared pair, so this order
  // must be kept.
  KyrAdaptiveHashTable inputs;
  for (KyrIOrxObject* compared : {extension->GetFirst(), extension->GetSecond()})
    if (compared) inputs.Insert(compared);
  for (KyrIOrxObject* compared : {extension->GetFirst(), extension->GetSecond()}) {
    // An object that is not a KyrTopology contributes itself only, and a null one fails the cast
    // and is passed over.
    auto* topology = dynamic_cast<KyrTopology*>(compared);
    if (topology) KyrSubdBooleanOperators::CollectCellsOfTopologies(topology, inputs);
  }
  for (int i = 0; i < inputs.Size(); ++i)
    AddInputObject(static_cast<KyrIOrxObject*>(inputs.Get(i)), KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// Writes the base operator's input, then a section of its own with a version and the context's
// record. KyrLoadKyrCompareTopology reads them back in this order.
void KyrCompareTopology::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrCompareTopoContextImp* context = ExtensionOf(this)->GetContext()->CastToImp();
  if (!context) {
    // Without an implementation context the section holds just its version. The header is still
    // closed below, so opening and closing stay paired.
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    if (!GetFactory()) KyrSubdBlockThrowInternalError(0x2000d);
    context->WriteRecord(stream);
  }
  stream.CloseWriteStreamHeader();
}

void KyrCompareTopology::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  KyrCompareTopologyOutcomeHolder* holder = ExtensionOf(this)->GetOutcomeHolder();
  if (!holder || !GetFactory()) KyrSubdBlockThrowInternalError(0x2000d);
  stream.WriteShort(1, "");
  const int outcome = static_cast<int>(holder->value);
  // The verdict is stored plus one: Outcome_Same, 2, is written as 3. A value outside 0 to 5
  // writes no code at all, which ReadTopOutput recognises by the section ending early.
  if (outcome >= 0 && outcome <= 5) stream.WriteShort(static_cast<short>(outcome + 1), "");
  stream.CloseWriteStreamHeader();
}

KyrTopCheckJournal* KyrCompareTopology::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  auto* holder = new KyrCompareTopologyOutcomeHolder();
  // Handed to the extension before anything is read from the section, so if a check below throws,
  // the holder already has an owner that deletes it.
  ExtensionOf(this)->SetExpectedOutcomeHolder(holder);
  if (!GetFactory()) KyrSubdBlockThrowInternalError(0x2000d);
  short first = 0;
  stream.ReadShort(first, "");
  if (first != 1) KyrSubdBlockThrowInternalError(0x2000d);
  // With no code in the section, or one outside 1 to 6, the holder keeps Outcome_Unset. Otherwise
  // the shift is undone: 3 gives back 2, Outcome_Same.
  if (stream.GetNumberOfBytesToRead() > 0) {
    short code = 0;
    stream.ReadShort(code, "");
    if (code >= 1 && code <= 6) holder->value = static_cast<KyrCompareTopologyOutcome>(code - 1);
  }
  stream.CloseReadStreamHeader(mark);
  return reference;
}

bool KyrCompareTopology::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput& out) {
  KyrCompareTopologyExt* extension = ExtensionOf(this);
  KyrCompareTopologyOutcomeHolder* expected = extension->GetExpectedOutcomeHolder();
  if (!expected) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrCompareTopologyOutcome outcome = extension->GetOutcome();
  // The verdicts must be equal, Outcome_Unset included. If the record gave no code, a run that
  // answers Outcome_Same is therefore reported as KO.
  const bool same = outcome == expected->value;
  std::string text(same ? "   Outcome comparison : OK" : "   Outcome comparison : KO");
  text += " [ Outcome = ";
  text += WriteCompareTopologyOutcome(outcome);
  text += ", ";
  text += "Expected Outcome = ";
  text += WriteCompareTopologyOutcome(expected->value);
  text += "]; ";
  out << text.c_str() << "\n";
  KyrOrxOutput::GetStatus() << text.c_str() << "\n";
  return same;
}

void KyrCompareTopology::DumpOutput(KyrOrxOutput& out) {
  out << "OUTCOME: " << WriteCompareTopologyOutcome(GetOutcome()) << "\n";
}

// ---- The loader -------------------------------------------------------------------------

KyrOrxOperator* KyrLoadKyrCompareTopology(KyrOrxStream& stream) {
  // Rebuilds the operator from its record: the common section first, then the context, then the
  // operator made from both. The reads must follow the order in which WriteInput wrote them.
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
  // Positions count from 1. A missing object is passed on as null rather than refused here.
  KyrIOrxObject* first = common.notCopied.Size() >= 1 ? common.notCopied[1] : nullptr;
  KyrIOrxObject* second = common.notCopied.Size() >= 2 ? common.notCopied[2] : nullptr;

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // The version starts at -1, so a read that left it untouched would be refused too.
  if (version != kRecordVersion) {
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "record version other than 1");
  }
  KyrCompareTopoContext* context =
      KyrCompareTopoContext::Create(common.factory, common.data.GetSoftwareConfiguration());
  KyrCompareTopoContextImp* imp = context ? context->CastToImp() : nullptr;
  if (!imp) {
    // Reached with a null context, or with one that is not the implementation ReadRecord needs;
    // only the second has a reference to give back.
    if (context) context->Release();
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "no comparison context");
  }
  try {
    imp->ReadRecord(stream);
  } catch (...) {
    // ReadRecord raises internal errors on a bad record; the reference from Create is dropped
    // before the error goes on to the caller.
    context->Release();
    throw;
  }
  stream.CloseReadStreamHeader(mark);

  KyrCompareTopology* op =
      KyrCreateCompareTopology(common.factory, &common.data, first, second, context);
  // Released before the null test, so the creation reference is given back whether or not an
  // operator was made.
  context->Release();  // the operator holds its own reference
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  op->SetFreezeMode(common.mode);
  op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  // Comes last, after every refusal, so the journal is handed over only when an operator is
  // returned.
  common.journal.HandOver();
  return op;
}
