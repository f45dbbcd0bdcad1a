#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrExtOrxReplay;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrRecognizerContext;
class KyrShell;
class KyrTopLocalExtrudeRecogImp;

/// The local extrusion recognition operator, "TopLocalExtrudeRecog": the extrusions that stand
/// locally on a cap of one shell. Every member forwards to the extension
/// KyrTopLocalExtrudeRecogImp, which lists the errors.
class KyrTopLocalExtrudeRecog : public KyrTopOperator {
 public:
  KyrTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data, KyrExtTopOperator* extension);
  ~KyrTopLocalExtrudeRecog() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;
  static const char* GetDefaultOperatorId();
  /// Sets both versions to 1 and answers a new replay record.
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  bool IsRecordable() const override { return true; }

  void SetFacesToCheck(KyrListPtrKyrFace& faces);
  void SetGlobalRecog();
  void SetRecognizerContext(KyrRecognizerContext* context);
  /// The extension (null report and null when there is none).
  KyrTopLocalExtrudeRecogImp* GetImp() const;
};

/// Creates the operator on `shell` of `body` (null when it cannot be made).
KyrTopLocalExtrudeRecog* KyrCreateTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body, KyrShell* shell);
/// Rebuilds a recorded operator from `stream` (null when the record is not readable).
KyrTopLocalExtrudeRecog* KyrLoadTopLocalExtrudeRecog(KyrOrxStream& stream);
