// The expected error of a replay: read back from a record into the extension of the operator
// that the replay validates against.

#include <memory>

#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrListTypes.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"

KyrExtTopOperator::RefErrorHolder::~RefErrorHolder() { delete info; }

void KyrExtTopOperator::SetRefErrorInfo(KyrGMTopErrorInfo* info) {
  if (info == refError_.info) return;
  delete refError_.info;
  refError_.info = info;
}

// The error is read into a local object first and becomes the expected error only once it was
// read whole, so that a damaged record leaves the extension without expected error.
void KyrExtTopOperator::ReadTopOpStochasticAfterRun(KyrOrxStream& stream) {
  if (refError_.info) return;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->OpenFactoryForRead(GetFactory(), 1);
  auto info = std::make_unique<KyrGMTopErrorInfo>();
  try {
    info->Read(stream);
  } catch (...) {
    impl->CloseFactoryForRead();
    throw;
  }
  impl->CloseFactoryForRead();
  KyrListPtrKyrBody errorBodies;
  info->GetErrorObjects(errorBodies);
  refError_.info = info.release();
  SetOutputErrors(errorBodies);
}
