#pragma once

#include "KyrIntersectionChecker.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;
class KyrVolume;
class KyrVqShellIntersectionChecker;

/// The checker of intersections of shells: each shell against itself and each pair of shells
/// against each other, of one or two shells given, of the shells of a volume given, or else of
/// every shell of the body. Its logical result is 1 when some faces cross; in diagnosis mode the
/// engine's shell checks give face-face intersection diagnoses, in topological-result mode the
/// intersection topology goes into the result body (GetResult).
///
/// Made by KyrCreateShellIntersectionChecker. Everything forwards to its extension
/// (KyrVqShellIntersectionChecker), which says what the run can raise.
class KyrShellIntersectionChecker : public KyrIntersectionChecker {
 public:
  KyrShellIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                              KyrVqShellIntersectionChecker* extension);
  ~KyrShellIntersectionChecker() override;

  /// The class's meta-class, made on first use over that of KyrIntersectionChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrShellIntersectionChecker_MetaClass() {
    return StaticMetaClass();
  }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The extension (the internal error 0x2000d when it is missing).
  KyrVqShellIntersectionChecker* GetShellIntersectionCheckerExtensible() const;

  /// The shells to check: `first` (required, else 0x2000d) and `second` (may be null).
  void SetShellsToCheck(KyrShell* first, KyrShell* second);
  /// The shells of `volume` (required, else 0x2000d) are checked.
  void SetVolumeToCheck(KyrVolume* volume);
  /// The checks are restricted to `faces` (each non-null with an implementation, else 0x2000d).
  void SetListOfRestrictedFaces(KyrListPtrKyrFace& faces);
  /// Any non-zero value is TRUE.
  void SetOnlyDisjoinFaces(unsigned char only);
};

/// A shell intersection checker of `body` on `factory` with `data`; null for a polyhedral body.
/// A platform error while making it is thrown on once what was made is released.
KyrShellIntersectionChecker* KyrCreateShellIntersectionChecker(KyrGeoFactory* factory,
                                                               KyrTopData* data, KyrBody* body);

/// The replay loader of the shell intersection checker ("Checker_ShellIntersectionId"): reads
/// the recorded input, makes the checker on the recorded body and gives it back its modes,
/// shells, volume and restricted faces (and, when the record says so, its state of shells given
/// too often). Null without body or when no checker can be made.
KyrShellIntersectionChecker* KyrLoadKyrShellIntersectionChecker(KyrOrxStream& stream);
/// The same loader under the operator identifier's name.
KyrShellIntersectionChecker* KyrLoadChecker_ShellIntersectionId(KyrOrxStream& stream);
