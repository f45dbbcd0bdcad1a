#pragma once

// The forwarding bodies of the operator interfaces, written once for every interface object
// over an operator (see KyrOrxItfImpl.h for how a concrete class is declared):
//
//   KyrIPGMOperatorItfImpl<Itf, Internal>     the operations of KyrIPGMOperator
//   KyrIPGMTopOperatorItfImpl<Itf, Internal>  those and the operations of KyrIPGMTopOperator
//   KyrIOrxOperatorItfImpl<Itf, Internal>     the operations of KyrIOrxOperator
//   KyrIOrxTopOperatorItfImpl<Itf, Internal>  those and the operations of KyrIOrxTopOperator
//
// `Itf` is the concrete interface class (derived from the family's interface), `Internal` the
// internal operator class (a KyrOrxOperator for the first and third, a KyrTopOperator for the
// others).
//
// The two families share operations of the same signatures and bodies: the run, the factory and
// the identifier of every operator, the results, freeze mode, journal and failsafe mode of every
// topological operator. They are written once, in two layers over the template of the family's
// parent interface (`Base`), which the family's templates derive from:
//
//   KyrOperatorRunItfImpl<Base>        Run, GetFactory, GetOperatorId, SetOperatorId
//   KyrTopOperatorResultItfImpl<Base>  GetResult (both forms), SetFreezeMode, GetFreezeMode,
//                                      GetJournal, GetInputObjectsForJournal, SetFailsafeMode,
//                                      GetFailsafeMode, GetFailsafeDiagnosis
//
// Each operation overrides the slot its family's interface declares, in the interface's order.

#include <type_traits>

#include "KyrBody.h"
#include "KyrExtGeoOperator.h"
#include "KyrIOrxTopOperator.h"
#include "KyrIPGMTopOperator.h"
#include "KyrOrxItfImpl.h"
#include "KyrString.h"
#include "KyrTopOperator.h"

template <class Base>
class KyrOperatorRunItfImpl : public Base {
  using Internal = typename Base::InternalClass;

 public:
  /// The operator class's own run when it offers one to its callers, else the run driver of
  /// the operator base.
  int Run() override {
    Internal* op = this->Handled();
    if (!op) return 0;
    if constexpr (requires(Internal * p) { p->Run(); })
      return op->Run();
    else
      return static_cast<KyrOrxOperator*>(op)->Run();
  }
  KyrGeoFactory* GetFactory() override {
    Internal* op = this->Handled();
    return op ? op->GetFactory() : nullptr;
  }
  const char* GetOperatorId() override {
    Internal* op = this->Handled();
    return op ? op->GetOperatorId() : nullptr;
  }
  void SetOperatorId(KyrString id) override {
    if (Internal* op = this->Handled()) static_cast<KyrOrxOperator*>(op)->SetOperatorId(id);
  }

 protected:
  using Base::Base;
};

template <class Itf, class Internal>
class KyrIPGMOperatorItfImpl : public KyrOperatorRunItfImpl<KyrOrxItfImpl<Itf, Internal>> {
  using Base = KyrOperatorRunItfImpl<KyrOrxItfImpl<Itf, Internal>>;

