#pragma once

#include <vector>

#include "KyrMathBox.h"
#include "KyrPositionPtVolOperator.h"

class KyrSubdFace;
class KyrSubdPointVolumeRay;

/// The concrete positioning against a volume. Modes: 1 volume, 2 faces, 3 volume with
/// topological data, 4 faces with topological data.
class KyrPositionPtVolOperatorImpl : public KyrPositionPtVolOperator {
 public:
  /// Face modes (2 and 4; `data` null for 2).
  KyrPositionPtVolOperatorImpl(KyrGeoFactory* factory, KyrTopData* data, short mode,
                               const KyrMathPoint& point, KyrFace** faces, int count,
                               const short* orientations);
  /// Volume modes (1 and 3).
  KyrPositionPtVolOperatorImpl(KyrGeoFactory* factory, KyrTopData* data, short mode,
                               const KyrMathPoint& point, KyrVolume* volume);
  ~KyrPositionPtVolOperatorImpl() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  void SetPoint(const KyrMathPoint& point) override;
  short GetPosition() override { return position_; }
  bool GivesBodyAsResult() override { return false; }
  /// The run step: classifies the point; 1 without classifier.
  int RunPosition();

  short GetMode() const { return mode_; }
  int GetFaceCount() const { return static_cast<int>(supports_.size()); }

 private:
  void AddFaceSupport(KyrFace* face);
  void MakeClassifier(KyrTopData* data);
  void GatherVolumeFaces();

  short mode_;
  KyrVolume* volume_ = nullptr;
  KyrSubdPointVolumeRay* classifier_ = nullptr;
  KyrMathBox box_;
  std::vector<KyrSubdFace*> supports_;
  const short* orientations_ = nullptr;
  double point_[3] = {0.0, 0.0, 0.0};
  double tolerance_ = 0.0;
  short position_ = 10;
};
