#pragma once

#include "KyrPGMDRepBehavior.h"

class KyrOrxNoxScaleManager;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// The implementation of the representation behaviour: the declarative application, the origin
/// modeler and the industry of the declarative context that an operation works under (-1: no
/// industry). The identifiers are numbers the behaviour stores and answers unchanged.
class KyrDRepBehavior : public KyrPGMDRepBehavior {
 public:
  /// A behaviour of `application`, `originModeler` and `industry`.
  KyrDRepBehavior(int application, int originModeler, int industry)
      : application_(application), originModeler_(originModeler), industry_(industry) {}

  int GetDeclarativeApplication() const override { return application_; }
  int GetDeclarativeOriginModeler() const override { return originModeler_; }
  /// The industry of the behaviour's declarative context.
  int GetIndustry() const { return industry_; }

  // Owed to the declarative behaviour: its record, its dump and the display names of its
  // identifiers.
  /// The settings by name.
  void Dump(KyrOrxOutput& out) const override;
  /// The display name of an origin modeler, null for an unknown identifier.
  static const char* GetOriginModelerName(int originModeler);
  /// The display name of an application, null for an unknown identifier.
  static const char* GetApplicationName(int application);
  /// Writes a boolean telling whether a behaviour follows, then the behaviour.
  static void Stream(const KyrPGMDRepBehavior* behaviour, KyrOrxStream& stream);
  /// Reads what Stream wrote into `behaviour` (null when none was written).
  static void UnStream(KyrOrxStream& stream, KyrPGMDRepBehavior*& behaviour,
                       KyrSoftwareConfiguration* configuration, KyrOrxNoxScaleManager* scale);

 private:
  int application_;
  int originModeler_;
  int industry_;
};
