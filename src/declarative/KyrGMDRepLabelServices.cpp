/*
 * Wraps KyrGMDRepLabelServicesImpl in a topological operator: the label query, the output record
 * and its validation are passed on to the extension, which holds the state.
 * KyrCreateGMDRepLabelServices builds the pair from a journal and two body lists, and
 * KyrLoadGMDRepLabelServices rebuilds it from a stream laid out as the extension's WriteInput
 * writes it. ReadReferenceOutput has to come before ValidateOutput, which compares against what it
 * read.
 */
#include "KyrGMDRepLabelServices.h"

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMDRepLabelServicesImpl.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

const KyrOrxVirtualMetaClass* KyrGMDRepLabelServices::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrGMDRepLabelServices",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGMDRepLabelServices::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrGMDRepLabelServices::GetDefaultOperatorId() { return "GMDRepLabelServices"; }

KyrGMDRepLabelServices::KyrGMDRepLabelServices(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrGMDRepLabelServicesImpl* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

KyrGMDRepLabelServices::~KyrGMDRepLabelServices() = default;

KyrGMDRepLabelServicesImpl* KyrGMDRepLabelServices::GetImpl() const {
  // The cast gives null for a missing extension and for one of another class, so both end in the
  // same error.
  auto* impl = dynamic_cast<KyrGMDRepLabelServicesImpl*>(GetTopExtensible(true));
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  return impl;
}

long KyrGMDRepLabelServices::GetDRepLabelImages(const KyrDRepLabel* label,
                                                KyrGMDRepLabelAssoc*& association) {
  return GetImpl()->GetDRepLabelImages(label, association);
}

void KyrGMDRepLabelServices::WriteOutput(KyrOrxStream& stream) { GetImpl()->WriteOutput(stream); }

bool KyrGMDRepLabelServices::ReadReferenceOutput(KyrOrxStream& stream) {
  return GetImpl()->ReadReferenceOutput(stream);
}

bool KyrGMDRepLabelServices::ValidateOutput() { return GetImpl()->ValidateOutput(); }

// Neither argument is used; the comparison with a reference record is made by ValidateOutput.
bool KyrGMDRepLabelServices::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) { return true; }

KyrGMDRepLabelServices* KyrCreateGMDRepLabelServices(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrBody& inputs,
                                                     const KyrListPtrKyrBody& outputs,
                                                     KyrOrxJournalList* journal) {
  // The journal and the configuration are tested here because the extension's constructor raises
  // an error without them, while this function reports and returns null.
  if (!journal || !factory || !data || !data->GetSoftwareConfiguration()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The extension works on its own duplicate of the journal, so the caller keeps and frees the one
  // it passed in.
  auto* impl = new KyrGMDRepLabelServicesImpl(inputs, outputs, journal,
                                              data->GetSoftwareConfiguration());
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return new KyrGMDRepLabelServices(factory, data, impl);
}

KyrGMDRepLabelServices* KyrLoadGMDRepLabelServices(KyrOrxStream& stream) {
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  auto scale = std::make_unique<KyrOrxNoxScaleManager>();
  KyrVqReplayLoaders::RecordJournal guard(stream, data);
  // The common section has to be consumed first: it precedes the extension's header in the stream
  // and supplies the factory and the configuration that the reads below use.
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               scale.get(), nullptr);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "version");
  // WriteInput writes version 1; a higher number is refused before any field after it is read.
  if (version > 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  std::unique_ptr<KyrOrxJournalList> journal(
      KyrtfoBodyUtil::UnStreamJournal(stream, factory, data.GetSoftwareConfiguration()));
  KyrListPtrKyrBody inputs, outputs;
  // The inputs come before the outputs, as WriteInput wrote them; swapping the two calls would
  // exchange the lists.
  KyrtfoBodyUtil::UnStreamBodyList(inputs, stream, factory);
  KyrtfoBodyUtil::UnStreamBodyList(outputs, stream, factory);
  stream.CloseReadStreamHeader(mark);
  // Leaves before KyrCreateGMDRepLabelServices, which would report a null pointer for the missing
  // factory.
  if (!factory) return nullptr;
  KyrGMDRepLabelServices* op =
      KyrCreateGMDRepLabelServices(factory, &data, inputs, outputs, journal.get());
  if (!op) return nullptr;
  // The scale manager leaves its unique_ptr only when an operator is there to take it; on the
  // earlier returns it is freed here.
  if (KyrExtTopOperator* extension = op->GetImpl()) extension->SetOrxNoxScaleManager(scale.release());
  // Reached only on success, after all the reads and the creation of the operator.
  guard.HandOver();
  return op;
}
