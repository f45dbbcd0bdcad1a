#pragma once

// Version levels read by the cutting, reporting and validation of engine edges.

#include "KyrReadOnce.h"

/// The level that the running session's software configuration gives for `name` (the empty
/// name gives its general level); 0 outside a subdivision session or without configuration.
int KyrSubdEdgeSessionLevel(const char* name);

/// A behaviour switch named without the "Orx_Versionning_" prefix: its threshold is the level
/// forced for the name, else the exported constant of that name, else 32000, which no
/// configuration reaches (KyrSubdBooleanThresholdLevel), read once per process. Made for
/// file-level statics.
class KyrSubdEdgeSwitch {
 public:
  constexpr explicit KyrSubdEdgeSwitch(const char* name) : name_(name) {}
  /// The threshold; the behaviour applies at a level at least this one.
  int Threshold();

 private:
  const char* name_;
  KyrReadOnce<int> once_;
};
