#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

class KyrOrxOutput;

/// The extension of the create-body operator (KyrTopCreateBody): it builds a new body out of
/// existing domains, each added with a location, optionally records the input bodies as the new
/// body's origins, and can force the new body's activation.
class KyrExtTopCreateBody : public KyrExtTopOperator {
 public:
  /// An extension with the role of output `role`, the input bodies `inputs` (their order kept),
  /// the domains `domains` and their locations (`locations` null: none, every domain located
  /// 3). The operator that owns the extension gives it its factory and topological data.
  KyrExtTopCreateBody(const KyrUnicodeString& role, const KyrListPtrKyrBody& inputs,
                      const KyrListPtrKyrDomain& domains, const KyrRawCollint* locations);
  /// The same without role and input bodies.
  KyrExtTopCreateBody(const KyrListPtrKyrDomain& domains, const KyrRawCollint* locations);
  ~KyrExtTopCreateBody() override;

  /// The identifier of the create-body operator, "TopCreateBody".
  static const char* GetOperatorIdentifier();

  /// Whether the run makes sure of the new body's upward links in its own context.
  void SetForceActivate(unsigned char force) { forceActivate_ = force; }
  unsigned char GetForceActivate() const { return forceActivate_; }

  const KyrUnicodeString& GetRoleOfOutput() const { return roleOfOutput_; }
  const KyrListPtrKyrDomain& GetDomains() const { return domains_; }
  const KyrRawCollint& GetLocations() const { return locations_; }
  const KyrListPtrKyrBody& GetInputBodies() const { return inputBodies_; }

  /// Makes the result body: a new body of the kind of the first domain in the factory, the
  /// domains added in order (the i-th with the i-th location as a 16-bit value, 3 past the
  /// locations given), chained to the input bodies when there are some, activated in its own
  /// context when asked. No factory or no body made: a null report and no result. Answers 0.
  int RunOperator() override;
  /// Polyhedral inputs are allowed.
  bool Is_PolyInputs_Allowed() override { return true; }
  /// Declares every non-null domain as an input object of kind 34 and every non-null input
  /// body as one of kind 33, then the base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Whether the operator can be recorded: true when at least one of its domains belongs to a
  /// factory (KyrExtTopCreateBody_Record.cpp).
  bool IsRecordableExt();
  /// Writes the input record: the common section (KyrExtTopOperator::WriteInput), then a header
  /// block with the short "iVersion" 1, the text "RoleOfOutput", the long "nbLocations" and
  /// that many longs "Location", the long "nbDomains" and that many unsigned longs "DomainTag"
  /// (each domain's persistent tag, 0 for a null entry) (KyrExtTopCreateBody_Record.cpp).
  void WriteInput(KyrOrxStream& stream) override;

  /// Writes the operator's own dump: the banner, the role, the input bodies, the domains and
  /// the locations (lists by persistent tag).
  void Dump(KyrOrxOutput& out) const;
  /// Writes the result body's persistent tag.
  void DumpOutput(KyrOrxOutput& out) const;

 private:
  KyrListPtrKyrDomain domains_;
  KyrRawCollint locations_;
  KyrListPtrKyrBody inputBodies_;
  KyrUnicodeString roleOfOutput_;
  unsigned char forceActivate_ = 0;
};
