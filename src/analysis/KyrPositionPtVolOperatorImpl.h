#pragma once

#include <memory>
#include <vector>

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrPositionPtVolOperator.h"

class KyrOrxOutput;
class KyrOrxStream;
class KyrSubdFace;
class KyrTopCheckJournal;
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

  // KyrPositionPtVolOperatorImpl_Record.cpp
  /// "PositionPtVolOperator".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  bool IsRecordable() const override { return true; }
  /// The volume (volume modes) or each face (face modes) as a copied input (kind 33); then the
  /// common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block: "iVersion" 1, the point (three doubles), the
  /// mode and, in the face modes, the number of faces and the first orientation.
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then a header block with the short "Location", the position.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the recorded position, kept as the reference position.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// True when the position equals the reference position; otherwise "Different location
  /// result " on `out` and false.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// Success (0) without check: the answer is no body.
  int CheckOutput(KyrOrxOutput& out) override;
  /// Reads the operator's own output block at the position of `stream` (as ReadTopOutput does
  /// after the common section), keeps its position as the reference and names it on `out`
  /// ("Result Location : KyrLocationInner", "...Outer" or "...Full"; nothing for another one).
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version);
  using KyrTopOperator::DumpOutput;
  /// The face of each support, in order (face modes), or the volume's faces.
  void GetFaces(KyrListPtrKyrFace& faces) const;
  KyrVolume* GetVolume() const { return volume_; }
  KyrMathPoint GetPoint() const;
  const short* GetOrientations() const { return orientations_; }
  /// The position an output record gave (0 before one was read).
  short GetReferencePosition() const { return referencePosition_; }
  /// Makes the operator the owner of `orientations`, the array it was made with (a loader's).
  void TakeOrientations(short* orientations) { ownedOrientations_.reset(orientations); }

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
  // The record's (KyrPositionPtVolOperatorImpl_Record.cpp).
  short referencePosition_ = 0;
  std::unique_ptr<short[]> ownedOrientations_;
};
