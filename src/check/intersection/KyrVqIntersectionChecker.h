#pragma once

#include "KyrSubdInternalError.h"
#include "KyrSubdTypes.h"
#include "KyrVqChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;
class KyrVqBody;

/// The extension shared by the intersection checkers (of shells, wires and face boundaries):
/// what is checked (each domain against itself, the domains against each other, or both), the
/// tolerance-restricted and topological-result modes of the check parameters, and the
/// topological result, the body into which the engine's checks build the intersection topology
/// in topological-result mode.
///
/// After construction both checks are on, the tolerance-restricted and topological-result modes
/// TRUE. The derived runs read the two check flags directly.
class KyrVqIntersectionChecker : public KyrVqChecker {
 public:
  /// The extension checking `body` on `factory` (see KyrVqChecker).
  KyrVqIntersectionChecker(KyrGeoFactory* factory, KyrBody* body);
  ~KyrVqIntersectionChecker() override;

  /// "KyrIntersectionChecker".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  /// The common start of a run (KyrVqChecker::Run).
  int Run() override;

  KyrSubdBoolean GetToleranceRestrictedMode();
  /// Stored in the check parameters as given.
  void SetToleranceRestrictedMode(KyrSubdBoolean mode);
  KyrSubdBoolean GetTopologicalResultMode();
  void SetTopologicalResultMode(KyrSubdBoolean mode);
  /// TRUE when the domains check is off, FALSE otherwise.
  KyrSubdBoolean GetCheckOnlySelfIntersection() const;
  /// TRUE when the self-intersection check is off, FALSE otherwise.
  KyrSubdBoolean GetCheckOnlyDomainsIntersection() const;
  /// Self-intersection check on, domains check off.
  void SetCheckOnlySelfIntersection();
  /// Domains check on, self-intersection check off.
  void SetCheckOnlyDomainsIntersection();

  /// Null when the topological-result mode is FALSE; otherwise the result body, which is then
  /// given out: the caller owns it and the checker's destruction leaves it in the factory.
  KyrVqBody* GetTopologicalResult() override;

  /// The checker input, then "iVersion" 1, "TopologicalResultMode", "ToleranceRestrictedMode",
  /// "CheckOnlySelfIntersection" and "CheckOnlyDomainsIntersection" (shorts; the last two 1 or
  /// -1) in one record.
  void WriteInput(KyrOrxStream& stream) override;
  /// The checker output, then a record holding "iVersion" 1.
  void WriteOutput(KyrOrxStream& stream) override;
  /// The checker's reference reading, then the record of WriteOutput; FALSE for another version.
  unsigned char ReadReferenceOutput(KyrOrxStream& stream) override;
  unsigned char ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The checker's dump, then the modes of the intersection check.
  void Dump(KyrOrxOutput& out) override;
  using KyrVqChecker::Dump;

  /// The reader of the derived loaders: KyrVqChecker::LoadInOutput, then the record of
  /// WriteInput into the four modes (widened with their sign; a version other than 1 is a null
  /// report after the reading).
  static void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                           KyrBodyFreezeMode& mode, KyrSubdBoolean& diagnosisMode,
                           KyrSubdBoolean& stabilizeConfusion, KyrSubdBoolean& fullCheckMode,
                           int& topologicalResultMode, int& toleranceRestrictedMode,
                           int& checkOnlySelfIntersection, int& checkOnlyDomainsIntersection,
                           KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                           KyrBody*& body, KyrOrxNoxScaleManager* scale);

 protected:
  /// Each domain against itself.
  KyrSubdBoolean checkSelfIntersection_ = KyrSubdBooleanTrue;
  /// The domains against each other.
  KyrSubdBoolean checkDomainsIntersection_ = KyrSubdBooleanTrue;

  /// A line of the dumps: `name` and ": True", ": False", ": Unknown" or ": Unset" (no line for
  /// another value).
  static void ModeLine(KyrOrxOutput& out, const char* name, int value);
  /// A line of 95 `c`.
  static void RuleLine(KyrOrxOutput& out, char c);
  /// Settles the domains to check in `given`: one or two domains of the body to check stay as
  /// they are; none given, `collect(given)` fills it with all the body's domains. More than two,
  /// a given one missing or outside the body, or a body without any is the engine internal error.
  template <class Domains, class Collect>
  void SettleDomainsToCheck(Domains& given, Collect&& collect) {
    const int count = given.GetCount();
    if (count == 0) {
      collect(given);
      if (given.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    } else if (count <= 2) {
      for (int i = 0; i < count; ++i)
        if (!given[i] || !given[i]->IsInside(GetBodyToCheck(), nullptr, 0))
          KyrSubdBlockThrowInternalError(0x2000d);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  /// Writes the output record of a level of the class that has nothing of its own to add: a
  /// record holding "iVersion" 1.
  static void WriteVersionOneOutput(KyrOrxStream& stream);
  /// Reads the record of WriteVersionOneOutput; FALSE for another version.
  static unsigned char ReadVersionOneOutput(KyrOrxStream& stream);
  /// The start of a dump's line for one domain: its persistent tag and its number of cell uses
  /// (`one` or `many` after it), then, when domains are checked against themselves, what was
  /// found for it (`status`; a value other than true, false or unset is the internal error).
  void DomainLine(KyrOrxOutput& out, long tag, int uses, const char* one, const char* many,
                  bool singular, KyrSubdBoolean status) const;
};
