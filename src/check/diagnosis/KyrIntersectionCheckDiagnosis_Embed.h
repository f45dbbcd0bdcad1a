#pragma once

#include "KyrCheckDiagnosis_Embed.h"
#include "KyrIntersectionCheckDiagnosis.h"

class KyrVqDomain;
struct KyrStreamHeaderMark;

/// The record of an intersection diagnosis (type 2, "KyrIntersectionCheckDiagnosis", not
/// invalid): where two domains meet and which. Its record stream adds, after the check-diagnosis
/// part and in a stream header of its own, "iVersion" (1), "BothIntersectedDomainsDefined",
/// "IntersectedDomains0" and "IntersectedDomains1" (only when both exist) and
/// "CheckDiagnosisLocation" (short). Intersection records are never equal to anything, so a
/// diagnosis list keeps every one of them.
class KyrIntersectionCheckDiagnosis_Embed : public KyrCheckDiagnosis_Embed {
 public:
  /// An empty record for the reader (location 0, no domains).
  KyrIntersectionCheckDiagnosis_Embed();
  /// A record of `location` between `first` and `second`, the topology `topology` being the
  /// associated object; both flags FALSE, message -1, no specific message.
  KyrIntersectionCheckDiagnosis_Embed(KyrCheckDiagnosisLocation location, KyrDomain* first,
                                      KyrDomain* second, KyrTopology* topology);
  ~KyrIntersectionCheckDiagnosis_Embed() override;

  KyrCheckDiagnosisLocation GetCheckDiagnosisLocation() const { return location_; }
  /// The location's text; a value outside 0 to 10 raises the engine's internal error.
  const char* GetCheckDiagnosisLocationAsString() const;
  /// Both outputs are written (null for a missing domain).
  void GetIntersectedDomains(KyrDomain*& first, KyrDomain*& second) const;
  KyrVqDomain* GetFirstDomain() const { return firstDomain_; }
  KyrVqDomain* GetSecondDomain() const { return secondDomain_; }
  /// Raises the engine's internal error here; the edge and face records answer their cells.
  virtual void GetIntersectedCells(KyrCell*& first, KyrCell*& second) const;

  using KyrCheckDiagnosis_Embed::ValidateOutput;
  using KyrCheckDiagnosis_Embed::WriteOutput;
  /// The check-diagnosis part (with the associated object when `withAssociatedObject`) and the
  /// intersection part.
  void WriteOutput(KyrOrxStream& stream, unsigned char withAssociatedObject) override;
  unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions) override;
  /// The reference must be an intersection diagnosis with matching check-diagnosis fields, the
  /// same domains by persistent tag (in either order) and the same location.
  unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                               KyrSoftwareConfiguration* configuration, unsigned char withGeometry,
                               const KyrRawCollint& versions) override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;
  unsigned char operator==(const KyrCheckDiagnosis& other) const override;

  /// The text of `location`; a value outside 0 to 10 raises the engine's internal error.
  static const char* LocationText(int location);

 protected:
  /// Whether the two objects of each pair have the same persistent tags, in either order.
  static bool SameTagsInEitherOrder(const KyrOrxObject* own1, const KyrOrxObject* own2,
                                    const KyrOrxObject* ref1, const KyrOrxObject* ref2);
  /// Reads one object reference of an intersection part: a missing or unusable one goes to the
  /// null report and gives null; a usable one is mapped by ScaleGeometry.
  static KyrIOrxObject* ReadPartObject(KyrOrxStream& stream, const char* label);
  /// Opens a part of the record in a stream header of its own: "iVersion" (1), then under
  /// `bothName` whether both objects of the part's pair are given (the caller writes them).
  static void WritePartHeader(KyrOrxStream& stream, bool both, const char* bothName);
  /// Reads what WritePartHeader wrote, the version appended to `versions`; false (the header
  /// left open) for a version other than 1.
  static bool ReadPartHeader(KyrOrxStream& stream, KyrRawCollint& versions, const char* bothName,
                             KyrStreamHeaderMark& mark, bool& both);
  /// The opening of a derived record's validation: a reference that is not of the record's
  /// own type (`ofType`) goes to the null report; then the intersection part must validate.
  bool ValidatePartReference(const KyrCheckDiagnosis* reference, bool ofType,
                             KyrSoftwareConfiguration* configuration, unsigned char withGeometry,
                             const KyrRawCollint& versions);
  /// Writes the associated vertex or edge of a dump, " (Vertex <tag>)" or " (Edge <tag>)"; any
  /// other object raises the engine's internal error.
  static void DumpAssociatedCell(KyrOrxOutput& out, const KyrOrxObject* associated);

 private:
  KyrCheckDiagnosisLocation location_ = IntersectTopologyFailed;
  KyrVqDomain* firstDomain_ = nullptr;
  KyrVqDomain* secondDomain_ = nullptr;
};
