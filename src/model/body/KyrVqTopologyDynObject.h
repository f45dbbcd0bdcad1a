#pragma once

#include "KyrOrxDynObject.h"

class KyrSubdGraphObject;
class KyrVqCell;
class KyrVqDomain;
class KyrVqTopology;

/// The dynamic object of a topology: the platform block extended by the next domain for the old
/// stream format.
class KyrVqTopologyDynObject : public KyrOrxDynObject {
 public:
  /// Resets the next domain, then the platform block.
  void Clear() override;
  /// False while a next domain is set, else the platform's answer.
  bool IsUseless() const override;

  KyrVqDomain* nextDomainForOldStream = nullptr;
  /// The decomposition-graph object that stands for the cell (an edge's bar, a vertex's
  /// connector) while a face decomposition runs, and the cell's orientation against it.
  KyrSubdGraphObject* graphObject = nullptr;
  int oriVsGraphObject = 2;

  /// The record of a model edge or vertex (shared by KyrVqEdge and KyrVqVertex): `object` is
  /// recorded with `orientation` (1, -1, 0 kept, else 2), the dynamic object being made when
  /// missing, then the object's SetCell gets `cell`. A null object or a cell that makes no
  /// dynamic object goes to the null report.
  static void LinkGraphObject(KyrVqCell* cell, KyrSubdGraphObject* object, int orientation);
  /// The recorded object of `cell`, null when none.
  static KyrSubdGraphObject* GetGraphObject(const KyrVqTopology* cell);
  /// The recorded orientation of `cell`, 2 without record.
  static int GetOriVsGraphObject(const KyrVqTopology* cell);
  /// Drops the record of `cell` (the recorded object's SetCell null, orientation 2, the dynamic
  /// object freed when useless), then a given `object` gets SetCell null.
  static void UnlinkGraphObject(KyrVqTopology* cell, KyrSubdGraphObject* object);
};
