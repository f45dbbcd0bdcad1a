/*
 * Compares the domains of the input live bodies with those of the output body and records what
 * survives the run. The constructor does this through Init; a copy takes over the results without
 * comparing again. The two tables belong to the context and the other pointers are only borrowed,
 * so copying duplicates the tables and shares the rest. The flags and links to other objects start
 * out false or null and are filled in later through the setters.
 */
#include "KyrDMAgentContext.h"

#include "KyrBody.h"
#include "KyrOrxHashTable.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Takes the caller's line so that the error points at the check that failed, not at this helper.
[[noreturn]] void ThrowInvalidData(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(__FILE__, line), __FILE__, line);
}

// The domains of `body` in order; a null domain throws.
void CollectDomains(KyrBody* body, KyrListPtrKyrDomain& domains) {
  // Domains are numbered from 1, so the loop includes `count` itself.
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    if (domain == nullptr) ThrowInvalidData(__LINE__);
    domains.Append(domain);
  }
}

// Null stays null, so a context made without inputs copies to one without tables.
KyrOrxHashTable* CopyTable(const KyrOrxHashTable* table) {
  return table != nullptr ? new KyrOrxHashTable(*table) : nullptr;
}
}  // namespace

KyrDMAgentContext::KyrDMAgentContext(KyrListPtrKyrLiveBody* inputLiveBodies, KyrBody* outputBody)
    : inputLiveBodies_(inputLiveBodies), outputBody_(outputBody) {
  Init();
}

KyrDMAgentContext::KyrDMAgentContext(const KyrDMAgentContext& other)
    : inputLiveBodies_(other.inputLiveBodies_), outputBody_(other.outputBody_) {
  CopyFrom(other);
}

KyrDMAgentContext& KyrDMAgentContext::operator=(const KyrDMAgentContext& other) {
  // Without this test a self-assignment would delete the tables and then copy from them. The old
  // tables are deleted first because CopyFrom overwrites the pointers without freeing what they
  // held.
  if (this != &other) {
    delete keptDeclarativeManifolds_;
    delete keptCellManifolds_;
    inputLiveBodies_ = other.inputLiveBodies_;
    outputBody_ = other.outputBody_;
    CopyFrom(other);
  }
  return *this;
}

void KyrDMAgentContext::CopyFrom(const KyrDMAgentContext& other) {
  originalBodyForKeepManifolds_ = other.originalBodyForKeepManifolds_;
  keptDeclarativeManifolds_ = CopyTable(other.keptDeclarativeManifolds_);
  keptCellManifolds_ = CopyTable(other.keptCellManifolds_);
  outputDomains_ = other.outputDomains_;
  newDomains_ = other.newDomains_;
  lostDomains_ = other.lostDomains_;
  allInputDomainsInOutput_ = other.allInputDomainsInOutput_;
  duplicationMode_ = other.duplicationMode_;
  modifiedCells_ = other.modifiedCells_;
  liveInfra_ = other.liveInfra_;
  variationalPatternParameters_ = other.variationalPatternParameters_;
  fullDomainMove_ = other.fullDomainMove_;
  lastRun_ = other.lastRun_;
  calledByRedoFillet_ = other.calledByRedoFillet_;
  calledByLiveOperator_ = other.calledByLiveOperator_;
  bridge_ = other.bridge_;
}

KyrDMAgentContext::~KyrDMAgentContext() {
  inputLiveBodies_ = nullptr;
  outputBody_ = nullptr;
  originalBodyForKeepManifolds_ = nullptr;
  delete keptDeclarativeManifolds_;
  delete keptCellManifolds_;
  keptDeclarativeManifolds_ = nullptr;
  keptCellManifolds_ = nullptr;
  liveInfra_ = nullptr;
  variationalPatternParameters_ = nullptr;
  bridge_ = nullptr;
}

void KyrDMAgentContext::Init() {
  if (inputLiveBodies_ != nullptr && outputBody_ != nullptr) {
    keptDeclarativeManifolds_ = new KyrOrxHashTable();
    CollectDomains(outputBody_, outputDomains_);
    // Starts from all output domains; those found in an input body are struck out below, and what
    // remains is new.
    newDomains_ = outputDomains_;
    for (int b = 1; b <= inputLiveBodies_->Size(); ++b) {
      KyrLiveBody* liveBody = (*inputLiveBodies_)[b];
      // A null entry in the input list is skipped, whereas a live body without a body is an error.
      if (liveBody == nullptr) continue;
      KyrBody* body = liveBody->GetBody();
      if (body == nullptr) ThrowInvalidData(__LINE__);
      KyrListPtrKyrDomain domains;
      CollectDomains(body, domains);
      bool kept = true;
      for (int d = 1; d <= domains.Size(); ++d) {
        KyrDomain* domain = domains[d];
        // With output domains A, B, C and input bodies {A, B} and {C, D}, all three output domains
        // are struck from the new list, D becomes lost, and only the first body's declarative
        // manifolds are kept.
        if (outputDomains_.Locate(domain) != 0) {
          newDomains_.RemoveValue(domain);
        } else {
          lostDomains_.Append(domain);
          kept = false;
        }
      }
      // One lost domain rules out the whole body, yet the loop above runs to its end so that each
      // of its lost domains is listed.
      if (!kept) continue;
      KyrListPtrKyrDeclarativeManifold manifolds;
      liveBody->GetDeclarativeManifolds(manifolds);
      for (int m = 1; m <= manifolds.Size(); ++m) keptDeclarativeManifolds_->Insert(manifolds[m]);
    }
    while (newDomains_.RemoveValue(nullptr) != 0) {
    }
    // The size comes from the first table, which must therefore be complete by now: 3 kept
    // declarative manifolds give 15.
    keptCellManifolds_ = new KyrOrxHashTable(5 * keptDeclarativeManifolds_->Size());
    // The hash table is indexed from 0, unlike the lists, which start at 1.
    for (int i = 0; i < keptDeclarativeManifolds_->Size(); ++i) {
      auto* manifold = static_cast<KyrDeclarativeManifold*>(keptDeclarativeManifolds_->Get(i));
      if (manifold == nullptr) ThrowInvalidData(__LINE__);
      KyrListPtrKyrCellManifold cellManifolds;
      manifold->GetCellManifolds(cellManifolds);
      for (int c = 1; c <= cellManifolds.Size(); ++c) {
        if (cellManifolds[c] == nullptr) ThrowInvalidData(__LINE__);
        keptCellManifolds_->Insert(cellManifolds[c]);
      }
    }
  }
  // With input live bodies but no output body both lists are empty, so the flag is true; without
  // input live bodies it is false.
  allInputDomainsInOutput_ =
      inputLiveBodies_ != nullptr && newDomains_.Size() == 0 && lostDomains_.Size() == 0;
  liveInfra_ = nullptr;
  variationalPatternParameters_ = nullptr;
  fullDomainMove_ = false;
  lastRun_ = false;
  calledByRedoFillet_ = false;
  calledByLiveOperator_ = false;
  bridge_ = nullptr;
}

KyrVariationalPatternParameters* KyrDMAgentContext::GetVariationalPatternParameters() const {
  // Init leaves the infrastructure null, so the answer is null until SetLiveInfra has supplied
  // one.
  if (liveInfra_ == nullptr) return nullptr;
  return liveInfra_->GetVariationalPatternParameters();
}
