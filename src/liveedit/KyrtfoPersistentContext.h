#pragma once

#include "KyrListTypes.h"
#include "KyrtfoContext.h"

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentExtTopOperator;
class KyrSoftwareConfiguration;

/// The context of the face-editing operators that work on persistent bodies: it keeps the
/// persistent operator that runs, the best result reached so far and the modes the persistent
/// runs read. This holds the construction without persistent operator and the plain fields;
/// the rest of the context is owed.
class KyrtfoPersistentContext : public KyrtfoContext {
 public:
  /// A context on `factory` and `configuration` for `op` (may be null); `attach` is passed to
  /// the base.
  KyrtfoPersistentContext(KyrGeoFactory* factory, KyrPersistentExtTopOperator* op,
                          KyrSoftwareConfiguration* configuration, unsigned char attach);
  ~KyrtfoPersistentContext() override;
  KyrtfoPersistentContext(const KyrtfoPersistentContext&) = delete;
  KyrtfoPersistentContext& operator=(const KyrtfoPersistentContext&) = delete;

  KyrtfoPersistentContext* CastToPeristentContext() override { return this; }

  void AppendPersistentBodyToKeepForAllRun(KyrPersistentBody* body) {
    keptForAllRuns_.Append(body);
  }
  const KyrListPtrKyrPersistentBody& GetPersistentBodiesToKeepForAllRun() const {
    return keptForAllRuns_;
  }
  unsigned char GetBestResultMode() const { return bestResultMode_; }
  void SetBestResultMode(unsigned char mode) { bestResultMode_ = mode; }
  KyrPersistentBody* GetBestResultPersistentBody() const { return bestResult_; }
  unsigned char GetIsSHMInput() const { return shmInput_; }
  void SetIsSHMInput(unsigned char on) { shmInput_ = on; }
  unsigned char GetNoCopyCreateManifolds() const { return noCopyCreateManifolds_; }
  void SetNoCopyCreateManifolds(unsigned char on) { noCopyCreateManifolds_ = on; }
  KyrtfoPersistentContext* GetParentContext() const { return parentContext_; }
  void SetParentContext(KyrtfoPersistentContext* parent) { parentContext_ = parent; }
  KyrPersistentExtTopOperator* GetPersistentOperator() const { return persistentOperator_; }

  KYR_DECLARE_POOL();

 private:
  KyrBody* fictiveBody_ = nullptr;
  KyrListPtrKyrPersistentBody keptForAllRuns_;
  unsigned char shmInput_ = 0;
  KyrPersistentExtTopOperator* persistentOperator_ = nullptr;
  KyrPersistentBody* bestResult_ = nullptr;
  KyrOrxJournalList* bestResultJournal_ = nullptr;
  KyrtfoPersistentContext* parentContext_ = nullptr;
  unsigned char bestResultMode_ = 0;
  unsigned char noCopyCreateManifolds_ = 0;
};
