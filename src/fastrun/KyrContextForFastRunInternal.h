#pragma once

#include <cstddef>

#include "KyrContextForFastRunExt.h"

/// The fast-run context of one further result (ID 2 and above) of a multi-result operation. It
/// belongs to its main context, which holds a reference on it; inside it, its own data is always
/// result 1. Creating or asking for internal contexts in here is a misuse, reported to the null
/// report. Allocated under "KyrContextForFastRunInternal" in the TEMP family.
class KyrContextForFastRunInternal : public KyrContextForFastRunExt {
 public:
  /// Pooled allocation (answers null when the pool has no memory).
  static void* operator new(std::size_t size) noexcept;
  /// Gives back pooled memory.
  static void operator delete(void* p);

  /// An internal context of `resultID` owned by `owner` (not owned back).
  KyrContextForFastRunInternal(int resultID, KyrContextForFastRunExt* owner);

  /// Forbidden here: writes the error lines and reports to the null report.
  void SetNbOldResults(int n) override;
  /// The owning main context.
  KyrContextForFastRunExt* GetOwningContext() override;
  /// "ContextForFastRunInternal".
  KyrString GetType() override;
  /// The result ID of this context.
  int GetResultID() override;
  /// i = 0: this context (result ID 1) with one more reference; any other i is reported to the
  /// null report and answers null.
  KyrContextForFastRunExt* GetInternalContextForFastRunExt(int i, int& resultID) override;
  /// Result ID 1: this context with one more reference; any other is reported and answers null.
  KyrContextForFastRunExt* GetInternalContextForFastRunExt(int resultID) override;

 protected:
  /// Clears the owner link.
  ~KyrContextForFastRunInternal() override;

 private:
  static KyrOrxNewMetaBloc* poolHandle_;

  int resultID_;
  KyrContextForFastRunExt* owner_;
};
