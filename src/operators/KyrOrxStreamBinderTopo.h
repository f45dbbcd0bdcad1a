#pragma once

#include "KyrBaseUnknown.h"
#include "KyrOrxPool.h"

/// The stream binder of the topology library: it registers, with the platform's stream binder
/// (KyrOrxStreamBinder), the creation functions of the model classes under their record types, so
/// that a stream reader makes bodies, domains and cells by the types it reads. The registration
/// runs once per process, before the first stream is written or read (the library registers it
/// as a binding when it is loaded). A binder object is what the library's creation function
/// gives the start-up; it is reference counted and pooled under "KyrOrxStreamBinderTopo".
class KyrOrxStreamBinderTopo : public KyrBaseUnknown {
 public:
  KyrOrxStreamBinderTopo() = default;

  /// Registers the creation functions of the model classes: 500 body, 502 wire, 510 vertex,
  /// 511 edge, 512 face, 513 volume, 520 shell, 521 loop, 523 vertex in face, 524 vertex in
  /// volume, 525 lump; then the old-format writers and readers
  /// (KyrOrxStreamBinderTopo_RegisterOldFormats). Later calls do nothing.
  static void Register();

  KYR_DECLARE_POOL();
};

/// The creation function of the library's stream binder: a new binder (one reference for the
/// caller) whose registration has run; null only when the allocation fails.
extern "C" KyrOrxStreamBinderTopo* KyrTopologicalObjects_OrxStreamBinderCreator();

/// Registers the old-format writers and readers of the model classes (for each old format, the
/// StreamV2R0 and UnStreamV2R0 functions of the volume, face, edge, loop, wire, shell, vertex in
/// face and vertex in volume). Called once by KyrOrxStreamBinderTopo::Register.
void KyrOrxStreamBinderTopo_RegisterOldFormats();
