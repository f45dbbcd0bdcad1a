#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The cell remover: takes an edge, or a face bounded by two edges, out of a body, mending the
/// neighbours (the end vertices of an edge merged, the two edges of a face merged into one).
/// Made by KyrCreateTopToolsRemoveCellFromBody only.
///
/// Errors: KyrTopObjInternalError 0x20009 for a face that is not in a shell of the body or whose
/// boundary does not hold exactly two edges, 0x20008 for an edge of the face without curve; both
/// are raised before anything is changed.
class KyrTopToolsRemoveCellFromBody : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The removal: 0 on success, 1 when an input is missing or a null is met.
  virtual int RunOperator() = 0;

  KyrTopToolsRemoveCellFromBody(const KyrTopToolsRemoveCellFromBody&) = delete;
  KyrTopToolsRemoveCellFromBody& operator=(const KyrTopToolsRemoveCellFromBody&) = delete;

 protected:
  KyrTopToolsRemoveCellFromBody(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A remover of `cell` from `body`, made in the body's factory. A cell that is neither a face
/// nor an edge raises KyrTopObjInternalError 0x20007 (source "RemoveCellFromBody", line 392); a
/// null body or cell, or a missing factory, gives null after a null report.
KyrTopToolsRemoveCellFromBody* KyrCreateTopToolsRemoveCellFromBody(KyrBody* body, KyrCell* cell,
                                                                    const KyrTopData& data);
