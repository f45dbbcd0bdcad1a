#pragma once

class KyrBody;
class KyrCell;
class KyrTopology;
struct KyrOrxVisuData;

/// The display services offered on top of the cells: the display data of a face, an edge or a
/// vertex for a body, and the deletion of what the cells of a topology keep.
class KyrOrxVisuDataPriv {
 public:
  KyrOrxVisuDataPriv() = delete;

  /// The cell's ComputeOrxVisuData with `mode` (and `value` for edges and vertices): true when
  /// it answers 0, false for 1; any other answer, a null argument or a cell that is not a
  /// topology of the model is a null report and false.
  static bool ComputeFaceVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data,
                                  unsigned int mode);
  static bool ComputeEdgeVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data,
                                  unsigned int mode, double* value);
  static bool ComputeVertexVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data,
                                    unsigned int mode, double* value);
  /// Deletes the display data kept by every cell of `dimension` under `topology`.
  static void DeleteAllVisuData(KyrTopology* topology, short dimension);
};

/// The display data of `cell` in `body` for the request `mode` within `angle` (radians): the
/// cell's own ComputeOrxVisuData. Answers its status; 0x80004005 for a null argument or a cell
/// that is not a topology of the model.
long KyrOrxGetVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data, unsigned int mode,
                       double angle);
