#pragma once

#include <utility>
#include <vector>

#include "KyrHashTableWithIntListAssoc.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrCellManifoldGroup;
class KyrFace;
class KyrGeoFactory;
class KyrGlobalDRepModification;
class KyrLiveBody;
class KyrManifoldParameter;
class KyrMathStream;
class KyrOneDRepModification;
class KyrPersistentFace;
class KyrPersistentCellInfra;

/// The targets of a live edit of patterns, per pattern group: the manifold parameters the edit
/// sets (at most one per target: a new one replaces the old), a move transformation, the faces
/// created out of their support, and the edited body. The parameter table holds one reference
/// on each parameter and keeps the groups in the order they were first given; each move
/// transformation is owned.
class KyrVariationalPatternParameters {
 public:
  /// Registered with `infra` when one is given.
  explicit KyrVariationalPatternParameters(KyrPersistentCellInfra* infra);
  virtual ~KyrVariationalPatternParameters();
  KyrVariationalPatternParameters(const KyrVariationalPatternParameters&) = delete;
  KyrVariationalPatternParameters& operator=(const KyrVariationalPatternParameters&) = delete;

  virtual void SetInputBody(KyrBody* body) { inputBody_ = body; }
  /// Secondary transformations of several instances: the lists must have the same length.
  virtual void SetSecondaryTransfo(KyrCellManifoldGroup* group, const KyrRawCollint& numbers,
                                   const std::vector<KyrMathTransformation>& transformations);
  /// The secondary transformation of instance `number` (the input body must be set).
  virtual void SetSecondaryTransfo(KyrCellManifoldGroup* group, int number,
                                   const KyrMathTransformation& transformation);
  /// The group's unitary transformation (identifier 37).
  virtual void SetUnitaryTransfo(KyrCellManifoldGroup* group,
                                 const KyrMathTransformation* transformation);
  /// Takes the transformation of a modification of a group as its unitary transformation: 1
  /// when taken, else 0.
  virtual int SetDRepModification(KyrOneDRepModification* modification);
  /// Each modification of `modifications` as above; how many were taken.
  virtual int SetDRepModification(KyrGlobalDRepModification* modifications);
  /// The group's new reference live body (identifier 20; the input body must be set).
  virtual void SetNewReference(KyrCellManifoldGroup* group, KyrLiveBody* liveBody);
  /// A new transformation (the caller's) from the group's first vector parameter (a translation)
  /// or first parameter of identifier 37: 0, or 0x80004005 and null when there is none. The
  /// transformation `transformation` pointed to before is freed.
  virtual long GetUnitaryTransfo(KyrCellManifoldGroup* group,
                                 KyrMathTransformation*& transformation);
  /// Adds `parameter` to the group's list after removing the first one of the same target.
  virtual void SetPatternParameter(KyrCellManifoldGroup* group, KyrManifoldParameter* parameter);
  virtual void SetPatternParameters(KyrCellManifoldGroup* group,
                                    const KyrListPtrKyrManifoldParameter& parameters);
  virtual void SetGeneratedByTransformFace(bool generated) { generatedByTransformFace_ = generated; }
  /// Stores a copy of `transformation` as the group's move unless it equals the current one.
  virtual void SetMovePatternTransfo(KyrCellManifoldGroup* group,
                                     const KyrMathTransformation* transformation);

  /// Releases every parameter and starts a new empty table.
  void Init();
  /// Releases every parameter and empties the table.
  void CleanData();
  /// The group's parameters in table order (the list is emptied first).
  void GetPatternParameters(KyrCellManifoldGroup* group,
                            KyrListPtrKyrManifoldParameter& parameters) const;
  /// A copy of the group's move transformation, the identity when it has none.
  KyrMathTransformation GetPatternMoveTransfo(KyrCellManifoldGroup* group) const;
  void SetBeingCreatedPatternOutOfSupport(KyrPersistentFace* persistentFace, short value);
  void GetBeingCreatedPatternOutOfSupport(KyrPersistentFace* persistentFace,
                                          KyrListValShort& values) const;
  bool GetGeneratedByTransformFace() const { return generatedByTransformFace_; }
  KyrBody* GetInputBody() const { return inputBody_; }
  KyrPersistentCellInfra* GetPersistentCellInfra() const { return infra_; }
  int GetDebugTag() const { return debugTag_; }

  // Record (KyrVariationalPatternParameters_Record.cpp), on a modeler stream.
  /// Short "version" 1, Boolean "GeneratedByTransformFace", the input body's tag, then the
  /// parameters of each group, the move transformations and the out-of-support faces (as their
  /// current representation in the input body's persistent body).
  void Stream(KyrMathStream& stream) const;
  /// Reads that record; the infrastructure and both tables must exist.
  void UnStream(KyrMathStream& stream, KyrGeoFactory* factory, KyrLiveBody* liveBody);

 protected:
  /// Releases every parameter and deletes the table.
  void DeleteTable();

 private:
  using Table = std::vector<std::pair<KyrCellManifoldGroup*, KyrListPtrKyrManifoldParameter>>;
  KyrListPtrKyrManifoldParameter* ListOf(KyrCellManifoldGroup* group) const;

  Table* parameters_;
  bool generatedByTransformFace_ = false;
  KyrBody* inputBody_ = nullptr;
  int debugTag_;
  std::vector<std::pair<KyrCellManifoldGroup*, KyrMathTransformation*>>* moves_;
  KyrPersistentCellInfra* infra_;
  KyrHashTableWithIntListAssoc outOfSupport_;
};
