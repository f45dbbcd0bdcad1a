/*
 * Implements a context that refuses to nest: a request for its own data answers the object itself,
 * while other requests for internal contexts write an error and call KyrOrxnull.
 */
#include "KyrContextForFastRunInternal.h"

#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"

KyrOrxNewMetaBloc* KyrContextForFastRunInternal::poolHandle_ = nullptr;

// Being noexcept, a null answer makes the new expression yield null without running the
// constructor, so a caller has to test the pointer.
void* KyrContextForFastRunInternal::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 32, "KyrContextForFastRunInternal", kyrorxPoolTEMP, nullptr);
}

void KyrContextForFastRunInternal::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrContextForFastRunInternal", p);
}

KyrContextForFastRunInternal::KyrContextForFastRunInternal(int resultID,
                                                           KyrContextForFastRunExt* owner)
    : resultID_(resultID), owner_(owner) {}

// Clears the link without a Release, since the constructor stored the owner without an AddRef.
KyrContextForFastRunInternal::~KyrContextForFastRunInternal() { owner_ = nullptr; }

void KyrContextForFastRunInternal::SetNbOldResults(int) {
  KyrOrxOutput::GetOut()
      << "Error in KyrContextForFastRunInternal::SetNbOldResults: This is an\n"
      << "internal context, so creating internal contexts in here is forbidden.\n";
  KyrOrxnull(__FILE__, __LINE__);
}

// Gives the bare pointer with no AddRef, unlike the two lookups below.
KyrContextForFastRunExt* KyrContextForFastRunInternal::GetOwningContext() { return owner_; }

KyrString KyrContextForFastRunInternal::GetType() { return "ContextForFastRunInternal"; }

int KyrContextForFastRunInternal::GetResultID() { return resultID_; }

KyrContextForFastRunExt* KyrContextForFastRunInternal::GetInternalContextForFastRunExt(
    int i, int& resultID) {
  if (i == 0) {
    // Writes 1 and not resultID_: a context built with ID 3 answers 1 here and 3 from GetResultID.
    resultID = 1;
    AddRef();
    return this;
  }
  // On this path resultID keeps the value the caller passed in.
  KyrOrxOutput::GetOut()
      << "Error in KyrContextForFastRunInternal::GetInternalContextForFastRun: This is an\n"
      << "internal context, so asking for an internal context here (with i != 0) is "
         "forbidden.\n";
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrContextForFastRunExt* KyrContextForFastRunInternal::GetInternalContextForFastRunExt(
    int resultID) {
  if (resultID == 1) {
    AddRef();
    return this;
  }
  KyrOrxOutput::GetOut()
      << "Error in KyrContextForFastRunInternal::GetInternalContextForFastRun: This is an\n"
      << "internal context, so asking for an internal context here (with ResultID != 1) is "
         "forbidden.\n";
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}
