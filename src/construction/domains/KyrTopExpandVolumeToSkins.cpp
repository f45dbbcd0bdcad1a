// The expansion of a volume to skins: the public class, its implementation, its record and its
// replay loaders.

#include "KyrTopExpandVolumeToSkins.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopExpandVolumeToSkins.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVq_NOrx.h"

namespace {

// Shared by the constructor, which hands it to the base operator, and by the loader, which names
// it in its refusals.
constexpr const char* kId = KyrTopExpandVolumeToSkinsImpl::kOperatorId;
// WriteInput stores this number and the loader accepts no other, so a change to the record's
// layout has to touch both.
constexpr short kRecordVersion = 1;

// "tag = <tag>" of `body`, or "NULL".
void WriteBody(KyrOrxOutput& out, KyrBody* body) {
  // A body without a bound implementation has no tag to print and is shown as "NULL", just like a
  // null body.
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (impl)
    out << "tag = " << impl->GetTag() << "\n";
  else
    out << "NULL\n";
}

}  // namespace

// ---- Public class -------------------------------------------------------------------------

KyrTopExpandVolumeToSkins::KyrTopExpandVolumeToSkins(KyrGeoFactory* factory, const KyrTopData& data,
                                                     KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension, kId) {}

KyrTopExpandVolumeToSkins::~KyrTopExpandVolumeToSkins() = default;

const KyrOrxVirtualMetaClass* KyrTopExpandVolumeToSkins::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopExpandVolumeToSkins", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopExpandVolumeToSkins::GetMetaClass() const {
  return StaticMetaClass();
}

// ---- Implementation -----------------------------------------------------------------------

KyrTopExpandVolumeToSkinsImpl::KyrTopExpandVolumeToSkinsImpl(KyrGeoFactory* factory,
                                                             const KyrTopData& data,
                                                             KyrBody* volume, KyrBody* skins)
    : KyrTopExpandVolumeToSkins(factory, data,
                                new KyrExtTopExpandVolumeToSkins(factory, data, volume, skins)) {}

KyrTopExpandVolumeToSkinsImpl::~KyrTopExpandVolumeToSkinsImpl() = default;

// Asks for the extension anew at each call; the cast gives null for one of another class, which is
// why the methods below test it before use.
KyrExtTopExpandVolumeToSkins* KyrTopExpandVolumeToSkinsImpl::GetExpandExtension() const {
  return dynamic_cast<KyrExtTopExpandVolumeToSkins*>(GetTopExtensible(false));
}

void KyrTopExpandVolumeToSkinsImpl::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << "ExpandVolumeToSkins between two bodies operator"
      << "\n";
  // The base part is already written at this point, so an operator without extension still gives a
  // partial dump that ends with the message below.
  KyrExtTopExpandVolumeToSkins* ext = GetExpandExtension();
  if (!ext) {
    out << "Operator not fully defined !!"
        << "\n";
    return;
  }
  out << "  ->  VolumicBody :"
      << "\n";
  WriteBody(out, ext->GetVolumicBody());
  out << "  ->  SurfacicBody :"
      << "\n";
  WriteBody(out, ext->GetSurfacicBody());
}

// The order of the fields is the record's format: the common section, then the header with the
// version, then the flag. KyrLoadTopExpandVolumeToSkins reads them back in this same order, and
// the version comes first so that the loader can refuse before it reads anything that depends on
// it.
void KyrTopExpandVolumeToSkinsImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  KyrExtTopExpandVolumeToSkins* ext = GetExpandExtension();
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(ext ? ext->GetCheckJournal() : false, "CheckJournal");
  stream.CloseWriteStreamHeader();
}

// The base class produces the result first, and only then is the extension's journal copied into
// the operator's. The copy is tied to the first call: with resultCalls_ at 1 the journal is
// inserted, at 2 or more it is not, so repeated calls do not enter the same journal twice.
KyrBody* KyrTopExpandVolumeToSkinsImpl::GetResult() {
  ++resultCalls_;
  KyrBody* result = KyrTopOperator::GetResult();
  if (resultCalls_ == 1)
    if (KyrExtTopExpandVolumeToSkins* ext = GetExpandExtension())
      ext->DuplicateJournalInto(GetJournal());
  return result;
}

// Works from the operator's own journal and leaves resultCalls_ alone. The extension's journal is
// therefore not copied here; that is done only by the overload without argument.
KyrBody* KyrTopExpandVolumeToSkinsImpl::GetResult(KyrOrxJournalList*& journal) {
  KyrBody* result = KyrTopOperator::GetResult();
  KyrOrxJournalList* own = GetJournal();
  // A duplicate is inserted, so the operator's own journal is not itself placed inside the
  // caller's. With any of the three missing, the result is still returned and the caller's journal
  // is left as it was.
  if (result && own && journal) journal->InsertJournal(own->Duplicate());
  return result;
}

