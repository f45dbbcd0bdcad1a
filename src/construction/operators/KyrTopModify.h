#pragma once

#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrTopology;

/// The in-place modification: hands the lying-on occurrences that a subdivision left on the
/// cells of other bodies (the external cells) over to the cells of a body (the inside body) that
/// coincide with them geometrically. The result is a copy of the inside body carrying those
/// occurrences, or the inside body itself when nothing needs mapping. Freeze mode 1, the default
/// extension. Made by KyrCreateModify (implementation: KyrVqTopModify).
class KyrTopModify : public KyrTopOperator {
 public:
  ~KyrTopModify() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopModify_MetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The operator identifier, "TopModify".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  /// Adds an external cell to map.
  virtual void AddExternalTopology(KyrTopology* topology) = 0;
  /// Adds an external body whose lying-on occurrences are handed over.
  virtual void AddExternalBody(KyrBody* body) = 0;
  /// The inside cell of the mapping record whose group holds an object with the persistent tag
  /// of `cell`, or null.
  virtual KyrCell* GetInsideCell(KyrCell* cell) = 0;

 protected:
  /// An operator on `factory` with `data`, freeze mode 1 and `extension` (owned; null: the
  /// default extension).
  KyrTopModify(KyrGeoFactory* factory, const KyrTopData& data,
               KyrExtTopOperator* extension = nullptr);
};

/// An in-place modification of `inside` with `data` and the vertex mapping type `vertexMapType`
/// (1 or 2; another value is a null report, and the operator is still made). The factory is the
/// body's container: a null body or a body without factory is a null report and null. The
/// caller owns the operator.
KyrTopModify* KyrCreateModify(KyrBody* inside, const KyrTopData& data, unsigned int vertexMapType);
