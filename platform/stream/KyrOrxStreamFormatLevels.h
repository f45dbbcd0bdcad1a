#pragma once

/// Stream format levels. A stream carries the level of the stream implementation that wrote it
/// (KyrOrxStreamImpl::GetLevel); the writer of a record decides what to write by it and the
/// reader of the record tests the same thresholds. Every constant below is the first level at
/// which a record holds what the constant names: code compares `level >= constant` for the newer
/// layout and `level < constant` for the older one.
///
/// These levels number the stream's formats; they are not the operators' behaviour levels
/// (KyrOrxVersionLevels.h). Where one level changed several unrelated records, the level has one
/// constant and the other changes have names of their own defined from it.

/// 1007: the optional trailing fields of the old records become fixed. The body's 3D box and the
/// count of lying-on objects of an edge and of a vertex are always present (below, they are read
/// only when bytes remain in the record); the old-format readers of the shell, the vertex in
/// face, the vertex in volume and the face stop reading trailing fields (closed flag, location,
/// infinite flag).
inline constexpr int kKyrOrxStreamLevelFixedTrailingFields = 1007;
/// 1007: the confused-edge record carries the corner byte of each confusion-limit vertex; below
/// it, the check after reading repairs the corners.
inline constexpr int kKyrOrxStreamLevelConfusionCorners = kKyrOrxStreamLevelFixedTrailingFields;

/// 1008: a loop writes its surface as its last linked object and its cached box flags, limits
/// and 3D box; the face writes its "IsInfinite" field only below this level.
inline constexpr int kKyrOrxStreamLevelLoopSurfaceBox = 1008;

/// 1009: the edge record carries the junction kind and the sharpness data; an edge with a
/// junction kind is streamable, and the junction status of edges stored, only from this level.
inline constexpr int kKyrOrxStreamLevelEdgeJunction = 1009;
/// 1009: the lying-on blocks put a Short "SubdType" before each record and write the records in
/// record headers that carry their indices and their links; below it, a kind byte precedes each
/// record and the links follow the records in sections of their own.
inline constexpr int kKyrOrxStreamLevelLyingOnLinks = kKyrOrxStreamLevelEdgeJunction;

/// 1010: a flag byte ("OriLyOSharpJuncFlag" for the edge, "BigFlag" for the vertex) tells which
/// optional data follow; for the edge it also replaces the orientation and junction shorts. The
/// vertex has sharpness data only from this level.
inline constexpr int kKyrOrxStreamLevelCellFlagBytes = 1010;
/// 1010: the sharpness records drop the correction field and the four curve parameters.
inline constexpr int kKyrOrxStreamLevelSharpnessWithoutParams = kKyrOrxStreamLevelCellFlagBytes;

/// 1011: the body record carries "CompletedLevel".
inline constexpr int kKyrOrxStreamLevelBodyCompletedLevel = 1011;

/// 1013: the lying-on and sharpness data of edges and vertices leave the cell records and are
/// written once per model in the model-level blocks (the cell only registers itself); the
/// lying-on records of intersection vertices carry their lying-on identifier, by which the
/// confusion-limit vertices name them (below it, by their number).
inline constexpr int kKyrOrxStreamLevelModelBlocks = 1013;

/// 1112: the continuity field of a sharpness record carries the record's sides code.
inline constexpr int kKyrOrxStreamLevelSharpnessSides = 1112;

/// 1124: the live body has a record of its own, and the first manifold records (bone fillet,
/// cell, cone, datum, joint fillet, subdivision and torus manifolds) are streamable.
inline constexpr int kKyrOrxStreamLevelLiveBody = 1124;

/// 1130: the linked-object count of a vertex carries the platform's compact flag when the
/// stream's compact option 5 is active, up to kKyrOrxStreamLevelPlainVertexCount excluded.
inline constexpr int kKyrOrxStreamLevelCompactVertexCount = 1130;

/// 1131: the canonical manifolds (cylinder, plane, sphere) are streamable.
inline constexpr int kKyrOrxStreamLevelCanonicalManifolds = 1131;

/// 1316: the manifold groups (cell, contextual, hierarchical) are streamable; the cylinder, plane
/// and sphere manifolds write their geometry by its parts (origin, direction, normal, centre)
/// instead of an axis or a plane; the subdivision manifold links its shell.
inline constexpr int kKyrOrxStreamLevelManifoldGroups = 1316;

/// 1668: the bone chamfer is streamable.
inline constexpr int kKyrOrxStreamLevelBoneChamfer = 1668;
/// 1668: the linked-object count of a vertex is plain again (the compact window ends), and its
/// reader reports an impossible null first.
inline constexpr int kKyrOrxStreamLevelPlainVertexCount = kKyrOrxStreamLevelBoneChamfer;
/// 1668: the saved-model level from which an operator's replay checks its outputs by saving and
/// loading them back.
inline constexpr int kKyrOrxStreamLevelPersistencyCheck = kKyrOrxStreamLevelBoneChamfer;

/// 1670: the lying-on records of confused and intersection edges carry the multi-confused state.
inline constexpr int kKyrOrxStreamLevelMultiConfused = 1670;

/// 1672: the joint fillet writes the sides of its connected cell manifolds.
inline constexpr int kKyrOrxStreamLevelJointFilletSides = 1672;

/// 1680: the H-geometry records (H-edge, intersection, distance and ratio H-vertices) are
/// streamable, and the bone fillet writes its fillet-type block.
inline constexpr int kKyrOrxStreamLevelHGeometry = 1680;

/// 1696: the offset attributes write their current record versions.
inline constexpr int kKyrOrxStreamLevelOffsetRecords = 1696;

/// 1704: the draft manifold is streamable.
inline constexpr int kKyrOrxStreamLevelDraft = 1704;

/// 1708: the shell record carries the "IncrementalStreamFormat" boolean and may use the
/// incremental block layout.
inline constexpr int kKyrOrxStreamLevelIncrementalShell = 1708;
/// 1708: the button manifold is streamable.
inline constexpr int kKyrOrxStreamLevelButton = kKyrOrxStreamLevelIncrementalShell;

/// 1710: the draft manifold writes its pull-direction behaviour.
inline constexpr int kKyrOrxStreamLevelPullBehavior = 1710;

/// 1712: the labels of the declarative representation are streamed: the live body writes its
/// label index table, and the DRep names and the manifold parameters have records of their own.
inline constexpr int kKyrOrxStreamLevelDRepLabels = 1712;

/// 1715: the joint chamfer is streamable.
inline constexpr int kKyrOrxStreamLevelJointChamfer = 1715;

/// 1718: the draft manifold writes its removal data.
inline constexpr int kKyrOrxStreamLevelDraftRemoval = 1718;

/// 999: the back-target level of a copy made for no older reader (the clone manager's default):
/// the copy keeps the current format.
inline constexpr int kKyrOrxStreamLevelNoOlderReader = 999;
