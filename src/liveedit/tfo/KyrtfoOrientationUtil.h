#pragma once

#include "KyrMathVector.h"

class KyrBody;
class KyrFace;
class KyrPersistentBody;
class KyrPersistentFace;
class KyrSurParam;
class KyrSurface;
class KyrtfoPersistentContext;

/// How a face and its surface are oriented against the shell that holds the face in a body.
/// Orientations are 1 (same sense), -1 (opposite sense) and 2 (not determined: no shell, or a
/// shell that does not say). Never instantiated.
class KyrtfoOrientationUtil {
 public:
  KyrtfoOrientationUtil() = delete;

  /// The unit normal of `face` at `param` (its estimated centre when null), turned over when
  /// the face's shell in `body` holds it with orientation -1.
  static KyrMathVector ComputeNormalVsShell(KyrFace* face, KyrBody* body, KyrSurParam* param);
  /// The orientation the face's shell in `body` gives the face; 2 without shell.
  static short ComputeOrientationFaceVsShell(KyrFace* face, KyrBody* body);
  /// The orientation of the face's surface in the face times that of the face in its shell;
  /// 2 when the latter is not determined.
  static short ComputeOrientationSurfaceVsShell(KyrFace* face, KyrBody* body);
  /// The orientation common to every face that represents `face` in `body`; 2 when they differ
  /// or there is none.
  static short ComputeOrientationSurfaceVsShell(KyrPersistentFace* face, KyrPersistentBody* body,
                                                KyrtfoPersistentContext& context);
  /// The surface common to every face that represents `face` in `body`, null when they differ
  /// or there is none.
  static KyrSurface* GetSurfaceFromPersistentFace(KyrPersistentFace* face, KyrPersistentBody* body,
                                                  KyrtfoPersistentContext& context);
};
