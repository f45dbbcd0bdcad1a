#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrExtOrxReplay;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrRecognizerContext;
class KyrShell;
class KyrTopExtrudeRecogImp;

/// Which extrusions a count or an extraction takes: 1 every extrusion; 2 and 3 those whose
/// recognition kind equals the value.
enum KyrTopRecExtTyp : int { KyrTopRecExtTyp_All = 1, KyrTopRecExtTyp_2 = 2, KyrTopRecExtTyp_3 = 3 };

/// The extrusion recognition operator, "TopExtrudeRecog": finds, on one shell of a body (whole,
/// or around given faces), the groups of faces that form prismatic primitives and hands each
/// out as a new KyrGMLiveExtrusionPrimitive owned by the caller. Every member forwards to the
/// extension KyrTopExtrudeRecogImp, which lists the errors.
///
/// Calling order: KyrCreateTopExtrudeRecog; options; Run; GetNbExtrusions and GetExtrusion;
/// delete.
class KyrTopExtrudeRecog : public KyrTopOperator {
 public:
  /// The operator over `extension` (body freeze mode 0).
  KyrTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data, KyrExtTopOperator* extension);
  ~KyrTopExtrudeRecog() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;
  static const char* GetDefaultOperatorId();

  /// Adds seed faces of a partial recognition.
  void SetFacesToCheck(KyrListPtrKyrFace& faces);
  /// Recognition over the whole shell.
  void SetGlobalRecog();
  /// The recognizer's tolerances (not owned).
  void SetRecognizerContext(KyrRecognizerContext* context);
  /// The count of extrusions (all, or of one type).
  int GetNbExtrusions();
  int GetNbExtrusions(KyrTopRecExtTyp type);
  /// Extrusion `index` (from 1), a new primitive owned by the caller.
  void GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive);
  void GetExtrusion(KyrTopRecExtTyp type, int index, KyrGMLiveExtrusionPrimitive*& primitive);
  /// Sets both versions to 1 and answers a new replay record (null when none can be made).
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  bool IsRecordable() const override { return true; }

  /// The extension (null report and null when there is none).
  KyrTopExtrudeRecogImp* GetImp() const;
};

/// Creates the operator on `shell` of `body` (null when it cannot be made).
KyrTopExtrudeRecog* KyrCreateTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                             KyrBody* body, KyrShell* shell);
/// Rebuilds a recorded operator from `stream` (null when the record is not readable).
KyrTopExtrudeRecog* KyrLoadTopExtrudeRecog(KyrOrxStream& stream);
