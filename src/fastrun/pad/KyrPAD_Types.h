#pragma once

/// Kinds of topology met by the persistent/appeared/disappeared analysis (KyrPAD). The order
/// of the values is the order of the descent: a kind expands only into kinds of lower value.
/// kKyrPAD_NoTypeReached (13) means that no kind was reached yet.
enum KyrPAD_TopologyType : int {
  KyrPAD_Vertex = 1,          ///< vertices (dimension 0)
  KyrPAD_VertexInFace = 2,    ///< vertex-in-face domains (dimension 0)
  KyrPAD_VertexInVolume = 3,  ///< vertex-in-volume domains (dimension 0)
  KyrPAD_Edge = 4,            ///< edges (dimension 1)
  KyrPAD_Loop = 5,            ///< loops (dimension 1)
  KyrPAD_Wire = 6,            ///< wires (dimension 1)
  KyrPAD_Face = 7,            ///< faces (dimension 2)
  KyrPAD_Shell = 8,           ///< shells (dimension 2)
  KyrPAD_Volume = 9,          ///< volumes (dimension 3)
  KyrPAD_Lump = 10,           ///< lumps (dimension 3)
  KyrPAD_Body = 11,           ///< bodies (dimension 4)
  KyrPAD_AllTypes = 12        ///< the tables of all kinds together (queries only; dimension 4)
};

/// The level reached of an analysis that has not run yet.
inline constexpr int kKyrPAD_NoTypeReached = 13;

/// Comparison classes of the analysis. When objects are inserted before classification, the
/// same values name the side: -1 the old side, 1 the new side, 0 straight into persistent.
enum KyrPAD_ComparisonType : int {
  KyrPAD_Disappeared = -1,  ///< only in the old state
  KyrPAD_Persistent = 0,    ///< the very same object in both states
  KyrPAD_Appeared = 1       ///< only in the new state
};
