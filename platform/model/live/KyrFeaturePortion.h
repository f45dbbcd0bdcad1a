#pragma once

#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrFeaturePieceInfoCone;
class KyrFeaturePieceInfoCylinder;
class KyrFeaturePieceInfoPlane;
class KyrFeaturePieceInfoTorus;

/// What a feature piece describes: its faces and, by kind, its geometry. Reference counted (one
/// reference on creation).
class KyrFeaturePieceInfo {
 public:
  virtual ~KyrFeaturePieceInfo() = default;
  void AddRef() { ++references_; }
  void Release() {
    if (--references_ == 0) delete this;
  }
  // The kind casts: each kind answers itself, null for the others.
  virtual KyrFeaturePieceInfoCylinder* GetAsKyrFeaturePieceInfoCylinder() { return nullptr; }
  virtual KyrFeaturePieceInfoCone* GetAsKyrFeaturePieceInfoCone() { return nullptr; }
  virtual KyrFeaturePieceInfoPlane* GetAsKyrFeaturePieceInfoPlane() { return nullptr; }
  virtual KyrFeaturePieceInfoTorus* GetAsKyrFeaturePieceInfoTorus() { return nullptr; }
  /// Copies the faces into `faces` (duplicates removed).
  virtual void GetFaces(KyrListPtrKyrFace& faces) = 0;

 private:
  int references_ = 1;
};

/// A cylinder: its axis line (an origin and a direction whose length is the extent along the
/// axis; a unit line cannot carry that length) and its radius.
class KyrFeaturePieceInfoCylinder : public KyrFeaturePieceInfo {
 public:
  KyrFeaturePieceInfoCylinder* GetAsKyrFeaturePieceInfoCylinder() override { return this; }
  virtual void GetCylinderData(KyrMathPoint& origin, KyrMathVector& direction, double& radius) = 0;
};

/// A cone: its far and near axis points and the radii there.
class KyrFeaturePieceInfoCone : public KyrFeaturePieceInfo {
 public:
  KyrFeaturePieceInfoCone* GetAsKyrFeaturePieceInfoCone() override { return this; }
  virtual void GetConeData(double far[3], double near[3], double& farRadius,
                           double& nearRadius) = 0;
};

/// A plane: a point and the normal.
class KyrFeaturePieceInfoPlane : public KyrFeaturePieceInfo {
 public:
  KyrFeaturePieceInfoPlane* GetAsKyrFeaturePieceInfoPlane() override { return this; }
  virtual void GetPlaneData(double point[3], double normal[3]) = 0;
};

/// A torus: centre, axis vector, major and minor radius.
class KyrFeaturePieceInfoTorus : public KyrFeaturePieceInfo {
 public:
  KyrFeaturePieceInfoTorus* GetAsKyrFeaturePieceInfoTorus() override { return this; }
  virtual void GetTorusData(double center[3], double axis[3], double& majorRadius,
                            double& minorRadius) = 0;
};

/// The implementation behind a feature piece value: it holds one reference on its info.
class KyrFeaturePieceImpl {
 public:
  explicit KyrFeaturePieceImpl(KyrFeaturePieceInfo* info) : info_(info) {
    if (info_ != nullptr) info_->AddRef();
  }
  virtual ~KyrFeaturePieceImpl() {
    if (info_ != nullptr) info_->Release();
  }
  KyrFeaturePieceImpl(const KyrFeaturePieceImpl&) = delete;
  KyrFeaturePieceImpl& operator=(const KyrFeaturePieceImpl&) = delete;
  KyrFeaturePieceInfo* GetInfo() const { return info_; }
  void AddRef() { ++references_; }
  void Release() {
    if (--references_ == 0) delete this;
  }

 private:
  KyrFeaturePieceInfo* info_;
  int references_ = 1;
};

/// A feature piece: a value sharing its implementation; empty when it has none.
class KyrFeaturePiece {
 public:
  KyrFeaturePiece() = default;
  /// Takes over the caller's reference on `impl`.
  explicit KyrFeaturePiece(KyrFeaturePieceImpl* impl) : impl_(impl) {}
  KyrFeaturePiece(const KyrFeaturePiece& other) : impl_(other.impl_) {
    if (impl_ != nullptr) impl_->AddRef();
  }
  KyrFeaturePiece& operator=(const KyrFeaturePiece& other) {
    if (other.impl_ != nullptr) other.impl_->AddRef();
    if (impl_ != nullptr) impl_->Release();
    impl_ = other.impl_;
    return *this;
  }
  ~KyrFeaturePiece() {
    if (impl_ != nullptr) impl_->Release();
  }
  bool IsEmpty() const { return impl_ == nullptr; }
  /// The info, null for an empty piece.
  KyrFeaturePieceInfo* GetInfo() const { return impl_ != nullptr ? impl_->GetInfo() : nullptr; }
  friend bool operator==(const KyrFeaturePiece& a, const KyrFeaturePiece& b) {
    return a.impl_ == b.impl_;
  }

 private:
  KyrFeaturePieceImpl* impl_ = nullptr;
};
