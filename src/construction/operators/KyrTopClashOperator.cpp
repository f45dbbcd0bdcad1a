// The clash operator: its public class, its implementation and the run of its extension.

#include "KyrTopClashOperator.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopClashOperatorExt.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"

namespace {

// Takes `body` (frozen or not) out of its factory.
void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

}  // namespace

// ---- Public class -------------------------------------------------------------------------

KyrTopClashOperator::KyrTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                         KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension) {}

KyrTopClashOperator::~KyrTopClashOperator() = default;

const KyrOrxVirtualMetaClass* KyrTopClashOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopClashOperator", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopClashOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopClashOperator* KyrCreateTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                               KyrBody* first, KyrBody* second) {
  return new KyrTopClashOperatorImpl(factory, data, first, second);
}

// ---- Implementation -----------------------------------------------------------------------

KyrTopClashOperatorImpl::KyrTopClashOperatorImpl(KyrGeoFactory* factory, const KyrTopData& data,
                                                 KyrBody* first, KyrBody* second)
    : KyrTopClashOperator(factory, data, new KyrTopClashOperatorExt(first, second)) {
  Extension().SetTopData(data);
  Extension().SetFactory(factory);
}

KyrTopClashOperatorImpl::~KyrTopClashOperatorImpl() = default;

KyrTopClashOperatorExt& KyrTopClashOperatorImpl::Extension() const {
  auto* ext = dynamic_cast<KyrTopClashOperatorExt*>(GetTopExtensible(false));
  if (!ext) KyrSubdBlockThrowInternalError(0x2000d);
  return *ext;
}

bool KyrTopClashOperatorImpl::GetClashAnswer() {
  switch (Extension().GetClashAnswerValue()) {
    case 1:
      return true;
    case -1:
      return false;
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return false;
  }
}

KyrBody* KyrTopClashOperatorImpl::GetResult() { return Extension().TakeResult(GetJournal()); }

// ---- Extension ----------------------------------------------------------------------------

KyrTopClashOperatorExt::KyrTopClashOperatorExt(KyrBody* first, KyrBody* second)
    : body1_(first), body2_(second) {}

KyrTopClashOperatorExt::~KyrTopClashOperatorExt() {
  if (!resultTaken_) DropResult();
  result_ = nullptr;
  body1_ = body2_ = nullptr;
  DropJournal();
}

void KyrTopClashOperatorExt::DropResult() {
  RemoveFromFactory(result_);
  result_ = nullptr;
}

void KyrTopClashOperatorExt::DropJournal() {
  delete journal_;
  journal_ = nullptr;
}

KyrBody* KyrTopClashOperatorExt::TakeResult(KyrOrxJournalList* callerJournal) {
  resultTaken_ = 1;
  if (journal_ && callerJournal) callerJournal->InsertJournal(journal_->Duplicate());
  return result_;
}

void KyrTopClashOperatorExt::ReadInputBodies(KyrListPtrKyrBody& copyBodies,
                                             KyrListPtrKyrBody& noCopyBodies) {
  if (!body1_ && !body2_) return;
  copyBodies.Append(body1_);
  noCopyBodies.Append(body2_);
}

int KyrTopClashOperatorExt::RunOperator() {
  resultTaken_ = 0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !body1_ || !body2_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrTopBooleanOperator* toolbox = nullptr;
  KyrTopJournalTools* tools = nullptr;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
      if (!configuration) {
        KyrOrxnull(__FILE__, __LINE__);
        return;
      }
      // The previous result goes, even when the caller took it.
      DropResult();
      DropJournal();
      journal_ = new KyrOrxJournalList(configuration);
      const KyrTopData data(configuration, journal_);
      toolbox = KyrCreateTopBooleanOperator(factory, &data, nullptr);
      if (testOnly_) {
        clashAnswer_ = toolbox->IsClashing(body1_, body2_, clashMode_) ? 1 : -1;
      } else {
        result_ = toolbox->IntersectBodies(body1_, body2_);
        clashAnswer_ = result_ ? 1 : -1;
      }
      if (!result_) {
        DropJournal();
        return;
      }
      tools = new KyrTopJournalTools(journal_, result_, nullptr);
      tools->AddInputNoCopyBody(body1_);
      tools->AddInputNoCopyBody(body2_);
      tools->CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
    });
  } catch (...) {
    delete tools;
    delete toolbox;
    DropResult();
    DropJournal();
    throw;
  }
  delete tools;
  delete toolbox;
  return 0;
}
