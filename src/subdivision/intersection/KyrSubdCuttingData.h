#pragma once

class KyrSubdFace;
class KyrSubdOccurence;
class KyrSurParam;
class KyrVqShell;

/// A place where a model vertex is cut by a face: the shell the face belongs to, the face, the
/// vertex occurrence at the cut when there is one, and the point's parameter on the face's
/// surface. The record owns the parameter and frees it with itself; records are made and
/// deleted by the member that asks for them, through the virtual destructor.
class KyrSubdCuttingData {
 public:
  /// A record without occurrence; takes `parameter` (may be null).
  KyrSubdCuttingData(KyrVqShell* shell, KyrSubdFace* face, KyrSurParam* parameter);
  /// A record with the occurrence at the cut; takes `parameter` (may be null).
  KyrSubdCuttingData(KyrVqShell* shell, KyrSubdFace* face, KyrSubdOccurence* occurrence,
                     KyrSurParam* parameter);
  /// Frees the parameter and clears the four fields.
  virtual ~KyrSubdCuttingData();
  KyrSubdCuttingData(const KyrSubdCuttingData&) = delete;
  KyrSubdCuttingData& operator=(const KyrSubdCuttingData&) = delete;

  KyrVqShell* GetShell() const { return shell_; }
  KyrSubdFace* GetFace() const { return face_; }
  KyrSubdOccurence* GetOccurrence() const { return occurrence_; }
  KyrSurParam* GetParameter() const { return parameter_; }

 private:
  KyrVqShell* shell_;
  KyrSubdFace* face_;
  KyrSubdOccurence* occurrence_;
  KyrSurParam* parameter_;
};
