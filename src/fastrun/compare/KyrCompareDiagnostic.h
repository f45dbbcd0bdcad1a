#pragma once

#include <cstdint>

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrIOrxObject;
class KyrOrxOutput;

/// The kind of a difference found by a topology comparison. The first real kind set on a
/// diagnostic wins; kCompareNotSet is the initial value.
enum KyrCompareDiagnosticOutcome : int32_t {
  kCompareGeometric = 0,           ///< "geometric": surfaces, curves, points or edges differ
  kCompareOrientation = 1,         ///< "orientation": faces, loops or bounding edges
  kCompareLowerDimContent = 2,     ///< "lower dim content": numbers of sub-objects differ
  kCompareUnexpected = 3,          ///< "unexpected": missing data, nothing to compare
  kCompareEquivalentNotFound = 4,  ///< "equivalent not found": a located domain unmatched
  kCompareTypesNotSame = 5,        ///< "types are not the same" (not set by this library)
  kCompareTopologiesOrder = 6,     ///< "Topologies order different": shells' faces in order
  kCompareNotSet = 7               ///< "not set"
};

/// The explanation of a difference found by a topology comparison: two stacks of the differing
/// objects met (public interfaces, the first stack from the first compared object, the second
/// from the other; always of one length), with the kind of the difference, and a writing state
/// that lets a comparison try candidate pairs without leaving traces.
///
/// Reference counted (one reference held by its maker); copies copy every field.
class KyrCompareDiagnostic : public KyrBaseUnknown {
 public:
  /// An empty diagnostic of kind kCompareNotSet, writing on.
  KyrCompareDiagnostic() = default;
  /// A copy of every field of `other` (with its own reference count of 1).
  KyrCompareDiagnostic(const KyrCompareDiagnostic& other);
  /// Copies every field of `other`; the reference count stays.
  KyrCompareDiagnostic& operator=(const KyrCompareDiagnostic& other);
  ~KyrCompareDiagnostic() override;

  /// While writing is on: appends the pair (`first`, `second`) to the stacks unless `first` is
  /// in the first stack or `second` in the second already, then SetDifferenceType(`type`).
  /// Nothing while writing is off.
  void AddStack(KyrIOrxObject* first, KyrIOrxObject* second, KyrCompareDiagnosticOutcome type);
  /// While writing is on, stores `type` when the kind is still kCompareNotSet and `type` is not.
  void SetDifferenceType(KyrCompareDiagnosticOutcome type);
  /// The kind of the difference.
  KyrCompareDiagnosticOutcome GetDifferenceType() const { return type_; }
  /// Whether `first` or `second` is in either stack (null objects are never found).
  bool DoesThisGeometryBelongsToThisDiagnostic(KyrIOrxObject* first, KyrIOrxObject* second) const;
  /// Switches writing on or off.
  void SetWritingState(bool on) { writing_ = on; }
  /// Whether writing is on.
  bool GetWritingState() const { return writing_; }
  /// The number of pairs of the stacks.
  int GetStackSize() const { return first_.Size(); }
  /// The first object of pair `position` (1..GetStackSize(); outside it the list's fatal error).
  KyrIOrxObject* GetFirst(int position) const { return first_[position]; }
  /// The second object of pair `position` (1..GetStackSize(); outside it the list's fatal error).
  KyrIOrxObject* GetSecond(int position) const { return second_[position]; }
  /// The dump text of `type` ("geometric" ... "not set"); "" outside 0 to 7.
  static const char* GetDifferenceTypeText(int type);

  /// Writes "Topological and Geometrical Stack : ", one line per pair ("     + ", the indentation,
  /// the kind label of the first object, " ==> ", the persistent tags of the two objects, or
  /// "ERR" for a missing one, separated by " / "), then "Difference type ==> " and the kind's
  /// text. The indentation grows by two blanks at each line whose kind label differs from the
  /// line above. Kind labels: "Curve   ", "Edge    ", "Wire    ", "Loop    ", "Surface ",
  /// "Face    ", "Shell   ", "Volume  ", "Lump    ", "Body    ", "Point   ", "Vertex  ",
  /// "Not implemented " for anything else or a missing object. Answers `out`.
  KyrOrxOutput& Dump(KyrOrxOutput& out) const;

 private:
  KyrListPtrKyrIOrxObject first_;
  KyrListPtrKyrIOrxObject second_;
  KyrCompareDiagnosticOutcome type_ = kCompareNotSet;
  bool writing_ = true;
};
