#include "KyrtfoAgentInputDataCarrier.h"

#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"

KYR_DEFINE_POOL(KyrtfoAgentInputDataCarrier, kyrorxPoolTEMP, 4)

KyrtfoAgentInputDataCarrier::KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other)
    : duplicationMode_(other.duplicationMode_),
      isOffset_(other.isOffset_),
      shellMode_(other.shellMode_),
      forbidDatumCreation_(other.forbidDatumCreation_),
      operator_(other.operator_),
      upToDate_(other.upToDate_),
      allowedDangling_(other.allowedDangling_) {
  if (other.transformation_) transformation_ = new KyrMathTransformation(*other.transformation_);
  if (other.journal_) {
    journal_ = other.journal_->Duplicate();
    ownsJournal_ = true;
  }
}

KyrtfoAgentInputDataCarrier::~KyrtfoAgentInputDataCarrier() {
  SetPersistentFaceToTransfo(nullptr);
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

void KyrtfoAgentInputDataCarrier::SetPersistentFaceToTransfo(KyrOrxHashTableWithAssoc* table) {
  if (table == faceToTransfo_) return;
  if (faceToTransfo_) {
    for (int i = 0; i < faceToTransfo_->Size(); ++i)
      delete static_cast<KyrMathTransformation*>(faceToTransfo_->GetAssoc(i));
    delete faceToTransfo_;
  }
  faceToTransfo_ = table;
}

KyrMathTransformation* KyrtfoAgentInputDataCarrier::GetTransfo(KyrPersistentFace* face) const {
  return faceToTransfo_ && face
             ? static_cast<KyrMathTransformation*>(faceToTransfo_->LocateAssoc(face))
             : nullptr;
}
