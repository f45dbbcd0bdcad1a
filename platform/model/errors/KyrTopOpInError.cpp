/*
 * Manages the references an operator error holds on its diagnoses. Adding or setting diagnoses
 * takes over the caller's references, while copying the error takes new ones. Null entries never
 * enter the list, which is why the loops here call AddRef and Release without a test.
 */
#include "KyrTopOpInError.h"

#include "KyrOrxDiagnosis.h"
#include "KyrOrxnull.h"

KyrTopOpInError::KyrTopOpInError(const char* messageId, const char* catalog)
    : KyrInputError(messageId ? messageId : "", catalog ? catalog : "") {}

KyrTopOpInError::KyrTopOpInError(int errorNumber, const char* messageId, const char* catalog)
    : KyrInputError(messageId ? messageId : "", catalog ? catalog : ""),
      errorNumber_(errorNumber) {}

KyrTopOpInError::KyrTopOpInError(const KyrTopOpInError& other)
    : KyrInputError(other), errorNumber_(other.errorNumber_), diagnoses_(other.diagnoses_) {
  for (int i = 1; i <= diagnoses_.Size(); ++i) diagnoses_[i]->AddRef();
}

KyrTopOpInError& KyrTopOpInError::operator=(const KyrTopOpInError& other) {
  // Without this exit, ReleaseDiagnoses would empty the very list about to be copied.
  if (this == &other) return *this;
  KyrInputError::operator=(other);
  errorNumber_ = other.errorNumber_;
  for (int i = 1; i <= other.diagnoses_.Size(); ++i) other.diagnoses_[i]->AddRef();
  ReleaseDiagnoses();
  diagnoses_ = other.diagnoses_;
  return *this;
}

KyrTopOpInError::~KyrTopOpInError() { ReleaseDiagnoses(); }

KYR_DEFINE_ERROR_CLASS(KyrTopOpInError, KyrInputError)

const KyrListPtrKyrOrxDiagnosis& KyrTopOpInError::GetDiagnosisList(int) const { return diagnoses_; }

void KyrTopOpInError::SetDiagnosisList(const KyrListPtrKyrOrxDiagnosis& diagnoses) {
  // Given its own list, the error would release its references and then keep the same pointers
  // without any.
  if (&diagnoses == &diagnoses_) return;
  KyrListPtrKyrOrxDiagnosis kept;
  for (int i = 1; i <= diagnoses.Size(); ++i)
    if (diagnoses[i]) kept.Append(diagnoses[i]);
  ReleaseDiagnoses();
  diagnoses_ = std::move(kept);
}

void KyrTopOpInError::AddDiagnosis(KyrOrxDiagnosis* diagnosis) {
  if (!diagnosis) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  diagnoses_.Append(diagnosis);
}

void KyrTopOpInError::ReleaseDiagnoses() {
  KyrListPtrKyrOrxDiagnosis released;
  // The member list is emptied before the first Release, so code run by a diagnosis's destruction
  // cannot find released entries in it.
  released.Append(diagnoses_);
  diagnoses_.RemoveAll();
  for (int i = 1; i <= released.Size(); ++i) released[i]->Release();
}
