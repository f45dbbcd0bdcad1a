#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrLiveBody;
class KyrSoftwareConfiguration;

/// The record that the ribbon sorter keeps for one chamfer bone: the faces of the bone, its two
/// lists of support faces, the values that the sorter settles for it (each optional, absent until
/// first set) and whether the bone comes from a user edition. The record owns its optional
/// values.
class KyrChamferBoneData {
 public:
  KYR_DECLARE_POOL();

  /// A record on copies of the three lists; every optional value absent, no user edition.
  KyrChamferBoneData(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& firstSupports,
                     const KyrListPtrKyrFace& secondSupports);
  KyrChamferBoneData(const KyrChamferBoneData&) = delete;
  KyrChamferBoneData& operator=(const KyrChamferBoneData&) = delete;
  /// Frees the optional values, then the lists.
  virtual ~KyrChamferBoneData();

  /// Replaces the three lists; the optional values and the user-edition flag stay.
  void Reset(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& firstSupports,
             const KyrListPtrKyrFace& secondSupports);
  /// `faces` becomes a copy of the bone faces.
  void GetFaces(KyrListPtrKyrFace& faces) const { faces = faces_; }
  /// `first` and `second` become copies of the two support lists.
  void GetSupportFaces(KyrListPtrKyrFace& first, KyrListPtrKyrFace& second) const;

  /// Store a value, allocating it on the first call and overwriting it later.
  void SetFirstValue(double value);
  void SetSecondValue(double value);
  void SetChamferType(int type);
  void SetShortTag(short tag);
  void SetChord(double chord);
  /// Writes the chord and answers true when one was set; false with `chord` untouched otherwise.
  bool GetChord(double& chord) const;

  /// The user-edition flag (false at construction).
  void SetUserEdition(unsigned char userEdition) { userEdition_ = userEdition; }
  unsigned char GetUserEdition() const { return userEdition_; }

  /// Appends to `faces` the faces next to the bone faces in the live body's body that meet the
  /// bone smoothly (the frontier between that face alone and the bone faces is smooth), leaving
  /// out the supports and the faces already in `faces`. Nothing without the live body's body.
  void GetSmoothNeighbourFaces(KyrLiveBody& liveBody, KyrSoftwareConfiguration* configuration,
                               KyrListPtrKyrFace& faces) const;

  /// Read access to the optional values, null when absent.
  const double* FirstValue() const { return firstValue_; }
  const double* SecondValue() const { return secondValue_; }
  const int* ChamferType() const { return chamferType_; }
  const short* ShortTag() const { return shortTag_; }

 private:
  KyrListPtrKyrFace faces_;
  KyrListPtrKyrFace firstSupports_;
  KyrListPtrKyrFace secondSupports_;
  double* firstValue_ = nullptr;
  double* secondValue_ = nullptr;
  int* chamferType_ = nullptr;
  short* shortTag_ = nullptr;
  double* chord_ = nullptr;
  unsigned char userEdition_ = 0;
};
