#pragma once

#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArray3DGraphVolumeP.h"
#include "KyrSubdArrayConnected3DBarSetP.h"

class KyrSubd3DContourMin;
class KyrSubd3DPath;
class KyrSubdArrayOccurenceP;
class KyrSubdCompositeVolume;
class KyrSubdVolume;

/// The volume decomposition graph: 3D bars (sides of intersection skins) joined by 3D connectors
/// along edges are grouped into connected 3D bar sets, every set computes its closed contours,
/// the contours are nested in one tree, and the graph volumes read off the tree are exported as
/// new engine volumes or into a composite volume. Clean destroys what the graph and its sets made.
///
/// Three chains use it: the split of an engine volume by its skins (BuildConnectedBarSets with
/// the volume's path, ComputeContours, BuildContourTree, BuildGraphVolumes, ExportGraphVolumes,
/// Clean -1; on a failure Clean 1), the regrouping of a composite shell (BuildConnectedBarSets
/// without path, the caller reads the connector sets, Clean -1) and the rebuilding of a composite
/// volume (ComputeSingleShellContours, BuildSingleContourTree, BuildGraphVolumes,
/// ExportToCompositeVolume, Clean -1).
///
/// The 3D bar and 3D connector counters are process-wide: the constructor resets them, so only
/// one graph may be alive at a time. Every inconsistency raises the engine internal error
/// 0x2000d; an undecided nesting of contours raises "TopObInBoolPositionComputation_ERR_4519"
/// (KyrTopOpInError, catalogue "KyrTopologicalObjects") from BuildContourTree.
class KyrSubd3DGraph {
 public:
  /// Empty lists, no root; the serial counters and live counts of 3D bars and connectors are 0.
  KyrSubd3DGraph();
  /// Deletes every set of both set lists (a null entry raises 0x2000d) and forgets the root;
  /// graph volumes and connectors are Clean's.
  virtual ~KyrSubd3DGraph() noexcept(false);
  KyrSubd3DGraph(const KyrSubd3DGraph&) = delete;
  KyrSubd3DGraph& operator=(const KyrSubd3DGraph&) = delete;

  /// With `path`: each bar of the path without set seeds a kind 1 path set that spreads over
  /// what it reaches; one path set takes the path, several build their own (the path is deleted),
  /// none raises 0x2000d. Then the connectors, from the last: one with the non-manifold mark is
  /// removed, detached (force -1, delete bars -1; a result of -1 raises the internal error) and
  /// deleted; one without set seeds a kind -1 connector set.
  void BuildConnectedBarSets(KyrSubd3DPath* path);
  /// Every set, path sets first, computes its contours: by splitting below the new non-manifold
  /// propagation level (general level), by propagation from it on. On a platform error the sets'
  /// contours are released (-1) and deleted, the sets' lists emptied, and the error thrown again.
  void ComputeContours();
  /// A root contour min containing everything; the path sets' contours become its children
  /// directly (a lone path set's contour contains everything), the connector sets' contours are
  /// inserted. A failure releases (1) and deletes the unplaced contour, the other sets are still
  /// placed, and the first failure is thrown at the end.
  void BuildContourTree();
  /// Composite-volume form: every connector set makes its single-shell contours (path sets must
  /// be none).
  void ComputeSingleShellContours();
  /// Composite-volume form of the tree: a root without ContainsAll, each connector set's contour
  /// inserted; the root must end with one child, which simplifies itself.
  void BuildSingleContourTree();
  /// Each child of the root (required) appends its graph volumes.
  void BuildGraphVolumes();
  /// One new engine volume of `volume` (required, live; its first shell required) per graph
  /// volume, appended to `results` (required). From the optimize-export level on, a modifiable
  /// volume's first shell goes to the graph volume whose outer contour counts the most skin
  /// faces (first strict maximum above 0), and every export gets the first shell's composite
  /// shell (required then). From the dead-end-in-confused-loop level on, a graph volume not
  /// bounded by faces gets no volume.
  void ExportGraphVolumes(KyrSubdVolume* volume, KyrSubdArrayOccurenceP* results);
  /// The single graph volume (exactly one, else 0x2000d) exported into `volume`.
  void ExportToCompositeVolume(KyrSubdCompositeVolume* volume);
  /// Releases the tree (children with `status`) and deletes it, deletes the graph volumes with
  /// their contours, detaches (force `status`; the side bars left bare are deleted when no tree
  /// was built) and deletes every connector; after a failure (1) without tree the delayed fathers
  /// of the connectors go too. With `status` -1, a connector that did not detach, or 3D bars or
  /// connectors still alive, raise 0x2000d.
  void Clean(int status);

  KyrSubdArrayConnected3DBarSetP& GetPathBarSets() { return _PathBarSets; }
  KyrSubdArrayConnected3DBarSetP& GetConnectorBarSets() { return _ConnectorBarSets; }
  KyrSubd3DContourMin* GetRootContour() const { return _RootContour; }
  KyrSubdArray3DGraphVolumeP& GetGraphVolumes() { return _GraphVolumes; }
  /// Filled by the caller before BuildConnectedBarSets.
  KyrSubdArray3DConnectorP& GetConnectors() { return _Connectors; }

 private:
  KyrSubdArrayConnected3DBarSetP _PathBarSets;
  KyrSubdArrayConnected3DBarSetP _ConnectorBarSets;
  KyrSubd3DContourMin* _RootContour = nullptr;
  KyrSubdArray3DGraphVolumeP _GraphVolumes;
  KyrSubdArray3DConnectorP _Connectors;
};
