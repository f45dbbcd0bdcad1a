#pragma once

#include "KyrExtOrxReplay.h"

class KyrMetaClass;

/// The stream factory of the library's operators: the replay extension that the object model
/// creates for a replay tool (through the companion KyrVqStreamFactoryCreate and the
/// instance-creation interface), and that answers which operators the library can replay and
/// which library holds the loader of an operator. Every other operation is the replay
/// extension's. Objects come from the pooled allocator of KyrBaseUnknown.
class KyrVqStreamFactory : public KyrExtOrxReplay {
 public:
  /// Number of identifiers that GetAvailableOperators appends.
  static constexpr int kAvailableOperatorCount = 27;

  /// An empty factory (a replay extension without operator).
  KyrVqStreamFactory() = default;
  ~KyrVqStreamFactory() override = default;

  // KyrVqStreamFactory.cpp
  /// The class's meta object: "KyrVqStreamFactory", kind 1 over the meta object of
  /// KyrExtOrxReplay, extending "KyrNull", library "NewTopologicalObjects", object size the
  /// size of the class. Made on first use and kept for the process.
  static const KyrMetaClass* MetaObject();
  /// The class identifier of MetaObject().
  static const KyrGUID& ClassId();
  /// The class name, "KyrVqStreamFactory".
  static const char* ClassName();
  /// Null: factories are created only through the companion class.
  static KyrVqStreamFactory* CreateItself();
  /// MetaObject().
  const KyrMetaClass* GetMetaObject() const override;
  /// The class name, "KyrVqStreamFactory".
  const char* IsA() const;
  /// 1 when the class is `className` or derives from it, else 0 (0 for null).
  int IsAKindOf(const char* className) const;

  /// Appends to `identifiers`, after what it holds, the 27 identifiers of the replayable
  /// operators in their fixed order; answers 0.
  long GetAvailableOperators(KyrListValKyrString& identifiers) override;
  /// Stores in `library` a new zero-terminated copy (freed with delete[]) of the library that
  /// holds the loader of `identifier`: "KyrTopologicalObjectsOrx" for "BodyDatumiser" and
  /// "OrxObjectConvert", "KyrGMLiveOperator" for "GMLiveReplicator",
  /// "KyrTopologicalOperatorsLight" for "FaceOperator", "KyrTopologicalObjects" for any other
  /// (the empty text included). Answers 0; KYR_E_FAIL with null for a null `identifier` or
  /// `library` (null `library`: nothing stored).
  long GetSharedlibOfOperator(const char* identifier, char** library) override;
};