 public:
  void EnableInterrupt(KyrIPGMInterruptCallback callback) override {
    if (Internal* op = this->Handled()) static_cast<KyrOrxOperator*>(op)->EnableInterrupt(callback);
  }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() override {
    Internal* op = this->Handled();
    return op ? op->GetSoftwareConfiguration() : nullptr;
  }
  /// This object when the operator answers itself as its topological view, null when it
  /// answers null; another answer is an impossible null (null report, null).
  KyrIPGMTopOperator* IsTopological() override {
    Internal* op = this->Handled();
    if (!op) return nullptr;
    KyrTopOperator* top = op->IsTopological();
    if (!top) return nullptr;
    if constexpr (std::is_base_of_v<KyrIPGMTopOperator, Itf>) {
      if (static_cast<KyrOrxOperator*>(top) == static_cast<KyrOrxOperator*>(op)) return this;
    }
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  void DefineFactory(KyrGeoFactory* factory) override {
    if (Internal* op = this->Handled()) op->SetFactory(factory);
  }
  int GetSessionIdentifier() override {
    Internal* op = this->Handled();
    return op ? static_cast<KyrOrxOperator*>(op)->GetSessionIdentifier() : 0;
  }
  void SetWarningMode(int mode) override {
    if (Internal* op = this->Handled()) static_cast<KyrOrxOperator*>(op)->SetWarningMode(mode);
  }
  int GetWarningMode() override {
    Internal* op = this->Handled();
    return op ? op->GetWarningMode() : 0;
  }
  /// The operator base keeps the two flags of the status; they are answered as 1 or 0.
  void GetResultStatus(short& completion, short& noFreeze) override {
    Internal* op = this->Handled();
    if (!op) return;
    completion = op->IsResultCompleted() ? 1 : 0;
    noFreeze = op->IsResultUnfrozen() ? 1 : 0;
  }
  void SetResultStatus(short completion, short noFreeze) override {
    if (Internal* op = this->Handled()) op->SetResultStatus(completion != 0, noFreeze != 0);
  }
  int GetNumberOfReplay() override {
    Internal* op = this->Handled();
    return op ? static_cast<KyrOrxOperator*>(op)->GetNumberOfReplay() : 0;
  }
  /// The extension held by the operator base; when none is held, a new one when `require` is
  /// set (RequireExtensible), else null.
  KyrExtGeoOperator* GetExtensible(bool require) override {
    Internal* op = this->Handled();
    if (!op) return nullptr;
    if (KyrExtGeoOperator* extension = op->GetExtensible()) return extension;
    return require ? op->RequireExtensible() : nullptr;
  }
  /// The record attribute and set travel untyped through the interface.
  long DumpObjects(int level, const void* recordAttribute, void* recordSet) override {
    Internal* op = this->Handled();
    if (!op) return 0;
    return static_cast<KyrOrxOperator*>(op)->DumpObjects(
        level, static_cast<KyrechAttribute*>(const_cast<void*>(recordAttribute)),
        static_cast<KyrechSet*>(recordSet));
  }

 protected:
  using ItfImplBase = KyrIPGMOperatorItfImpl;
  using Base::Base;
};

template <class Base>
class KyrTopOperatorResultItfImpl : public Base {
  using Internal = typename Base::InternalClass;

 public:
  // The results are asked through the operator base (virtual), since an operator class may
  // declare one form only and hide the other.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override {
    KyrTopOperator* op = this->Handled();
    return op ? op->GetResult(journal) : nullptr;
  }
  KyrBody* GetResult() override {
    KyrTopOperator* op = this->Handled();
    return op ? op->GetResult() : nullptr;
  }
  void SetFreezeMode(KyrBodyFreezeMode mode) override {
    if (Internal* op = this->Handled()) op->SetFreezeMode(mode);
  }
  KyrBodyFreezeMode GetFreezeMode() override {
    Internal* op = this->Handled();
    return op ? op->GetFreezeMode() : KyrBodyFreezeMode{};
  }
  KyrOrxJournalList* GetJournal() override {
    Internal* op = this->Handled();
    return op ? op->GetJournal() : nullptr;
  }
  void GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                 KyrTopCheckJournalType kind, unsigned objectType) override {
    if (Internal* op = this->Handled())
      op->GetInputObjectsForJournal(defined, objects, kind, objectType);
  }
  void SetFailsafeMode(bool failsafe) override {
    if (Internal* op = this->Handled()) op->SetFailsafeMode(failsafe);
  }
  bool GetFailsafeMode() override {
    Internal* op = this->Handled();
    return op ? op->GetFailsafeMode() : false;
  }
  void GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) override {
    if (Internal* op = this->Handled()) op->GetFailsafeDiagnosis(diagnoses);
  }

 protected:
  using Base::Base;
};

