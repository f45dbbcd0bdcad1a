#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrFace;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;

/// The shell filler: adds to a shell, from a start face, the faces of a list reached across
/// edges shared by at most two faces of the list, each with the orientation that agrees with its
/// neighbour's. The list keeps the faces that were not added. Made by
/// KyrCreateTopToolsFillShellWithFaces only.
class KyrTopToolsFillShellWithFaces : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The filling: 0, or -1 when a null face is met in the queue.
  virtual int RunOperator() = 0;

  KyrTopToolsFillShellWithFaces(const KyrTopToolsFillShellWithFaces&) = delete;
  KyrTopToolsFillShellWithFaces& operator=(const KyrTopToolsFillShellWithFaces&) = delete;

 protected:
  KyrTopToolsFillShellWithFaces(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A shell filler of `shell` from `faces` (the caller's list, modified by the run) starting at
/// `startFace` added with `orientation`, made in the shell's factory; null after a null report
/// when the shell or its factory is missing.
KyrTopToolsFillShellWithFaces* KyrCreateTopToolsFillShellWithFaces(KyrShell* shell,
                                                                    KyrListPtrKyrFace& faces,
                                                                    KyrFace* startFace,
                                                                    short orientation,
                                                                    const KyrTopData& data);
