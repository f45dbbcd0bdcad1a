#pragma once

#include "KyrMathTransformation.h"
#include "KyrPGMNoxScaleManager.h"

class KyrError;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxObject;
class KyrTransfoManager;

/// The test-scenario scale manager: makes a scaled (or turned) copy of a scenario's factory and
/// finds the images of recorded objects in it. Used by record readers to map what they read.
///
/// Without an active scale value (IsOrxScaleValue_Activated) the mode word is 0: ApplyScale
/// answers 0, no scaled factory is made, the ratio stays 1.0 and every object is its own image.
class KyrOrxNoxScaleManager : public KyrPGMNoxScaleManager {
 public:
  /// A manager with the identity transformation, ratio 1.0 and no factories.
  KyrOrxNoxScaleManager();
  ~KyrOrxNoxScaleManager() override;
  KyrOrxNoxScaleManager(const KyrOrxNoxScaleManager&) = delete;
  KyrOrxNoxScaleManager& operator=(const KyrOrxNoxScaleManager&) = delete;

  /// The factory whose objects are to be scaled (not owned).
  void SetFactory(KyrGeoFactory* factory) override;
  /// The transformation manager made by ApplyScale, null before.
  KyrTransfoManager* GetTransfoManager() const override;
  /// Copies the transformation into `transformation` and answers 0.
  int GetMathTransformation(KyrMathTransformation& transformation) const override;
  /// Applies the scale mode of the current test scenario to the factory; answers 1 when objects
  /// were transformed, 0 otherwise; `error` receives an error of the transformation run (null
  /// when all went well). A null factory is a fatal error.
  int ApplyScale(KyrError*& error) override;
  /// The factory holding the scaled images, null when no scaling applies.
  KyrGeoFactory* GetScaledFactory() const override;
  /// The length ratio of the scaling (1.0 until a scaling applies).
  double GetScaleRatio() const override;
  /// The object of tag `tag` in the scaled factory, else in the factory; null for a tag below 1
  /// or when neither has one.
  KyrOrxObject* FindObjectFromTag(int tag) const override;
  /// The image of `object` in the scaled factory (the object itself when nothing is scaled).
  KyrIOrxObject* ReadImage(KyrIOrxObject* object) const override;

 protected:
  KyrGeoFactory* factory_ = nullptr;
  KyrGeoFactory* scaledFactory_ = nullptr;
  KyrTransfoManager* transfoManager_ = nullptr;
  KyrMathTransformation transformation_;
  double scaleRatio_ = 1.0;
};

/// A new scale manager (through the creation hook when one is installed).
KyrOrxNoxScaleManager* KyrCreateNoxScaleManager();

/// The mode word of the scale manager, computed once per process (0 without an active scale
/// value; otherwise 0x01 with the bits of the "OrxScaleMode" switch).
int ReadKyrOrxNoxScaleManagerMode();

/// Test hook: a creation function that KyrCreateNoxScaleManager uses instead of the default
/// (null restores the default), so that record readers can be run at a given scale ratio.
namespace KyrOrxNoxScaleManagerHooks {
using Creation = KyrOrxNoxScaleManager* (*)();
void SetCreation(Creation creation);
/// Forgets the mode word, so that the next ReadKyrOrxNoxScaleManagerMode computes it again.
void ResetMode();
}  // namespace KyrOrxNoxScaleManagerHooks
