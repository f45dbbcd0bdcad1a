#pragma once

#include "KyrExtTopOperator.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The closing of shells into lumps: each closed shell of the input body bounds a new volume
/// (turned outwards when it faces inwards), shells that lie inside another shell's volume become
/// voids of that volume, and the other domains of the body (lumps as lumps, then open shells,
/// wires and vertex domains) are carried over unchanged. Freeze mode 1; the work is done by the
/// extension (KyrTopLumpFromShellsExt). Made by KyrCreateTopLumpFromShells.
class KyrTopLumpFromShells : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data` closing the shells of `shells`.
  KyrTopLumpFromShells(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* shells);
  ~KyrTopLumpFromShells() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Marks the result taken and answers it (null before a run).
  KyrBody* GetResult() override;

  // KyrTopLumpFromShells_Record.cpp
  /// "TopLumpFromShells".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  bool IsRecordable() const override { return true; }
  /// The extension's declaration of the inputs, then the common one.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The extension's input record.
  void WriteInput(KyrOrxStream& stream) override;
};

/// The extension of the closing of shells: the shells body, the result and whether the caller
/// took it. A result not taken leaves the factory with the extension.
///
/// Errors of the run: "TopOpInCloseInvalidOpening" (number 32) when every domain made is a closed
/// shell whose orientation is undecided, from KyrOrxVersionLevel_Close_ThrowIfInvalid on;
/// "TopOpInCloseOperator_ERR_6853" for a void without an enclosing lump one level up (both
/// KyrTopOpInError of "KyrTopologicalOperators"). Every error leaves no result. A missing
/// factory, body, cell or volume is a null report that stops the run without result.
class KyrTopLumpFromShellsExt : public KyrExtTopOperator {
 public:
  /// Points tested per lump pair when nesting.
  static constexpr int kMaxTestedVertices = 10;

  explicit KyrTopLumpFromShellsExt(KyrBody* shells);
  ~KyrTopLumpFromShellsExt() override;
  KyrTopLumpFromShellsExt(const KyrTopLumpFromShellsExt&) = delete;
  KyrTopLumpFromShellsExt& operator=(const KyrTopLumpFromShellsExt&) = delete;

  /// The run; answers 0.
  int RunOperator() override;

  KyrBody* GetShellsBody() const { return shells_; }
  KyrBody* GetLumpsResult() const { return result_; }
  KyrBody* TakeResult();
  bool IsResultTaken() const { return resultTaken_ != 0; }

  // KyrTopLumpFromShells_Record.cpp
  /// Declares the shells body as a copied input (kind 33).
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The extension's common input record, then a header block with the record version 1.
  void WriteInput(KyrOrxStream& stream) override;

 private:
  /// Turns the lumps of the result into outer lumps and voids by their depth of nesting; false
  /// after a null report.
  bool Nest(KyrGeoFactory* factory);

  KyrBody* shells_ = nullptr;
  KyrBody* result_ = nullptr;
  unsigned char resultTaken_ = 0;
};

/// A closing of the shells of `shells` on `factory` with `data`. The caller owns the operator
/// (Release).
KyrTopLumpFromShells* KyrCreateTopLumpFromShells(KyrGeoFactory* factory, const KyrTopData& data,
                                                 KyrBody* shells);

/// Whether the closed shell `shell` faces outward: 1 outward, -1 inside out, 2 when no face
/// decides, 0 on bad input (a null factory or shell, a shell without box on support, a null face
/// or one without implementation: null reports). The rays are shot face after face until one
/// decides; the tolerance is the factory's resolution.
short KyrTopOriShellVsVolume(KyrGeoFactory* factory, KyrShell* shell,
                             KyrSoftwareConfiguration* configuration);