// The two bodies must be declared before the base class closes the definition. The modes match the
// replay: the volume, declared in copy mode, is looked for among the copied inputs by the loader,
// and the skins among those not copied.
void KyrTopExpandVolumeToSkinsImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrExtTopExpandVolumeToSkins* ext = GetExpandExtension()) {
    AddInputBody(ext->GetVolumicBody(), KyrTopCheckJournalType_CopyMode);
    AddInputBody(ext->GetSurfacicBody(), KyrTopCheckJournalType_NoCopyMode);
  }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopExpandVolumeToSkinsImpl::SetCheckJournal(bool check) {
  if (KyrExtTopExpandVolumeToSkins* ext = GetExpandExtension()) ext->SetCheckJournal(check);
}

KyrTopExpandVolumeToSkins* KyrCreateExpandVolumeToSkins(KyrGeoFactory* factory,
                                                        const KyrTopData& data, KyrBody* volume,
                                                        KyrBody* skins) {
  // The volume must hold lumps only and the skins surfacic shells only, at least one each.
  if (!factory) KyrSubdBlockThrowInternalError();
  // A null body and a body without implementation both end as null here, so the one test below
  // covers the four cases.
  KyrVqBody* volumeVq = volume ? KyrOrxTopologyImpl::GetImplementVqBody(volume) : nullptr;
  KyrVqBody* skinsVq = skins ? KyrOrxTopologyImpl::GetImplementVqBody(skins) : nullptr;
  if (!volumeVq || !skinsVq) KyrSubdBlockThrowInternalError();
  int lumps = 0, shells = 0, wires = 0, vertices = 0;
  skinsVq->CountDomainsPerType(lumps, shells, wires, vertices);
  // Comparing the count of shells with the count of all domains proves that there is nothing else
  // in the body: 2 shells and 1 wire give 2 against 3 and are refused. The test for 0 is needed
  // because an empty body would otherwise pass with 0 equal to 0.
  if (shells == 0 || shells != skinsVq->GetNbDomains()) KyrSubdBlockThrowInternalError();
  volumeVq->CountDomainsPerType(lumps, shells, wires, vertices);
  if (lumps == 0 || lumps != volumeVq->GetNbDomains()) KyrSubdBlockThrowInternalError();
  // The inputs are saved only when GetDebug answers an object, and before the operator exists, so
  // the dump shows them as they were received.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateExpandVolumeToSkins", "", 0))
    dump->Save(volume, skins, "", 1);
  return new KyrTopExpandVolumeToSkinsImpl(factory, data, volume, skins);
}

// ---- Replay -------------------------------------------------------------------------------

KyrOrxOperator* KyrLoadTopExpandVolumeToSkins(KyrOrxStream& stream) {
  // The common section stands before the header in the record and has to be read first; it also
  // supplies the factory, without which nothing can be made.
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kRecordVersion) {
    // The header is closed on the refusal path too, so that each opened header has its close.
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "record version other than 1");
  }
  // Only the first entry of the list counts, as the lists are 1-based. An empty list, a null entry
  // or an object that is not a body gives null.
  auto bodyOf = [](const KyrListPtrKyrIOrxObject& list) -> KyrBody* {
    KyrIOrxObject* first = list.Size() > 0 ? list[1] : nullptr;
    return first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
               ? dynamic_cast<KyrBody*>(first)
               : nullptr;
  };
  KyrBody* volume = bodyOf(common.copied);
  KyrBody* skins = bodyOf(common.notCopied);
  bool check = false;
  stream.ReadBoolean(check, "CheckJournal");
  stream.CloseReadStreamHeader(mark);

  // Declared outside the try block so that the handler can reach it.
  KyrTopExpandVolumeToSkins* op = nullptr;
  try {
    // A record may lack its bodies: the operator is made on what it holds, without the
    // creation function's refusals.
    op = new KyrTopExpandVolumeToSkinsImpl(common.factory, common.data, volume, skins);
    if (volume && skins) {
      // Debug colours of the two inputs.
      if (KyrOrxObject* impl = volume->GetBoundImplementation()) impl->PutColor(7, 0, 10);
      if (KyrOrxObject* impl = skins->GetBoundImplementation()) impl->PutColor(15, 15, 12);
    }
    // The recorded mode replaces the freeze mode the constructor set, and the recorded objects are
    // attached once the operator is configured.
    op->SetFreezeMode(common.mode);
    op->SetCheckJournal(check);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    // The operator is still null if its constructor threw; if a later step threw, it is released
    // here before the exception goes on.
    if (op) op->Release();
    throw;
  }
  // Reached only when the operator is complete: after a refusal or an exception the journal is not
  // handed over.
  common.journal.HandOver();
  return op;
}

// Lets a record be replayed under the second name with the same format and the same refusals.
KyrOrxOperator* KyrLoadTopSpreadVolume(KyrOrxStream& stream) {
  return KyrLoadTopExpandVolumeToSkins(stream);
}