template <class Itf, class Internal>
class KyrIPGMTopOperatorItfImpl
    : public KyrTopOperatorResultItfImpl<KyrIPGMOperatorItfImpl<Itf, Internal>> {
  using Base = KyrTopOperatorResultItfImpl<KyrIPGMOperatorItfImpl<Itf, Internal>>;

 public:
  bool HasConsistentResult(int& count, KyrOrxDiagnosis**& errors) override {
    Internal* op = this->Handled();
    return op ? op->HasConsistentResult(count, errors) : false;
  }
  void GetTopData(KyrTopData& data) override {
    if (Internal* op = this->Handled()) op->GetTopData(data);
  }
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) override {
    if (Internal* op = this->Handled()) op->SetSoftwareConfiguration(configuration);
  }
  KyrTopOpInError* GetWarning() override {
    Internal* op = this->Handled();
    return op ? op->GetWarning() : nullptr;
  }
  void AppendWarning(KyrOrxDiagnosis* diagnosis) override {
    if (Internal* op = this->Handled()) op->AppendWarning(diagnosis);
  }
  void RemoveAllWarning() override {
    if (Internal* op = this->Handled()) op->RemoveAllWarning();
  }
  int BasicCheckJournal(int level, KyrOrxOutput* output) override {
    Internal* op = this->Handled();
    return op ? op->BasicCheckJournal(level, output) : 0;
  }
  bool GivesBodyAsResult() override {
    Internal* op = this->Handled();
    return op ? op->GivesBodyAsResult() : false;
  }
  bool GivesValidJournalAsResult(KyrOrxJournalList** journal) override {
    Internal* op = this->Handled();
    return op ? op->GivesValidJournalAsResult(journal) : false;
  }
  /// The same body as GetExtensible.
  KyrExtGeoOperator* GetTopExtensible(bool require) override {
    return KyrIPGMTopOperatorItfImpl::GetExtensible(require);
  }
  void CreateManifolds(const KyrListPtrKyrBody& inputs, KyrBody* result,
                       KyrOrxJournalList* cellJournal,
                       KyrOrxJournalList* manifoldJournal) override {
    if (Internal* op = this->Handled())
      op->CreateManifolds(inputs, result, cellJournal, manifoldJournal);
  }
  long AppendDeclarativeManifoldAgent(KyrDeclarativeManifoldAgent*& agent) override {
    Internal* op = this->Handled();
    return op ? op->AppendDeclarativeManifoldAgent(agent) : 0;
  }
  KyrBody* GetLiveResult(KyrOrxJournalList* manifoldJournal) override {
    Internal* op = this->Handled();
    return op ? op->GetLiveResult(manifoldJournal) : nullptr;
  }
  KyrBody* GetLiveResult() override {
    Internal* op = this->Handled();
    return op ? op->GetLiveResult() : nullptr;
  }
  KyrContextForFastRun* GetContextForFastRun(bool create) override {
    Internal* op = this->Handled();
    return op ? op->GetContextForFastRun(create) : nullptr;
  }
  void EnableCellTracker(bool enable) override {
    if (Internal* op = this->Handled()) op->EnableCellTracker(enable);
  }
  bool IsCellTrackerEnable() override {
    Internal* op = this->Handled();
    return op ? op->IsCellTrackerEnable() : false;
  }
  KyrOrxCellTrackerImp* CreateCellTracker() override {
    Internal* op = this->Handled();
    return op ? op->CreateCellTracker() : nullptr;
  }
  void SetVoBTool(const KyrOrxVoBTool* tool) override {
    if (Internal* op = this->Handled()) op->SetVoBTool(tool);
  }
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies, bool& done) override {
    if (Internal* op = this->Handled()) op->GetVoBResults(results, copies, done);
  }
  void SetDRepBehavior(KyrPGMDRepBehavior* behavior) override {
    if (Internal* op = this->Handled()) op->SetDRepBehavior(behavior);
  }
  void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies) override {
    if (Internal* op = this->Handled()) op->ReadInputBodies(copyBodies, noCopyBodies);
  }

 protected:
  using ItfImplBase = KyrIPGMTopOperatorItfImpl;
  using Base::Base;
};

template <class Itf, class Internal>
class KyrIOrxOperatorItfImpl : public KyrOperatorRunItfImpl<KyrOrxItfImpl<Itf, Internal>> {
  using Base = KyrOperatorRunItfImpl<KyrOrxItfImpl<Itf, Internal>>;

 protected:
  using ItfImplBase = KyrIOrxOperatorItfImpl;
  using Base::Base;
};

template <class Itf, class Internal>
class KyrIOrxTopOperatorItfImpl
    : public KyrTopOperatorResultItfImpl<KyrIOrxOperatorItfImpl<Itf, Internal>> {
  using Base = KyrTopOperatorResultItfImpl<KyrIOrxOperatorItfImpl<Itf, Internal>>;

 protected:
  using ItfImplBase = KyrIOrxTopOperatorItfImpl;
  using Base::Base;
};
