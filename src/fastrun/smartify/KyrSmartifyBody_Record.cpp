// The smartification operators in the operator record: the variants' own blocks after the
// common section, and their replay loaders.
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyExt.h"
#include "KyrSmartifyBodyFromInputExt.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "ListOfListOfIntegers.h"

namespace {

constexpr short kUsingJournalsVersion = 5;
constexpr short kFromInputVersion = 4;

// A journal in the record: its tree, objects by tag, sorted first.
void WriteJournal(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrOrxStream& stream) {
  journal->Tass();
  KyrTopData holder(journal->GetConfiguration(), journal);
  holder.Stream(factory, stream);
}

// A journal read back (owned by the caller), null when the record holds none.
KyrOrxJournalList* ReadJournal(KyrGeoFactory* factory, KyrOrxStream& stream) {
  KyrTopData holder;
  holder.UnStream(factory, stream, 1);
  return holder.GetJournal();
}

// The text of a recorded configuration: its level, or its absence.
std::string ConfigurationText(const KyrSoftwareConfiguration* configuration) {
  return configuration ? "level " + std::to_string(configuration->GetGeneralLevel())
                       : "no configuration";
}

// The recorded run wrote each of its journals with its own configuration, the one the operator
// ran with: a journal read with another one (a level changed, a configuration dropped) was
// damaged, and a replay of it would run its journals at a level the recorded run did not have.
// The record is refused, naming both.
void CheckJournalConfiguration(const KyrSoftwareConfiguration* run,
                               const KyrOrxJournalList& journal, const char* which) {
  const KyrSoftwareConfiguration* recorded = journal.GetConfiguration();
  const bool same =
      run && recorded ? run->GetGeneralLevel() == recorded->GetGeneralLevel() : run == recorded;
  if (same) return;
  const std::string text = std::string("damaged configuration: the operator was recorded with ") +
                           ConfigurationText(run) + ", " + which + " with " +
                           ConfigurationText(recorded);
  KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, text.c_str()));
}

}  // namespace

// The objects to keep as a list of linked objects inside a factory block of their factory: the
// block writes the objects the list refers to, and its reader finds them in the factory read.
void KyrSmartifyBodyExt::WriteObjectsToKeep(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(factory_, 1);
  impl->WriteListOfLinkedObjects(objectsToKeep_, "", 0);
  impl->CloseFactoryForWrite();
}

namespace {

// The objects to keep of a record written in this library's older layout: a count, then the
// persistent tag of each, looked up in `factory`.
void ReadOlderObjectsToKeep(KyrOrxStream& stream, KyrGeoFactory* factory,
                            KyrListPtrKyrIOrxObject& objects) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < 0 || static_cast<size_t>(count) > stream.GetNumberOfBytesToRead()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int k = 0; k < count; ++k) {
    int32_t tag = 0;
    stream.ReadLong(tag, "");
    KyrOrxObject* object = factory && tag ? factory->FindObjectFromTag(tag) : nullptr;
    objects.Append(object ? object->GetInterface() : nullptr);
  }
}

}  // namespace

void KyrSmartifyBodyExt::ReadObjectsToKeep(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrListPtrKyrIOrxObject read;
  if (impl->NextIsFactoryBlock() && factory) {
    KyrFactoryBlockRead::InFactoryBlock(impl, factory,
                                        [&] { impl->ReadListOfLinkedObjects(read, "", 0); });
  } else {
    ReadOlderObjectsToKeep(stream, factory, read);
  }
  KyrListPtrKyrIOrxObject objects;
  for (int k = 1; k <= read.Size(); ++k) {
    if (read[k] == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    objects.Append(read[k]);
  }
  SetObjectsToKeep(objects);
}

void KyrSmartifyBody::WriteInput(KyrOrxStream& stream) {
  KyrSmartifyBodyExt* extension = GetSmartifyExtension();
  extension->Redefinition();
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  extension->WriteVariantInput(stream);
  stream.CloseWriteStreamHeader();
}

void KyrSmartifyBodyUsingJournalsExt::WriteVariantInput(KyrOrxStream& stream) {
  KyrGeoFactory* factory = GetGeoFactory();
  if (factory == nullptr) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteShort(kUsingJournalsVersion, "iVersion");
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    for (KyrOrxJournalList* journal : {journals_[i - 1], referenceJournals_[i - 1]}) {
      if (journal == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        KyrOrxJournalList empty(GetConfiguration());
        WriteJournal(factory, &empty, stream);
        continue;
      }
      WriteJournal(factory, journal, stream);
    }
  }
  stream.WriteBoolean(GetDoJournaling() != 0, "");
  WriteObjectsToKeep(stream);
  ListOfListOfIntegers::Stream(crossDependency_, stream);
}

