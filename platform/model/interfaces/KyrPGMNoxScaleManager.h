#pragma once

class KyrError;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrMathTransformation;
class KyrOrxObject;
class KyrTransfoManager;

/// The interface of the test-scenario scale manager, as the operator framework and the record
/// readers hold it: a scaled (or turned) copy of a scenario's factory and the images of recorded
/// objects in it. The operations, in this order: the destructor, SetFactory, GetTransfoManager,
/// GetMathTransformation, ApplyScale, GetScaledFactory, GetScaleRatio, FindObjectFromTag and
/// ReadImage (their meaning is the implementation's, KyrOrxNoxScaleManager).
class KyrPGMNoxScaleManager {
 public:
  virtual ~KyrPGMNoxScaleManager() = default;
  virtual void SetFactory(KyrGeoFactory* factory) = 0;
  virtual KyrTransfoManager* GetTransfoManager() const = 0;
  virtual int GetMathTransformation(KyrMathTransformation& transformation) const = 0;
  virtual int ApplyScale(KyrError*& error) = 0;
  virtual KyrGeoFactory* GetScaledFactory() const = 0;
  virtual double GetScaleRatio() const = 0;
  virtual KyrOrxObject* FindObjectFromTag(int tag) const = 0;
  virtual KyrIOrxObject* ReadImage(KyrIOrxObject* object) const = 0;
};
