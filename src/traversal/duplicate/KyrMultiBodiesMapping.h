#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrTopData;

/// The outcome of a multi-bodies mapping: 0 every reference body matched, 1 some did not.
enum KyrMultiMappingDiag : int { KyrMultiMappingDiag_AllMapped = 0, KyrMultiMappingDiag_NotMapped = 1 };

/// Matches the result bodies of a replayed operator with the reference bodies of its record, in
/// whatever order they come: each reference body takes the first result body not yet taken that
/// a body comparison (KyrBodiesMapping) accepts. Run reports the pairs, and the bodies left
/// unmatched, on the test-scenario output (KyrOrxOutput::GetNox). Neither list nor any body is
/// owned.
class KyrMultiBodiesMapping {
 public:
  /// A mapping of copies of the two lists (a null list is reported and taken as empty).
  KyrMultiBodiesMapping(const KyrListPtrKyrBody* references, const KyrListPtrKyrBody* results);
  KyrMultiBodiesMapping(KyrTopData* data, const KyrListPtrKyrBody* references,
                        const KyrListPtrKyrBody* results);
  virtual void Run();
  virtual ~KyrMultiBodiesMapping();
  virtual KyrMultiMappingDiag GetDiagnostic() const { return diagnostic_; }
  KyrMultiBodiesMapping(const KyrMultiBodiesMapping&) = delete;
  KyrMultiBodiesMapping& operator=(const KyrMultiBodiesMapping&) = delete;

  /// The comparison tolerance (0, the default, leaves the comparison's own).
  void SetTolerance(double tolerance) { tolerance_ = tolerance; }
  /// The result body matched with `reference`; null when none or for a body that is not a
  /// reference body.
  KyrBody* GetEquivalentBody(const KyrBody* reference) const;

 private:
  KyrTopData* data_ = nullptr;
  int count_ = 0;
  double tolerance_ = 0.0;
  KyrListPtrKyrBody references_;
  KyrListPtrKyrBody results_;
  KyrListPtrKyrBody equivalents_;
  KyrMultiMappingDiag diagnostic_ = KyrMultiMappingDiag_AllMapped;
};

/// A new mapping; raises KyrTopObjInputError 0x20001 (source "KyrMultiBodiesMapping") when a list
/// is null, the reference list is empty or the two lists differ in length.
KyrMultiBodiesMapping* KyrCreateMultiBodiesMapping(KyrTopData* data,
                                                   const KyrListPtrKyrBody* references,
                                                   const KyrListPtrKyrBody* results);
KyrMultiBodiesMapping* CreateMultiBodiesMapping(const KyrListPtrKyrBody* references,
                                                const KyrListPtrKyrBody* results);
/// Deletes `mapping` and clears the pointer (nothing for null).
void Remove(KyrMultiBodiesMapping*& mapping);
