#pragma once

#include "KyrOrxPool.h"
#include "KyrPersistentBody.h"

class KyrShell;

/// A persistent body whose body is a single shell. Made only by the factory's
/// CreatePersistentSkin. Its own Clear does nothing: its data are cleared by the base
/// destructor.
class KyrPersistentSkin : public KyrPersistentBody {
  friend class KyrPersistentCellFactory;

 public:
  ~KyrPersistentSkin() override;
  /// "KyrPersistentSkin".
  const char* GetClassNameW() const override;
  KyrPersistentSkin* GetAsPersistentSkin() override { return this; }
  /// The body's only domain when it is a shell; else null after a null report.
  KyrShell* GetShell(const KyrAutoBaseThreadContext& context) const;

  KYR_DECLARE_POOL();

 protected:
  explicit KyrPersistentSkin(KyrPersistentCellFactory& factory) : KyrPersistentBody(factory) {}
  using KyrPersistentBody::SetKyrBody;
  /// Sets the body with internal data prepared from it; a body that is not a single shell is
  /// traced ("#t : Non skin body given"), reported, and set all the same.
  void SetKyrBody(const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen);

 private:
  void Clear() override {}
};
