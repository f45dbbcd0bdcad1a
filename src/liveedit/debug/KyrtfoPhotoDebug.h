#pragma once

#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrString;

/// A photo object of the debug photo library: it renders the bodies of the factory it was made
/// on into an image file. The library lives outside this one; it registers its maker in the
/// in-process function registry as "KyrCreatetfoTstPhotoDebug" of "KyrtfoTstPhotoDebug", and
/// KyrCreatetfoPhotoDebug finds it there (nothing is loaded from disk).
///
/// How the image is rendered (view, lighting, the meaning of the two values after the size) is
/// the photo library's; this library only sets the parameters and asks for the image.
class KyrtfoPhotoDebug {
 public:
  KYR_DECLARE_POOL();
  KyrtfoPhotoDebug() = default;
  virtual ~KyrtfoPhotoDebug();
  KyrtfoPhotoDebug(const KyrtfoPhotoDebug&) = delete;
  KyrtfoPhotoDebug& operator=(const KyrtfoPhotoDebug&) = delete;

  /// Sets the size of the image (in pixels) and two rendering values of the photo library (the
  /// callers of this library give 2 and 0.2).
  virtual void SetImageParameters(int size, int second, float third) = 0;
  /// Renders the bodies into the image file `fileName` in the format `format` (the callers of
  /// this library give "JPEG_HIGH").
  virtual void SaveImage(const KyrString& fileName, const KyrString& format) = 0;
};

/// The maker a photo library registers: it makes a photo object on `factory`, the caller's to
/// delete, or answers null.
using KyrCreatetfoPhotoDebugFunction = KyrtfoPhotoDebug* (*)(KyrGeoFactory* factory);

/// The library and function names under which the photo library registers its maker.
inline constexpr const char* kKyrtfoPhotoDebugLibrary = "KyrtfoTstPhotoDebug";
inline constexpr const char* kKyrtfoPhotoDebugMaker = "KyrCreatetfoTstPhotoDebug";

/// A photo object made by the photo library on `factory`, the caller's to delete; null when the
/// library or its maker is not there. The maker, once found, is kept for the life of the
/// process; while it is not found, each call looks for it again.
KyrtfoPhotoDebug* KyrCreatetfoPhotoDebug(KyrGeoFactory* factory);

namespace KyrtfoPhotoDebugHooks {
/// Forgets the maker kept by KyrCreatetfoPhotoDebug, so that the next call looks it up again
/// (test hook).
void ForgetMaker();
}  // namespace KyrtfoPhotoDebugHooks
