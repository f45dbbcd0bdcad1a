#pragma once

class KyrBody;
class KyrBoneFillet;
class KyrSoftwareConfiguration;

/// The order rules of two fillet bones of a live body: which one was made on the other, and
/// whether two bitangent bones of one radius, support and convexity belong to one step.
class KyrGMLiveFilletOrderUtilities {
 public:
  KyrGMLiveFilletOrderUtilities() = default;
  virtual ~KyrGMLiveFilletOrderUtilities() = default;

  /// The bone that rests on the other (a bitangent bone before a tritangent one at newer
  /// levels; else the one of two bitangent bones of different convexity that has a support of
  /// the other), or null; `samePriority` is set when both or neither rest on the other.
  static KyrBoneFillet* HasStepPriority(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                        KyrBoneFillet* boneA, KyrBoneFillet* boneB,
                                        bool& samePriority);
  /// Whether two bitangent constant bones of radii within `radiusTolerance`, one common
  /// support and one convexity meet along edges of the other convexity whose ends touch the
  /// other supports.
  static bool HaveSamePriorityForCriteriaRSCO(KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, KyrBoneFillet* boneA,
                                              KyrBoneFillet* boneB, double radiusTolerance);
};
