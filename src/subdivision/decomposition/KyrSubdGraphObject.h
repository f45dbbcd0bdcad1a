#pragma once

#include <cstdint>

#include "KyrSubdTypes.h"

class KyrSubdConnectedBarSet;
class KyrVqCell;

/// The common base of the bars and connectors of the face decomposition graph: the number of
/// the path that holds the object, its position against the oriented path being carved, and the
/// connected bar set that owns it.
///
/// The face decomposition graph keeps process-wide state (bar and path counters, the marking
/// phases of bars and connectors): one face decomposition runs at a time, on the caller's
/// thread.
///
/// Errors: the three graph operations raise the engine internal error 0x20002
/// ("VirtualMethodCallIllegal") in the base.
class KyrSubdGraphObject {
 public:
  KyrSubdGraphObject() = default;
  KyrSubdGraphObject(const KyrSubdGraphObject&) = delete;
  KyrSubdGraphObject& operator=(const KyrSubdGraphObject&) = delete;
  virtual ~KyrSubdGraphObject();

  /// Gives the object's position to its neighbours inside `barSet`. Base: error 0x20002.
  virtual void PropagatePosition(KyrSubdConnectedBarSet* barSet);
  /// Called by a model cell when it records (`cell`) or drops (null) the object as its graph
  /// object. Base: error 0x20002.
  virtual void SetCell(KyrVqCell* cell);
  /// Strips the object before it is dropped. Base: error 0x20002.
  virtual void Isolate();
  /// The object paired with this one, which a model vertex also accepts as its recorded object
  /// (a bar's opposite); null in the base.
  virtual KyrSubdGraphObject* GetPairedObject() const { return nullptr; }

  /// The number of the path that holds the object, -1 when none.
  int32_t _PathNumber = -1;
  /// The position; UNSET at construction.
  KyrSubdPosition _Position = KyrSubdPositionUnset;
  /// The owning connected bar set (not owned), null when none.
  KyrSubdConnectedBarSet* _BarSet = nullptr;
};
