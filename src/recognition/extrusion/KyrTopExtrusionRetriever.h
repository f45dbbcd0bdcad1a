#pragma once

#include "KyrTopOperator.h"

class KyrExtOrxReplay;
class KyrGMLiveExtrusionPrimitive;
class KyrMathDirection;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopExtrusionRetrieverImp;

/// The extrusion retriever, "TopExtrusionRetriever": the extrusion primitives of a body that
/// run along one given direction, on one shell or on every shell. Every member forwards to the
/// extension KyrTopExtrusionRetrieverImp, which lists the errors.
class KyrTopExtrusionRetriever : public KyrTopOperator {
 public:
  KyrTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                           KyrExtTopOperator* extension);
  ~KyrTopExtrusionRetriever() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;
  static const char* GetDefaultOperatorId();
  /// Sets both versions to 1 and answers a new replay record.
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  bool IsRecordable() const override { return true; }

  void SetShell(KyrShell* shell);
  void SetExtrusionDirection(const KyrMathDirection& direction);
  int GetNbExtrusions();
  void GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive);
  /// The extension (null report and null when there is none).
  KyrTopExtrusionRetrieverImp* GetImp() const;
};

/// Creates the retriever on `body` (null when it cannot be made).
KyrTopExtrusionRetriever* KyrCreateTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body);
/// Rebuilds a recorded retriever from `stream` (null when the record is not readable).
KyrTopExtrusionRetriever* KyrLoadTopExtrusionRetriever(KyrOrxStream& stream);
