#include "KyrPersistentExtTopOperator.h"

#include "KyrError.h"
#include "KyrGMBaseInfra.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoPersistentTrace.h"

KYR_DEFINE_POOL(KyrPersistentExtTopOperator, kyrorxPoolTEMP, 8)

namespace {
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrPersistentExtTopOperator", line),
           "KyrPersistentExtTopOperator", line);
}
}  // namespace

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrGMBaseInfra* infra, KyrBody* body)
    : KyrDRepExtTopOperator(factory, configuration), infra_(infra), infraShared_(infra != nullptr) {
  static int made = 0;
  numOperatorId_ = ++made;
  KyrtfoPTraceStart(this);
  // The context attaches itself: it becomes the basic and the persistent context.
  new KyrtfoPersistentContext(body, this, configuration, 1);
}

KyrPersistentExtTopOperator::~KyrPersistentExtTopOperator() {
  KyrtfoPTraceEnd(this);
  delete bodyTracker_;
  bodyTracker_ = nullptr;
  inputPersistentBodies_.RemoveAll();
  delete lastResultJournal_;
  lastResultJournal_ = nullptr;
  KyrtfoPersistentContext* persistent = persistentContext_;
  persistentContext_ = nullptr;
  if (basicContext_ && basicContext_ != static_cast<KyrtfoContext*>(persistent))
    delete basicContext_;
  basicContext_ = nullptr;
  delete persistent;
  inputWorkPersistentBody_ = nullptr;
  resultPersistentBody_ = nullptr;
}

void KyrPersistentExtTopOperator::CreateBodyTrackerDebug() {
  if (!bodyTracker_ && KyrtfoBodyTrackerDebug::GetActivateTrace())
    bodyTracker_ = new KyrtfoBodyTrackerDebug(this);
}

void KyrPersistentExtTopOperator::ReplaceBasicContext(KyrtfoContext* context,
                                                      unsigned char deleteOld) {
  if (deleteOld && basicContext_ != context) delete basicContext_;
  basicContext_ = context;
}

void KyrPersistentExtTopOperator::ReplacePersistentContext(KyrtfoPersistentContext* context,
                                                           unsigned char) {
  persistentContext_ = context;
}

KyrPersistentCellInfra* KyrPersistentExtTopOperator::GetPersistentCellInfra() const {
  KyrPersistentCellInfra* infra = infra_ ? infra_->GetAsPersistentInfra() : nullptr;
  if (!infra) Fail(443);
  return infra;
}

bool KyrPersistentExtTopOperator::IsPersistentCellInfra() const {
  return infra_ && infra_->GetAsPersistentInfra();
}

KyrSoftwareConfiguration* KyrPersistentExtTopOperator::GetSoftwareConfiguration() const {
  return GetPersistentCellInfra()->GetSoftwareConfiguration();
}

void KyrPersistentExtTopOperator::AppendInputPersistentBody(KyrPersistentBody* body) {
  if (body) inputPersistentBodies_.Append(body);
}

KyrBody* KyrPersistentExtTopOperator::GetInputBody(unsigned char skipWorkBody) const {
  KyrPersistentBody* reference = skipWorkBody ? nullptr : inputWorkPersistentBody_;
  if (!reference && inputPersistentBodies_.Size() > 0) reference = inputPersistentBodies_[1];
  if (!reference) Fail(484);
  KyrBody* body = GetPersistentCellInfra()->GetBodyFromPersistentBody(reference);
  if (!body) Fail(475);
  return body;
}

KyrPersistentBody* KyrPersistentExtTopOperator::GetInputPersistentBody(unsigned char skipWorkBody,
                                                                       int index) const {
  if (inputWorkPersistentBody_ && !skipWorkBody) return inputWorkPersistentBody_;
  if (index >= 1 && index <= inputPersistentBodies_.Size())
    return inputPersistentBodies_[index];
  return nullptr;
}

void KyrPersistentExtTopOperator::GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies,
                                                           unsigned char skipWorkBody) const {
  bodies = inputPersistentBodies_;
  if (inputWorkPersistentBody_ && !skipWorkBody) bodies.Append(inputWorkPersistentBody_);
}

void KyrPersistentExtTopOperator::GetPersistentBodiesNecessaryForNextRun(
    KyrListPtrKyrPersistentBody& bodies) const {
  for (int i = 1; i <= inputPersistentBodies_.Size(); ++i) bodies.Append(inputPersistentBodies_[i]);
  if (inputWorkPersistentBody_) bodies.Append(inputWorkPersistentBody_);
  if (resultPersistentBody_) bodies.Append(resultPersistentBody_);
}

KyrtfoStreamableAlgoElt* KyrPersistentExtTopOperator::GetInputDataObject(int) { return nullptr; }

bool KyrPersistentExtTopOperator::SetPersistentBodyResultAndLastJournalResult(
    KyrPersistentBody* body, KyrOrxJournalList* journal, unsigned char copy) {
  if (body && body == resultPersistentBody_ && lastResultJournal_) return false;
  if (body && IsPersistentCellInfra() && GetPersistentCellInfra()->IsAnInputBody(body))
    KYR_NOT_YET_BUILT(
        "KyrPersistentExtTopOperator::SetPersistentResultBody (input-as-output protection)");
  resultPersistentBody_ = body;
  // The last-result journal, as SetJournalForLastResult without force.
  if (lastResultJournal_ && KyrtfoJournalUtil::ComputeNbJournalItem(journal) == 0) {
    if (!copy && journal != lastResultJournal_) {
      delete journal;
    } else if (!journal) {
      delete lastResultJournal_;
      lastResultJournal_ = nullptr;
    }
    return true;
  }
  KyrOrxJournalList* used = journal;
  if (copy && journal) {
    used = new KyrOrxJournalList(IsPersistentCellInfra() ? GetSoftwareConfiguration() : nullptr);
    used->InsertJournal(journal->Duplicate());
    used->Tass();
  }
  if (lastResultJournal_ != used) delete lastResultJournal_;
  lastResultJournal_ = used;
  return true;
}

KyrPersistentBody* KyrPersistentExtTopOperator::ComputeInputPersistentBodyWithJournal(
    KyrBody* body, KyrOrxJournalList* journal) {
  if (!body || !journal) Fail(528);
  GetPersistentCellInfra();
  KYR_NOT_YET_BUILT("KyrPersistentExtTopOperator::ComputeInputPersistentBodyWithJournal");
}
