#pragma once

#include "KyrContextForFastRunExt.h"

class KyrContextForFastRunAdapt;

/// The fast-run context of an operator whose attribute management is supplied from outside the
/// library: every operation the generic context leaves to derived contexts is handed to the
/// adapter of the public context object it serves (`SetInterface`, then `CastToAdapt`). A
/// missing interface or adapter is reported to the null report and answers the neutral value
/// (empty text, null, FALSE, nothing done).
class KyrContextForFastRunAdaptedExt : public KyrContextForFastRunExt {
 public:
  KyrContextForFastRunAdaptedExt() = default;

  /// The adapter's type name.
  KyrString GetType() override;
  /// -1, as the generic context.
  int GetFastRunSolution() override;
  /// The adapter's configuration.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() override;
  /// The adapter's answer.
  unsigned char IsAttributeManagementActive() override;
  /// The adapter writes the operator's parameters into `stream`.
  void FillFastRunBuffer(KyrOrxStream& stream) override;
  /// The adapter moves the fast-run attribute to the result.
  void TransferFastRunAttributeToResult() override;
  /// The adapter fills the three lists and answers.
  unsigned char GetAllOperatorInputObjects(KyrListPtrKyrIOrxObject* copyBodies,
                                           KyrListPtrKyrIOrxObject* noCopyBodies,
                                           KyrListPtrKyrIOrxObject* neutralObjects) override;

 protected:
  ~KyrContextForFastRunAdaptedExt() override = default;

 private:
  KyrContextForFastRunAdapt* GetAdapter();
};
