#pragma once

#include "KyrCellManifoldPatternCreator.h"
#include "KyrMathTransformation.h"

class KyrPersistentCellInfra;

/// The description of a simple pattern to be created (how many instances, the unitary
/// transformation from one instance to the next, the persistent-cell infrastructure of the live
/// operation that asks for it), shaped as an agent so that it travels where agents travel. It
/// takes no part in a make-live run: its run fails, its priority is 0 and it clones to null.
class KyrCellManifoldSimplePatternCreatorData : public KyrCellManifoldPatternCreator {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Count 0, the identity, empty lists, no infrastructure, debug tag 0.
  KyrCellManifoldSimplePatternCreatorData();
  /// Stores the count, a copy of `unitary` and `infra` (not owned); takes a new debug tag.
  KyrCellManifoldSimplePatternCreatorData(short count, const KyrMathTransformation& unitary,
                                          KyrPersistentCellInfra* infra);
  /// Copies the lists, the count, the transformation, the infrastructure and the debug tag.
  KyrCellManifoldSimplePatternCreatorData(const KyrCellManifoldSimplePatternCreatorData& other);
  KyrCellManifoldSimplePatternCreatorData& operator=(
      const KyrCellManifoldSimplePatternCreatorData& other);
  ~KyrCellManifoldSimplePatternCreatorData() override;

  /// Fails (0x80004005) and does nothing.
  long CreateImageManifolds() override;
  int GetPriority() override { return 0; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return nullptr; }
  KyrCellManifoldPatternCreator* GetAsCellManifoldPatternCreator() override { return nullptr; }
  /// Does nothing.
  virtual void SetNoPatternCreationFaceList(const KyrListPtrKyrFace& faces);
  /// Does nothing.
  void SetReferencePersistentBodyList(const KyrListPtrKyrPersistentBody& bodies);

  // The record's fields.
  short GetNumberOfInstances() const { return count_; }
  const KyrMathTransformation& GetUnitaryTransformation() const { return unitary_; }
  KyrPersistentCellInfra* GetPersistentCellInfra() const { return infra_; }
  int GetPatternDebugTag() const { return debugTag_; }
  const KyrListPtrKyrPersistentBody& GetReferencePersistentBodyList() const { return references_; }
  const KyrListPtrKyrFace& GetNoPatternCreationFaceList() const { return noCreationFaces_; }

 private:
  short count_ = 0;
  KyrMathTransformation unitary_;
  KyrListPtrKyrPersistentBody references_;
  KyrListPtrKyrFace noCreationFaces_;
  KyrPersistentCellInfra* infra_ = nullptr;
  int debugTag_ = 0;
};