void KyrSmartifyBodyUsingJournalsExt::ReadVariantInput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                       KyrListPtrKyrIOrxObject& first,
                                                       KyrListPtrKyrIOrxObject&,
                                                       KyrListPtrKyrIOrxObject& neutral) {
  if (first.Size() != neutral.Size()) KyrOrxnull(__FILE__, __LINE__);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > kUsingJournalsVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int n = first.Size() < neutral.Size() ? first.Size() : neutral.Size();
  for (int i = 1; i <= n; ++i) {
    auto* body = dynamic_cast<KyrBody*>(first[i]);
    auto* reference = dynamic_cast<KyrBody*>(neutral[i]);
    // Each journal is the extension's as soon as it is read, so that a damaged record refused
    // while the next one is read lets it go with the extension.
    KyrOrxJournalList* journal = ReadJournal(factory, stream);
    if (journal) AdoptJournal(journal);
    if (journal) CheckJournalConfiguration(GetConfiguration(), *journal, "the journal of a body");
    KyrOrxJournalList* referenceJournal = ReadJournal(factory, stream);
    if (referenceJournal) AdoptJournal(referenceJournal);
    if (referenceJournal) {
      CheckJournalConfiguration(GetConfiguration(), *referenceJournal,
                                "the journal of a reference body");
    }
    if (!body || !reference || !journal || !referenceJournal) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    AddBodyWithJournals(body, reference, journal, referenceJournal);
  }
  bool doJournaling = true;
  if (version >= 3) stream.ReadBoolean(doJournaling, "");
  SetDoJournaling(doJournaling ? 1 : 0);
  if (version >= 4) ReadObjectsToKeep(stream, factory);
  if (version >= 5) {
    ListOfListOfIntegers* groups = ListOfListOfIntegers::Unstream(stream);
    SetJournalCrossDependency(groups);
    if (groups) groups->Release();
  }
}

void KyrSmartifyBodyFromInputExt::WriteVariantInput(KyrOrxStream& stream) {
  stream.WriteShort(kFromInputVersion, "Version");
  if (journal_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    KyrOrxJournalList empty(GetConfiguration());
    WriteJournal(GetGeoFactory(), &empty, stream);
  } else {
    WriteJournal(GetGeoFactory(), journal_, stream);
  }
  stream.WriteBoolean(GetDoJournaling() != 0, "");
  stream.WriteBoolean(requireBidirectionalLinkOnAdjacencies_ != 0, "");
  stream.WriteLong(firstInputs_.Size(), "");
  WriteObjectsToKeep(stream);
}

void KyrSmartifyBodyFromInputExt::ReadVariantInput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                   KyrListPtrKyrIOrxObject& first,
                                                   KyrListPtrKyrIOrxObject&,
                                                   KyrListPtrKyrIOrxObject& neutral) {
  KyrBody* body = first.Size() == 1 ? dynamic_cast<KyrBody*>(first[1]) : nullptr;
  if (body == nullptr) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrBody references;
  for (int k = 1; k <= neutral.Size(); ++k)
    if (auto* reference = dynamic_cast<KyrBody*>(neutral[k])) references.Append(reference);
  short version = -1;
  stream.ReadShort(version, "");
  if (version < 1 || version > kFromInputVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxJournalList* journal = ReadJournal(factory, stream);
  if (journal) {
    AdoptJournal(journal);
    CheckJournalConfiguration(GetConfiguration(), *journal, "its journal");
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  bool doJournaling = true;
  if (version >= 3) stream.ReadBoolean(doJournaling, "");
  SetDoJournaling(doJournaling ? 1 : 0);
  bool bidirectional = false;
  stream.ReadBoolean(bidirectional, "");
  requireBidirectionalLinkOnAdjacencies_ = bidirectional ? 1 : 0;
  int32_t count = references.Size();
  if (version >= 2) stream.ReadLong(count, "");
  if (count < 0 || count > references.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    count = references.Size();
  }
  if (version >= 4) ReadObjectsToKeep(stream, factory);
  KyrListPtrKyrBody firstInputs, secondInputs;
  for (int k = 1; k <= references.Size(); ++k)
    (k <= count ? firstInputs : secondInputs).Append(references[k]);
  if (body && journal) Init(body, journal, &firstInputs, &secondInputs);
}

namespace {

KyrOrxOperator* LoadSmartification(KyrOrxStream& stream, int kind) {
  const char* id = kind == 1 ? KyrSmartifyBodyUsingJournalsExt::kOperatorId
                             : KyrSmartifyBodyFromInputExt::kOperatorId;
  KyrListPtrKyrIOrxObject neutral;
  KyrVqReplayLoaders::CommonSection common(stream, &neutral);
  if (!common.factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrVqReplayLoaders::Refuse(id, "no factory");
  }
  KyrSmartifyBodyExt* extension = nullptr;
  if (kind == 1) {
    extension = new KyrSmartifyBodyUsingJournalsExt(common.factory, &common.data);
  } else {
    extension = new KyrSmartifyBodyFromInputExt(common.factory, &common.data);
  }
  // The extension is the loader's until the operator takes it, and the operator is the
  // loader's until it is handed over: a record refused at any step leaves neither behind.
  KyrSmartifyBody* op = nullptr;
  try {
    const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    extension->ReadVariantInput(stream, common.factory, common.copied, common.notCopied, neutral);
    stream.CloseReadStreamHeader(mark);
    op = KyrSmartifyBody::Create(extension);
  } catch (...) {
    extension->Release();
    throw;
  }
  try {
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, &neutral);
  } catch (...) {
    op->Release();
    throw;
  }
  common.journal.HandOver();
  return op;
}

}  // namespace

KyrOrxOperator* KyrLoadSmartifyBodyUsingJournals(KyrOrxStream& stream) {
  return LoadSmartification(stream, 1);
}

KyrOrxOperator* KyrLoadSmartifyBodyFromInput(KyrOrxStream& stream) {
  return LoadSmartification(stream, 2);
}
