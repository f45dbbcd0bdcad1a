#include "KyrtfoAgentInputDataCarrier.h"

#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"

KYR_DEFINE_POOL(KyrtfoAgentInputDataCarrier, kyrorxPoolTEMP, 4)

KyrtfoAgentInputDataCarrier::KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other)
    : forbidDatumCreation_(other.forbidDatumCreation_),
      operator_(other.operator_),
      upToDate_(other.upToDate_) {
  if (other.transformation_) transformation_ = new KyrMathTransformation(*other.transformation_);
  if (other.journal_) {
    journal_ = other.journal_->Duplicate();
    ownsJournal_ = true;
  }
}

KyrtfoAgentInputDataCarrier::~KyrtfoAgentInputDataCarrier() {
  delete transformation_;
  if (ownsJournal_) delete journal_;
  operator_ = nullptr;
}

void KyrtfoAgentInputDataCarrier::SetGlobalTransformation(
    const KyrMathTransformation& transformation) {
  if (!transformation_) transformation_ = new KyrMathTransformation(transformation);
  else *transformation_ = transformation;
}

void KyrtfoAgentInputDataCarrier::SetJournalForTransfo(KyrOrxJournalList* journal) {
  if (journal == journal_) return;
  if (ownsJournal_) delete journal_;
  journal_ = journal;
  ownsJournal_ = false;
}
