#pragma once

#include "KyrContextForFastRun.h"
#include "KyrListTypes.h"

class KyrOrxStream;
class KyrSoftwareConfiguration;

/// The fast-run context of an operator of another library: it supplies the operator's
/// parameters and input objects, and moves the fast-run attribute to the result, on behalf of
/// the library's adapted extension. The adapter holds one reference on that extension
/// (`SetExtension`); the extension names the adapter as its interface without owning it.
/// Every operation here has a neutral default (nothing done, FALSE, null).
class KyrContextForFastRunAdapt : public KyrContextForFastRun {
 public:
  /// Answers this adapter.
  KyrContextForFastRunAdapt* CastToAdapt() override;
  /// The extension given by `SetExtension` (through its own `GetExtensible`), or null.
  KyrContextForFastRunExt* GetExtensible() override;

  /// Sets the extension that does the library's work for this adapter: takes a reference on
  /// `extension` (may be null) and releases the previous one.
  void SetExtension(KyrContextForFastRun* extension);

  /// Whether the adapter manages the fast-run parameter attribute; FALSE here.
  virtual unsigned char IsAttributeManagementActive();
  /// Writes the operator's parameters into `stream`; nothing here.
  virtual void FillFastRunBuffer(KyrOrxStream& stream);
  /// Moves the new fast-run attribute to the operator's result; nothing here.
  virtual void TransferFastRunAttributeToResult();
  /// Fills the input objects the operator declared (bodies copied, bodies not copied, neutral
  /// objects; each may be null) and answers TRUE when it could; FALSE here.
  virtual unsigned char GetAllOperatorInputObjects(KyrListPtrKyrIOrxObject* copyBodies,
                                                   KyrListPtrKyrIOrxObject* noCopyBodies,
                                                   KyrListPtrKyrIOrxObject* neutralObjects);
  /// The software configuration of the operator; null here.
  virtual KyrSoftwareConfiguration* GetSoftwareConfiguration();

 protected:
  KyrContextForFastRunAdapt() = default;
  /// Releases the extension.
  ~KyrContextForFastRunAdapt() override;

 private:
  KyrContextForFastRun* extension_ = nullptr;
};
